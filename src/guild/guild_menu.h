#pragma once
// The guild's main menu: its choices, valued 0 to 5 by their digits.
#include "game/choices.h"

namespace game::guild {

// Tests' seam: the screen draws and answers from the table the tests ask.
ChoiceTable GuildMenuChoices();

}  // namespace game::guild
