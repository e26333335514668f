#pragma once
// The party's size and who stands where in it.
#include "runtime/numeric.h"
#include "game/game.h"
#include "game/packed.h"

namespace game {

// How many members the party has (0..6).
inline int PartySize(const Game& g) { return con::CInt(g.PartyState[PartyState::Count]); }
// The roster slot of the member at party position p (1..6).
inline int RosterSlotAt(const Game& g, int position) {
  return con::CInt(g.PartyState[PartyState::Members + position - 1]) - 1;
}
// The condition word of the member at party position p (1..6).
inline float ConditionAt(const Game& g, int position) {
  return g.MemberStats(RosterSlotAt(g, position), MemberStats::Condition);
}
inline float& ConditionAt(Game& g, int position) {
  return g.MemberStats(RosterSlotAt(g, position), MemberStats::Condition);
}
// How many members of the party can act: a fight's experience is shared
// among them, and the strange smell turns one of them mad.
inline int MembersAbleToAct(const Game& g) {
  int able = 0;
  for (int p = 1; p <= PartySize(g); ++p) able += CanAct(ConditionAt(g, p));
  return able;
}
// The member gone mad is held in GameState MadMember by its roster number
// (roster slot + 1, 0 for none), so that it stays the same member while the
// fight moves the unfit ones back. Its party position now, 0 when there is
// none or it has left the party.
inline int MadPosition(const Game& g) {
  const float mad = g.GameState[GameState::MadMember];
  if (mad <= 0) return 0;
  for (int p = 1; p <= PartySize(g); ++p)
    if (g.PartyState[PartyState::Members + p - 1] == mad) return p;
  return 0;
}

}  // namespace game
