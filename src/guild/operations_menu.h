#pragma once
// The menu of operations on the chosen character.
#include "game/choices.h"

namespace game::guild {

// 0 back to the roster, 1..5 an operation, by their digits. For the tests: the screen draws and answers from the same table.
ChoiceTable OperationsChoices();

}  // namespace game::guild
