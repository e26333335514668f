#include "runtime/numform.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>

#include "runtime/errors.h"
#include "runtime/numeric.h"
#include "runtime/using.h"
#include "runtime/val.h"

TEST(NumForm, SingleVariable) {
  struct Case { float v; const char* printed; };
  const Case cases[] = {
      {0.5f, " .5 "},
      {-3, "-3 "},
      {0, " 0 "},
      {-0.0f, " 0 "},
      {123, " 123 "},
      {-5, "-5 "},
      {999999, " 999999 "},
      {1234567, " 1.23457E+06 "},
      {1000000, " 1E+06 "},
      {999999.6f, " 1E+06 "},      // rounds up into the exponent form
      {-0.25f, "-.25 "},
      {1.0f / 3, " .333333 "},
      {2.0f / 3, " .666667 "},
      {0.1f, " .1 "},               // 6 digits hide the float's binary tail
      {12.5f, " 12.5 "},
      {0.0001f, " .0001 "},
      {1e-7f, " 1E-07 "},
      {1.5e-10f, " 1.5E-10 "},
      {3e38f, " 3E+38 "},
      {-1234567, "-1.23457E+06 "},
      {9821, " 9821 "},
      {100000, " 100000 "},
      {999999.5f, " 1E+06 "},      // half away from zero at the sixth digit
      {1e-5f, " .00001 "},
      {1e-6f, " .000001 "},         // six places still fit six digits
      {1.5e-6f, " 1.5E-06 "},       // seven do not
      {0.15f, " .15 "},
      {-1e-5f, "-.00001 "},
      {16777216, " 1.67772E+07 "},
  };
  for (const auto& c : cases) EXPECT_EQ(con::NumSingle(c.v), c.printed) << c.v;
}

TEST(NumForm, DoubleAndExpression) {
  struct Case { double v; const char* printed; };
  const Case cases[] = {
      {1e20, " 1D+020 "},
      {1e300, " 1D+300 "},
      {1e-300, " 1D-300 "},
      {999999999999999, " 999999999999999 "},
      {1e15, " 1D+015 "},
      {1234567, " 1234567 "},
      {1.0 / 3, " .333333333333333 "},
      {-2.5, "-2.5 "},
      {0.1, " .1 "},
      {123456789012345678.0, " 1.23456789012346D+017 "},
      {123456789, " 123456789 "},
      {-0.0, " 0 "},
      {123456789012345.6, " 123456789012346 "},
      {1234567890123456.0, " 1.23456789012346D+015 "},
      {1e-15, " .000000000000001 "},
      {1e-16, " 1D-016 "},
      {-1e-5, "-.00001 "},
      {0.1 + 0.2, " .3 "},
  };
  for (const auto& c : cases) EXPECT_EQ(con::NumDouble(c.v), c.printed) << c.v;
  // A computed expression keeps 15 digits, so a single's binary tail shows.
  EXPECT_EQ(con::NumExpr(static_cast<con::Ext>(0.1f)), " .100000001490116 ");
  EXPECT_EQ(con::NumExpr(2.0L / 3), " .666666666666667 ");
}

TEST(NumForm, ConvertedToTextHasNoTrailingBlank) {
  EXPECT_EQ(con::StrSingle(5), " 5");
  EXPECT_EQ(con::StrSingle(-0.5f), "-.5");
  EXPECT_EQ(con::StrDouble(1e20), " 1D+020");
  EXPECT_EQ(con::StrExpr(42), " 42");
}

TEST(NumForm, NotFiniteIsOverflow) {
  try {
    con::NumExpr(1.0L / 0.0L);
    FAIL();
  } catch (const con::RuntimeError& e) {
    EXPECT_EQ(e.number, 6);
  }
}

