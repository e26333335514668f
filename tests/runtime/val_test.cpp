#include "runtime/val.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <string_view>

#include "runtime/errors.h"

// The value, and whether the text spells a number at all (a 0 that was typed
// against one that is only the lack of a number).
TEST(Val, TextToNumber) {
  struct Case { const char* text; double value; bool spells; };
  const Case cases[] = {
      {"123", 123, true},
      {"   42", 42, true},
      {"\t7", 7, true},
      {"-5", -5, true},
      {"+5", 5, true},
      {"-.5", -0.5, true},
      {".25", 0.25, true},
      {"1.", 1, true},
      {"12abc", 12, true},
      {"1 2", 1, true},
      {"abc", 0, false},
      {"", 0, false},
      {"   ", 0, false},
      {"-", 0, false},
      {"+", 0, false},
      {".", 0, false},
      {"-.", 0, false},
      {"- 5", 0, false},
      {"+-5", 0, false},
      {"1E3", 1000, true},
      {"1e+3", 1000, true},
      {"2.5D-1", 0.25, true},
      {" 1.23457E+06 ", 1234570, true},
      {" 1D+20 ", 1e20, true},
      {"1E", 1, true},
      {"1E+", 1, true},
      {"&H1F", 31, true},
      {"&hff", 255, true},
      {"&O17", 15, true},
      {"&o8", 0, false},
      {"&H", 0, false},
      {"&HG", 0, false},
      {"&X1", 0, false},
      {"&", 0, false},
      {"1e-400", 0, true},
      {"5.5", 5.5, true},
      {"0", 0, true},
      {" -0", 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(con::Val(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(con::SpellsNumber(c.text), c.spells) << '"' << c.text << '"';
  }
}

TEST(Val, BeyondADoubleIsOverflow) {
  for (const char* text : {"1E309", "-1e400", "1D999999999999999999999"}) {
    try {
      con::Val(text);
      ADD_FAILURE() << text;
    } catch (const con::RuntimeError& e) {
      EXPECT_EQ(e.number, 6) << text;
    }
  }
  std::string many(320, '9');
  EXPECT_THROW(con::Val(many), con::RuntimeError);
  EXPECT_THROW(con::Val("&H" + std::string(300, 'F')), con::RuntimeError);
  EXPECT_DOUBLE_EQ(con::Val("1.7976931348623157E308"), 1.7976931348623157e308);
}

TEST(Val, OneKey) {
  struct Case { const char* key; int value; };
  const Case cases[] = {{"0", 0}, {"5", 5}, {"9", 9}, {"-", 0}, {".", 0}, {"&", 0},
                        {" ", 0}, {"A", 0}, {"", 0}, {"\x1c", 0}, {"\x82\xa0", 0}};
  for (const auto& c : cases) EXPECT_EQ(con::ValChar(c.key), c.value) << '"' << c.key << '"';
}

namespace {

// The first `n` characters of `line`: what lies after them must not count.
std::string_view Cut(const char* line, size_t n) { return std::string_view(line, n); }

TEST(Val, ASliceIsReadToItsOwnEnd) {
  struct Case {
    const char* line;
    size_t cut;
    double value;
    bool spells;
  };
  const Case cases[] = {
      {"12", 1, 1, true},          // digits of the whole part
      {"1.5", 2, 1, true},         // digits of the fraction
      {"1E23", 3, 1e2, true},      // digits of the exponent
      {"&H12", 3, 1, true},        // hexadecimal digits
      {"  5", 2, 0, false},        // only blanks
      {"&H1", 2, 0, false},        // the radix with no digit
      {"+5", 1, 0, false},         // only the sign
      {"&H1", 3, 1, true},         // one digit after the radix is a number
      {"&H0", 3, 0, true},         // and so is a zero
      {"&O0", 3, 0, true},
  };
  for (const Case& c : cases) {
    const std::string_view text = Cut(c.line, c.cut);
    EXPECT_EQ(con::Val(text), c.value) << c.line << " cut at " << c.cut;
    EXPECT_EQ(con::SpellsNumber(text), c.spells) << c.line << " cut at " << c.cut;
  }
}

TEST(Val, TheLargestHexadecimalValueIsNoOverflow) {
  // DBL_MAX is 0xFFFFFFFFFFFFF8 followed by 242 hexadecimal zeros.
  const std::string largest = "&HFFFFFFFFFFFFF8" + std::string(242, '0');
  EXPECT_EQ(con::Val(largest), DBL_MAX);
  EXPECT_THROW(con::Val("&H1" + std::string(256, '0')), con::RuntimeError);
}

}  // namespace
