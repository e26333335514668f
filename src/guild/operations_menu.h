#pragma once
// The menu of operations on the chosen character.
#include "game/choices.h"

namespace game::guild {

// Tests' seam: the screen draws and answers from the table the tests ask.
// 0 back to the roster, 1..5 an operation, by their digits.
ChoiceTable OperationsChoices();

}  // namespace game::guild