// The rule of every printed form: the exact value of the number, binary
// tail and all, rounded half away from zero at the last digit kept. Whole
// numbers below 2^64 take their digits from the integer, all others from the
// long expansion; the rows cross both. Each answer worked out by hand from
// the exact decimal value.
TEST(NumForm, RoundsTheExactValueHalfAwayFromZero) {
  const con::Ext twoTo64 = std::ldexp(1.0L, 64);
  const con::Ext twoToMinus20 = std::ldexp(1.0L, -20);  // 9.5367431640625e-07, exactly
  struct Case { con::Ext v; int digits; char letter; const char* printed; };
  const Case cases[] = {
      // Whole numbers: a half carries through every 9 into the exponent, or
      // stops at the first digit it can raise; just under a half stays.
      {9999995, 6, 'E', " 1E+07"},
      {-9999995, 6, 'E', "-1E+07"},
      {9999994, 6, 'E', " 9.99999E+06"},
      {1299995, 6, 'E', " 1.3E+06"},
      {125, 2, 'E', " 1.3E+02"},  // to even it would be 1.2
      {-125, 2, 'E', "-1.3E+02"},
      {1234567890123445.0L, 15, 'D', " 1.23456789012345D+015"},  // to even: ...344
      // The widest whole numbers on each side of 2^64.
      {twoTo64 - 1, 15, 'D', " 1.84467440737096D+019"},  // 18446744073709551615
      {twoTo64 - 1, 40, 'D', " 18446744073709551615"},
      {twoTo64, 6, 'E', " 1.84467E+19"},
      {twoTo64, 40, 'D', " 18446744073709551616"},
      {std::ldexp(1.0L, 100), 15, 'D', " 1.26765060022823D+030"},  // 1267650600228229401...
      {-std::ldexp(1.0L, 100), 40, 'D', "-1267650600228229401496703205376"},
      {std::ldexp(1.0L, 16000), 6, 'D', " 3.01947D+4816"},  // 3.0194693372...e4816
      {-std::ldexp(1.0L, 16000), 15, 'D', "-3.01946933723923D+4816"},
      // Fractions: exact halves of the binary value go away from zero.
      {2.5L, 1, 'E', " 3"},  // to even it would be 2
      {-2.5L, 1, 'E', "-3"},
      {0.125L, 2, 'E', " .13"},
      {-0.125L, 2, 'E', "-.13"},
      {twoToMinus20, 13, 'E', " 9.536743164063E-07"},  // to even: ...062
      {-twoToMinus20, 13, 'E', "-9.536743164063E-07"},
      {twoToMinus20, 6, 'E', " 9.53674E-07"},
      {std::ldexp(1.0L, -16000), 6, 'D', " 3.31184D-4817"},  // 3.3118402219...e-4817
      // The binary tail decides where the decimal text looks like a half:
      // the double 0.15 is 0.1499999999999999944..., the single
      // 0.1500000059604644775390625.
      {static_cast<con::Ext>(0.15), 1, 'D', " .1"},
      {static_cast<con::Ext>(0.15f), 1, 'E', " .2"},
      // The largest single below 1, 0.999999940395355224609375: six digits
      // carry it to a whole 1; fifteen keep its tail.
      {1 - std::ldexp(1.0L, -24), 6, 'E', " 1"},
      {1 - std::ldexp(1.0L, -24), 15, 'D', " .999999940395355"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(con::FormatNumber(c.v, c.digits, c.letter), c.printed) << c.printed << " at " << c.digits << " digits";
}

TEST(NumForm, DigitCountsAreClampedToOneAndForty) {
  const con::Ext third = 1.0L / 3;
  EXPECT_EQ(con::FormatNumber(1.25L, 1, 'E'), " 1");
  EXPECT_EQ(con::FormatNumber(1.25L, 0, 'E'), " 1");
  EXPECT_EQ(con::FormatNumber(third, 41, 'D'), con::FormatNumber(third, 40, 'D'));
  EXPECT_EQ(con::FormatNumber(third, 40, 'D').size(), 42u);  // sign, point, 40 digits
}
