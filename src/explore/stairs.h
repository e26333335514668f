#pragma once
// The stairs question's buttons.
#include "game/choices.h"

namespace game {

// The stairs question's YES and NO buttons, valued 'Y' and 'N'; the three
// pixels between them answer nothing. For the tests: the screen draws and
// answers from the same table.
ChoiceTable StairsAnswers();

}  // namespace game
