#pragma once
// What the settings, sound, help and record screens share: the button look,
// blanking a text row, and the key-or-click waits.
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/mouse.h"
#include "game/screen_text.h"

namespace game::settings {

using game::Button;
using game::PrintAt;
// 79 blanks from column 0 of the row (column 79 is left alone).
void BlankRow(int row);

using game::PollKeyOrClick;

// The wait that ends each help screen: any key or a click anywhere, with
// "   Hit Any Key   " and "Click Left Button" blinking at column 32 of
// `promptRow`; leaves text colour 4 set.
void HelpScreenWait(Game& g, int promptRow);

// The byte-wise pieces of a text, as the game cuts its log lines: empty
// where the text is too short.
std::string Mid(std::string_view text, size_t start1, size_t length);
std::string Right(std::string_view text, size_t length);

}  // namespace game::settings
