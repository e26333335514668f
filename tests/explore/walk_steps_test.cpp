// The walk's routines run under the headless front end on a built floor:
// turns and steps, the arrival's marks and shop tests, the teleporter,
// stairs, the seal square, the pit, the rock, the springs and the traps.
#include <algorithm>
#include <string>

#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/seal_cases.h"
#include "console/console.h"
#include "runtime/numeric.h"
#include "frontend/front_ends.h"
#include "explore/spring.h"
#include "explore/view_refresh.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"
#include "game/fight_state.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "labyrinth/calc.h"

namespace game {
namespace {

class Walk : public testing::WalkFixture {
 protected:
  WalkState w;
};

TEST_F(Walk, TurnsChangeOnlyTheFacing) {
  Member(0);
  struct Case {
    float position;
    const char* key;
    float after;
  } cases[] = {{30507, "6", 507}, {507, "4", 30507}, {20507, "A", 507}, {10507, "a", 30507},
               {1919, "r", 11919}, {11919, "\x1d", 1919}};
  for (const Case& c : cases) {
    g.PartyState[PartyState::Position] = c.position;
    Where next = Where::Town;
    const std::string script = c.key[0] == '\x1d' ? "key left\n" : std::string("type ") + c.key + "\n";
    Run(script, [&] { next = ReadCommand(g, w); });
    EXPECT_EQ(next, Where::StepHead) << c.key;
    EXPECT_EQ(g.PartyState[PartyState::Position], c.after) << c.position << " " << c.key;
    EXPECT_EQ(w.StepMade, 0) << "a turn is not a step";
  }
}

TEST_F(Walk, InTheBonusLabyrinthATurnMovesTheBonusWord) {
  Member(0);
  g.GameState[GameState::BonusFloor] = 300;
  g.GameState[GameState::BonusPosition] = 305;
  g.PartyState[PartyState::Position] = 20101;
  Run("type 6\n", [&] { ReadCommand(g, w); });
  EXPECT_EQ(g.GameState[GameState::BonusPosition], 10305);
  EXPECT_EQ(g.PartyState[PartyState::Position], 20101);
}

TEST_F(Walk, ForwardCountsItsStepEvenIntoAWallButWalkOnsFirstStepDoesNot) {
  Member(0);
  BuildFloor(1);
  g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
  g.GameState[GameState::BlindSteps] = 5;
  g.PartyState[PartyState::Position] = 30000;  // facing west from (0, 0)
  Run("type 8\n", [&] { ReadCommand(g, w); });
  EXPECT_EQ(g.GameState[GameState::ShopApproach], 1);
  EXPECT_EQ(g.GameState[GameState::BlindSteps], 4);
  EXPECT_EQ(w.StepMade, 1);
  w.StepMade = 0;
  Run("type 7\n", [&] { ReadCommand(g, w); });
  EXPECT_EQ(g.GameState[GameState::ShopApproach], 1);
  EXPECT_EQ(g.GameState[GameState::BlindSteps], 4);
  EXPECT_EQ(w.StepMade, 1);
}

// A step counts toward the wandering shop, and the shop comes, only under a
// seal set since the last save: a seal the save has marked (2) leaves both
// alone, though the spells are lost there.
TEST_F(Walk, TheStepsCountAndTheWanderingShopComesOnlyUnderASealSinceTheSave) {
  Member(0, 1, 30, 100);
  BuildFloor(1);
  int x = 1;
  while (static_cast<int>(g.FloorMap(x, 5, 0)) % 100 != 0) ++x;
  for (const testing_support::SealCase& c : testing_support::kSealCases) {
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.seal;
    g.GameState[GameState::ShopApproach] = 0;
    g.PartyState[PartyState::Position] = 30000;
    Run("type 8\n", [&] { ReadCommand(g, w); });
    EXPECT_EQ(g.GameState[GameState::ShopApproach], c.stepsCount ? 1 : 0) << "seal " << c.seal;

    // An arrival on a plain square with the count far past the shop's bound.
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.seal;
    g.GameState[GameState::ShopService] = 0;
    g.GameState[GameState::ShopApproach] = 1000;
    g.PartyState[PartyState::Position] = static_cast<float>(x * 100 + 5);
    w.StepMade = 0;
    Run("type 0\n", [&] { ArriveOnSquare(g, w); });
    EXPECT_EQ(g.GameState[GameState::ShopApproach], c.shopComes ? 0 : 1000) << "seal " << c.seal;
  }
}

TEST_F(Walk, ArrivalMarksItsSquareOnce) {
  Member(0);
  BuildFloor(10);
  struct Case {
    float floor;
    int x, y, slot, column;
    float weight;
  } cases[] = {{10, 19, 3, 9, 3, 10000}, {10, 0, 0, 9, 0, 1}, {10, 7, 12, 9, 1, 100}};
  for (const Case& c : cases) {
    g.PartyState[PartyState::Position] = static_cast<float>(c.x * 100 + c.y);
    const float before = g.VisitedMap(c.slot, c.y, c.column);
    const bool marked = static_cast<int>(before / c.weight) % 10 == 1;
    ArriveOnSquare(g, w);
    ArriveOnSquare(g, w);
    EXPECT_EQ(g.VisitedMap(c.slot, c.y, c.column), marked ? before : before + c.weight) << c.x << "," << c.y;
    EXPECT_EQ(w.SquareX, c.x);
    EXPECT_EQ(w.SquareY, c.y);
  }
  // Floor 11 keeps its marks in slot 0.
  BuildFloor(11);
  g.PartyState[PartyState::Position] = 1905;
  const float before = g.VisitedMap(0, 5, 3);
  ArriveOnSquare(g, w);
  EXPECT_EQ(g.VisitedMap(0, 5, 3), static_cast<int>(before / 10000) % 10 == 1 ? before : before + 10000);
}

TEST_F(Walk, BonusArrivalMarksItsOwnMapAndMeetsNoShop) {
  Member(0);
  BuildFloor(1);
  g.GameState[GameState::BonusFloor] = 1;
  g.GameState[GameState::BonusPosition] = 1902;
  g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
  g.GameState[GameState::ShopApproach] = 500;
  g.FloorMap(19, 2, 0) = 0;
  const float visited = g.VisitedMap(0, 2, 3);
  w.AutoWalk = 1;
  EXPECT_EQ(ArriveOnSquare(g, w), Where::ReadCommand);
  EXPECT_EQ(g.BonusVisited(2, 3), 10000);
  EXPECT_EQ(g.VisitedMap(0, 2, 3), visited);
  EXPECT_EQ(g.GameState[GameState::ShopApproach], 500) << "no wandering shop in the bonus labyrinth";
  EXPECT_EQ(w.AutoWalk, 2);
}

TEST_F(Walk, TheWanderingShopComesFrom164AndNeverAt64) {
  Member(0, 1, 30, 100);
  BuildFloor(1);
  int x, y;
  g.GameState[GameState::ShopService] = 0;
  g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
  for (x = 1; static_cast<int>(g.FloorMap(x, 5, 0)) % 100 != 0; ++x) {
  }
  y = 5;
  g.PartyState[PartyState::Position] = static_cast<float>(x * 100 + y);
  g.GameState[GameState::ShopApproach] = 64;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ArriveOnSquare(g, w), Where::ReadCommand);
  EXPECT_EQ(g.GameState[GameState::ShopApproach], 64);

