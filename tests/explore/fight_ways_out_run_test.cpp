// Two ways out of a fight played through the headless front end into the
// walk that follows: a flight back to another floor, and a duel with a
// member gone mad behind one who cannot act.
#include <gtest/gtest.h>

#include <string>

#include "common/test_folder.h"
#include "runtime/random.h"
#include "explore/fight_call.h"
#include "explore/step_forward.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "labyrinth/calc.h"

namespace game {
namespace {

std::string Shot(const std::string& name) { return testing_support::ScreenFile(name); }

class FightWaysOut : public testing::WalkFixture {
 protected:
  WalkState w;
  void Fighter(int s, float condition) {
    Member(s, condition, 40);
    g.MemberStats(s, MemberStats::ClassCode) = MakeClassCode(0, 2, 0);
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(s, MemberStats::StatColumn(k)) = 15;
  }
  // Whether the cell ahead of position word `word` is open on the floor map `map`.
  bool OpenAhead(const Arr3<float, 20, 20, 4>& map, float word) {
    g.FloorMap = map;
    g.PartyState[PartyState::Position] = word;
    return CalcCell(g, 0) == WallKind::Open;
  }
};

TEST_F(FightWaysOut, AFlightFromFloorTenBackToFloorOneWalksOnFloorOnesWalls) {
  // The fight's draws start where a fresh run starts, whatever ran before
  // this test in the same process.
  con::SetRndState(con::kRndInitialState);
  g.PartyState[PartyState::DeepestFloor] = 10;
  g.GameState[GameState::DeepestCheck] = DeepestCheckOf(10);
  BuildFloor(1);
  const auto floorOne = g.FloorMap;
  BuildFloor(10);
  const auto floorTen = g.FloorMap;
  // A place on floor 1 whose way ahead is open there and walled on floor 10.
  float back = -1;
  for (int w = 0; w < 40000 && back < 0; ++w) {
    if (w % 10000 >= 2000 || w % 100 >= 20) continue;
    if (OpenAhead(floorOne, static_cast<float>(w)) && !OpenAhead(floorTen, static_cast<float>(w)))
      back = static_cast<float>(w);
  }
  ASSERT_GE(back, 0);
  g.FloorMap = floorTen;
  Fighter(0, 1);
  Fighter(1, 1);
  g.PartyState[PartyState::Position] = 505;
  g.PartyState[PartyState::PreviousFloor] = 1;
  g.PartyState[PartyState::PreviousPosition] = back;
  g.GameState[GameState::StoneEffect] = 5;  // the monsters are caught unaware
  g.FloorMap(5, 5, 3) = 1;
  // Unaware monsters let the flight through at once: flight, confirmed.
  std::string script = "wait 20\ntype 6\nwait 20\ntype 1\n";
  script += "wait 50\nshot " + Shot("flight_floor_one.png") + "\ntype 8\nwait 50\nshot " +
            Shot("flight_floor_one_step.png") + "\nclose\n";
  float floorAfterFight = 0, positionAfterFight = 0;
  Run(script, [&] {
    const Where after = LairEncounter(g, w);
    floorAfterFight = g.PartyState[PartyState::Floor];
    positionAfterFight = g.PartyState[PartyState::Position];
    RunWalk(g, w, after);
  });
  EXPECT_EQ(floorAfterFight, 1);
  EXPECT_EQ(positionAfterFight, back);
  EXPECT_EQ(g.PartyState[PartyState::PreviousPosition], back) << "the step was made";
  EXPECT_EQ(g.PartyState[PartyState::Position], StepPosition(back));
}

TEST_F(FightWaysOut, ADuelWithAParalysedMemberAheadEndsWithTheMadMembersRecovery) {
  BuildFloor(1);
  Fighter(0, 101);  // paralysed, ahead of the mad member
  Fighter(1, 1);
  g.MemberNames[1] = "MAD";
  g.PartyState[PartyState::Position] = 505;
  g.PartyState[PartyState::PreviousPosition] = 505;
  g.PartyState[PartyState::PreviousFloor] = 1;
  g.GameState[GameState::MadMember] = 2;  // roster slot 1
  std::string script = "wait 200\nshot " + Shot("duel_end.png") + "\nclose\n";
  Run(script, [&] { StartFight(g, w); });
  EXPECT_EQ(g.GameState[GameState::MadMember], 0);
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 1) << "the mad member came to";
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 101) << "the paralysed member lives";
}

}  // namespace
}  // namespace game
