// The walk's choices where one value decides: the command that marks a step
// made or starts a walk-on, the arrival that ends a walk-on, what a square's
// code and the party's state send the dispatch to, and the encounter check's
// lair marks and its odds on a square fought on before.
#include <gtest/gtest.h>

#include <string>

#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "console/console.h"
#include "console/testing.h"
#include "explore/walk.h"
#include "explore/view_refresh.h"
#include "explore/walk_fixture.h"
#include "game/fight_state.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "labyrinth/calc.h"

namespace game {
namespace walk_mutant_pins {

using drawpin::Above;
using drawpin::Below;
using drawpin::Between;
using drawpin::DrawsSince;
using drawpin::StateFor;

class WalkPins : public testing::WalkFixture {
 protected:
  WalkState w;
  void SetUp() override {
    WalkFixture::SetUp();
    Member(0);
    Member(1, 1, 25);
    BuildFloor(1);
    g.PartyState[PartyState::Position] = 30507;
  }
};

// The door and the camp count as a step made; a walk-on starts with one.
// A walk-on under way steps forward with no key at all.
TEST_F(WalkPins, EachCommandLeavesItsStepAndWalkOn) {
  struct Case {
    const char* script;
    float autoWalkBefore;
    float stepMade, autoWalk;
  };
  const Case cases[] = {
      {"type 9\n", 0, 1, 0},
      {"type 0\n", 0, 1, 0},
      {"type G\n", 0, 1, 1},
      {"type S\n", 0, 1, 0},
      {"", 1, 1, 1},
  };
  for (const Case& c : cases) {
    w = WalkState{};
    w.AutoWalk = c.autoWalkBefore;
    FaceWay();
    bool returned = false;
    Run(c.script, [&] {
      ReadCommand(g, w);
      returned = true;
    });
    EXPECT_EQ(w.StepMade, c.stepMade) << c.script;
    EXPECT_EQ(w.AutoWalk, c.autoWalk) << c.script;
    if (c.autoWalkBefore == 1) {
      EXPECT_TRUE(returned) << "the walk-on needs no key";
    }
  }
}

// Each command's word stands for its moment: six hundredths for a step,
// ten for a turn. The clock moves only with the game's waits; the wait for
// the key itself takes one hundredth more.
TEST_F(WalkPins, EachCommandsWordStandsForItsMoment) {
  struct Case {
    const char* key;
    double seconds;
  };
  const Case cases[] = {{"8", 0.06}, {"G", 0.06}, {"6", 0.10}, {"4", 0.10}, {"A", 0.10}};
  for (const Case& c : cases) {
    w = WalkState{};
    FaceWay();
    double before = 0, after = 0;
    Run(std::string("type ") + c.key + "\n", [&] {
      before = con::Timer();
      ReadCommand(g, w);
      after = con::Timer();
    });
    EXPECT_NEAR(after - before, c.seconds + 0.01, 0.001) << c.key;
  }
}

// The energy drain's words stand two seconds before the party is taken to
// the town.
class WalkPause : public WalkPins {};

TEST_F(WalkPause, TheEnergyDrainsWordsStandTwoSeconds) {
  g.PartyState[PartyState::DeepestFloor] = 25000;
  g.GameState[GameState::DeepestCheck] = DeepestCheckOf(25000);
  double before = 0, after = 0;
  Run("", [&] {
    before = con::Timer();
    TrapSquare(g, w, 47);
    after = con::Timer();
  });
  EXPECT_NEAR(after - before, 2.00, 0.001);
}

// A walk-on that met an event on its last square (2) ends on arrival.
TEST_F(WalkPins, AWalkOnStoppedByAnEventEndsOnArrival) {
  w.AutoWalk = 2;
  g.GameState[GameState::NoEncounterSteps] = 5;
  Run("", [&] { ArriveOnSquare(g, w); });
  EXPECT_EQ(w.AutoWalk, 0);
}

// The stone's effect 6 (its last digit) makes the pit harmless; 7 does not.
TEST_F(WalkPins, TheStonesLastDigitSixSparesThePit) {
  struct Case {
    float stone;
    double hp;
  };
  for (const Case& c : {Case{6, 30}, Case{16, 30}, Case{7, 26}}) {
    g.MemberValues(0, MemberValues::HP) = 30;
    g.GameState[GameState::StoneEffect] = c.stone;
    g.GameState[GameState::NoEncounterSteps] = 5;
    w.SquareCode = 3;
    w.StepMade = 1;
    Run("type x\ntype x\n", [&] { DispatchSquare(g, w); });
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.hp) << c.stone;
  }
}

// Dizziness (affliction 1) may turn the party: its first draw is made.
TEST_F(WalkPins, DizzinessDrawsOnEverySquare) {
  g.GameState[GameState::Affliction] = 1;
  w.SquareCode = 0;
  w.StepMade = 0;
  const uint32_t before = StateFor({Above(1.0L / 3)});
  Run("", [&] { DispatchSquare(g, w); });
  EXPECT_EQ(DrawsSince(before), 1);
}

// The guardian's stairs of the bonus labyrinth (code 8) start its fight.
TEST_F(WalkPins, TheBonusStairsCallTheGuardian) {
  g.GameState[GameState::BonusFloor] = 1;
  w.SquareCode = 8;
  Run("", [&] { DispatchSquare(g, w); });
  EXPECT_EQ(g.GameState[GameState::GuardianFight], 1);
}

// The hit points are written again over the view's rows (screen modes 0
// and 1) but not over the full map (2), and the mire says so on its square.
// The view's redraw clears them at once; a record that fails its check
// stops there, over what was written, and shows them.
constexpr char kHitPointsShown[] = R"(