  g.GameState[GameState::ShopApproach] = 164;
  g.GameState[GameState::ShopService] = 3;
  Where next = Where::Town;
  Run("type 0\n", [&] { next = ArriveOnSquare(g, w); });
  EXPECT_EQ(next, Where::ReadCommand);
  EXPECT_EQ(g.GameState[GameState::ShopApproach], 0);
  EXPECT_EQ(g.GameState[GameState::ShopService], 0) << "leaving the shop takes the floor's shop away";
}

TEST_F(Walk, TeleporterMovesWithoutAnEventAndKeepsTheFacing) {
  Member(0);
  BuildFloor(1);
  g.FloorMap(4, 4, 0) = 9;
  g.FloorMap(4, 4, 1) = static_cast<float>(static_cast<int>(g.FloorMap(4, 4, 1)) % 100 + 1200);
  g.FloorMap(4, 4, 2) = static_cast<float>(static_cast<int>(g.FloorMap(4, 4, 2)) % 100 + 700);
  g.PartyState[PartyState::Position] = 20404;
  w.StepMade = 1;
  EXPECT_EQ(ArriveOnSquare(g, w), Where::StepHead);
  EXPECT_EQ(g.PartyState[PartyState::Position], 21207);
  EXPECT_EQ(g.PartyState[PartyState::PreviousPosition], 21207);
  EXPECT_EQ(w.StepMade, 0);
}

TEST_F(Walk, StairsDownAndUpLandOnTheOtherStairs) {
  Member(0);
  g.PartyState[PartyState::DeepestFloor] = 10;
  g.GameState[GameState::DeepestCheck] = DeepestCheckOf(10);
  BuildFloor(5);
  int dx, dy;
  ASSERT_TRUE(FindSquare(8, dx, dy));
  g.PartyState[PartyState::Position] = static_cast<float>(10000 + dx * 100 + dy);
  w.SquareX = static_cast<float>(dx);
  w.SquareY = static_cast<float>(dy);
  const float stairsDown = g.PartyState[PartyState::Position];

  Where next = Where::Town;
  Run("type n\n", [&] { next = StairsDownSquare(g, w); });
  EXPECT_EQ(next, Where::ReadCommand);
  EXPECT_EQ(g.PartyState[PartyState::Position], stairsDown);

  g.GameState[GameState::BlindSteps] = 7;
  Run("type y\n", [&] { next = StairsDownSquare(g, w); });
  EXPECT_EQ(next, Where::StepHead);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 6);
  EXPECT_EQ(g.CurrentFloor, 6);
  EXPECT_EQ(g.PartyState[PartyState::PreviousFloor], 5);
  EXPECT_EQ(g.PartyState[PartyState::PreviousPosition], stairsDown);
  EXPECT_EQ(g.GameState[GameState::BlindSteps], 0);
  EXPECT_EQ(g.GameState[GameState::NoEncounterSteps], 1);
  int ux, uy;
  ASSERT_TRUE(FindSquare(7, ux, uy));
  EXPECT_EQ(g.PartyState[PartyState::Position], 10000 + ux * 100 + uy) << "on floor 6's stairs up, facing east";

