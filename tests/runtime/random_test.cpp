#include "runtime/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/generator_step.h"
#include "runtime/numeric.h"

TEST(Random, FirstDrawsFromTheInitialState) {
  con::SetRndState(con::kRndInitialState);
  const int expected[] = {740, 9264, 891, 1858, 1422};
  for (int e : expected) EXPECT_EQ(static_cast<int>(std::floor(con::Rnd() * 10000.0L)), e);
}

TEST(Random, ReseedIsXor) {
  con::SetRndState(1234);
  con::Randomize(0xFF);
  EXPECT_EQ(con::RndState(), 1234u ^ 0xFFu);
}

// INT(RND * die) of a draw bits / 2^23 is (bits * die) >> 23, the die of
// either sign, and a draw by its bits steps the state as RND does: over many
// states, those whose next step gives no bits (drawn again) among them.
TEST(Random, WholeNumberDrawOfADieMatchesTheDrawTimesTheDie) {
  std::vector<uint32_t> states;
  uint32_t s = 0x9E3779B9u;
  for (int i = 0; i < 200000; ++i) states.push_back(s = s * 1664525u + 1013904223u);
  for (uint32_t next : {0u, 1u, 300u, 511u}) states.push_back(testing_support::StateBefore(next));
  for (uint32_t state : states) {
    for (int die = -9; die <= 12; ++die) {
      con::SetRndState(state);
      const con::Ext old = con::Int(con::Ext(con::Rnd()) * die);
      const uint32_t after = con::RndState();
      con::SetRndState(state);
      const int64_t whole = (static_cast<int64_t>(con::RndBits()) * die) >> 23;
      ASSERT_EQ(con::RndState(), after) << state;
      ASSERT_EQ(static_cast<con::Ext>(whole), old) << state << " die " << die;
    }
  }
}
