// The message display time: its keys, the hit test of both forms, and whole
// runs of the main routine's form and the fight's.
#include "settings/message_time.h"

#include <string>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "settings/settings_fixture.h"

namespace game {
namespace {

class MessageTimeRun : public testing::SettingsFixture {
 protected:
  // The caller's screen: text rows first to last full, the picture in
  // colour 2.
  static void FillScreen(int first, int last) {
    con::BoxFill(0, 0, 639, 431, 2);
    testing_support::MarkRows(first, last, 'o', 'x');
  }
  static std::string Filled(int r) { return testing_support::MarkedRow(r, 'o', 'x'); }
};

TEST(MessageTimeKeys, DigitsGiveSquaresInHundredsNineIsEndless) {
  struct Case { const char* key; int value; };
  const Case cases[] = {{"0", 0},    {"1", 100},  {"2", 400},  {"3", 900},  {"4", 1600}, {"5", 2500},
                        {"6", 3600}, {"7", 4900}, {"8", 6400}, {"9", 10000}, {"C", -1},  {"c", -1},
                        {"\r", -1},  {"\x1b", -1}, {"\x1e", -1}, {"+", -1},  {"-", -1},  {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfKey(MessageTimeChoices(kMainMessageTimeForm), c.key), c.value) << "key " << c.key;
}

TEST(MessageTimeClicks, ButtonNGivesNHundredAndTheGapsGiveNothing) {
  struct Case { int x, y; int value; };
  const Case mainForm[] = {
      {31, 250, 0},     {31, 258, 1700},  {17, 230, 0},     {53, 230, 100},  {16, 230, -1},
      {46, 230, -1},    {49, 230, -1},    {300, 221, -1},   {623, 300, -1},  {556, 402, 10000},
      {622, 426, 10000}, {555, 410, -1},
      {16 + 36 * 3 + 15, 222 + 36, 2000}, {16 + 36 * 14 + 15, 222 + 36 * 5 + 5, 9900},
      {53, 257, 100},   {623, 410, -1},   {600, 427, -1}};
  for (const Case& c : mainForm)
    EXPECT_EQ(ChoiceOfClick(MessageTimeChoices(kMainMessageTimeForm), c.x, c.y), c.value) << c.x << "," << c.y;
  const Case fightForm[] = {{100, 195, 1900}, {556, 295, 10000}, {300, 169, -1}, {300, 320, -1}, {17, 170, 0},
                            {556, 319, 10000}, {556, 320, -1}};
  for (const Case& c : fightForm)
    EXPECT_EQ(ChoiceOfClick(MessageTimeChoices(kFightMessageTimeForm), c.x, c.y), c.value) << c.x << "," << c.y;
}

TEST_F(MessageTimeRun, TheMainFormShowsTheSettingTakesAClickAndErasesItself) {
  g.GameState[GameState::MessageTime] = 777;
  con::BoxFill(0, 0, 639, 431, 4);  // the caller's screen
  Run("shot " + testing_support::ScreenFile("settings_message_time.png") +
          "\n"
          "type C\nclick 16 230\nclick 130 260\n",
      [&] { SetMessageTime(g); });
  EXPECT_EQ(g.GameState[GameState::MessageTime], 2000) << "button 20 (column 3 of the second row)";
  EXPECT_EQ(g.GameState[GameState::MouseClicked], 1);
  EXPECT_EQ(con::TextColour(), 6);
  EXPECT_EQ(Pixel(12, 300), 4) << "x 0 to 12 keep the caller's picture";
  EXPECT_EQ(Pixel(13, 300), 0);
  EXPECT_EQ(Pixel(635, 300), 0) << "the entry fill reached x 639";
  EXPECT_EQ(Pixel(5, 100), 4) << "above y 140 nothing was touched";
  for (int row = 8; row <= 23; ++row) EXPECT_EQ(con::GridRow(row), std::string(80, ' ')) << row;
}

// Button and key "0" set 0 like any other: the form ends at once, and the
// key after it is not taken.
TEST_F(MessageTimeRun, ZeroIsAChoiceLikeAnyOther) {
  for (const char* choice : {"type 0\n", "click 17 230\n"}) {
    g.GameState[GameState::MessageTime] = 777;
    Run(std::string(choice) + "type 3\n", [&] { SetMessageTime(g); });
    EXPECT_EQ(g.GameState[GameState::MessageTime], 0) << choice;
  }
}

TEST_F(MessageTimeRun, TheScreenShowsTheCurrentValueInHundreds) {
  struct Case { float t; const char* shown; };
  const Case cases[] = {{10000, "(現在 無限)"}, {777, "(現在  7 )"}, {0, "(現在  0 )"}, {30002, "(現在  300 )"}};
  for (const Case& c : cases) {
    g.GameState[GameState::MessageTime] = c.t;
    // The window closes while the screen waits; the grid shows what it drew.
    Run("wait 5\n", [&] { SetMessageTime(g); });
    const std::string row8 = con::GridRow(8);
    EXPECT_EQ(row8.substr(56, S(c.shown).size()), S(c.shown)) << c.t;
    EXPECT_EQ(row8.substr(12, 38), S("メッセージ表示時間はいくらにしますか ?")) << c.t;
    EXPECT_EQ(g.GameState[GameState::MessageTime], c.t) << "nothing chosen";
  }
}

TEST_F(MessageTimeRun, TheFightFormTakesKeysAndLeavesTheRestOfTheFight) {
  g.GameState[GameState::MessageTime] = 100;
  con::Locate(0, 2);
  con::Print("TOP ROW");
  con::Locate(0, 20);
  con::Print("PANEL");
  con::BoxFill(0, 330, 639, 431, 2);
  Run("shot " + testing_support::ScreenFile("settings_tch.png") + "\ntype x\nkey Enter\ntype 3\n", [&] { TCH(g); });
  EXPECT_EQ(g.GameState[GameState::MessageTime], 900);
  EXPECT_EQ(g.GameState[GameState::MouseClicked], 0);
  EXPECT_EQ(Cells(2, 0, 7), "TOP ROW");
  EXPECT_EQ(Cells(20, 0, 5), "PANEL");
  EXPECT_EQ(Pixel(300, 330), 2);
  EXPECT_EQ(Pixel(300, 200), 0);
  for (int row = 6; row <= 17; ++row) EXPECT_EQ(con::GridRow(row).substr(0, 79), std::string(79, ' ')) << row;
}

// The main form blanks text rows 8 to 23 and fills black from (30, 140);
// leaving, from (13, 140).
TEST_F(MessageTimeRun, TheMainFormClearsRows8To23AndThePictureFrom30And140) {
  g.GameState[GameState::MessageTime] = 100;
  FillScreen(8, 23);
  Run("wait 5\n", [&] { SetMessageTime(g); });
  EXPECT_EQ(Cells(8, 0, 12), std::string(12, ' '));
  EXPECT_EQ(Pixel(29, 250), 2);
  EXPECT_EQ(Pixel(30, 250), 0);
  EXPECT_EQ(Pixel(200, 139), 2);
  EXPECT_EQ(Pixel(200, 140), 0);
  // The buttons' edges: button 0 at (16, 222) to (46, 246), "無限" at
  // (556, 402) to (622, 426), their inside filled.
  struct Case {
    int x, y, colour;
  } cases[] = {{46, 234, 15}, {45, 234, 1}, {47, 234, 0}, {31, 246, 15}, {31, 245, 1}, {31, 247, 0},
               {556, 414, 15}, {555, 414, 0}, {557, 414, 1}, {622, 414, 15}, {623, 414, 0}, {600, 426, 15},
               {600, 427, 0}};
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
  // Leaving fills black from (13, 140): the strip left of the entry's box
  // too.
  FillScreen(8, 23);
  Run("type 3\n", [&] { SetMessageTime(g); });
  EXPECT_EQ(g.GameState[GameState::MessageTime], 900);
  EXPECT_EQ(Pixel(12, 300), 2);
  EXPECT_EQ(Pixel(13, 300), 0);
  EXPECT_EQ(Pixel(20, 139), 2);
  EXPECT_EQ(Pixel(20, 140), 0);
}

// The fight's form blanks text rows 6 to 17 (to column 78), shows the setting at column
// 66 of row 6, fills black from x 1, y 100 to y 319, and on leaving fills
// that box again and blanks row 6.
TEST_F(MessageTimeRun, TheFightFormClearsRows6To17AndTheBoxFrom1And100To319) {
  g.GameState[GameState::MessageTime] = 100;
  FillScreen(6, 18);
  Run("wait 5\n", [&] { TCH(g); });
  // Column 79 is the caller's.
  EXPECT_EQ(con::GridRow(6), std::string(66, ' ') + S("(現在  1 )") + "   o");
  EXPECT_EQ(con::GridRow(7), std::string(79, ' ') + "x");
  EXPECT_EQ(con::GridRow(18), Filled(18));
  EXPECT_EQ(Pixel(0, 200), 2);
  EXPECT_EQ(Pixel(1, 200), 0);
  EXPECT_EQ(Pixel(300, 99), 2);
  EXPECT_EQ(Pixel(300, 100), 0) << "the box starts at y 100";
  FillScreen(6, 18);
  Run("type 3\n", [&] { TCH(g); });
  EXPECT_EQ(g.GameState[GameState::MessageTime], 900);
  EXPECT_EQ(Pixel(300, 320), 2) << "the box ends at y 319";
  EXPECT_EQ(Pixel(300, 319), 0);
  EXPECT_EQ(Pixel(300, 99), 2);
  int inked = 0;
  for (int x = 1; x < 640; ++x) inked += Pixel(x, 100) != 0 ? 1 : 0;
  EXPECT_EQ(inked, 0) << "the question's top row is cleared";
  EXPECT_EQ(con::GridRow(6), std::string(79, ' ') + "o");
}

}  // namespace
}  // namespace game
