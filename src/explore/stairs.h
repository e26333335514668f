#pragma once
// The stairs question's YES and NO buttons, valued 'Y' and 'N'.
// For the tests: the screen draws and answers from the same table.
#include "game/choices.h"

namespace game {

ChoiceTable StairsAnswers();

}  // namespace game
