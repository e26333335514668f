#pragma once
// Changing the class of a character in town.
#include "game/game.h"

namespace game::guild {

// Whether the character in `slot` may change to class c: not its own class,
// not barred for its alignment, every stat at the class's minimum.
bool ClassOffered(const Game& g, int slot, int c);
// The change: level 1 without experience, the race's base stats, every item
// taken off, and for a class that casts from level 1 its first spell points
// and a chance at each level-1 spell of the school.
void ChangeClassOf(Game& g, int slot, int c);

}  // namespace game::guild
