/*
 * Checks that con::Val reads the number at the start of a text, after any blanks, and gives 0
 * where there is none, that a value too large for a double throws con::RuntimeError, and that
 * con::ValChar turns one key into its digit or 0.
 */
#include "console/val.h"

#include <gtest/gtest.h>

#include "console/errors.h"

TEST(Val, TextToNumber) {
  struct Case { const char* text; double value; };
  // An unfinished exponent is dropped but the number before it stays, so "1E+" is 1; a value too
  // small for a double, "1e-400", is 0 and no error.
  const Case cases[] = {
      {"123", 123},
      {"   42", 42},
      {"\t7", 7},
      {"-5", -5},
      {"+5", 5},
      {"-.5", -0.5},
      {".25", 0.25},
      {"1.", 1},
      {"12abc", 12},
      {"1 2", 1},
      {"abc", 0},
      {"", 0},
      {"   ", 0},
      {"-", 0},
      {"+", 0},
      {".", 0},
      {"-.", 0},
      {"- 5", 0},
      {"+-5", 0},
      {"1E3", 1000},
      {"1e+3", 1000},
      {"2.5D-1", 0.25},
      {" 1.23457E+06 ", 1234570},
      {" 1D+20 ", 1e20},
      {"1E", 1},
      {"1E+", 1},
      {"&H1F", 31},
      {"&hff", 255},
      {"&O17", 15},
      {"&o8", 0},
      {"&H", 0},
      {"&HG", 0},
      {"&X1", 0},
      {"&", 0},
      {"1e-400", 0},
      {"5.5", 5.5},
  };
  for (const auto& c : cases) EXPECT_EQ(con::Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Val, BeyondADoubleIsOverflow) {
  for (const char* text : {"1E309", "-1e400", "1D999999999999999999999"}) {
    try {
      con::Val(text);
      // Reached only when Val returned instead of throwing.
      ADD_FAILURE() << text;
    } catch (const con::RuntimeError& e) {
      EXPECT_EQ(e.number, 6) << text;
    }
  }
  // Overflow needs no exponent: 320 nines come to about 1e320, past a double's limit near 1.8e308.
  std::string many(320, '9');
  EXPECT_THROW(con::Val(many), con::RuntimeError);
  // 300 hex digits make about 2^1200; a double ends below 2^1024.
  EXPECT_THROW(con::Val("&H" + std::string(300, 'F')), con::RuntimeError);
  // The largest finite double must still be read, not refused.
  EXPECT_DOUBLE_EQ(con::Val("1.7976931348623157E308"), 1.7976931348623157e308);
}

TEST(Val, OneKey) {
  struct Case { const char* key; int value; };
  const Case cases[] = {{"0", 0}, {"5", 5}, {"9", 9}, {"-", 0}, {".", 0}, {"&", 0},
                        {" ", 0}, {"A", 0}, {"", 0}, {"\x1c", 0}, {"\x82\xa0", 0}};
  for (const auto& c : cases) EXPECT_EQ(con::ValChar(c.key), c.value) << '"' << c.key << '"';
}
