#pragma once
// The entrance screen's rules, for the screen and its tests.
#include <string>

#include "explore/walk_state.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// Entrance picture n (1 to 50): n in upper-case hexadecimal and "VOR.BMP".
std::string EntrancePictureName(int n);
// The choices are the screen's buttons (settings' `EntranceChoices`).

// atHead: town choice 8 (resume the labyrinth save); otherwise choice 7.
Where EnterLabyrinth(Game& g, WalkState& w, bool atHead);

}  // namespace game
