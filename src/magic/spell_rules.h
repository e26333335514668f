#pragma once
// The small rules about spells that the magic procedures share: whether a
// spell is offered and a member knows it, the points of a school and level,
// and the key helpers of the spell screens (their drawing helpers are
// game/screen_text.h's, their key-or-click wait game/mouse.h's).
#include <string>

#include "runtime/numeric.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/screen_text.h"

namespace game::magic {

// The flag digit and the learning chance are both above 0.
bool Available(const Game& g, int spell);
// INT(flags / 10000): odd = the cast costs levels, above 1 = forgotten after one cast.
int CostMarks(const Game& g, int spell);
// The member's digit of the spell is not 0.
bool Knows(const Game& g, int slot, int spell);
// The spell's digit becomes 0; the other digits of its column stay.
void Forget(Game& g, int slot, int spell);
// The digit becomes 1; the others stay.
void Learn(Game& g, int slot, int spell);
// Current and maximum points of school s, spell level l (1..8).
inline float& PointsNow(Game& g, int slot, int school, int level) {
  return g.MemberStats(slot, PointsNowColumn(school, level));
}
inline float& PointsMax(Game& g, int slot, int school, int level) {
  return g.MemberStats(slot, PointsMaxColumn(school, level));
}

// The wait for a key alone (the click event stays as it is).
std::string WaitKey();

}  // namespace game::magic