                               ＤＡＴＡが違います

                                Error Type  0

                                    泥沼だ !








                                                    33
                                                    27
)";
constexpr char kHitPointsNotShown[] = R"(





                               ＤＡＴＡが違います

                                Error Type  0

                                    泥沼だ !
)";

TEST_F(WalkPins, TheArrivalWritesHitPointsOnlyOverTheView) {
  struct Case {
    float mode;
    const char* grid;
  };
  for (const Case& c : {Case{1, kHitPointsShown}, Case{2, kHitPointsNotShown}}) {
    con::Cls();
    g.MemberValues(0, MemberValues::HP) = 33;
    g.MemberValues(1, MemberValues::HP) = 27;
    g.GameState[GameState::ScreenMode] = c.mode;
    g.GameState[GameState::DeepestCheck] = DeepestCheckOf(1) + 1;
    w.SquareCode = 17;
    w.StepMade = 0;
    const std::string name = "walk_hit_points_" + std::to_string(static_cast<int>(c.mode)) + ".txt";
    Run("grid " + testing_support::OwnFile(name) + "\n", [&] { DispatchSquare(g, w); });
    EXPECT_TRUE(testing_support::ScreenIs(name, c.grid));
  }
}

// The lair mark is the map's last two digits; a square fought on before
// (its encounter mark's last two digits) fights on 200 in 7600, else 8600.
TEST_F(WalkPins, TheEncounterCheckReadsTheLastTwoDigits) {
  struct Case {
    float lair, marks;
    drawpin::Window draw;
    int kind;  // the encounter begun, 0 none
  };
  const Case cases[] = {
      {101, 0, Above(0.03L), Encounter::Lair},
      {100, 0, Below(200.0L / 8600), Encounter::Random},
      {0, 100, Between(0.0234L, 0.0262L), 0},
      {0, 1, Between(0.0234L, 0.0262L), Encounter::Random},
  };
  for (const Case& c : cases) {
    w = WalkState{};
    w.SquareX = 2;
    w.SquareY = 2;
    g.FloorMap(2, 2, 3) = c.lair;
    g.EncounterMarks(2, 2) = c.marks;
    g.GameState[GameState::NoEncounterSteps] = 0;
    StateFor({c.draw});
    Run("", [&] { EncounterCheck(g, w); });
    EXPECT_EQ(w.EncounterKind, c.kind) << c.lair << " " << c.marks;
  }
}

