#pragma once
// The guild's main menu: its choices, valued 0 to 5 by their digits.
#include "game/choices.h"

namespace game::guild {

// For the tests: the screen draws and answers from the same table.
ChoiceTable GuildMenuChoices();

}  // namespace game::guild
