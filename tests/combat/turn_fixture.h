#pragma once
// Helpers for the tests of the fight's turns: random states chosen for the
// draws a case needs, and the text the screen shows.
#include <cstdint>
#include <functional>
#include <string>

#include "console/console.h"
#include "runtime/random.h"
#include "fight_fixture.h"

namespace game::testing {

// The first random state from 1 up at which `draws` (which makes the draws a
// case needs, in order) returns true. The generator is left at that state.
inline uint32_t StateWhere(const std::function<bool()>& draws) {
  for (uint32_t s = 1;; ++s) {
    con::SetRndState(s);
    if (draws()) {
      con::SetRndState(s);
      return s;
    }
  }
}

// The text at (col, row) up to the end of the row, trailing blanks dropped.
inline std::string TextAt(int col, int row) {
  std::string r = con::GridRow(row).substr(static_cast<size_t>(col));
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

inline bool RowBlank(int row, int from = 0) { return TextAt(from, row).empty(); }

}  // namespace game::testing
