/*
 * Draws text and buttons straight to the console, keeping no state.
 */
#include "game/screen_text.h"

#include <string>

#include "console/console.h"

namespace game {

void Blanks(int col, int row, int count) {
  con::Locate(col, row);
  // count must be 0 or more; a negative one becomes a huge size_t.
  con::Print(std::string(static_cast<size_t>(count), ' '));
}

void PrintAt(int col, int row, std::string_view text) {
  con::Locate(col, row);
  con::Print(text);
}

void Button(int x1, int y1, int x2, int y2) {
  con::Box(x1, y1, x2, y2, 15);
  con::BoxFill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 1);
}

}  // namespace game
