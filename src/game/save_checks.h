#pragma once
// The parts of the loading checks that the save's other files call: the last
// check, on the values' ranges, and the whole of them run on the lines a save
// is about to write.
#include <string>
#include <vector>

#include "game/game.h"

namespace game {

// A value that passed the checks but would index outside its table, or that
// the game's own writer never produces: false.
bool ValuesInRange(const Game& g);

// Whether the lines of a save load again: each number as the single it is
// printed from (NaN for a text line), and the text lines in order.
bool WrittenLinesLoad(const std::vector<float>& singles, const std::vector<std::string>& texts);

}  // namespace game
