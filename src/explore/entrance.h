#pragma once
// The entrance screen's rules, for the screen and its tests.
#include <string>

#include "explore/walk_state.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// Entrance picture n (1 to 50): n in upper-case hexadecimal and "VOR.BMP".
std::string EntrancePictureName(int n);
// The choice of a key or a click: 1 message time, 2 Normal, 3 Expert, 0 none.
int EntranceChoiceOfKey(const Game& g, const std::string& key);
int EntranceChoiceOfClick(const Game& g, float x, float y);

// atHead: town choice 8 (resume the labyrinth save); otherwise choice 7.
Where EnterLabyrinth(Game& g, WalkState& w, bool atHead);

}  // namespace game