  w.SquareX = static_cast<float>(ux);
  w.SquareY = static_cast<float>(uy);
  Run("click 240 220\n", [&] { next = StairsUpSquare(g, w); });
  EXPECT_EQ(next, Where::StepHead);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 5);
  EXPECT_EQ(g.PartyState[PartyState::Position], stairsDown) << "back on floor 5's stairs down";
}

TEST_F(Walk, StairsUpFromFloorOneGoToTown) {
  Member(0);
  BuildFloor(1);
  w.SquareX = w.SquareY = 0;
  Where next = Where::ReadCommand;
  Run("click 320 220\nclick 300 209\ntype 1\ntype y\n", [&] { next = StairsUpSquare(g, w); });
  EXPECT_EQ(next, Where::Town);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
  EXPECT_EQ(g.GameState[GameState::LeftFloor], 1) << "left from floor 1";
}

TEST_F(Walk, SealSquareSealsOnlyWithNothingInItsHundreds) {
  Member(0);
  BuildFloor(1);
  w.SquareX = 3;
  w.SquareY = 3;
  g.GameState[GameState::NoEncounterSteps] = 1;
  g.FloorMap(3, 3, 0) = 105;
  g.GameState[GameState::ShopApproach] = 40;
  EXPECT_EQ(SpellSealSquare(g, w), Where::ReadCommand);
  EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::SpellSeal], 0);
  EXPECT_EQ(g.GameState[GameState::ShopApproach], 40);
  g.FloorMap(3, 3, 0) = 5;
  EXPECT_EQ(SpellSealSquare(g, w), Where::ReadCommand);
  EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::SpellSeal], 1);
  EXPECT_EQ(g.GameState[GameState::ShopApproach], 0);
}

