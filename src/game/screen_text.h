#pragma once
// The small drawing helpers the item, sheet and spell screens share.
#include <string_view>

namespace game {

// `count` blanks at (col, row).
void Blanks(int col, int row, int count);
// Text at a cell.
void PrintAt(int col, int row, std::string_view text);
// The game's button: outline in colour 15, grey box one pixel inside.
void Button(int x1, int y1, int x2, int y2);

}  // namespace game
