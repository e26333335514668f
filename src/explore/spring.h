#pragma once
#include "game/game.h"

namespace game {

// The spring of `kind` (1 to 4) on roster slot `slot`.
void SpringEffect(Game& g, int kind, int slot);

}  // namespace game
