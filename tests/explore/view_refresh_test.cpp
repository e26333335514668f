/*
 * Checks what the walk's screen shows by drawing it and reading single pixels and text cells back.
 * Each test sets condition, hit points, screen mode, square code or blindness on a party of its
 * own, calls DrawHitPointBars, RedrawView or ResumeAfterCamp, and compares the result. Cases in
 * one test share the game, the walk state and, unless cleared, the screen, so a later case also
 * shows whether an earlier drawing was taken away.
 */
#include "explore/view_refresh.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "explore/walk.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party_fixture.h"
#include "labyrinth/floor_fixture.h"
#include "labyrinth/flread.h"

namespace game {
namespace {

// The colour number at column x, row y. The pixels lie row after row and nothing is range-checked,
// so both must be on the screen.
int At(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

class View : public testing::PartyFixture {
 protected:
  WalkState w;
  void SetUp() override {
    PartyFixture::SetUp();
    fixture::WalledFloor(g);
    fixture::PlaceParty(g, Facing::North, 5, 5);
    // RedrawView compares the deepest floor with its check value and ends the game when they
    // disagree. 31 and 3449 belong together; change one without the other and the redraw tests
    // stop inside their first call.
    g.PartyState[PartyState::Floor] = 3;
    g.PartyState[PartyState::DeepestFloor] = 31;
    g.GameState[GameState::DeepestCheck] = 3449;
  }
};

TEST_F(View, HitPointBarsFollowConditionAndHitPoints) {
  struct Case {
    float condition;
    double hp, maxHp;
    int colour;  // of the bar; 0 none
    int lastX;   // the bar's right end
  };
  const Case cases[] = {
      {1, 10, 10, 11, 21},   // full and well: cyan to 21
      {1001, 10, 10, 7, 22}, // poisoned but able: magenta to 22
      {1, 5, 10, 13, 12},    // half: yellow to INT(10) + 2
      {11, 0, 10, 5, 2},     // asleep with nothing left
      {10001, 7, 7, 5, 22},  // petrified
  };
  // Slots are joined in order, so case k has the bar in party row k + 1, and the dead member added
  // after the loop takes row 6.
  int i = 0;
  for (const auto& c : cases) {
    MakeCharacter(i, "M", 0, 1, c.hp, c.maxHp, c.condition);
    Join(i);
    ++i;
  }
  MakeCharacter(i, "D", 0, 1, 0, 10, 20000);
  Join(i);
  DrawHitPointBars(g);
  for (int k = 0; k < 5; ++k) {
    // A row well inside the member's box, which is 18 pixels high: for k = 0 the box covers 323 to
    // 340 and this is 331.
    const int y = 305 + 18 * (k + 1) + 8;
    EXPECT_EQ(At(1, y), cases[k].colour) << k;
    EXPECT_EQ(At(cases[k].lastX, y), cases[k].colour) << k;
    // The pixel just past the end must be black, which pins the exact length and not just a
    // minimum.
    EXPECT_EQ(At(cases[k].lastX + 1, y), 0) << k;
  }
  // The dead member: a black box with a blue cross on it.
  int blue = 0;
  // Row 6 of the party, pixels 413 to 430. Each pixel must be black or blue, so a piece of an
  // ordinary bar would fail; the count then proves the cross is there.
  for (int y = 305 + 18 * 6; y <= 322 + 18 * 6; ++y)
    for (int x = 1; x <= 21; ++x) {
      EXPECT_TRUE(At(x, y) == 0 || At(x, y) == 3) << x << "," << y;
      blue += At(x, y) == 3;
    }
  EXPECT_GT(blue, 0);
}

TEST_F(View, HitPointBarsStayInTheirBoxWhateverTheHitPoints) {
  struct Case {
    float condition;
    double hp, maxHp;
    int colour, lastX;
  };
  // By the 20-pixel scale plus 2, 30 of 10 would end at 62 and -5 of 10 at -8; the expected ends
  // are 22 and 2. Hit points above the maximum take colour 13, not the 11 of a member exactly
  // full.
  const Case cases[] = {
      {1, 30, 10, 13, 22},     // above the maximum: no further than a full bar
      {1001, 1e300, 1, 7, 22},
      {1, -5, 10, 13, 2},      // below nothing: no bar to the left
  };
  for (int k = 0; k < 3; ++k) {
    MakeCharacter(k, "M", 0, 1, cases[k].hp, cases[k].maxHp, cases[k].condition);
    Join(k);
  }
  DrawHitPointBars(g);
  for (int k = 0; k < 3; ++k) {
    const int y = 305 + 18 * (k + 1) + 8;
    EXPECT_EQ(At(cases[k].lastX, y), cases[k].colour) << k;
    EXPECT_EQ(At(cases[k].lastX + 1, y), 0) << k;
    EXPECT_EQ(At(0, y), 0) << k;
  }
}

TEST_F(View, ScreenModeDecidesPartyRowsAndBars) {
  MakeCharacter(0, "ALDO", 0, 1, 10, 10);
  Join(0);
  struct Case {
    float mode;
    bool rows, bars;
  };
  // The order matters, as the screen is not cleared between cases: mode 2 follows mode 1, so it
  // passes only if the redraw removes the names and bars already there.
  const Case cases[] = {{0, true, false}, {1, true, true}, {2, false, false}, {5, true, true}};
  for (const auto& c : cases) {
    g.GameState[GameState::ScreenMode] = c.mode;
    RedrawView(g, w);
    EXPECT_EQ(Cells(18, 3, 4), c.rows ? "ALDO" : "    ") << c.mode;
    EXPECT_EQ(At(10, 330), c.bars ? 11 : 0) << c.mode;
    EXPECT_EQ(At(5, 17), 15) << c.mode;  // the view frame
    if (c.mode == 1) Screenshot("view_mode1");
  }
}

TEST_F(View, DarkSquareOrBlindnessShowsGreyBoxesAndPutsOutTheLight) {
  MakeCharacter(0, "ALDO", 0, 1, 10, 10);
  Join(0);
  struct Case {
    float square, blind, mode;
    bool rows;
  };
  // Square code 6 and blindness are each enough alone. Mode 5, which shows the names in the light,
  // loses them here, and mode 1 keeps its names but not its bars.
  const Case cases[] = {{6, 0, 1, true}, {0, 3, 0, true}, {6, 0, 2, false}, {6, 0, 5, false}};
  for (const auto& c : cases) {
    w.SquareCode = c.square;
    g.GameState[GameState::BlindSteps] = c.blind;
    g.GameState[GameState::ScreenMode] = c.mode;
    // Set again for each case, since the redraw before has put it to 0.
    g.PartyState[PartyState::LightSpell] = 1999;
    RedrawView(g, w);
    EXPECT_EQ(g.PartyState[PartyState::LightSpell], 0);
    EXPECT_EQ(At(7, 100), 1);    // the outer grey box
    EXPECT_EQ(At(207, 200), 1);  // the innermost
    EXPECT_EQ(At(320, 213), 0);  // and none inside it
    EXPECT_EQ(At(320, 217), 0);
    EXPECT_EQ(At(5, 100), 0);    // no view frame
    EXPECT_EQ(At(10, 330), 0);   // no bars
    EXPECT_EQ(Cells(18, 3, 4), c.rows ? "ALDO" : "    ") << c.square << " " << c.mode;
  }
}

// Back from the camp, the party's rows come back in the modes that show them.
TEST_F(View, ResumingFromTheCampShowsThePartyInModes0And1) {
  MakeCharacter(0, "ALDO", 0, 1, 10, 10);
  Join(0);
  struct Case {
    float mode;
    bool rows;
  };
  const Case cases[] = {{0, true}, {1, true}, {2, false}, {5, false}};
  for (const auto& c : cases) {
    // Without this and the reset of PanelPos below, the names and the 18 left by mode 1 would
    // still stand when modes 2 and 5 expect neither.
    con::Cls();
    g.GameState[GameState::ScreenMode] = c.mode;
    g.GameState[GameState::PanelPos] = 0;
    g.GameState[GameState::MusicState] = 1;
    EXPECT_EQ(ResumeAfterCamp(g), Where::StepHead);
    EXPECT_EQ(Cells(18, 3, 4), c.rows ? "ALDO" : "    ") << c.mode;
    EXPECT_EQ(g.GameState[GameState::PanelPos], c.rows ? 18 : 0) << c.mode;
  }
}

TEST_F(View, AWrongCheckValueEndsTheGameBeforeAnythingIsDrawn) {
  MakeCharacter(0, "ALDO", 0, 1, 10, 10);
  Join(0);
  g.PartyState[PartyState::DeepestFloor] = 62;  // needs 3479; 3449 stands
  con::HeadlessRun run;
  const std::string grid = testing_support::OwnFile("view_bad_check.txt");
  run.script = "grid " + grid + "\ntype x\n";
  // Becomes true only if RedrawView gives control back. The failed check ends the run from inside
  // that call, so the lines after it are not reached.
  bool returned = false;
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    RedrawView(g, w);
    returned = true;
    return 0;
  });
  EXPECT_FALSE(returned);
  const std::string text = testing_support::ReadWholeFile(grid);
  EXPECT_NE(text.find("ＤＡＴＡが違います"), std::string::npos) << text;
  EXPECT_NE(text.find("Error Type  0"), std::string::npos) << text;
  // The member's name is missing because the check comes before the party rows are drawn.
  EXPECT_EQ(text.find("ALDO"), std::string::npos) << text;

  // Ties the value quoted above to the function that computes it: floor 62 gives 3479, so the 3449
  // kept from SetUp was a true mismatch.
  g.GameState[GameState::DeepestCheck] = DeepestCheckOf(62);
  EXPECT_EQ(g.GameState[GameState::DeepestCheck], 3479);
}

}  // namespace
}  // namespace game
