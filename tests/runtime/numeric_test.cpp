/*
 * Checks the runtime's number rules at their edges: how each conversion rounds, how remainder and
 * whole division round their operands first, and which error number a failure carries, 6 for
 * overflow and 11 for a zero divisor. The tests share no state.
 */
#include "runtime/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "runtime/errors.h"

using con::Ext;

TEST(Numeric, IntRoundsDownAndConversionRoundsHalfAway) {
  struct Case { Ext x; Ext intX; int cint; int storeLong; };
  // The last two columns part at a half: CInt goes away from zero, StoreLong to the even
  // neighbour, so 2.5 gives 3 and 2, while 3.5 gives 4 in both.
  const Case cases[] = {
      {2.5L, 2, 3, 2}, {-2.5L, -3, -3, -2}, {3.5L, 3, 4, 4}, {-0.5L, -1, -1, 0},
      {1.4999L, 1, 1, 1}, {0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(con::Int(c.x), c.intX) << static_cast<double>(c.x);
    EXPECT_EQ(con::CInt(c.x), c.cint) << static_cast<double>(c.x);
    EXPECT_EQ(con::StoreLong(c.x), c.storeLong) << static_cast<double>(c.x);
  }
}

TEST(Numeric, ModRoundsOperandsAndKeepsTheDividendsSign) {
  EXPECT_EQ(con::Mod(7, -3), 1);
  EXPECT_EQ(con::Mod(-7, 3), -1);
  EXPECT_EQ(con::Mod(5.5L, 2), 0);   // 6 MOD 2
  EXPECT_EQ(con::Mod(7, 2.5L), 1);   // 7 MOD 3
  EXPECT_EQ(con::Mod(-1, 10000), -1);
  EXPECT_EQ(con::Mod(-7.5L, 2), 0);  // -8 MOD 2
  // Negative zero compares equal to zero, so only the sign bit can tell them apart.
  EXPECT_FALSE(std::signbit(con::Mod(-6, 2)));
  // Whole numbers beyond 64 bits still divide exactly.
  EXPECT_EQ(con::Mod(1e20L, 7), 2);
  EXPECT_EQ(con::Mod(123456789012345.0L, 1000000000), 789012345);
}

TEST(Numeric, IntegerDivisionRoundsOperandsAndTruncates) {
  EXPECT_EQ(con::IntDiv(7.5L, 2), 4);    // 8 \ 2
  EXPECT_EQ(con::IntDiv(-7, 2), -3);
  EXPECT_EQ(con::IntDiv(7, -2.5L), -2);  // 7 \ -3
}

TEST(Numeric, ErrorsCarryTheirNumbers) {
  auto number = [](auto f) {
    try { f(); } catch (const con::RuntimeError& e) { return e.number; }
    return 0;
  };
  // The divisor is rounded first: 0.4 becomes 0.
  EXPECT_EQ(number([] { con::Mod(5, 0.4L); }), 11);
  EXPECT_EQ(number([] { con::Div(1, 0); }), 11);
  EXPECT_EQ(number([] { con::CInt(3e9L); }), 6);
  EXPECT_EQ(number([] { con::Sng(1e39L); }), 6);
  EXPECT_EQ(number([] { con::Dbl(1e309L); }), 6);
  EXPECT_EQ(number([] { con::IntDiv(5, 0.4L); }), 11);
  EXPECT_EQ(number([] { con::StoreLong(2147483647.5L); }), 6);  // rounds to 2^31
  // The range applies after rounding: this becomes -2147483649 and fails, while -2147483648.4
  // below becomes INT32_MIN and passes.
  EXPECT_EQ(number([] { con::CInt(-2147483648.6L); }), 6);
  EXPECT_EQ(con::StoreLong(2147483646.5L), 2147483646);
  EXPECT_EQ(con::CInt(-2147483648.4L), INT32_MIN);
}


TEST(Numeric, ConversionsHoldTheirWholeRange) {
  EXPECT_EQ(con::CInt(2147483647.0L), INT32_MAX);
  EXPECT_EQ(con::StoreLong(2147483647.0L), INT32_MAX);
  EXPECT_THROW(con::CInt(2147483648.0L), con::RuntimeError);
  EXPECT_THROW(con::StoreLong(2147483648.0L), con::RuntimeError);
  // Taking 1 from this needs a 64-bit significand; a plain double would round back to 2^63.
  const con::Ext two63 = std::ldexp(1.0L, 63);
  EXPECT_EQ(con::CLng64(-two63), INT64_MIN);
  EXPECT_EQ(con::CLng64(two63 - 1), INT64_MAX);
  EXPECT_THROW(con::CLng64(two63), con::RuntimeError);
}
