// The head of the walk: the opening camp, the walking screen and music, the
// step head with its wipe-out test, and the arrival on a square.
#include <string>

#include "console/console.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "explore/camp_menu.h"
#include "explore/walk.h"
#include "explore/wipe_out.h"
#include "game/labyrinth_state.h"
#include "game/packed.h"
#include "game/panels.h"
#include "game/scene_music.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/visited_map.h"

namespace game {

Where RunWalk(Game& g, WalkState& w, Where at) {
  for (;;) {
    switch (at) {
      case Where::ResumeAfterFight: at = ResumeAfterFight(g); break;
      case Where::ResumeAfterCamp: at = ResumeAfterCamp(g); break;
      case Where::StepHead: at = StepHead(g, w); break;
      case Where::ReadCommand: at = ReadCommand(g, w); break;
      default: return at;
    }
  }
}

Where LabyrinthLoop(Game& g, WalkState& w) {
  const Where camp = CampMenu(g, w);
  // The camp hands back ResumeAfterCamp when the party walks on.
  if (camp != Where::ResumeAfterCamp) return camp;
  return ResumeAfterFight(g);
}

Where ResumeAfterFight(Game& g) {
  con::Cls();
  return ResumeAfterCamp(g);
}

Where ResumeAfterCamp(Game& g) {
  if (g.GameState[GameState::ScreenMode] < 2) {
    g.GameState[GameState::PanelPos] = 18;
    HYOJI(g);
  }
  PlaySceneMusic(g, "DUNGEO");
  return Where::StepHead;
}

Where StepHead(Game& g, WalkState& w) {
  // Keys typed ahead while the last command, event or fight ran are dropped.
  while (!con::Inkey().empty()) {
  }
  for (int p = 1; p <= PartySize(g); ++p) {
    const float c = ConditionAt(g, p);
    if (CanAct(c)) return ArriveOnSquare(g, w);
  }
  return PartyWipedOut(g, w);
}

Where ArriveOnSquare(Game& g, WalkState& w) {
  con::Box(5, 17, 635, 413, 15);
  Blanks(29, 12, 20);
  const float p = PartyPositionWord(g);
  w.SquareX = static_cast<float>(PositionX(p));
  w.SquareY = static_cast<float>(PositionY(p));
  const int x = con::CInt(w.SquareX), y = con::CInt(w.SquareY);
  w.SquareCode = static_cast<float>(SquareAt(g, x, y));
  const int c = x / 5;
  int weight = 1;
  for (int i = 0; i < x % 5; ++i) weight *= 10;

  if (w.AutoWalk == 2) w.AutoWalk = 0;
  if (w.AutoWalk == 1) w.AutoWalk = 2;

  auto mark = [&](float& cell) {
    if (con::Mod(con::Int(static_cast<con::Ext>(cell) / weight), 10) == 0) cell = con::Sng(cell + weight);
  };
  if (g.GameState[GameState::BonusFloor] > 0) {
    mark(g.BonusVisited(y, c));
    return DispatchSquare(g, w);
  }
  const int slot = con::CInt(con::Mod(g.PartyState[PartyState::Floor] + 9, 10));
  mark(g.VisitedMap(slot, y, c));
  if (w.SquareCode > SquareCode::Empty) return DispatchSquare(g, w);

  // The wandering shop comes to a party whose spells are sealed, on the
  // shop's edge of the seal.
  const con::Ext r = con::Rnd();
  if (SealSetSinceLastSave(g) &&
      static_cast<con::Ext>(g.GameState[GameState::ShopApproach]) - 64 > r * 100) {
    g.GameState[GameState::ShopApproach] = 0;
    return MysteryShop(g, w);
  }
  if (g.GameState[GameState::ShopService] == 0) return DispatchSquare(g, w);
  if (w.SquareX == g.GameState[GameState::ShopX] && w.SquareY == g.GameState[GameState::ShopY])
    return MysteryShop(g, w);
  return DispatchSquare(g, w);
}

}  // namespace game
