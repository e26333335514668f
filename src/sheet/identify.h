#pragma once
// The rules of identifying an item on the character sheet.
#include "game/game.h"

namespace game {

// 30 + 2 x 知識 + INT(level / 10), the level part at most 25.
float IdentifyChance(const Game& g, int s);
// One try on item slot `slot` (1..8) of roster slot s: one draw (none for a
// special item), the message of a failure or a curse with its pause.
void IdentifyAttempt(Game& g, int s, int slot);

}  // namespace game
