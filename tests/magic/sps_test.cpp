// SPS: the school question and the known-spell list.
#include <string>
#include <vector>

#include "common/picture_text.h"
#include "common/png_pixels.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "game/screen_text.h"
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

// The question asked over what the screen already holds, which the school's
// buttons and list must clear themselves.
class SpsEdges : public Sps {
 protected:
  bool Run(const std::string& script, int r = 16, int a = 15) {
    g.GameState[GameState::CurrentMember] = 7;
    g.GameState[GameState::SpellSchool] = static_cast<float>(r);
    g.GameState[GameState::SpellListCount] = static_cast<float>(a);
    return RunScript(script, [&] { SPS(g); });
  }
};

// The sheet's question (anchor 16, y 288): the click areas run from y 312
// to 358, the priest's from x 170, the back button's to x 594.
TEST_F(SpsEdges, TheSchoolButtonsAnswerToTheirEdges) {
  struct Case {
    const char* script;
    float school;
  } cases[] = {
      {"click 200 312\n", 0},
      {"click 500 312\n", 9},
      {"click 595 330\ntype 1\n", 0},
      {"click 500 359\ntype 1\n", 0},
      {"click 170 330\ntype 0\n", 0},
      {"click 169 330\ntype 0\n", 9},
      {"click 200 358\ntype 0\n", 0},
      {"click 200 359\ntype 0\n", 9},
  };
  for (const Case& c : cases) {
    con::Cls();
    ASSERT_TRUE(Run(c.script)) << c.script;
    EXPECT_EQ(School(), c.school) << c.script;
  }
}

// The three buttons' frames stand at (170,312)-(286,358), (324,312)-(440,358)
// and (478,312)-(594,358): each frame and the pixels just around it are as
// the buttons drawn there alone.
TEST_F(SpsEdges, TheSchoolButtonsAreDrawnAtTheirPlaces) {
  con::Cls();
  ASSERT_TRUE(Run(Shot("sps_buttons") + "type 0\n"));
  int width = 0, height = 0;
  std::vector<uint32_t> shot;
  ASSERT_TRUE(testing_support::ReadPngRgb(testing_support::ScreenFile("sps_buttons.png"), width, height, shot));
  const int boxes[3][4] = {{170, 312, 286, 358}, {324, 312, 440, 358}, {478, 312, 594, 358}};
  con::Cls();
  for (const auto& b : boxes) Button(b[0], b[1], b[2], b[3]);
  const uint32_t* drawn = con::PixelsRgb();
  int differing = 0;
  for (const auto& b : boxes) {
    for (int x = b[0] - 1; x <= b[2] + 1; ++x)
      for (int y : {b[1] - 1, b[1], b[1] + 1, b[3] - 1, b[3], b[3] + 1}) differing += shot[y * width + x] != drawn[y * con::kWidth + x];
    for (int y = b[1] - 1; y <= b[3] + 1; ++y)
      for (int x : {b[0] - 1, b[0], b[0] + 1, b[2] - 1, b[2], b[2] + 1}) differing += shot[y * width + x] != drawn[y * con::kWidth + x];
  }
  EXPECT_EQ(differing, 0);
}

// The question stands 12 pixels above the buttons' band for an anchor up to
// 16 and right at it from 17.
TEST_F(SpsEdges, TheQuestionStandsAboveTheButtonsUpTo16) {
  for (const int r : {16, 17}) {
    con::Cls();
    const std::string shot = "sps_question_" + std::to_string(r);
    ASSERT_TRUE(Run(Shot(shot) + "type 0\n", r, r - 1)) << r;
    const int y = 18 * r - (r > 16 ? 0 : 12);
    EXPECT_TRUE(testing_support::ShotShows(shot, {{.x = 184, .y = y, .text = "どちらの呪文を唱えますか ?", .colour = 15}}))
        << r;
  }
}

// Rows A - 2 to A + 6 are blanked before the list, whole.
TEST_F(SpsEdges, TheRowsAroundTheListAreBlanked) {
  Points(7, 0, 0, 0);  // no priest points: the mage list at once
  con::Cls();
  for (int row = 7; row <= 17; ++row) {
    con::Locate(0, row);
    con::Print(std::string(79, 'x'));
  }
  ASSERT_TRUE(Run("", 16, 10));
  EXPECT_EQ(Cells(7, 0, 79), std::string(79, 'x'));
  EXPECT_EQ(Cells(8, 0, 79), std::string(79, ' '));
  EXPECT_EQ(Cells(16, 0, 79), std::string(79, ' '));
  EXPECT_EQ(Cells(17, 0, 79), std::string(79, 'x'));
}

// The school's first and last spells count as available: with only one of
// them available the list is shown.
TEST_F(SpsEdges, TheFirstAndLastSpellOfASchoolCount) {
  Points(7, 0, 0, 0);
  for (int s = 31; s <= 60; ++s) g.SpellTable(s, SpellTable::Flags) = 600;
  con::Cls();
  ASSERT_TRUE(Run("", 16, 15));
  EXPECT_EQ(School(), 9) << "none available: back";
  for (const int only : {31, 60}) {
    for (int s = 31; s <= 60; ++s) g.SpellTable(s, SpellTable::Flags) = s == only ? 601 : 600;
    con::Cls();
    ASSERT_TRUE(Run("", 16, 15)) << only;
    EXPECT_EQ(School(), 1) << only;
  }
}

// A spell with one point left is drawn in its lit cell.
TEST_F(SpsEdges, OnePointLeftLightsTheCell) {
  Points(7, 0, 0, 0);
  Points(7, 1, 1, 2);
  con::Cls();
  ASSERT_TRUE(Run("", 16, 15));
  const Rect cell = magic::SpellCellBox(14, 1);
  const uint8_t* px = con::Pixels();
  EXPECT_EQ(px[cell.y1 * con::kWidth + cell.x1], 15);
  EXPECT_EQ(px[(cell.y1 + 1) * con::kWidth + cell.x1 + 1], 1);
}

TEST_F(SpsEdges, TheLastSpellIsFoundByName) {
  EXPECT_EQ(magic::SpellNamed(g, g.SpellNames[60]), 60);
}

TEST_F(SpsEdges, APositionOfTwoDigitsGoesUpTo30) {
  struct Case {
    const char* keys;
    int position;
  } cases[] = {{"type 3\ntype 0\n", 30}, {"type 3\ntype 1\n", 0}, {"type 2\ntype 9\n", 29}};
  for (const Case& c : cases) {
    int position = -1;
    ASSERT_TRUE(RunScript(c.keys, [&] { position = magic::ReadTwoDigitPosition(); })) << c.keys;
    EXPECT_EQ(position, c.position) << c.keys;
  }
}

}  // namespace
}  // namespace game::testing
