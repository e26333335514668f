#pragma once
// The yes/no chooser under a question its caller has drawn: "ＹＥＳ" and
// "ＮＯ" buttons; leaves "Y" or "N" in KeyInput.
#include <string_view>

#include "game/game.h"

namespace game {

void AskYesNo(Game& g);
// 'Y', 'N', or 0 for a key or click that answers nothing.
char YesNoOfKey(std::string_view key);
char YesNoOfClick(int x, int y);

}  // namespace game
