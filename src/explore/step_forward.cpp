#include "explore/step_forward.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/screen_text.h"
#include "game/upkeep.h"
#include "labyrinth/calc.h"
#include "labyrinth/floor_map.h"

namespace game {
namespace {

using con::Ext;

// A step that cannot be made: a walk-on stops without a word, anything else
// says so and drops the keys typed ahead before the pause.
Where RefuseStep(Game& g, WalkState& w) {
  con::BoxFill(293, 206, 350, 230, 0);
  if (w.AutoWalk == 1) {
    w.AutoWalk = 0;
    return Where::ReadCommand;
  }
  con::Locate(34, 12);
  con::Print(con::Sjis("通れません ！"));
  con::ClearKeys();
  TMWAIT(g);
  Blanks(34, 12, 14);
  return Where::ReadCommand;
}

// The upkeep of one step happens before the party moves, so a member who
// dies of poison still arrives with the others.
Where Move(Game& g) {
  const bool bonus = g.GameState[GameState::BonusFloor] > 0;
  if (!bonus) {
    g.PartyState[PartyState::PreviousFloor] = g.PartyState[PartyState::Floor];
    g.PartyState[PartyState::PreviousPosition] = g.PartyState[PartyState::Position];
  }
  if (g.GameState[GameState::NoEncounterSteps] > 0) g.GameState[GameState::NoEncounterSteps] -= 1;
  CCHEC(g);
  float& light = g.PartyState[PartyState::LightSpell];
  const Ext v = con::Mod(light, 1000);
  if (v > 0 && v < 999) {
    light = con::Sng(static_cast<Ext>(light) - 1);
    if (con::Mod(light, 1000) < 1) light = 0;
  }
  float& word = PartyPositionWord(g);
  word = StepPosition(word);
  return Where::StepHead;
}

}  // namespace

void ClearEventBox(Game& g) {
  (void)g;
  con::Box(200, 140, 440, 260, 0);
  for (int row = 8; row <= 13; ++row) {
    Blanks(19, row, 50);
  }
}

Where StepForward(Game& g, WalkState& w) {
  Blanks(29, 12, 20);
  if (CalcCell(g, 0) == WallKind::Open) return Move(g);
  return RefuseStep(g, w);
}

Where StepThrough(Game& g, WalkState& w) {
  const int kind = CalcCell(g, 0);
  if (kind == WallKind::Open) return Where::ReadCommand;
  if (kind == WallKind::Wall) return RefuseStep(g, w);
  return Move(g);
}

}  // namespace game
