/*
 * Checks how numbers become printed text by comparing whole strings, so the sign, the digits, the
 * exponent letter and the closing blank are all pinned at once. Singles are held to 6 digits with
 * an E exponent, doubles to 15 with a D, and computed expressions to 15 as well. A table drives
 * each of the first two tests, so a new edge case is one more row.
 */
#include "console/numform.h"

#include <gtest/gtest.h>

#include "console/errors.h"

// The form depends on the digits needed after rounding to six: 999999 stays plain, while 1234567
// becomes 1.23457E+06. A zero before the point is left out, and negative zero prints as plain zero
// with a leading blank.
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

// The same limits moved to 15 digits: 999999999999999 stays plain and 1e15 turns to 1D+15, while
// 1e-15 still fits in fifteen places and 1e-16 does not.
TEST(NumForm, DoubleAndExpression) {
  struct Case { double v; const char* printed; };
  const Case cases[] = {
      {1e20, " 1D+20 "},
      {1e300, " 1D+300 "},
      {1e-300, " 1D-300 "},
      {999999999999999, " 999999999999999 "},
      {1e15, " 1D+15 "},
      {1234567, " 1234567 "},
      {1.0 / 3, " .333333333333333 "},
      {-2.5, "-2.5 "},
      {0.1, " .1 "},
      {123456789012345678.0, " 1.23456789012346D+17 "},
      {123456789, " 123456789 "},
      {-0.0, " 0 "},
      {123456789012345.6, " 123456789012346 "},
      {1234567890123456.0, " 1.23456789012346D+15 "},
      {1e-15, " .000000000000001 "},
      {1e-16, " 1D-16 "},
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
  EXPECT_EQ(con::StrDouble(1e20), " 1D+20");
  EXPECT_EQ(con::StrExpr(42), " 42");
}

TEST(NumForm, NotFiniteIsOverflow) {
  try {
    // The division gives infinity, so the call must throw; the next line is reached only if it
    // returned text instead.
    con::NumExpr(1.0L / 0.0L);
    FAIL();
  } catch (const con::RuntimeError& e) {
    EXPECT_EQ(e.number, 6);
  }
}
