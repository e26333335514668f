#pragma once
// Generator states chosen by the draws they give, so that a table can put a
// rule's draw exactly on either side of the bound it is compared with.
//
// The draws: the generator hands out bits / 2^23 for bits 1 to 2^23 - 1, and
// every one of them can come (0 never does). A rule scales a draw in long
// double, where draw x N is exact, so `Int(Rnd * N) < k` and `Rnd * N > k`
// change at the bound x = k / N and nowhere else:
//
//   Under(k / N)  the last draw with Int(draw x N) = k - 1
//   At(k / N)     the first draw with Int(draw x N) = k: x itself when
//                 x x 2^23 is whole (1/2, 1/4), else the first draw above x
//   Over(k / N)   the first draw above k / N
//
// A rule that holds its scaled draw as a single rounds it first: where
// x x 2^23 lies just under a whole number, Under(x) x N rounds up to k, and
// Step(x, -2) is the last draw that stays under it.
//
// A draw names one value; a range lets the search take any of its values:
//
//   draw    Under(x), At(x), Over(x), Step(x, n)
//   range   Below(x), Above(x), Between(lo, hi), Any(); and the near ranges
//           Below(x, w), Above(x, w): the draws less than w from x, tried
//           from x out when the range is the list's narrowest entry
//
// StateFor(list) sets the generator to a state whose next draws are the
// list's, one each, in order. A state is fixed by one draw up to its 9
// hidden bits, so only one entry of a list can be a draw: the state then
// comes from the 512 that give it, and the other entries must be ranges that
// one of those meets. A second edge in the same case is a near range a unit
// of its rule wide (Above(0.35L, 0.01L) for `Rnd * 100 > 35`), or a case of
// its own. Among the 512 the draw 11 places after the fixed one moves over
// less than a tenth of its span, and the one 7 before leaves gaps of a
// seventh: leave those wide. A list no state meets fails the test.
//
// A draw prints as what it means ("the largest draw under 0.2 (bits
// 1677721)"), and a failure after StateFor names the draws the generator was
// set for (common/readable_failures.h), so that a case fixed by a draw says
// which side of which bound it stood on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/exact_figures.h"
#include "common/generator_step.h"
#include "runtime/random.h"

