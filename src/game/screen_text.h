#pragma once
// The small drawing helpers the item, sheet and spell screens share.
#include <string_view>

namespace game {

// `count` blanks at (col, row).
void Blanks(int col, int row, int count);
// Text at a cell.
void PrintAt(int col, int row, std::string_view text);
// Text at a cell, cut where its row ends (never half a character): for a
// name from the data files in a place that may hold less than the whole.
void PrintInRow(int col, int row, std::string_view text);
// The game's button: outline in colour 15, grey box one pixel inside.
void Button(int x1, int y1, int x2, int y2);

}  // namespace game
