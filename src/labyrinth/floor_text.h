#pragma once
// FloorMap as text, for the floor tool and for checking floors by hand:
// 80 lines, layer 0 to 3 and within each x from 0 to 19, each line the 20
// values for y from 0 to 19 as whole numbers separated by one blank.
#include <string>

#include "game/game.h"

namespace game {

std::string FloorMapText(const Game& g);

}  // namespace game