namespace drawpin {

// Draws as their bits: the draw is bits / 2^23. A window holds lo to hi, both
// in; a draw is a window of one. `down`: the search tries the window's draws
// from hi down, so that the one found is the nearest its edge.
struct Window {
  uint32_t lo, hi;
  bool down = false;
  // What the window was asked for, for a failure to say: Under(x) is the
  // largest draw under x. `x` is the bound; `y` the width of a near range,
  // the upper bound of Between, or the steps of Step.
  enum class Meaning { Bits, Under, At, Over, Step, Below, Above, BelowNear, AboveNear, Between, Any };
  Meaning meaning = Meaning::Bits;
  double x = 0, y = 0;
};

// The window in words, with its bits where it is one draw.
inline std::string Describe(const Window& w) {
  // The bound in a double, as the test wrote it: 3.0L / 15 reads 0.2, not
  // 0.2000000000000000000108.
  const auto v = [](double x) { return testing_support::ExactFigure(x); };
  std::string text;
  switch (w.meaning) {
    case Window::Meaning::Bits:
      text = w.lo == w.hi ? "the draw" : "a draw of bits " + std::to_string(w.lo) + " to " + std::to_string(w.hi);
      break;
    case Window::Meaning::Under: text = "the largest draw under " + v(w.x); break;
    case Window::Meaning::At: text = "the smallest draw at or above " + v(w.x); break;
    case Window::Meaning::Over: text = "the smallest draw above " + v(w.x); break;
    case Window::Meaning::Step:
      text = "the draw " + v(w.y) + " steps of 2^-23 from the smallest at or above " + v(w.x);
      break;
    case Window::Meaning::Below: text = "a draw below " + v(w.x); break;
    case Window::Meaning::Above: text = "a draw above " + v(w.x); break;
    case Window::Meaning::BelowNear: text = "a draw less than " + v(w.y) + " below " + v(w.x); break;
    case Window::Meaning::AboveNear: text = "a draw less than " + v(w.y) + " above " + v(w.x); break;
    case Window::Meaning::Between: text = "a draw from " + v(w.x) + " up to " + v(w.y); break;
    case Window::Meaning::Any: text = "any draw"; break;
  }
  if (w.lo == w.hi) text += " (bits " + std::to_string(w.lo) + ")";
  return text;
}
inline std::ostream& operator<<(std::ostream& os, const Window& w) { return os << Describe(w); }

inline constexpr long double kScale = 8388608.0L;  // 2^23
inline constexpr uint32_t kFirst = 1, kLast = (1u << 23) - 1;

namespace detail {
// x x 2^23 is exact (a power of two), so its floor and ceiling are the bits
// of the draws on either side of x.
inline uint32_t Bits(long double bits, const char* what) {
  if (bits < kFirst || bits > kLast) {
    ADD_FAILURE() << what << ": no draw there";
    return bits < kFirst ? kFirst : kLast;
  }
  return static_cast<uint32_t>(bits);
}
// The draws from lo to hi, asked for as `meaning` of x (and y).
inline Window Range(long double lo, long double hi, const char* what, Window::Meaning meaning, double x, double y = 0,
                    bool down = false) {
  if (lo < kFirst) lo = kFirst;
  if (hi > kLast) hi = kLast;
  if (lo > hi) {
    ADD_FAILURE() << what << ": no draw in the range";
    return {kFirst, kLast};
  }
  return {static_cast<uint32_t>(lo), static_cast<uint32_t>(hi), down, meaning, x, y};
}
inline long double Ceil(long double x) { return std::ceil(x * kScale); }
inline long double Floor(long double x) { return std::floor(x * kScale); }
}  // namespace detail

// The largest draw below x.
inline Window Under(long double x) {
  const uint32_t bits = detail::Bits(detail::Ceil(x) - 1, "Under");
  return {bits, bits, false, Window::Meaning::Under, static_cast<double>(x)};
}
// The smallest draw above x.
inline Window Over(long double x) {
  const uint32_t bits = detail::Bits(detail::Floor(x) + 1, "Over");
  return {bits, bits, false, Window::Meaning::Over, static_cast<double>(x)};
}
// The smallest draw at or above x: x itself when it is a draw.
inline Window At(long double x) {
  const long double ceiling = detail::Ceil(x);
  const uint32_t bits = detail::Bits(ceiling < kFirst ? kFirst : ceiling, "At");
  return {bits, bits, false, Window::Meaning::At, static_cast<double>(x)};
}
// The draw n steps of 2^-23 from At(x) (n may be below 0): for a rule that
// holds its scaled draw as a single, whose rounding moves the bound off x.
inline Window Step(long double x, int n) {
  const uint32_t bits = detail::Bits(detail::Ceil(x) + n, "Step");
  return {bits, bits, false, Window::Meaning::Step, static_cast<double>(x), static_cast<double>(n)};
}

// Every draw below x, or above it.
inline Window Below(long double x) {
  return detail::Range(kFirst, detail::Ceil(x) - 1, "Below", Window::Meaning::Below, x);
}
inline Window Above(long double x) {
  return detail::Range(detail::Floor(x) + 1, kLast, "Above", Window::Meaning::Above, x);
}
// The draws less than w below x, or above it.
inline Window Below(long double x, long double w) {
  return detail::Range(detail::Floor(x - w) + 1, detail::Ceil(x) - 1, "Below", Window::Meaning::BelowNear, x, w,
                       true);
}
inline Window Above(long double x, long double w) {
  return detail::Range(detail::Floor(x) + 1, detail::Ceil(x + w) - 1, "Above", Window::Meaning::AboveNear, x, w);
}
// The draws from lo up to, not including, hi: those with Int(draw x N) from
// lo x N to hi x N - 1.
inline Window Between(long double lo, long double hi) {
  return detail::Range(detail::Ceil(lo), detail::Ceil(hi) - 1, "Between", Window::Meaning::Between, lo, hi);
}
inline Window Any() { return {kFirst, kLast, false, Window::Meaning::Any}; }

namespace detail {
// The list StateFor met last in this test, and the state it set.
struct Pinned {
  uint32_t state;
  std::vector<Window> draws;
};
inline std::optional<Pinned>& LastPinned() {
  static std::optional<Pinned> last;
  return last;
}
}  // namespace detail

using testing_support::StateBefore;

// A state whose next draws fall in `windows`, one each, in order, with the
// generator set to it. The narrowest window is run through from its edge and
// the 512 states that lead to each of its draws are tried in turn, so the
// same list always finds the same state. A list no state meets fails the
// test (after 2^24 tries, a second or two, for one that is only unlikely).
inline uint32_t StateFor(const std::vector<Window>& windows) {
  if (windows.empty()) return con::RndState();
  size_t pivot = 0, draws = 0;
  for (size_t k = 0; k < windows.size(); ++k) {
    if (windows[k].lo == windows[k].hi) ++draws;
    if (windows[k].hi - windows[k].lo < windows[pivot].hi - windows[pivot].lo) pivot = k;
  }
  if (draws > 1) {
    ADD_FAILURE() << "a state fixes one draw only: make all but one of the " << draws << " draws ranges";
    return 1;
  }
  const Window narrow = windows[pivot];
  const uint32_t width = narrow.hi - narrow.lo;
  uint32_t tries = 0;
  for (uint32_t n = 0; n <= width && tries < (1u << 24); ++n) {
    const uint32_t bits = narrow.down ? narrow.hi - n : narrow.lo + n;
    for (uint32_t hidden = 0; hidden < 512; ++hidden, ++tries) {
      uint32_t state = bits << 9 | hidden;
      for (size_t k = 0; k <= pivot; ++k) state = StateBefore(state);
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
        detail::LastPinned() = detail::Pinned{state, windows};
        return state;
      }
    }
  }
  ADD_FAILURE() << "no generator state gives these draws";
  return 1;
}

// The draws made since the generator stood at `from` (-1 beyond 100,000).
// The generator is left where it was.
inline int DrawsSince(uint32_t from) {
  const uint32_t now = con::RndState();
  con::SetRndState(from);
  for (int n = 0; n <= 100000; ++n) {
    if (con::RndState() == now) {
      con::SetRndState(now);
      return n;
    }
    con::RndBits();
  }
  con::SetRndState(now);
  return -1;
}

// For a failure: the draws StateFor last set the generator for in this
// test, and how many have been made since; "" when none was set, or the
// generator has been set again since (it no longer runs on from there).
inline std::string PinnedNote() {
  const std::optional<detail::Pinned>& last = detail::LastPinned();
  if (!last) return "";
  const int since = DrawsSince(last->state);
  if (since < 0) return "";
  std::string note = "The generator was set for ";
  for (size_t k = 0; k < last->draws.size(); ++k) note += (k ? ", then " : "") + Describe(last->draws[k]);
  return note + "; " + std::to_string(since) + (since == 1 ? " draw" : " draws") + " made since.";
}
// A new test starts with no draws set.
inline void ForgetPinned() { detail::LastPinned().reset(); }

}  // namespace drawpin