TEST_F(Walk, EncounterCheckWaitsOutTheQuietStepsAndAlwaysFightsInALair) {
  Member(0);
  BuildFloor(1);
  w.SquareX = 2;
  w.SquareY = 2;
  g.FloorMap(2, 2, 3) = 1;
  w.AutoWalk = 2;
  g.GameState[GameState::NoEncounterSteps] = 1;
  EXPECT_EQ(EncounterCheck(g, w), Where::ReadCommand);
  EXPECT_EQ(w.AutoWalk, 2) << "a walk-on stops while no fight can start";
  g.GameState[GameState::NoEncounterSteps] = 0;
  // The fight that starts meets the end of the (empty) script at its first question.
  Run("", [&] { EncounterCheck(g, w); });
  EXPECT_EQ(w.EncounterKind, 3) << "an uncleared lair always fights";
}

TEST_F(Walk, PitTakesFifteenPercentHalvedForTheNimble) {
  struct Case {
    double hp;
    float agilityAndLuck;
    float condition;
    double after;
    float conditionAfter;
    float luck = 0;  // counted with the agility
  } cases[] = {{20, 0, 1, 17, 1},       {20, 60, 1, 19, 1},           {100, 60, 1, 93, 1},
               {1000, 0, 1, 850, 1},    {13, 0, 1, 12, 1},            {1, 0, 1, 0, 20000},
               {0, 0, 20000, 0, 20000}, {0, 0, 1, 0, 20000},           {5, 0, 10001, 4, 10001},
               {20, 0, 1, 19, 1, 60}};
  for (const Case& c : cases) {
    Member(0, c.condition, c.hp);
    g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Agility)) = c.agilityAndLuck;
    g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = c.luck;
    Where next = Where::Town;
    Run("type x\n", [&] { next = PitSquare(g, w); });
    EXPECT_EQ(next, Where::ReadCommand);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.after) << c.hp << " " << c.agilityAndLuck;
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.conditionAfter) << c.hp;
    g.PartyState[PartyState::Count] = 0;
  }
}

TEST_F(Walk, RockLosesThePartyAndSaves) {
  Member(2, 20000);
  Member(4, 10001);
  g.MemberStats(7, MemberStats::Condition) = 1;
  // An alignment for each, as every save that loads holds.
  for (int s : {2, 4, 7}) g.MemberStats(s, MemberStats::ClassCode) = 100;
  g.PartyState[PartyState::Floor] = 12;
  g.PartyState[PartyState::Position] = 30417;
  g.PartyState[PartyState::DeepestFloor] = 12;
  Where next = Where::Town;
  // The grid waits until the blinking prompt has come up.
  const std::string rock = testing_support::OwnFile("rock.txt");
  Run("wait 100\ngrid " + rock + "\ntype x\n", [&] { next = RockSquare(g); });
  EXPECT_EQ(next, Where::TownMusic);
  const std::string grid = testing_support::ReadWholeFile(rock);
  const size_t prompt = grid.find("\n" + std::string(33, ' ') + "Hit Any Key");
  ASSERT_NE(prompt, std::string::npos) << grid;
  EXPECT_EQ(std::count(grid.begin(), grid.begin() + static_cast<long>(prompt), '\n'), 13) << "on row 14\n" << grid;
  for (int s : {2, 4}) {
    EXPECT_EQ(g.MemberStats(s, MemberStats::Condition), 30000);
    EXPECT_EQ(g.MemberStats(s, MemberStats::LeftFloor), 12);
    EXPECT_EQ(g.MemberStats(s, MemberStats::LeftPosition), 30417);
  }
  EXPECT_EQ(g.MemberStats(7, MemberStats::Condition), 1);
  for (int e = 0; e <= 13; ++e) EXPECT_EQ(g.PartyState[e], 0) << e;
  EXPECT_EQ(g.PartyState[PartyState::DeepestFloor], 12);
  EXPECT_TRUE(std::filesystem::exists("VOR95-U.DAT"));
}