// Each trap's words in their colour, read while the trap waits for its key.
TEST_F(WalkPins, EachTrapsWordsStandInTheirColour) {
  struct Case {
    int code;
    int col, row;
    int colour;
  };
  const Case cases[] = {
      {41, 32, 9, 1}, {41, 32, 11, 1}, {42, 32, 10, 5}, {43, 30, 9, 6}, {44, 30, 9, 4}, {45, 30, 9, 4}, {46, 30, 9, 4},
  };
  for (const Case& c : cases) {
    con::Cls();
    g.CurrentFloor = 1;
    int colour = -1;
    con::testing::HeadlessRun run;
    run.script = "type x\n";
    // Read as the key is handed over, before the game takes it.
    run.onInput = [&](bool, int line) {
      if (line == 1 && colour < 0) colour = con::GridColour(c.col, c.row);
    };
    con::testing::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      TrapSquare(g, w, c.code);
      return 0;
    });
    EXPECT_EQ(colour, c.colour) << c.code << " at " << c.col << "," << c.row;
  }
}

// A step refused takes its word away again, to the first column.
TEST_F(WalkPins, ARefusedStepLeavesNoWord) {
  FaceWay(false);
  con::Cls();
  std::string grid;
  Run("type 8\n", [&] {
    ReadCommand(g, w);
    grid = con::GridUtf8();
  });
  EXPECT_TRUE(testing_support::GridIs(grid, "walk_refused.txt", "\n\n")) << "a blank grid";
}

// A light of whole thousands (no steps left in its last three digits) is
// not spent by a step.
TEST_F(WalkPins, ALightOfWholeThousandsIsNotSpent) {
  FaceWay();
  g.PartyState[PartyState::LightSpell] = 1000;
  Run("type 8\n", [&] { ReadCommand(g, w); });
  EXPECT_EQ(g.PartyState[PartyState::LightSpell], 1000);
}

// A member at full hit points has a bar of colour 11, rows 323 to 340.
TEST_F(WalkPins, AFullHitPointBarEndsOnItsRow) {
  g.PartyState[PartyState::Count] = 1;
  g.MemberValues(0, MemberValues::HP) = 40;
  con::Cls();
  DrawHitPointBars(g);
  EXPECT_EQ(con::Pixels()[322 * con::kWidth + 10], 0);
  EXPECT_EQ(con::Pixels()[323 * con::kWidth + 10], 11);
  EXPECT_EQ(con::Pixels()[340 * con::kWidth + 10], 11);
  EXPECT_EQ(con::Pixels()[341 * con::kWidth + 10], 0);
}

// The square's code is its map value's last two digits.
TEST_F(WalkPins, TheSquaresCodeIsItsLastTwoDigits) {
  g.PartyState[PartyState::Position] = 30507;
  g.FloorMap(5, 7, 0) = 105;
  g.GameState[GameState::NoEncounterSteps] = 5;
  w.StepMade = 0;
  Run("", [&] { ArriveOnSquare(g, w); });
  EXPECT_EQ(w.SquareCode, 5);
}

// The sheets asked for from the walk start on a cleared screen: nothing of
// the walk's own rows stays under the member choice.
TEST_F(WalkPins, TheSheetsFromTheWalkStartOnAClearedScreen) {
  FaceWay();
  const std::string name = "walk_sheets_choice.txt";
  Run("type S\ngrid " + testing_support::OwnFile(name) + "\ntype 0\n", [&] {
    con::Color(7);
    for (int row = 0; row <= 23; ++row) {
      con::Locate(0, row);
      con::Print(std::string(60, '#'));
    }
    ReadCommand(g, w);
  });
  const std::string shown = testing_support::ReadWholeFile(testing_support::OwnFile(name));
  EXPECT_EQ(shown.find('#'), std::string::npos) << shown;
  EXPECT_NE(shown.find("誰を見ますか"), std::string::npos) << shown;
}

}  // namespace walk_mutant_pins
}  // namespace game
