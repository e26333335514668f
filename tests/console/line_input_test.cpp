#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "console/console_testing.h"
#include "console/front_end_input.h"
#include "frontend/front_ends.h"

namespace {

using con::HeadlessRun;

struct Typed {
  std::string value;
  int beeps = 0;
  int rc = -1;
};

Typed TypeLine(const std::string& script) {
  Typed t;
  HeadlessRun run;
  run.script = script;
  t.rc = con::RunHeadless(run, [&] {
    con::Cls();
    int before = con::testing::BeepCount();
    t.value = con::LineInput("? ");
    t.beeps = con::testing::BeepCount() - before;
    return 0;
  });
  return t;
}

struct Case {
  const char* name;
  const char* script;  // without the final Enter
  const char* want;    // UTF-8
};

const Case kCases[] = {
    {"plain", "type abc", "abc"},
    {"backspace", "type abc\nkey Backspace\ntype d", "abd"},
    {"backspace at the start", "type ab\nkey Home\nkey Backspace", "ab"},
    {"delete at the cursor", "type abc\nkey Left\nkey Left\nkey Delete", "ac"},
    {"delete at the end", "type abc\nkey Delete", "abc"},
    {"left then insert", "type ac\nkey Left\ntype b", "abc"},
    {"left stops at the start", "type ab\nkey Left\nkey Left\nkey Left\ntype x", "xab"},
    {"right stops at the end", "type ab\nkey Home\nkey Right\nkey Right\nkey Right\ntype x", "abx"},
    {"home and end", "type bc\nkey Home\ntype a\nkey End\ntype d", "abcd"},
    {"insert switches to overwriting", "type abc\nkey Home\nkey Insert\ntype xy", "xyc"},
    {"overwriting past the end appends", "type ab\nkey Insert\nkey Left\ntype xyz", "axyz"},
    {"insert twice is inserting again", "type ac\nkey Left\nkey Insert\nkey Insert\ntype b", "abc"},
    {"keys that do nothing", "type a\nkey Esc\nkey Tab\nkey Up\nkey Down\nkey PageUp\nkey PageDown\ntype b", "ab"},
    {"double-byte goes whole", "type 日本語\nkey Backspace\nkey Left\nkey Delete", "日"},
    {"double-byte overwritten by one byte", "type あい\nkey Home\nkey Insert\ntype x", "xい"},
    {"blanks trimmed", "type   a b  ", "a b"},
    {"quoted keeps commas and colons", "type   \"a, b: c \"  ", "a, b: c "},
    {"quote without its end", "type \"ab", "ab"},
    {"empty quotes", "type \"\"", ""},
    {"a comma just after the closing quote", "type \"a\",b\nkey Enter\ntype ok", "ok"},
    {"empty line", "", ""},
    {"unfit line asks again", "type a,b\nkey Enter\ntype x:y\nkey Enter\ntype ok", "ok"},
};

TEST(LineInput, EditingKeys) {
  for (const Case& c : kCases) {
    std::string script = c.script;
    if (!script.empty()) script += "\n";
    Typed t = TypeLine(script + "key Enter\n");
    EXPECT_EQ(t.rc, 0) << c.name;
    EXPECT_EQ(con::ToUtf8(t.value), c.want) << c.name;
  }
}

TEST(LineInput, TwoHundredFiftyFiveBytesAtMost) {
  Typed t = TypeLine("type " + std::string(260, 'a') + "\nkey Enter\n");
  EXPECT_EQ(t.value, std::string(255, 'a'));
  EXPECT_EQ(t.beeps, 5);
}

TEST(LineInput, DoubleByteCountsTwoAgainstTheLimit) {
  // 254 bytes typed: a double-byte character no longer fits, a byte does.
  Typed t = TypeLine("type " + std::string(254, 'a') + "あb\nkey Enter\n");
  EXPECT_EQ(t.value, std::string(254, 'a') + "b");
  EXPECT_EQ(t.beeps, 1);
}

TEST(LineInput, OverwritingAtTheLimitIsAllowed) {
  Typed t = TypeLine("type " + std::string(255, 'a') + "\nkey Home\nkey Insert\ntype z\nkey Enter\n");
  EXPECT_EQ(t.value, "z" + std::string(254, 'a'));
  EXPECT_EQ(t.beeps, 0);
}

// Keys already waiting are taken as typed; Enter empties the buffer.
TEST(LineInput, TakesWaitingKeysAndEmptiesTheBufferAtEnter) {
  std::string value;
  size_t left = 99;
  HeadlessRun run;
  con::RunHeadless(run, [&] {
    con::detail::TypeChar("a");
    con::detail::TypeKey(con::detail::kKeyHome);
    con::detail::TypeChar("b");
    con::detail::TypeChar("\r");
    con::detail::TypeChar("c");
    value = con::LineInput("");
    left = con::testing::KeysWaiting();
    return 0;
  });
  EXPECT_EQ(value, "ba");
  EXPECT_EQ(left, 0u);
}

TEST(LineInput, CtrlCBreaksTheRead) {
  bool returned = false;
  HeadlessRun run;
  run.script = "type ab\nkey Ctrl+C\ntype x\n";
  int rc = con::RunHeadless(run, [&] {
    con::LineInput("? ");
    returned = true;
    return 7;
  });
  EXPECT_FALSE(returned);
  EXPECT_EQ(rc, 0);
}

}  // namespace

