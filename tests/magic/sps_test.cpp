// SPS: the school question and the known-spell list.
#include <vector>

#include "console/console.h"
#include "console/cp932.h"
#include "magic/spell_list.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game::testing {
namespace {

class Sps : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    MakeCharacter(7, "サム", 7, 1, 10, 10);  // class 7: both schools
    Points(7, 0, 2, 2);
    Points(7, 1, 2, 2);
    Know(7, {1, 2, 31});
  }
  // SPS for the fight's rows (R 10, A 9) or the sheet's (16, 15).
  bool Run(const std::string& script, int r = 16, int a = 15) {
    g.GameState[GameState::CurrentMember] = 7;
    g.GameState[GameState::SpellSchool] = static_cast<float>(r);
    g.GameState[GameState::SpellListCount] = static_cast<float>(a);
    con::Cls();
    return RunScript(script, [&] { SPS(g); });
  }
  float School() { return g.GameState[GameState::SpellSchool]; }
  float Count() { return g.GameState[GameState::SpellListCount]; }
};

TEST_F(Sps, SchoolQuestionBandsAndKeys) {
  // The sheet's question: buttons at y 312 to 358.
  struct Case {
    std::string script;
    float school;
  } cases[] = {
      {"type 3\ntype A\nkey Enter\ntype ２\ntype 1\n", 0},
      {"type 2\n", 1},
      {"click 300 330\n", 0},
      {"click 305 312\n", 1},
      {"click 459 358\n", 1},
      {"click 169 330\nclick 595 330\nclick 400 311\nclick 400 359\nclick 460 330\n", 9},
      {"click 594 330\n", 9},
      {"type 0\n", 9},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Run(c.script)) << c.script;
    EXPECT_EQ(School(), c.school) << c.script;
    if (c.school == 9) {
      EXPECT_EQ(Count(), 15) << "the anchor stays";
    }
  }
  ASSERT_TRUE(Run(Shot("sps_question") + "type 0\n"));
  EXPECT_EQ(Cells(17, 0, 3), "   ") << "the question stays drawn: pixels only";
}

TEST_F(Sps, OneSchoolListsAtOnce) {
  // No priest maximum: the mage list, whatever the mage maximum.
  Points(7, 0, 0, 0);
  Points(7, 1, 0, 0);
  ASSERT_TRUE(Run(""));
  EXPECT_EQ(School(), 1);
  EXPECT_EQ(Count(), 1);
  Points(7, 0, 2, 2);
  ASSERT_TRUE(Run(""));
  EXPECT_EQ(School(), 0);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Cells(14, 0, 20), " 1 " + g.SpellNames[1].substr(0, 16) +
                                  std::string(16 - std::min<size_t>(16, g.SpellNames[1].size()), ' ') + "1");
}

TEST_F(Sps, TheGridByColumnsOfEightWithLettersFromTen) {
  Points(7, 1, 0, 0);
  for (int s = 1; s <= 30; ++s) Know(7, {s});
  magic::PointsNow(g, 7, 0, 2) = 0;  // level 2 listed in red without boxes
  ASSERT_TRUE(Run("", 10, 9));
  Screenshot("sps_full_list");
  EXPECT_EQ(Count(), 30);
  EXPECT_EQ(Cells(8, 1, 1), "1");
  EXPECT_EQ(Cells(8, 21, 1), "9");
  EXPECT_EQ(Cells(9, 21, 1), "A");
  EXPECT_EQ(Cells(13, 61, 1), "U");
  EXPECT_EQ(con::GridColour(1, 13), 2) << "spell 6, level 2, no points";
  EXPECT_EQ(con::GridColour(19, 13), 4);
  EXPECT_EQ(con::GridColour(1, 8), 6);
  // Entry 9 (spell 9, level 2) has no box; entry 10 below it has one from x 181.
  const uint8_t* px = con::Pixels();
  EXPECT_EQ(px[(18 * 8) * 640 + 181], 0);
  EXPECT_EQ(px[(18 * 9) * 640 + 181], 15);
  EXPECT_EQ(px[(18 * 9 + 5) * 640 + 182], 1);
  EXPECT_EQ(px[(18 * 9 + 5) * 640 + 310], 15);
}

// The fight's list (cells from row 8) and the sheet's (from row 14) answer
// from the table whose cells SPS outlines: a click inside a cell but on its
// bottom edge, a letter in either case, "0" or the back button.
TEST_F(Sps, TheListAnswersFromTheCellsItDraws) {
  for (int s = 1; s <= 30; ++s) Know(7, {s});
  Points(7, 1, 0, 0);
  struct Case { float x, y; int fightValue, sheetValue; };
  const Case cases[] = {
      {21, 144, 1, -1},   {150, 160, 1, -1},  {20, 150, -1, -1},  {151, 150, -1, -1},
      {100, 161, -1, -1}, {100, 162, 2, -1},  {181, 144, 9, -1},  {630, 234, 30, -1},
      {400, 287, -1, -1}, {21, 252, 7, 1},    {300, 394, -1, 16}, {300, 395, -1, -1},
      {248, 102, 0, -1},  {312, 128, 0, -1},  {313, 128, -1, -1}, {416, 399, -1, 0},
      {480, 427, -1, 0},  {415, 410, -1, -1},
  };
  const std::vector<Choice> fight = magic::SpellListChoices(8, {248, 102, 312, 128});
  const std::vector<Choice> sheet = magic::SpellListChoices(14, {416, 399, 480, 427});
  for (const Case& c : cases) {
    EXPECT_EQ(ChoiceOfClick(fight, c.x, c.y), c.fightValue) << c.x << ", " << c.y;
    EXPECT_EQ(ChoiceOfClick(sheet, c.x, c.y), c.sheetValue) << c.x << ", " << c.y;
  }
  EXPECT_EQ(ChoiceOfKey(fight, "1"), 1);
  EXPECT_EQ(ChoiceOfKey(fight, "a"), 10);
  EXPECT_EQ(ChoiceOfKey(sheet, "U"), 30);
  EXPECT_EQ(ChoiceOfKey(sheet, "u"), 30);
  EXPECT_EQ(ChoiceOfKey(sheet, "0"), 0);
  EXPECT_EQ(ChoiceOfKey(sheet, "v"), -1);
  EXPECT_EQ(ChoiceOfKey(sheet, "\r"), -1);
  // Every cell's outline is where its table box is.
  ASSERT_TRUE(Run("", 16, 15));
  const uint8_t* px = con::Pixels();
  for (size_t n = 1; n <= 30; ++n) {
    const Rect& box = sheet[n].box;
    EXPECT_EQ(px[box.y1 * con::kWidth + box.x1], 15) << n;
    EXPECT_EQ(px[box.y2 * con::kWidth + box.x2], 15) << n;
    EXPECT_EQ(px[(box.y2 + 1) * con::kWidth + box.x2], n % 8 == 0 || n == 30 ? 0 : 15) << n;
  }
}

}  // namespace
}  // namespace game::testing
