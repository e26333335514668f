// A failed test shows the game's text as text and its figures exactly, as
// GoogleTest's own failures print them through the test program.
#include "common/readable_failures.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/grid_text.h"
#include "runtime/cp932.h"

namespace {

using testing_support::ReadableFailure;

// The one failure `check` makes, as the test program prints its message.
std::string Printed(const std::function<void()>& check) {
  ::testing::TestPartResultArray results;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    check();
  }
  EXPECT_EQ(results.size(), 1);
  return results.size() == 1 ? ReadableFailure(results.GetTestPartResult(0).message()) : "";
}

TEST(ReadableFailures, GameTextComparedShowsAsText) {
  const std::string found = con::Sjis("罠は どくばり です"), expected = con::Sjis("罠は ガス です");
  EXPECT_EQ(Printed([&] { EXPECT_EQ(found, expected); }),
            "Expected equality of these values:\n"
            "  found\n"
            "    Which is: \"\\xE3\\xA9\\x82\\xCD \\x82\\xC7\\x82\\xAD\\x82\\xCE\\x82\\xE8 \\x82\\xC5\\x82\\xB7\"\n"
            "    As text: \"罠は どくばり です\"\n"
            "  expected\n"
            "    Which is: \"\\xE3\\xA9\\x82\\xCD \\x83K\\x83X \\x82\\xC5\\x82\\xB7\"\n"
            "    As text: \"罠は ガス です\"");
}

TEST(ReadableFailures, EveryKindOfTextInAMessageShowsAsText) {
  struct Case {
    const char* what;
    std::function<void()> check;
    std::string shown;  // whole lines of the message as printed
  };
  const std::string lantern = con::Sjis("アイテム");
  const std::string grid = con::Sjis("どこへ行きますか ?\n1 酒場\n2 商店");
  const auto other = [] { return con::Sjis("どこへ行きますか ?\n1 酒場\n2 宿屋"); };
  const Case cases[] = {
      // "ア" is 83 41: GoogleTest splits the string before the "A", which
      // would read as a third hex digit.
      {"a letter after a lead byte", [&] { EXPECT_EQ(lantern, ""); }, "    As text: \"アイテム\""},
      {"a string of lines", [&] { EXPECT_EQ(grid, other()); },
       "    As text:\n      どこへ行きますか ?\n      1 酒場\n      2 商店"},
      {"its diff", [&] { EXPECT_EQ(grid, other()); },
       "As text:\n@@ -1,3 +1,3 @@\n どこへ行きますか ?\n 1 酒場\n-2 商店\n+2 宿屋"},
      {"raw in a message",
       [&] { ADD_FAILURE() << "found " << con::Sjis("ＤＩＳＫにスペースがないです") << "."; },
       "found ＤＩＳＫにスペースがないです."},
      {"raw beside a literal", [&] { ADD_FAILURE() << "画面: " << lantern; }, "画面: アイテム"},
      {"a C string", [&] { EXPECT_STREQ(lantern.c_str(), ""); }, "    As text: \"アイテム\""},
  };
  for (const Case& c : cases) {
    const std::string printed = Printed(c.check);
    EXPECT_NE(("\n" + printed + "\n").find("\n" + c.shown + "\n"), std::string::npos) << c.what << ":\n" << printed;
  }
  // A trace, after the file and line it was set at.
  const std::string traced = Printed([&] {
    SCOPED_TRACE(lantern);
    ADD_FAILURE();
  });
  EXPECT_TRUE(traced.ends_with(": アイテム")) << traced;
}

TEST(ReadableFailures, BytesThatAreNoTextStayAsGoogleTestPrintsThem) {
  // A save file's bytes: a control byte and bytes no CP932 character has.
  const std::string bytes("\x01\xFF\xFE", 3), utf8 = "罠";
  EXPECT_EQ(Printed([&] { EXPECT_EQ(bytes, ""); }).find("As text"), std::string::npos);
  // UTF-8, which GoogleTest shows as text itself.
  EXPECT_EQ(Printed([&] { EXPECT_EQ(utf8, ""); }).find("As text:"), std::string::npos);
  EXPECT_EQ(ReadableFailure("plain\nlines"), "plain\nlines");
}

TEST(ReadableFailures, FiguresPrintExactly) {
  struct Case {
    std::string printed, exact;
  };
  const Case cases[] = {
      {testing::PrintToString(3e12 + 2), "3000000000002"},
      {testing::PrintToString(3e12), "3000000000000"},
      {testing::PrintToString(-5000.0), "-5000"},
      {testing::PrintToString(30000.75), "30000.75"},
      {testing::PrintToString(0.1), "0.1"},
      {testing::PrintToString(1e300), "1e+300"},
      {testing::PrintToString(1234567.0f), "1234567"},
      {testing::PrintToString(0.35f), "0.35"},
      {testing::PrintToString(999999999999999.0L), "999999999999999"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.printed, c.exact);
  const double gold = 3e12 + 2;
  const std::string printed = Printed([&] { EXPECT_EQ(gold, 3e12); });
  EXPECT_NE(printed.find("Which is: 3000000000002"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Which is: 3000000000000"), std::string::npos) << printed;
}

TEST(ReadableFailures, AScreenNamesItsFirstDifferingCell) {
  struct Case {
    const char* expected;
    std::string difference;
  };
  // Full-width characters take two columns each: the first differing cell
  // of "  罠は ガス" against "  罠は どくばり" is column 7.
  const std::string grid = "\n\n  罠は どくばり です\n";
  const Case cases[] = {
      {"\n\n\n  罠は ガス です\n",
       "first difference at row 2, column 7:\n"
       "  found:    \"  罠は どくばり です\"\n"
       "  expected: \"  罠は ガス です\"\n"
       "                    ^\n"},
      {"\n\n\n  罠は どくばり\n",
       "first difference at row 2, column 15:\n"
       "  found:    \"  罠は どくばり です\"\n"
       "  expected: \"  罠は どくばり\"\n"
       "                            ^\n"},
      {"\n\n\n  罠は どくばり です\nX\n",
       "first difference at row 3, column 0:\n"
       "  found:    \"\"\n"
       "  expected: \"X\"\n"
       "             ^\n"},
  };
  for (const Case& c : cases) {
    const ::testing::AssertionResult result = testing_support::GridIs(grid, "first_difference", c.expected);
    ASSERT_FALSE(result);
    EXPECT_EQ(std::string(result.message()).rfind("first_difference: " + c.difference, 0), 0u) << result.message();
  }
}

}  // namespace
