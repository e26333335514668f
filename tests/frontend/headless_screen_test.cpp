// The headless runner's captures, and what the typed line and the break show.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "console/console_testing.h"
#include "console/front_end_input.h"
#include "frontend/front_ends.h"

namespace {

namespace fs = std::filesystem;
using con::HeadlessRun;

std::string ReadFile(const fs::path& p) {
  return testing_support::ReadWholeFile(p);
}

// Grid line `row` as UTF-8, trailing blanks dropped.
std::string Row(int row) {
  std::string r = con::GridRow(row);
  r.erase(r.find_last_not_of(' ') + 1);
  return con::ToUtf8(r);
}

struct TempDir {
  fs::path path = testing_support::OwnFolder() / "run";
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

// A small menu screen that answers keys and clicks by drawing.
int MenuGame() {
  con::Cls();
  con::Box(10, 10, 200, 60, 15);
  con::BoxFill(11, 11, 199, 59, 1);
  con::DrawText(20, 20, con::Sjis("選んでください"), 13, 2, 1);
  con::Locate(0, 5);
  con::Color(6);
  con::Print(con::Sjis("１　戦う　２　逃げる"));
  bool clicked = false;
  con::SetClickHandler([&](int x, int y) {
    clicked = true;
    con::Pset(x, y, 14);
  });
  int row = 7;
  for (;;) {
    con::ClickEvent(true);
    std::string k = con::Inkey();
    if (!k.empty()) {
      con::Locate(0, row++);
      con::Print(con::Sjis("キー ") + std::to_string(static_cast<unsigned char>(k[0])));
      con::Wait(30);
    } else if (clicked) {
      clicked = false;
      con::Locate(0, row++);
      con::Print("click");
    } else {
      con::Wait(1);
    }
  }
}

TEST(HeadlessScreen, SameScriptGivesTheSamePngBytes) {
  TempDir dir;
  std::string script =
      "shot a.png\ntype 1\nclick 100 100\ntype あ\nwait 20\nkey Enter\nshot b.png\ngrid g.txt\n";
  std::string pngs[2], grids[2];
  for (int run = 0; run < 2; ++run) {
    fs::path d = dir.path / std::to_string(run);
    fs::create_directories(d);
    HeadlessRun r;
    r.script = script;
    fs::path start = fs::current_path();
    fs::current_path(d);
    int rc = con::RunHeadless(r, MenuGame);
    fs::current_path(start);
    EXPECT_EQ(rc, 0);
    pngs[run] = ReadFile(d / "b.png");
    grids[run] = ReadFile(d / "g.txt");
    EXPECT_NE(ReadFile(d / "a.png"), pngs[run]);
  }
  ASSERT_GT(pngs[0].size(), 8u);
  EXPECT_EQ(pngs[0].substr(1, 3), "PNG");
  EXPECT_EQ(pngs[0], pngs[1]);
  EXPECT_EQ(grids[0], grids[1]);
  // The keys met the screen one at a time, each on its own row.
  std::istringstream lines(grids[0]);
  std::vector<std::string> rows;
  for (std::string l; std::getline(lines, l);) rows.push_back(l);
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[5], "１　戦う　２　逃げる");
  EXPECT_EQ(rows[7], "キー 49");
  EXPECT_EQ(rows[8], "click");
  EXPECT_EQ(rows[9], "キー 130");  // a double-byte character comes as two bytes
  EXPECT_EQ(rows[10], "キー 160");
  EXPECT_EQ(rows[11], "キー 13");
}

// What the typed line shows while it is edited.
TEST(HeadlessScreen, TypedLineEchoesAndErases) {
  std::vector<std::string> seen;
  std::string value;
  int endCol = -1, endRow = -1;
  HeadlessRun run;
  run.script = "type abcd\nkey Left\nkey Left\nkey Backspace\nkey Delete\nkey End\nkey Backspace\nkey Enter\n";
  con::RunHeadless(run, [&] {
    con::Cls();
    con::Locate(5, 3);
    value = con::LineInput(con::Sjis("名前 ? "));
    seen.push_back(Row(3));
    endCol = con::CursorCol();
    endRow = con::CursorRow();
    return 0;
  });
  EXPECT_EQ(value, "a");
  EXPECT_EQ(seen[0], "     名前 ? a");  // every character erased from the screen
  EXPECT_EQ(endCol, 0);
  EXPECT_EQ(endRow, 4);
}

// An unfit line is asked for again where it was typed: nothing moves, and
// nothing of the first try is left behind.
TEST(HeadlessScreen, UnfitLineAsksAgainInPlace) {
  std::vector<std::string> rows;
  std::string value;
  HeadlessRun run;
  run.script = "type a,b\nkey Enter\ntype \"a,b\"\nkey Enter\n";
  con::RunHeadless(run, [&] {
    con::Cls();
    con::Locate(0, 22);
    con::Print("above");
    con::Locate(3, 23);
    value = con::LineInput("? ");
    for (int r = 21; r < 24; ++r) rows.push_back(Row(r));
    return 0;
  });
  EXPECT_EQ(value, "a,b");
  EXPECT_EQ(rows, (std::vector<std::string>{"", "above", "   ? \"a,b\""}));
}

// Near the end of the screen the line holds only what fits, and nothing
// scrolls, while typing or at Enter.
TEST(HeadlessScreen, TypedLineStopsAtTheEndOfTheScreen) {
  std::string value, bottom, above;
  int beeps = 0, endCol = -1, endRow = -1;
  HeadlessRun run;
  run.script = "type " + std::string(15, 'x') + "\nkey Enter\n";
  con::RunHeadless(run, [&] {
    con::Cls();
    con::Locate(0, 22);
    con::Print("top");
    con::Locate(70, 23);
    int b = con::testing::BeepCount();
    value = con::LineInput("");
    beeps = con::testing::BeepCount() - b;
    above = Row(22);
    bottom = Row(23);
    endCol = con::CursorCol();
    endRow = con::CursorRow();
    return 0;
  });
  EXPECT_EQ(value, std::string(10, 'x'));
  EXPECT_EQ(beeps, 5);
  EXPECT_EQ(above, "top");
  EXPECT_EQ(bottom, std::string(70, ' ') + std::string(10, 'x'));
  EXPECT_EQ(endCol, 0);
  EXPECT_EQ(endRow, 23);
}

// A double-byte character that would straddle two rows starts the next one,
// as the screen prints it; erasing it leaves no trace on either row.
TEST(HeadlessScreen, TypedLineWrapsDoubleByteWhole) {
  std::string value, row1, row2;
  HeadlessRun run;
  run.script = "type aあい\nkey Backspace\nkey Enter\n";
  con::RunHeadless(run, [&] {
    con::Cls();
    con::Locate(78, 1);
    value = con::LineInput("");
    row1 = Row(1);
    row2 = Row(2);
    return 0;
  });
  EXPECT_EQ(con::ToUtf8(value), "aあ");
  EXPECT_EQ(row1, std::string(78, ' ') + "a");
  EXPECT_EQ(row2, "あ");
}

TEST(HeadlessScreen, BreakTellsThePlayerAndWaitsForAKey) {
  TempDir dir;
  HeadlessRun run;
  run.script = "key Ctrl+C\nwait 100\ngrid " + (dir.path / "g.txt").string() + "\ntype x\n";
  int rc = con::RunHeadless(run, [&] {
    con::Cls();
    con::Print("menu");
    for (;;) {
      con::Inkey();
      con::Wait(1);
    }
    return 5;
  });
  EXPECT_EQ(rc, 0);
  std::string grid = ReadFile(dir.path / "g.txt");
  EXPECT_EQ(grid.substr(0, grid.find("\n\n")), "menu\n中断しました\n任意のキーを押してください");
}

// The programs themselves: refusals before the game starts.
TEST(HeadlessScreen, ProgramRefusesBadOptions) {
  std::string exe = std::string(VORLANIS_BUILD_DIR) + "/vorlanis-headless";
  EXPECT_EQ(WEXITSTATUS(std::system((exe + " --bogus 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((exe + " --script /nonexistent/s.txt 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system(("echo 'jump 3' | " + exe + " 2>/dev/null").c_str())), 2);
}

}  // namespace