TEST_F(Walk, SpringsRefillTwoLevelsHealOrTurnTheAlignment) {
  Member(0, 1, 3);
  for (int level = 1; level <= 8; ++level)
    for (int school = 0; school < 2; ++school) g.MemberStats(0, 51 + 16 * school + level) = 9;
  struct Case {
    float floor;
    int a, b;
  } cases[] = {{10000, 1, 5}, {10003, 4, 8}};
  for (const Case& c : cases) {
    for (int col = 44; col <= 75; ++col)
      if (col < 52 || (col >= 60 && col < 68)) g.MemberStats(0, col) = 0;
    g.PartyState[PartyState::Floor] = c.floor;
    SpringEffect(g, 3, 0);
    for (int level = 1; level <= 8; ++level)
      for (int school = 0; school < 2; ++school)
        EXPECT_EQ(g.MemberStats(0, 43 + 16 * school + level), level == c.a || level == c.b ? 9 : 0)
            << c.floor << " level " << level;
  }
  SpringEffect(g, 2, 0);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 40);
  g.MemberStats(0, MemberStats::ClassCode) = 2305;
  for (int i = 0; i < 10; ++i) {
    SpringEffect(g, 1, 0);
    const int code = static_cast<int>(g.MemberStats(0, MemberStats::ClassCode));
    EXPECT_EQ(code / 1000, 2);
    EXPECT_EQ(code % 100, 5);
    EXPECT_GE(code / 100 % 10, 1);
    EXPECT_LE(code / 100 % 10, 3);
  }
  for (int i = 0; i < 30; ++i) {
    SpringEffect(g, 4, 0);
    const float c = g.MemberStats(0, MemberStats::Condition);
    EXPECT_TRUE(c == 1 || c == 101 || c == 1001 || c == 10001 || c == 20000 || c == 25000) << c;
  }
}

TEST_F(Walk, ASpringThatRevivesTheDeadGivesAHitPoint) {
  Member(0, 20000, 0);
  Member(1, 1, 25);
  int revived = 0;
  for (int i = 0; i < 30; ++i) {
    g.MemberStats(0, MemberStats::Condition) = 20000;
    g.MemberValues(0, MemberValues::HP) = 0;
    SpringEffect(g, 4, 0);
    const bool alive = g.MemberStats(0, MemberStats::Condition) < 20000;
    revived += alive;
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), alive ? 1 : 0) << g.MemberStats(0, MemberStats::Condition);
    SpringEffect(g, 4, 1);
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 25) << "the living keep their hit points";
  }
  EXPECT_GT(revived, 0);
}

TEST_F(Walk, PoisonFogSparesTheLuckyAndTheStone) {
  Member(0, 111);    // asleep and paralysed: poisoned, the rest kept
  Member(1, 1);      // lucky: resists
  Member(2, 10001);  // stone: nothing
  Member(3, 1001);   // poisoned already
  g.PartyCombat(1, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 70;
  g.FloorMap(1, 1, 0) = 40;
  Where next = Where::Town;
  Run("type x\n", [&] { next = TrapSquare(g, w, 40); });
  EXPECT_EQ(next, Where::ReadCommand);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 1111);
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 1);
  EXPECT_EQ(g.MemberStats(2, MemberStats::Condition), 10001);
  EXPECT_EQ(g.MemberStats(3, MemberStats::Condition), 1001);
}

