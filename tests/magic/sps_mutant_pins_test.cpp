// SPS at the edges of its rules: the school question's buttons as drawn and
// as clicked, where its question stands for an anchor of 16 and of 17, the
// rows cleared around the list, the first and last spell of a school, a
// spell with one point left, and the spell named and numbered by keys.
#include <string>
#include <vector>

#include "common/picture_text.h"
#include "common/png_pixels.h"
#include "console/console.h"
#include "console/cp932.h"
#include "game/screen_text.h"
#include "magic/spell_list.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game::testing {
namespace {

class SpsPins : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    MakeCharacter(7, "サム", 7, 1, 10, 10);  // class 7: both schools
    Points(7, 0, 2, 2);
    Points(7, 1, 2, 2);
    Know(7, {1, 2, 31});
  }
  bool Run(const std::string& script, int r = 16, int a = 15) {
    g.GameState[GameState::CurrentMember] = 7;
    g.GameState[GameState::SpellSchool] = static_cast<float>(r);
    g.GameState[GameState::SpellListCount] = static_cast<float>(a);
    return RunScript(script, [&] { SPS(g); });
  }
  float School() { return g.GameState[GameState::SpellSchool]; }
};

// The sheet's question (anchor 16, y 288): the click areas run from y 312
// to 358, the priest's from x 170, the back button's to x 594.
TEST_F(SpsPins, TheSchoolButtonsAnswerToTheirEdges) {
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
TEST_F(SpsPins, TheSchoolButtonsAreDrawnAtTheirPlaces) {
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
TEST_F(SpsPins, TheQuestionStandsAboveTheButtonsUpTo16) {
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
TEST_F(SpsPins, TheRowsAroundTheListAreBlanked) {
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
TEST_F(SpsPins, TheFirstAndLastSpellOfASchoolCount) {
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
TEST_F(SpsPins, OnePointLeftLightsTheCell) {
  Points(7, 0, 0, 0);
  Points(7, 1, 1, 2);
  con::Cls();
  ASSERT_TRUE(Run("", 16, 15));
  const Rect cell = magic::SpellCellBox(14, 1);
  const uint8_t* px = con::Pixels();
  EXPECT_EQ(px[cell.y1 * con::kWidth + cell.x1], 15);
  EXPECT_EQ(px[(cell.y1 + 1) * con::kWidth + cell.x1 + 1], 1);
}

// A name is shown to its sixteenth byte, even where that byte begins a
// double-byte character: the half stays beside the level, which the
// character's other half would have broken.
TEST_F(SpsPins, ANameIsCutAtItsSixteenthByte) {
  Points(7, 0, 0, 0);  // no priest points: the mage list at once
  g.SpellNames[31] = "ABCDEFGHIJKLMNO" + con::Sjis("あ");
  con::Cls();
  ASSERT_TRUE(Run("", 16, 15));
  EXPECT_EQ(con::GridRow(14).substr(3, 16), g.SpellNames[31].substr(0, 16));
}

TEST_F(SpsPins, TheLastSpellIsFoundByName) {
  EXPECT_EQ(magic::SpellNamed(g, g.SpellNames[60]), 60);
}

TEST_F(SpsPins, APositionOfTwoDigitsGoesUpTo30) {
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
