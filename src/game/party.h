#pragma once
// The party's size and who stands where in it.
#include "console/numeric.h"
#include "game/game.h"

namespace game {

// How many members the party has (0..6).
inline int PartySize(const Game& g) { return con::CInt(g.PartyState[PartyState::Count]); }
// The roster slot of the member at party position p (1..6).
inline int RosterSlotAt(const Game& g, int position) {
  return con::CInt(g.PartyState[PartyState::Members + position - 1]) - 1;
}

}  // namespace game
