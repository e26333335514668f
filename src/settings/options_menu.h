#pragma once
// The options menu and its choices.
#include <string_view>

#include "game/choices.h"
#include "game/game.h"

namespace game {

// The menu's buttons: 0 back, 1 to 7, 8 while the music option is shown.
ChoiceTable OptionChoices(const Game& g);
// The option a key chooses: the table's digits, and 0 for every key that is
// not a digit; -1 for a key that is ignored.
int OptionOfKey(const Game& g, std::string_view key);

// The options menu "どれを変更しますか ?": returns when "0  戻る" is chosen; the
// caller draws its own screen again.
void OptionsMenu(Game& g);

}  // namespace game
