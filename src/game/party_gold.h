#pragma once
// Gathering the party's gold into one member's purse.
#include "game/game.h"

namespace game {

// The most gold that gathering leaves with the one who gathers.
inline constexpr double kGatherGoldCap = 3000000000000.0;

// Moves the gold of every party member, whatever the condition, to the member
// at party position `position`. What lies above the cap is shared evenly
// among the others, and the few gold that the even share leaves over go one
// each to the members after the gatherer in marching order: no gold is lost.
void GatherGoldInto(Game& g, int position);

}  // namespace game
