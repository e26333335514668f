/*
 * Checks one step of the party through the labyrinth: where it lands, what it costs, and what
 * shows on the screen when a wall stops it. The first test takes the position arithmetic alone;
 * the rest run the step commands on a floor whose facing wall is set case by case. State passes
 * through the game record and the walk state, so the tables set the fixture up afresh for each
 * case before placing the wall and the value under test. The last two tests read console cells,
 * one of them in a headless run with scripted input.
 */
#include "explore/step_forward.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party_fixture.h"
#include "labyrinth/floor_fixture.h"

namespace game {
namespace {

// The refusal of a step into the wall, read whole.
constexpr char kStepRefused[] = R"(












                                  通れません ！
)";


// Facing 0 adds to y, 1 adds to x, 2 takes from y and 3 takes from x, on squares 0 to 19 each way.
TEST(StepPosition, WrapsAtEveryEdgeAndKeepsTheFacing) {
  struct Case {
    int facing, x, y, toX, toY;
  };
  // The first row crosses the edge and comes back on the far side: facing 1 at 19,7 lands on 0,7.
  // The second starts inside and moves by one.
  const Case cases[] = {
      {1, 19, 7, 0, 7}, {2, 4, 0, 4, 19}, {0, 4, 19, 4, 0}, {3, 0, 7, 19, 7},
      {0, 3, 5, 3, 6},  {1, 3, 5, 4, 5},  {2, 3, 5, 3, 4},  {3, 3, 5, 2, 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StepPosition(MakePosition(c.facing, c.x, c.y)), MakePosition(c.facing, c.toX, c.toY))
        << c.facing << " " << c.x << "," << c.y;
}

// Each test begins with one member at 5,5 facing north on floor 3. The loops call SetUp again
// between cases, which resets g but not w.
class Step : public testing::PartyFixture {
 protected:
  WalkState w;
  void SetUp() override {
    // The reset comes first; after the base SetUp it would wipe whatever that had put into g.
    g = Game{};
    PartyFixture::SetUp();
    fixture::WalledFloor(g);
    MakeCharacter(0, "ALDO", 0, 1, 10, 10);
    Join(0);
    g.GameState[GameState::MessageTime] = 0;
    g.PartyState[PartyState::Floor] = 3;
    // Floor 2 and position 111 differ from where the party stands, so a step that records the
    // square it left shows as a change, and one that doesn't leaves them.
    g.PartyState[PartyState::PreviousFloor] = 2;
    g.PartyState[PartyState::PreviousPosition] = 111;
    fixture::PlaceParty(g, Facing::North, 5, 5);
    // Four quiet steps and a light of 2005 leave room to count down, so one step's upkeep reads as
    // 3 and 2004.
    g.GameState[GameState::NoEncounterSteps] = 4;
    g.PartyState[PartyState::LightSpell] = 2005;
  }
};

TEST_F(Step, PassesOnlyWhatEachCommandPasses) {
  struct Case {
    int wall;
    bool through;  // the walk-through command, else the forward one
    float autoWalk;
    bool moves;
    Where next;
    float autoWalkAfter;
  };
  // Forward passes only an open side, walk-through only a door or a false wall. Every refusal here
  // returns to the command prompt, and the one that began with the walk-on set clears it.
  const Case cases[] = {
      {WallCode::Open, false, 0, true, Where::StepHead, 0},
      {WallCode::Door, false, 0, false, Where::ReadCommand, 0},
      {WallCode::FalseWall, false, 0, false, Where::ReadCommand, 0},
      {WallCode::Wall, false, 0, false, Where::ReadCommand, 0},
      {WallCode::Door, false, 1, false, Where::ReadCommand, 0},  // a walk-on stops silently
      {WallCode::Open, true, 0, false, Where::ReadCommand, 0},   // nothing at all
      {WallCode::Door, true, 0, true, Where::StepHead, 0},
      {WallCode::FalseWall, true, 0, true, Where::StepHead, 0},
      {WallCode::Wall, true, 0, false, Where::ReadCommand, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    SetWallToward(g, 5, 5, Facing::North, c.wall);
    // Set for every case, since w keeps what the case before left in it.
    w.AutoWalk = c.autoWalk;
    const Where next = c.through ? StepThrough(g, w) : StepForward(g, w);
    const std::string what = std::to_string(c.wall) + (c.through ? " through" : " forward");
    EXPECT_EQ(next, c.next) << what;
    EXPECT_EQ(w.AutoWalk, c.autoWalkAfter) << what;
    if (c.moves) {
      EXPECT_EQ(g.PartyState[PartyState::Position], MakePosition(Facing::North, 5, 6)) << what;
      EXPECT_EQ(g.PartyState[PartyState::PreviousFloor], 3) << what;
      EXPECT_EQ(g.PartyState[PartyState::PreviousPosition], MakePosition(Facing::North, 5, 5)) << what;
      EXPECT_EQ(g.GameState[GameState::NoEncounterSteps], 3) << what;
      EXPECT_EQ(g.PartyState[PartyState::LightSpell], 2004) << what;
    } else {
      // A refused step has no upkeep at all.
      EXPECT_EQ(g.PartyState[PartyState::Position], MakePosition(Facing::North, 5, 5)) << what;
      EXPECT_EQ(g.PartyState[PartyState::PreviousFloor], 2) << what;
      EXPECT_EQ(g.GameState[GameState::NoEncounterSteps], 4) << what;
      EXPECT_EQ(g.PartyState[PartyState::LightSpell], 2005) << what;
    }
  }
}

TEST_F(Step, LightCountsDownUnlessItLasts) {
  struct Case {
    float before, after;
  };
  // 2005, 2002 and 2998 lose one, 3001 goes out to 0 instead of 3000, and 1999 stays as it is.
  // Light already at 0 doesn't go negative.
  const Case cases[] = {{2005, 2004}, {2002, 2001}, {3001, 0}, {1999, 1999}, {2998, 2997}, {0, 0}};
  for (const auto& c : cases) {
    SetUp();
    SetWallToward(g, 5, 5, Facing::North, WallCode::Open);
    g.PartyState[PartyState::LightSpell] = c.before;
    StepForward(g, w);
    EXPECT_EQ(g.PartyState[PartyState::LightSpell], c.after) << c.before;
  }
}

TEST_F(Step, AStepCountsTheQuietStepsDownToZero) {
  struct Case {
    float before, after;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}};
  for (const auto& c : cases) {
    SetUp();
    SetWallToward(g, 5, 5, Facing::North, WallCode::Open);
    g.GameState[GameState::NoEncounterSteps] = c.before;
    StepForward(g, w);
    EXPECT_EQ(g.GameState[GameState::NoEncounterSteps], c.after) << c.before;
  }
}

TEST_F(Step, InsideTheBonusLabyrinthOnlyItsOwnPositionMoves) {
  // Floor 1 is the least a bonus labyrinth can be entered from.
  for (const float bonus : {3.0f, 1.0f}) {
    SetUp();
    SetWallToward(g, 5, 5, Facing::East, WallCode::Open);
    // Faces north while the bonus position below faces east, so a step that wrote to the wrong one
    // of the two would show.
    const float normal = g.PartyState[PartyState::Position];
    // A floor above 0 here makes the step move the bonus position; the previous floor and position
    // stay, but the quiet steps still count down.
    g.GameState[GameState::BonusFloor] = bonus;
    g.GameState[GameState::BonusPosition] = MakePosition(Facing::East, 5, 5);
    EXPECT_EQ(StepForward(g, w), Where::StepHead) << bonus;
    EXPECT_EQ(g.GameState[GameState::BonusPosition], MakePosition(Facing::East, 6, 5)) << bonus;
    EXPECT_EQ(g.PartyState[PartyState::Position], normal) << bonus;
    EXPECT_EQ(g.PartyState[PartyState::PreviousFloor], 2) << bonus;
    EXPECT_EQ(g.PartyState[PartyState::PreviousPosition], 111) << bonus;
    EXPECT_EQ(g.GameState[GameState::NoEncounterSteps], 3) << bonus;
  }
}

TEST_F(Step, PoisonKillingTheLastMemberStillMoves) {
  SetWallToward(g, 5, 5, Facing::North, WallCode::Open);
  // Poisoned with no hit points left, the sole member dies in the step's upkeep: 1001 becomes
  // 20000. The step is still completed, and the caller gets the same result as after any other.
  g.MemberStats(0, MemberStats::Condition) = 1001;
  g.MemberValues(0, MemberValues::HP) = 0;
  EXPECT_EQ(StepForward(g, w), Where::StepHead);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 20000);
  EXPECT_EQ(g.PartyState[PartyState::Position], MakePosition(Facing::North, 5, 6));
}

TEST_F(Step, TheRefusalStandsThroughThePauseAndGoes) {
  // SetUp leaves this at 0; the long time keeps the message up until the script has captured it
  // and typed its key.
  g.GameState[GameState::MessageTime] = 10000;
  con::Color(6);
  con::HeadlessRun run;
  // The capture has to come before the key, because the key ends the pause and the message is gone
  // afterwards.
  run.script = testing_support::GridAndShot("step_refused.txt") + "type x\n";
  Where next{};
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    con::Color(6);
    next = StepForward(g, w);
    return 0;
  });
  EXPECT_EQ(next, Where::ReadCommand);
  const std::string grid = testing_support::ReadWholeFile(testing_support::OwnFile("step_refused.txt"));
  EXPECT_NE(grid.find("通れません ！"), std::string::npos) << grid;
  EXPECT_TRUE(testing_support::ScreenIs("step_refused.txt", kStepRefused));
  // The message fills 13 columns from column 34, six of its characters being double width; by now
  // all of them must be blank again.
  EXPECT_EQ(Cells(12, 34, 14), std::string(14, ' '));
}

TEST_F(Step, ClearEventBoxWipesTheMessageRows) {
  // Fills one row more than the box above and below, and columns on both sides, so that wiping too
  // much shows as well as wiping too little.
  for (int row = 7; row <= 14; ++row) {
    con::Locate(0, row);
    con::Print(std::string(79, 'x'));
  }
  ClearEventBox(g);
  // The box is rows 8 to 13, columns 19 to 68; columns 18 and 69 are its nearest neighbours and
  // must keep their x.
  for (int row = 8; row <= 13; ++row) {
    EXPECT_EQ(Cells(row, 19, 50), std::string(50, ' ')) << row;
    EXPECT_EQ(Cells(row, 18, 1), "x") << row;
    EXPECT_EQ(Cells(row, 69, 1), "x") << row;
  }
  EXPECT_EQ(Cells(7, 19, 1), "x");
  EXPECT_EQ(Cells(14, 19, 1), "x");
}

}  // namespace
}  // namespace game
