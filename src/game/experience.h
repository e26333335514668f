#pragma once
#include "game/game.h"

namespace game {

// The most experience a character can hold: more cannot be stored in the
// save file.
inline constexpr double kExperienceCap = 999999999999999.0;

// LVCALC: the experience total that the character in roster slot
// GameState.CurrentMember needs for its next level, into GameValues.NextLevelExp.
void LVCALC(Game& g);

}  // namespace game