// The typed line at its edges: where the request to type again stands and
// what it blanks, and a line that would run one cell past the screen.
namespace line_input_edges {

// An 80-column row of the grid with the given texts (CP932) at their
// columns, as the grid file reads it: UTF-8, blanks at the end left out.
std::string Row(const std::vector<std::pair<int, std::string>>& texts) {
  std::string row(con::kCols, ' ');
  for (const auto& [col, text] : texts) row.replace(static_cast<size_t>(col), text.size(), text);
  row.erase(row.find_last_not_of(' ') + 1);
  return con::ToUtf8(row);
}

std::string GridFileRow(const std::string& grid, int row) {
  std::istringstream lines(grid);
  std::string line;
  for (int r = 0; r <= row && std::getline(lines, line); ++r) {
  }
  return line;
}

TEST(LineInput, TheRequestToTypeAgainStandsInTheRowAndBlanksOnlyWhatItTook) {
  const std::string again = con::Sjis("もう一度入力してください");  // 24 bytes
  const std::string zs(15, 'Z');
  struct Case {
    int col;       // where the prompt stands
    std::string shown;  // the row while the request stands: at the prompt when it fits, else at the row's start
  };
  const Case cases[] = {
      {56, Row({{24, "Y"}, {56, again}})},
      {57, Row({{0, again}, {24, "Y"}, {65, zs}})},
      {60, Row({{0, again}, {24, "Y"}, {65, zs}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    con::HeadlessRun run;
    const std::string gridFile = testing_support::OwnFile("again.txt");
    run.script = "type a,b\nkey Enter\npause grid " + gridFile + "\ntype ok\nkey Enter\n";
    std::string value, after;
    const int rc = con::RunHeadless(run, [&] {
      con::Cls();
      con::Locate(24, 10);
      con::Print("Y");
      con::Locate(65, 10);
      con::Print(zs);
      con::Locate(c.col, 10);
      value = con::LineInput("? ");
      after = con::GridRow(10);
      return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(value, "ok");
    EXPECT_EQ(GridFileRow(testing_support::ReadWholeFile(gridFile), 10), c.shown);
    // The request gone, the line asked again in its place; what stood
    // beside the request is left as it was.
    std::string want(con::kCols, ' ');
    want.replace(static_cast<size_t>(c.col), 4, "? ok");
    want.replace(24, 1, "Y");
    if (c.col > 56) want.replace(65, zs.size(), zs);
    EXPECT_EQ(after, want);
  }
}

TEST(LineInput, ALineThatWouldEndOneCellPastTheScreenIsRefused) {
  // From the next-to-last column of row 22: one byte, a double-byte character
  // that goes on to row 23 (its last cell stays empty), then the last row.
  con::HeadlessRun run;
  run.script = "type a\ntype あ\ntype " + std::string(79, 'b') + "\nkey Enter\n";
  std::string value;
  int beeps = 0;
  con::RunHeadless(run, [&] {
    con::Cls();
    con::Locate(78, 22);
    const int before = con::testing::BeepCount();
    value = con::LineInput("");
    beeps = con::testing::BeepCount() - before;
    return 0;
  });
  EXPECT_EQ(value, "a" + con::Sjis("あ") + std::string(78, 'b'));
  EXPECT_EQ(beeps, 1);
}

// The caret stands after the last character typed, on the screen's last cell
// at most: a line that fills the screen to its end keeps it on that cell.
// The request to type again stands for one second of the game's clock.
TEST(LineInput, TheCaretStopsAtTheLastCellAndTheRequestStandsOneSecond) {
  struct Seen {
    bool handed;
    int line, col, row;
    double clock;
  };
  std::vector<Seen> seen;
  con::HeadlessRun run;
  run.script = "type a,\nkey Enter\ntype abcd\nkey Enter\n";
  run.onInput = [&](bool handed, int line) {
    seen.push_back({handed, line, con::CursorCol(), con::CursorRow(), con::Timer()});
  };
  std::string value;
  con::RunHeadless(run, [&] {
    con::Cls();
    con::Locate(76, 23);
    value = con::LineInput("");
    return 0;
  });
  EXPECT_EQ(value, "abcd");
  std::vector<std::pair<int, int>> waits;
  double requestSeconds = -1;
  for (size_t i = 0; i < seen.size(); ++i) {
    if (!seen[i].handed) waits.emplace_back(seen[i].col, seen[i].row);
    if (seen[i].handed && seen[i].line == 2 && i + 1 < seen.size()) requestSeconds = seen[i + 1].clock - seen[i].clock;
  }
  // The waits after each key: "a", ",", the request's Enter, then "abcd".
  const std::vector<std::pair<int, int>> want = {{77, 23}, {78, 23}, {76, 23}, {77, 23},
                                                 {78, 23}, {79, 23}, {79, 23}};
  EXPECT_EQ(waits, want);
  // One second, and the hundredth of the check that finds the game waiting.
  EXPECT_NEAR(requestSeconds, 1.01, 0.001);
}

// Keys already waiting when the line is read: a key of code 0 is no
// character and is passed over at once, with no wait; a lead byte followed
// by a trail byte of 0 is kept as the pair it came as.
TEST(LineInput, AKeyOfCodeZeroIsSkippedAndAZeroTrailByteIsKept) {
  con::HeadlessRun run;
  std::string value;
  double took = -1;
  const int rc = con::RunHeadless(run, [&] {
    con::Cls();
    con::detail::TypeKey(0);
    con::detail::TypeChar(std::string("\x81\0", 2));
    con::detail::TypeKey('a');
    con::detail::TypeKey(13);
    const double start = con::Timer();
    value = con::LineInput("");
    took = con::Timer() - start;
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(value, std::string("\x81\0a", 3));
  EXPECT_EQ(took, 0);
}

}  // namespace line_input_edges
