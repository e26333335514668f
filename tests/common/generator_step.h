#pragma once
// The generator's step run backwards, for a test that sets the state from
// what it should draw next. The constants are the generator's own
// (runtime/random.cpp); this is the one place the tests write them.
#include <cstdint>

namespace testing_support {

// The state one generator step before `after`: the step is
// state x 0x7AB34155 + 0x4C19ABE3 modulo 2^32.
inline uint32_t StateBefore(uint32_t after) {
  constexpr uint32_t kMultiplier = 0x7AB34155u, kIncrement = 0x4C19ABE3u;
  uint32_t inverse = kMultiplier;  // Newton's steps to the inverse modulo 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2 - kMultiplier * inverse;
  return (after - kIncrement) * inverse;
}

}  // namespace testing_support
