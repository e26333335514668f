#pragma once
// The stairs question's buttons.
#include "game/choices.h"

namespace game {

// Tests' seam: the screen draws and answers from the table the tests ask.
// The stairs question's YES and NO buttons, valued 'Y' and 'N'; the three
// pixels between them answer nothing.
ChoiceTable StairsAnswers();

}  // namespace game
