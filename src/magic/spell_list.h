#pragma once
// The spell list that SPS draws, as the fight's and the sheet's spell
// commands answer it: its cells, their keys and a screen's back button in one
// table, and Enter's way to the positions above 9 by two digits.
#include <string>
#include <vector>

#include "game/choices.h"
#include "game/game.h"

namespace game::magic {

// The cell of list position n (1 to 30), eight to a column, the first at text
// row `top`: outlined when the spell has points left.
Rect SpellCellBox(int top, int n);
// The back button (value 0, key "0") and the thirty cells, position n valued
// n with its key ("1" to "9", then "A" to "U" in either case). Every cell
// answers, drawn or not; a position with no castable spell is refused after.
std::vector<Choice> SpellListChoices(int top, Rect back);
// Enter with ten spells or more listed: each listed cell's key replaced by
// its number as two digits (blanks up to 9), in colour 6.
void ShowTwoDigitNumbers(int top, int count);
// The spell a typed name names (1 to 60), 0 for none: the way round the
// list that the typed-choice option takes.
int SpellNamed(const Game& g, const std::string& name);
// The two digit keys that name a position 10 to 30; 0 for any other answer.
int ReadTwoDigitPosition();

}  // namespace game::magic
