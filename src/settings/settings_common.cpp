/*
 * Blanks a text row, ends a help screen with a blinking prompt, and cuts bytes out of texts.
 */
#include "settings/settings_common.h"

#include "console/console.h"
#include "game/message_pause.h"
#include "game/mouse.h"

namespace game::settings {

void BlankRow(int row) {
  con::Locate(0, row);
  con::Print(std::string(79, ' '));
}

void HelpScreenWait(Game& g, int promptRow) {
  con::Color(4);
  ArmClick(g);
  float passes = 0;
  BlinkWait(g, 32, promptRow, kHitAnyKey, kClickLeftButton, passes);
}

std::string Mid(std::string_view text, size_t start1, size_t length) {
  // Positions count from 1, so Mid("ABCDEF", 3, 2) gives "CD"; refusing 0 keeps start1 - 1 from
  // wrapping round.
  if (start1 < 1 || start1 > text.size()) return {};
  return std::string(text.substr(start1 - 1, length));
}

std::string Right(std::string_view text, size_t length) {
  if (length >= text.size()) return std::string(text);
  return std::string(text.substr(text.size() - length));
}

}  // namespace game::settings