TEST_F(Walk, TheStrangeSmellMaddensOnlyAMemberAbleToAct) {
  struct Case {
    float conditions[4];
    double draw;
    int mad;
  };
  const Case cases[] = {
      {{20000, 11, 1, 10001}, 0.9, 0},   // one able: nothing happens
      {{20000, 1, 1001, 101}, 0.0, 2},   // the dead and the paralysed are passed over
      {{20000, 1, 1001, 101}, 0.99, 3},
      {{1, 25000, 11, 1}, 0.5, 4},
      {{1, 1, 1, 1}, 0.5, 3},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    for (int s = 0; s < 4; ++s) Member(s, c.conditions[s]);
    EXPECT_EQ(MadMemberOfDraw(g, c.draw), c.mad) << c.conditions[0] << " " << c.draw;
  }
  // With fewer than two able to act the square is passed over like an empty one.
  g.PartyState[PartyState::Count] = 0;
  Member(0, 1);
  Member(1, 20000);
  Member(2, 10001);
  BuildFloor(1);
  w.SquareCode = 42;
  w.StepMade = 1;
  g.GameState[GameState::NoEncounterSteps] = 5;
  Where next = Where::Town;
  Run("", [&] { next = DispatchSquare(g, w); });
  EXPECT_EQ(next, Where::ReadCommand);
  EXPECT_EQ(g.GameState[GameState::MadMember], 0);
}

// Inside the bonus labyrinth (entered from floor 1 at the least) a square
// other than the stairs down is passed over: a pit there hurts nobody.
TEST_F(Walk, TheBonusLabyrinthPassesOverAPit) {
  struct Case {
    float bonus;
    bool hurt;
  };
  const Case cases[] = {{1, false}, {0, true}};
  for (const auto& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1, 30);
    BuildFloor(1);
    g.GameState[GameState::BonusFloor] = c.bonus;
    g.GameState[GameState::NoEncounterSteps] = 5;
    w.SquareCode = 3;
    w.StepMade = 1;
    Where next = Where::Town;
    Run("type x\ntype x\n", [&] { next = DispatchSquare(g, w); });
    EXPECT_EQ(next, Where::ReadCommand) << c.bonus;
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP) < 30, c.hurt) << c.bonus;
  }
}

TEST_F(Walk, TrapsThatSetAStateOrDoNothing) {
  Member(0);
  Member(1, 20000);
  Run("type x\n", [&] { TrapSquare(g, w, 41); });
  EXPECT_EQ(g.GameState[GameState::BlindSteps], 20) << "floor 1 blinds for exactly 20 steps";
  for (int code : {44, 45, 46}) {
    Run("type x\n", [&] { TrapSquare(g, w, code); });
    EXPECT_EQ(g.GameState[GameState::Affliction], code - 43);
  }
  Run("type x\n", [&] { TrapSquare(g, w, 43); });
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 1) << "one living member: the message alone";
  g.PartyState[PartyState::DeepestFloor] = 24999;
  EXPECT_EQ(TrapSquare(g, w, 47), Where::ReadCommand);
}

TEST_F(Walk, StrangePowerPetrifiesHalfTheLiving) {
  for (int i = 0; i < 20; ++i) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1);
    Member(1, 1);
    Member(2, 1);
    Member(3, 20000);
    Run("type x\n", [&] { TrapSquare(g, w, 43); });
    int stone = 0;
    for (int s = 0; s < 3; ++s) stone += g.MemberStats(s, MemberStats::Condition) == 10001;
    // INT((3 + 1) / 2) petrifications; the second may fall on the first stone again.
    EXPECT_GE(stone, 1);
    EXPECT_LE(stone, 2);
    EXPECT_EQ(g.MemberStats(3, MemberStats::Condition), 20000);
  }
}

// The walk's choices where one value decides: the command that marks a step
// made or starts a walk-on, the arrival that ends a walk-on, what a square's
// code and the party's state send the dispatch to, and the encounter check's
// lair marks and its odds on a square fought on before.

