#pragma once
// Rows of a grid read after a routine ran over rows filled with marks
// (testing_support::MarkRows with 'o' and 'x'): what it cleared shows as
// blanks among the marks.
#include <sstream>
#include <string>

#include "common/grid_text.h"

namespace game::testing {

// Rows first..last of a grid as con::GridUtf8 gives it, one a line.
inline std::string GridRows(const std::string& grid, int first, int last) {
  std::istringstream in(grid);
  std::string line, out;
  for (int r = 0; r <= last && std::getline(in, line); ++r)
    if (r >= first) out += line + "\n";
  return out;
}

// The marked rows first..last with `count` blanks from column `col` of
// row `row`.
inline std::string MarkedWithBlank(int first, int last, int row, int col, int count) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    std::string line = testing_support::MarkedRow(r, 'o', 'x');
    if (r == row) line.replace(static_cast<size_t>(col), static_cast<size_t>(count), static_cast<size_t>(count), ' ');
    out += line + "\n";
  }
  return out;
}

}  // namespace game::testing
