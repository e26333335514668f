#include "runtime/numform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

namespace {

// Every printed form as the long way works it out: all 61 digits of the
// exact value, then the cut. Whole numbers take a shorter road; it must give
// the same text for every value.
std::string LongWayForm(con::Ext v, int digits, char letter) {
  std::string out = std::signbit(v) && v != 0 ? "-" : " ";
  if (v == 0) return out + "0";
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.60Le", std::fabs(v));
  std::string all;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') all += *p;
  int e = std::atoi(p + 1);
  std::string kept = all.substr(0, digits);
  if (all[digits] >= '5') {
    int i = digits - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++e;
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  const int k = static_cast<int>(kept.size());
  if (e >= 0 ? e < digits : (-e - 1) + k <= digits) {
    if (e >= 0) {
      std::string whole = kept.substr(0, std::min(k, e + 1));
      whole.append(e + 1 - whole.size(), '0');
      out += whole;
      if (k > e + 1) out += "." + kept.substr(e + 1);
    } else {
      out += "." + std::string(-e - 1, '0') + kept;
    }
    return out;
  }
  out += kept[0];
  if (k > 1) out += "." + kept.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, letter == 'D' ? "%c%c%03d" : "%c%c%02d", letter, e < 0 ? '-' : '+', std::abs(e));
  return out + tail;
}

}  // namespace

TEST(NumForm, WholeNumbersPrintAsTheirExactDigitsSay) {
  std::vector<con::Ext> values = {
      1, 5, 9, 10, 99, 100, 999999, 1000000, 9999995, 9999994, 9999999, 123456789, 299999999, 300000000,
      999999999999999.0L, 1000000000000000.0L, 999999999999999.5L, 9999999999999995.0L, 9999999999999994.0L,
      99999999999999999.0L, 4294967295.0L, 4294967296.0L, 9007199254740993.0L, 9223372036854775807.0L,
      9223372036854775808.0L, 18446744073709551615.0L, 18446744073709551616.0L, 1e19L, 1e20L, 1e30L, 5e40L,
      1e300L, 1e4000L, 16777216, 16777217, 2147483647, 2147483648.0L, 123456789012345.0L, 1234567890123456.0L,
      0.5L, 2.5L, 1e-5L, 1.0L / 3,
  };
  // Whole numbers near every power of ten, each side of its rounding points.
  for (con::Ext p = 10; p < 1e21L; p *= 10)
    for (con::Ext d : {-6.0L, -5.0L, -4.0L, -1.0L, 0.0L, 1.0L, 4.0L, 5.0L, 6.0L}) values.push_back(p + d);
  // And a spread of others, from a fixed sequence.
  uint64_t x = 88172645463325252ull;
  for (int i = 0; i < 20000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    values.push_back(static_cast<con::Ext>(x >> (i % 64)));
  }
  for (con::Ext v : values)
    for (con::Ext s : {1.0L, -1.0L}) {
      ASSERT_EQ(con::FormatNumber(s * v, 6, 'E'), LongWayForm(s * v, 6, 'E')) << static_cast<double>(v);
      ASSERT_EQ(con::FormatNumber(s * v, 15, 'D'), LongWayForm(s * v, 15, 'D')) << static_cast<double>(v);
      ASSERT_EQ(con::FormatNumber(s * v, 40, 'D'), LongWayForm(s * v, 40, 'D')) << static_cast<double>(v);
    }
}


TEST(NumForm, DigitCountsAreClampedToOneAndForty) {
  const con::Ext third = 1.0L / 3;
  EXPECT_EQ(con::FormatNumber(1.25L, 1, 'E'), " 1");
  EXPECT_EQ(con::FormatNumber(1.25L, 0, 'E'), " 1");
  EXPECT_EQ(con::FormatNumber(third, 41, 'D'), con::FormatNumber(third, 40, 'D'));
  EXPECT_EQ(con::FormatNumber(third, 40, 'D').size(), 42u);  // sign, point, 40 digits
}
