// The energy-drain square, the dizzy party's random turns and the common way
// back from the event box to the walk's command input.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "explore/energy_drain.h"
#include "explore/view_refresh.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/scene_music.h"
#include "labyrinth/flread.h"

namespace game {

using con::Ext;

Where EnergyDrain(Game& g) {
  con::Box(200, 135, 440, 260, 13);
  con::BoxFill(201, 136, 439, 259, 0);
  con::Color(4);
  con::Locate(30, 9);
  con::Print(con::Sjis("全員のエネルギーが"));
  con::Locate(30, 11);
  con::Print(con::Sjis("吸い取られていく！"));
  con::Wait(200);
  float& deepest = g.PartyState[PartyState::DeepestFloor];
  // The draw gives 0 to 999, so the value falls by 500 to 1499.
  deepest = con::Sng(static_cast<Ext>(deepest) - con::Int(static_cast<Ext>(con::Rnd()) * 1000) - 500);
  // The check value is derived from DeepestFloor and must be recomputed whenever that changes.
  g.GameState[GameState::DeepestCheck] = DeepestCheckOf(deepest);
  CloseSceneMusic(g);
  g.GameState[GameState::LeftFloor] = g.PartyState[PartyState::Floor];
  KIKAN(g);
  return Where::Town;
}

void DizzyTurn(Game& g) {
  // About one call in three gets past this line.
  if (static_cast<Ext>(con::Rnd()) * 3 > 1) return;
  float& word = g.PartyState[PartyState::Position];
  // The new facing is drawn from all four, the present one included, so only about one call in
  // four really turns the party.
  word = WithFacing(word, static_cast<int>(con::Int(static_cast<Ext>(con::Rnd()) * 4)));
  // One in 30 of the calls that get here ends the affliction, about one in 90 overall.
  if (static_cast<Ext>(con::Rnd()) * 30 < 1) g.GameState[GameState::Affliction] = 0;
}

Where CloseEventBox(Game& g, WalkState& w) {
  const int n = PartySize(g);
  // The position digits stand in column 0 from row 18 down, one row for each party member.
  for (int i = 1; i <= n; ++i) {
    con::Locate(0, 17 + i);
    con::Print(" ");
  }
  con::BoxFill(200, 135, 440, 260, 0);
  RedrawView(g, w);
  return Where::ReadCommand;
}

}  // namespace game
