#pragma once
// The guild's main menu: its choices, valued 0 to 5 by their digits.
#include "game/choices.h"

namespace game::guild {

ChoiceTable GuildMenuChoices();

}  // namespace game::guild
