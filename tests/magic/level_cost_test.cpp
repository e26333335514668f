// The consent to a spell that costs levels, which the fight and the sheet
// share: its question, its buttons and every way of answering it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/png_pixels.h"
#include "common/test_folder.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "game/choices.h"
#include "game/screen_text.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game {
namespace {

using LevelCost = testing::MagicFixture;

TEST_F(LevelCost, EachWayOfAnswering) {
  struct Case { const char* script; bool yes; };
  // A key or click that is no answer leaves the question waiting, so the
  // second line answers; it is "y" in one case and "n" in the other, which
  // shows that the first one was taken as neither.
  const Case cases[] = {
      {"type Y\n", true},          {"type y\n", true},          {"type +\n", true},
      {"type 5\n", true},          {"click 181 191\n", true},   {"click 314 245\n", true},
      {"type N\n", false},         {"type n\n", false},         {"type -\n", false},
      {"type 0\n", false},         {"click 315 191\n", false},  {"click 449 245\n", false},
      {"key Enter\ntype y\n", true},        {"key Enter\ntype n\n", false},
      {"click 179 200\ntype y\n", true},    {"click 179 200\ntype n\n", false},
      {"click 451 200\ntype y\n", true},    {"click 300 189\ntype n\n", false},
      {"click 300 247\ntype y\n", true},    {"type x\ntype n\n", false},
  };
  for (const Case& c : cases) {
    con::Cls();
    bool yes = !c.yes;
    const std::string grid = GridShot("level_cost");
    EXPECT_TRUE(RunScript(grid + c.script, [&] { yes = AskLevelCost(g); })) << c.script;
    EXPECT_EQ(yes, c.yes) << c.script;
    // Asked as the question and its two buttons; all of it cleared after.
    const std::string asked = ScreenText("level_cost");
    EXPECT_NE(asked.find("レベルが下がってもよろしいですか ?"), std::string::npos) << c.script << asked;
    EXPECT_EQ(Row(8), "") << c.script;
    const uint8_t* px = con::Pixels();
    EXPECT_EQ(px[190 * con::kWidth + 180], 0) << c.script;
    EXPECT_EQ(px[246 * con::kWidth + 450], 0) << c.script;
  }
}

TEST_F(LevelCost, TheButtonsAreTheLargeYesAndNo) {
  con::Cls();
  const std::string picture = testing_support::OwnFile("level_cost.png");
  EXPECT_TRUE(RunScript("shot " + picture + "\n" + Shot("level_cost_question") + "type n\n",
                        [&] { AskLevelCost(g); }));
  int width = 0, height = 0;
  std::vector<uint32_t> asked;
  ASSERT_TRUE(testing_support::ReadPngRgb(picture, width, height, asked));
  con::Cls();
  DrawLargeYesNo({190});
  const uint32_t* drawn = con::PixelsRgb();
  int differing = 0;
  for (int y = 190; y <= 246; ++y)
    for (int x = 180; x <= 450; ++x) differing += asked[y * width + x] != drawn[y * con::kWidth + x];
  EXPECT_EQ(differing, 0);
}

// The level question's line is cleared where the question stood, columns
// 23 to 56, and no further: the text beside it stays.
TEST_F(LevelCost, TheLevelQuestionClearsItsOwnCellsOnly) {
  con::Cls();
  testing_support::MarkRows(7, 9, 'x', 'o');
  ASSERT_TRUE(RunScript("type n\n", [&] { AskLevelCost(g); }));
  EXPECT_EQ(con::GridRow(7), testing_support::MarkedRow(7, 'x', 'o'));
  EXPECT_EQ(con::GridRow(8), std::string(23, 'x') + std::string(34, ' ') + std::string(23, 'x'));
  EXPECT_EQ(con::GridRow(9), testing_support::MarkedRow(9, 'x', 'o'));
}

}  // namespace
}  // namespace game
