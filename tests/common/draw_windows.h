#pragma once
// Generator states chosen by the draws they give: a case names the window
// each of its next draws must fall in (a value just under or just over a
// threshold, or exactly on it), and gets the first state whose draws do.
// The states are found by running the generator's step backwards, so a case
// with a narrow first window costs no search over seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "console/random.h"

namespace drawpin {

// A window of draws, as their 23 bits (a draw is bits / 2^23), both ends in.
struct Window {
  uint32_t lo, hi;
};

inline constexpr long double kScale = 8388608.0L;  // 2^23

// The draw exactly x (x x 2^23 must be whole).
inline Window At(long double x) {
  const auto b = static_cast<uint32_t>(x * kScale);
  return {b, b};
}
// Draws below x by less than `width`, the highest one included.
inline Window Under(long double x, long double width = 1e-3L) {
  const long double top = std::ceil(x * kScale) - 1, bottom = std::ceil((x - width) * kScale);
  return {static_cast<uint32_t>(bottom < 1 ? 1 : bottom), static_cast<uint32_t>(top)};
}
// Draws above x by less than `width`, the lowest one included.
inline Window Over(long double x, long double width = 1e-3L) {
  const long double bottom = std::floor(x * kScale) + 1, top = std::floor((x + width) * kScale);
  return {static_cast<uint32_t>(bottom), static_cast<uint32_t>(top > kScale - 1 ? kScale - 1 : top)};
}
// Draws from lo up to (not including) hi.
inline Window Between(long double lo, long double hi) {
  const long double bottom = std::ceil(lo * kScale), top = std::ceil(hi * kScale) - 1;
  return {static_cast<uint32_t>(bottom < 1 ? 1 : bottom), static_cast<uint32_t>(top)};
}
// Any draw below x, or any above it: the side a case does not look at closely.
inline Window Below(long double x) { return Between(0, x); }
inline Window Above(long double x) { return Over(x, 1); }
inline Window Any() { return {1, static_cast<uint32_t>(kScale) - 1}; }

// The state before `next` in the generator's sequence.
inline uint32_t StateBefore(uint32_t next) { return (next - 0x4C19ABE3u) * 0x5582B3FDu; }

// The first state (in a fixed order) whose next draws fall in `windows`, one
// draw each, in order. The narrowest window is run through and the states
// that lead to it are tried, so one or two narrow windows among wide ones
// are found at once. A case whose windows no state meets fails the test.
inline uint32_t StateFor(const std::vector<Window>& windows) {
  size_t pivot = 0;
  for (size_t k = 1; k < windows.size(); ++k)
    if (windows[k].hi - windows[k].lo < windows[pivot].hi - windows[pivot].lo) pivot = k;
  const Window narrow = windows[pivot];
  for (uint32_t bits = narrow.lo; bits <= narrow.hi; ++bits)
    for (uint32_t low = 0; low < 512; ++low) {
      uint32_t state = StateBefore(bits << 9 | low);
      for (size_t k = 0; k < pivot; ++k) state = StateBefore(state);
      con::SetRndState(state);
      bool fits = true;
      for (const Window& w : windows) {
        const uint32_t d = con::RndBits();
        if (d < w.lo || d > w.hi) {
          fits = false;
          break;
        }
      }
      if (fits) {
        con::SetRndState(state);
        return state;
      }
    }
  ADD_FAILURE() << "no generator state gives these draws";
  return 1;
}

// Draws made since the generator stood at `from` (-1 beyond 100,000).
inline int DrawsSince(uint32_t from) {
  const uint32_t now = con::RndState();
  con::SetRndState(from);
  for (int n = 0; n <= 100000; ++n) {
    if (con::RndState() == now) return n;
    con::RndBits();
  }
  con::SetRndState(now);
  return -1;
}

}  // namespace drawpin
