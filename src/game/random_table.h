#pragma once
// The labyrinth's table of 4,001 random values, from which every floor is built.
#include "game/game.h"

namespace game {

// Fills RandomTable for the labyrinth of MemberStats.LabyrinthNumber from the
// generator as it stands (its initial state at start-up): 4,001 draws are
// skipped per earlier labyrinth, then element i = INT(draw * 10000). A number
// above 998 is taken as the first labyrinth (and stored so).
void FillRandomTable(Game& g);

}  // namespace game
