#pragma once
// The buttons that choose how many times over a spell works, as the fight
// and the character sheet both lay them out: a back button, then up to ten
// large buttons in two rows of five, or up to a hundred small ones in rows
// of seventeen, each screen at its own height.
#include <vector>

#include "game/choices.h"

namespace game {

struct MultiplierPlace {
  Rect back;       // the back button
  int rowsTop;     // the large buttons' first row
  int gridTop;     // the small buttons' first row
  int gridBottom;  // the lowest y a click on the small buttons answers
};

// The back button valued -1, then multiplier n valued n: 1 to 10 for a bound
// up to 10, else 1 to 100. A click on no button answers 0.
std::vector<Choice> MultiplierChoices(const MultiplierPlace& place, int bound);

}  // namespace game
