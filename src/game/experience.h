#pragma once
#include "game/game.h"

namespace game {

// LVCALC: the experience total that the character in roster slot
// GameState.CurrentMember needs for its next level, into GameValues.NextLevelExp.
void LVCALC(Game& g);

}  // namespace game
