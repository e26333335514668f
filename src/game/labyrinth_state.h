#pragma once
// What a party carries only while it is in the labyrinth.
#include "game/game.h"

namespace game {

// Clears it on a road back to town, so that nothing of it reaches the town's
// save or the next descent: the spell seal, the remaining map uses, the
// wandering-shop count, the blinding steps and the affliction; the party's
// floor and position (and those before the last move) and its light,
// protection and identify effects; and the protection each party member
// wears. Who is in the party, and where each member was left, stay.
void ClearLabyrinthState(Game& g);

// A new seed for the wandering shop, 1 to 1000, from one draw: at every
// entry into the labyrinth, at the shop's teleport down, on leaving the shop
// and at a renewal. The floors built after it take their shop's service and
// square from it.
void DrawShopSeed(Game& g);

}  // namespace game
