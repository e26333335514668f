#pragma once
// The guild's table of the experience each class needs for levels 2 to 20.
#include <cstdint>

#include "game/game.h"

namespace game::guild {

// The figure shown for class c at level L (2..20); the table's own rule,
// whole after every step.
int32_t TableExperience(const Game& g, int c, int level);
// The increment per level from level 15 on (and beyond 20).
int32_t TableIncrement(const Game& g, int c);

}  // namespace game::guild