using drawpin::Above;
using drawpin::Below;
using drawpin::Between;
using drawpin::DrawsSince;
using drawpin::StateFor;

// Two members on floor 1.
class WalkOfTwo : public Walk {
 protected:
  void SetUp() override {
    Walk::SetUp();
    Member(0);
    Member(1, 1, 25);
    BuildFloor(1);
    g.PartyState[PartyState::Position] = 30507;
  }
};

// The door and the camp count as a step made; a walk-on starts with one.
// A walk-on under way steps forward with no key at all.
TEST_F(WalkOfTwo, EachCommandLeavesItsStepAndWalkOn) {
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
TEST_F(WalkOfTwo, EachCommandsWordStandsForItsMoment) {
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
class WalkPause : public WalkOfTwo {};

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
TEST_F(WalkOfTwo, AWalkOnStoppedByAnEventEndsOnArrival) {
  w.AutoWalk = 2;
  g.GameState[GameState::NoEncounterSteps] = 5;
  Run("", [&] { ArriveOnSquare(g, w); });
  EXPECT_EQ(w.AutoWalk, 0);
}

// The stone's effect 6 (its last digit) makes the pit harmless; 7 does not.
TEST_F(WalkOfTwo, TheStonesLastDigitSixSparesThePit) {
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
TEST_F(WalkOfTwo, DizzinessDrawsOnEverySquare) {
  g.GameState[GameState::Affliction] = 1;
  w.SquareCode = 0;
  w.StepMade = 0;
  const uint32_t before = StateFor({Above(1.0L / 3)});
  Run("", [&] { DispatchSquare(g, w); });
  EXPECT_EQ(DrawsSince(before), 1);
}

// The guardian's stairs of the bonus labyrinth (code 8) start its fight.
TEST_F(WalkOfTwo, TheBonusStairsCallTheGuardian) {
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

TEST_F(WalkOfTwo, TheArrivalWritesHitPointsOnlyOverTheView) {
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
TEST_F(WalkOfTwo, TheEncounterCheckReadsTheLastTwoDigits) {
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
TEST_F(WalkOfTwo, EachTrapsWordsStandInTheirColour) {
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
    con::HeadlessRun run;
    run.script = "type x\n";
    // Read as the key is handed over, before the game takes it.
    run.onInput = [&](bool, int line) {
      if (line == 1 && colour < 0) colour = con::GridColour(c.col, c.row);
    };
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      TrapSquare(g, w, c.code);
      return 0;
    });
    EXPECT_EQ(colour, c.colour) << c.code << " at " << c.col << "," << c.row;
  }
}

// A step refused takes its word away again, to the first column.
TEST_F(WalkOfTwo, ARefusedStepLeavesNoWord) {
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
TEST_F(WalkOfTwo, ALightOfWholeThousandsIsNotSpent) {
  FaceWay();
  g.PartyState[PartyState::LightSpell] = 1000;
  Run("type 8\n", [&] { ReadCommand(g, w); });
  EXPECT_EQ(g.PartyState[PartyState::LightSpell], 1000);
}

// A member at full hit points has a bar of colour 11, rows 323 to 340.
TEST_F(WalkOfTwo, AFullHitPointBarEndsOnItsRow) {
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
TEST_F(WalkOfTwo, TheSquaresCodeIsItsLastTwoDigits) {
  g.PartyState[PartyState::Position] = 30507;
  g.FloorMap(5, 7, 0) = 105;
  g.GameState[GameState::NoEncounterSteps] = 5;
  w.StepMade = 0;
  Run("", [&] { ArriveOnSquare(g, w); });
  EXPECT_EQ(w.SquareCode, 5);
}

// The sheets asked for from the walk start on a cleared screen: nothing of
// the walk's own rows stays under the member choice.
TEST_F(WalkOfTwo, TheSheetsFromTheWalkStartOnAClearedScreen) {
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

}  // namespace
}  // namespace game
