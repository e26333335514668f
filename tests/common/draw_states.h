#pragma once
// Generator states picked by the draws that follow them, so that a table can
// put a draw just below or just above the bound a rule compares it with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "console/random.h"

namespace drawstate {

// A draw is a 23-bit step over 2^23; a band holds the steps lo to hi.
struct Band {
  uint32_t lo, hi;
};

inline constexpr long double kSteps = 8388608.0L;

// The smallest draw at or above x.
inline Band At(long double x) {
  const auto bits = static_cast<uint32_t>(std::max<long double>(1, std::ceil(x * kSteps)));
  return {bits, bits};
}
// The largest draw below x.
inline Band Under(long double x) {
  const uint32_t bits = At(x).lo - 1;
  return {bits, bits};
}
// The smallest draw above x.
inline Band Above(long double x) {
  const auto bits = static_cast<uint32_t>(std::floor(x * kSteps)) + 1;
  return {bits, bits};
}
// The draw k steps from the smallest draw at or above x (k may be below 0).
inline Band Step(long double x, int k) {
  const uint32_t bits = At(x).lo + static_cast<uint32_t>(k);
  return {bits, bits};
}
// Where x falls between two steps, the draws within n steps below it and
// within n steps from it up: as near to the bound as a table needs, with room
// for the search when other draws of the case are bound too.
inline Band Below(long double x, uint32_t n) { return {At(x).lo - n, At(x).lo - 1}; }
inline Band From(long double x, uint32_t n) { return {At(x).lo, At(x).lo + n - 1}; }
// Any draw from lo up to (not including) hi.
inline Band Within(long double lo, long double hi) { return {At(lo).lo, Under(hi).lo}; }
// Any draw above lo and up to hi.
inline Band Between(long double lo, long double hi) { return {Above(lo).lo, Above(hi).lo - 1}; }
inline Band Any() { return Within(0, 1); }

// The state one generator step before `after`.
inline uint32_t StepBack(uint32_t after) {
  uint32_t a = 0x7AB34155u, inv = a;
  for (int i = 0; i < 5; ++i) inv *= 2 - a * inv;  // the multiplier's inverse modulo 2^32
  return (after - 0x4C19ABE3u) * inv;
}

// A state whose next draws fall in the bands, in order. The narrowest band is
// met exactly and the others are searched for among the states that give it.
inline uint32_t StateFor(const std::vector<Band>& bands) {
  size_t pin = 0;
  for (size_t i = 1; i < bands.size(); ++i)
    if (bands[i].hi - bands[i].lo < bands[pin].hi - bands[pin].lo) pin = i;
  const uint32_t saved = con::RndState();
  for (uint32_t bits = bands[pin].lo; bits <= bands[pin].hi && bits < bands[pin].lo + 4096; ++bits) {
    for (uint32_t low = 0; low < 512; ++low) {
      uint32_t s = (bits << 9) | low;
      for (size_t k = 0; k <= pin; ++k) s = StepBack(s);
      con::SetRndState(s);
      bool fits = true;
      for (const Band& b : bands) {
        const uint32_t d = con::RndBits();
        if (d < b.lo || d > b.hi) {
          fits = false;
          break;
        }
      }
      if (fits) {
        con::SetRndState(saved);
        return s;
      }
    }
  }
  con::SetRndState(saved);
  ADD_FAILURE() << "no state gives these draws";
  return 0;
}

// Draws made from state `from` up to the present state (-1 beyond 100000).
inline int DrawsFrom(uint32_t from) {
  const uint32_t now = con::RndState();
  con::SetRndState(from);
  for (int n = 0; n < 100000; ++n) {
    if (con::RndState() == now) return n;
    con::RndBits();
  }
  return -1;
}

}  // namespace drawstate
