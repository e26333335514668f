#pragma once
// The options menu and its choices.
#include <string_view>

#include "game/game.h"

namespace game {

// The option a key chooses: 0 back (also every key that is not a digit),
// 1 to 7, 8 while the music option is shown; -1 for a key that is ignored.
int OptionOfKey(const Game& g, std::string_view key);
// The option a click at (x, y) chooses: 0 back, 1 to 8; -1 for none.
int OptionOfClickAt(const Game& g, float x, float y);

// The options menu "どれを変更しますか ?": returns when "0  戻る" is chosen; the
// caller draws its own screen again.
void OptionsMenu(Game& g);

}  // namespace game
