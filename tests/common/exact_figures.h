#pragma once
// GoogleTest prints a float or a double with six digits, so that a purse of
// 3000000000002 gold and one of 3000000000000 both show as 3e+12 in a failed
// comparison, and experience of 1234567 as 1.23457e+06. Here every figure
// prints exactly: a whole one in all its digits, any other in the fewest
// digits that read back as the same value.
//
// The test program is compiled with this file included ahead of each of its
// sources (tests/CMakeLists.txt): a printer that some files saw and others
// did not would leave the program with two.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <system_error>

namespace testing_support {

template <typename Figure>
std::string ExactFigure(Figure value) {
  char text[128];
  // Whole figures up to 10^21 (gold, experience, a stored number) in full;
  // beyond that and below 1 the exponent is the easier read.
  const bool whole = std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < Figure(1e21);
  const std::to_chars_result end = whole ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                                         : std::to_chars(text, text + sizeof text, value);
  if (end.ec != std::errc()) return "(a figure too long to print)";
  return std::string(text, end.ptr);
}

}  // namespace testing_support

namespace testing::internal {

template <>
class UniversalPrinter<float> {
 public:
  static void Print(float value, ::std::ostream* os) { *os << ::testing_support::ExactFigure(value); }
};
template <>
class UniversalPrinter<double> {
 public:
  static void Print(double value, ::std::ostream* os) { *os << ::testing_support::ExactFigure(value); }
};
template <>
class UniversalPrinter<long double> {
 public:
  static void Print(long double value, ::std::ostream* os) { *os << ::testing_support::ExactFigure(value); }
};

}  // namespace testing::internal
