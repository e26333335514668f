/*
 * Pins the random numbers to known values; the generator's state is shared, so each test sets it
 * before drawing or reseeding.
 */
#include "console/random.h"

#include <gtest/gtest.h>

#include <cmath>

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
