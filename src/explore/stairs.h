#pragma once
// The stairs question's YES and NO buttons, valued 'Y' and 'N'.
#include "game/choices.h"

namespace game {

ChoiceTable StairsAnswers();

}  // namespace game
