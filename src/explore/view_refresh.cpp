/*
 * Draws the walk screen afresh from the game state. RedrawView compares the deepest floor with its
 * stored check value, then RefreshView clears the screen and paints either the MAP3D view or the
 * dark frames. ScreenMode decides whether party rows and hit-point bars follow. Callers must have
 * the position, square code and blind steps up to date first.
 */
#include "explore/view_refresh.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/packed.h"
#include "game/panels.h"
#include "game/party.h"
#include "game/screen_text.h"
#include "game/title.h"
#include "game/upkeep.h"
#include "labyrinth/calc.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/flread.h"
#include "labyrinth/map3d.h"

namespace game {
namespace {

void BlankRow(int row) {
  Blanks(0, row, 79);
}

void PartyRows(Game& g) {
  g.GameState[GameState::PanelPos] = 18;
  HYOJI(g);
}

}  // namespace

void DrawHitPointBars(Game& g) {
  const int n = PartySize(g);
  for (int i = 1; i <= n; ++i) {
    const int s = RosterSlotAt(g, i);
    const int top = 305 + 18 * i;
    const int bottom = 322 + 18 * i;
    // Blacked out first, since a shorter bar would leave the end of the old one showing.
    con::BoxFill(1, top, 21, bottom, 0);
    const float c = g.MemberStats(s, MemberStats::Condition);
    const double hp = g.MemberValues(s, MemberValues::HP);
    const double maxHp = g.MemberValues(s, MemberValues::MaxHP);
    if (HitPointsHeld(c)) {
      con::DrawText(3, top, con::Sjis("Ｘ"), 3);
      continue;
    }
    // Only a member in normal condition gets the full-health colour; a poisoned one with all hit
    // points falls through to the colours below.
    if (c == Cond::Normal && hp == maxHp) {
      con::BoxFill(1, top, 21, bottom, 11);
      continue;
    }
    const int colour = c == Cond::Normal ? 13 : c == Cond::Poisoned ? 7 : 5;
    con::BoxFill(1, top, HitPointBarEnd(hp, maxHp), bottom, colour);
  }
}

void RefreshView(Game& g, WalkState& w) {
  con::Cls();
  con::Box(5, 17, 635, 413, 15);
  BlankRow(22);
  BlankRow(23);
  const float mode = g.GameState[GameState::ScreenMode];
  if (w.SquareCode == SquareCode::Dark || g.GameState[GameState::BlindSteps] != 0) {
    con::Cls();
    for (int k = 0; k <= 4; ++k) con::Box(7 + 50 * k, 17 + 40 * k, 633 - 50 * k, 413 - 40 * k, 1);
    // Darkness puts the light spell out for good, not just while it lasts.
    g.PartyState[PartyState::LightSpell] = 0;
    CalcCell(g, 0);
    if (mode < 2) PartyRows(g);
    return;
  }
  MAP3D(g);
  if (mode == 2) return;
  PartyRows(g);
  if (mode == 0) return;
  DrawHitPointBars(g);
}

void RedrawView(Game& g, WalkState& w) {
  // Code that changes DeepestFloor must renew DeepestCheck as well, or the next redraw ends up
  // here.
  if (g.GameState[GameState::DeepestCheck] != DeepestCheckOf(g.PartyState[PartyState::DeepestFloor]))
    BadDataScreen(g, static_cast<int>(g.DataErrorType));
  RefreshView(g, w);
}

}  // namespace game
