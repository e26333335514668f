#pragma once
// Gathering the party's gold into one member's purse.
#include "game/game.h"
#include "game/member_caps.h"

namespace game {

// Moves the gold of every party member, whatever the condition, to the member
// at party position `position`. What lies above kGoldCap is shared evenly
// among the others, and the few gold that the even share leaves over go one
// each to the members after the gatherer in marching order: no gold is lost.
void GatherGoldInto(Game& g, int position);

}  // namespace game
