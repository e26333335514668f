#include "runtime/using.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "runtime/cp932.h"
#include "runtime/errors.h"

namespace {
int UsingErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const con::RuntimeError& e) {
    return e.number;
  }
  return 0;
}
}  // namespace

TEST(Using, NumberFields) {
  struct Case { const char* format; double v; const char* out; };
  const Case cases[] = {
      {"#########", 1234, "     1234"},
      {"#", 7, "7"},
      {"##", 0, " 0"},
      {"##", 2.5, " 3"},        // half away from zero
      {"##", -2.5, "-3"},       // the sign spends a place
      {"##", 2.4, " 2"},
      {"###", -0.4, "  0"},
      {"##", -5, "-5"},
      {"#", -5, "%-5"},
      {"##", 123, "%123"},      // too wide: "%" and the number
      {"##", 99.5, "%100"},
      {"################", 1e15, "1000000000000000"},
      {"##", 1e20, "%1D+020"},
      {"##########", 999999999999999.0, "%999999999999999"},
      {"##", 1234567890123456.0, "%1.23456789012346D+015"},  // 16 digits: rounded to 15
  };
  for (const auto& c : cases) EXPECT_EQ(con::Using(c.format, {c.v}), c.out) << c.format << ' ' << c.v;
}

TEST(Using, ItemsFillFieldsInTurnWithLiterals) {
  EXPECT_EQ(con::Using("##########@", {1234, " /"}), "      1234 /");
  EXPECT_EQ(con::Using("@##@", {"(", 7, ")"}), "( 7)");
  EXPECT_EQ(con::Using("@#", {"+", 3}), "+3");
  EXPECT_EQ(con::Using("##@##", {15, " / ", 18}), "15 / 18");
  EXPECT_EQ(con::Using("##@@", {3, "      ", "NAME"}), " 3      NAME");
  EXPECT_EQ(con::Using("@@##", {con::Sjis("体力"), con::Sjis("度  "), 12}), con::Sjis("体力度  12"));
  // A too-wide number pushes the rest to the right.
  EXPECT_EQ(con::Using("##@", {123, "D"}), "%123D");
  // Literal characters before, between and after the fields.
  EXPECT_EQ(con::Using("[##]", {5}), "[ 5]");
  EXPECT_EQ(con::Using("Page ###", {12}), "Page  12");
}

TEST(Using, FormatIsUsedAgainWhenItemsOutnumberFields) {
  EXPECT_EQ(con::Using("##", {1, 2, 3}), " 1 2 3");
  EXPECT_EQ(con::Using("<##>", {1, 22}), "< 1><22>");
  EXPECT_EQ(con::Using("@###@###", {"a", 1, "b", 2, "c", 3}), "a  1b  2c  3");
}

TEST(Using, WrongItemOrNoFieldIsAnError) {
  EXPECT_EQ(UsingErrorOf([] { con::Using("##", {"x"}); }), 13);
  EXPECT_EQ(UsingErrorOf([] { con::Using("@", {5}); }), 13);
  EXPECT_EQ(UsingErrorOf([] { con::Using("abc", {5}); }), 5);
}

namespace using_views {

// The first `n` characters of `line`: what lies after them must not count.
std::string_view Cut(const char* line, size_t n) { return std::string_view(line, n); }

TEST(Using, AFieldIsCutWhereTheFormatViewEnds) {
  // The view holds "##"; the "#" after it in the line is not part of the field.
  EXPECT_EQ(con::Using(Cut("###", 2), {5}), " 5");
}

}  // namespace using_views
