// Victory: the experience shared, the defeated kinds marked; the drained
// levels settled; the lair of the square cleared.
#include <gtest/gtest.h>

#include <memory>

#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "console/numeric.h"
#include "game/experience.h"
#include "game/party.h"
#include "game/upkeep.h"
#include "turn_fixture.h"

namespace game {
namespace {

using testing::FightParty;
using testing::Sj;
using testing::TextAt;

struct Victory : ::testing::Test {
  std::unique_ptr<FightParty> p;
  void SetUp() override {
    con::Cls();
    p = std::make_unique<FightParty>();
    for (int k = 0; k < 4; ++k) {
      p->f.FightGroupIds[k] = -1;
      p->f.FightGroupSeen[k] = 0;
    }
  }
  float& Cond(int s) { return p->g.MemberStats(s, MemberStats::Condition); }
  double& Exp(int s) { return p->g.MemberValues(s, MemberValues::Experience); }
  // The victory up to and with the chest; a chest that waits for a player
  // who is not there ends the run, after everything these tests look at.
  FightGo Win() {
    try {
      return FightVictory(p->g, p->f);
    } catch (...) {
      return FightGo::On;
    }
  }
};

TEST_F(Victory, ThePoolIsSharedAmongTheAbleAndTheRemainderIsLost) {
  p->Join(0, "A");
  p->Join(1, "B");
  p->Join(2, "C");
  p->Join(3, "D");
  Cond(1) = 11;     // wakes and shares
  Cond(2) = 1011;   // wakes to 1001 and shares
  Cond(3) = 111;    // asleep and paralysed: nothing
  Exp(3) = 1e16;    // capped although it gets nothing
  p->g.MemberValues(0, MemberValues::Kills) = 2e12;
  p->g.GameValues[GameValues::FightExperience] = 10;
  EXPECT_EQ(Win(), FightGo::On);
  EXPECT_EQ(p->f.FightActiveMembers, 3);
  EXPECT_EQ(Exp(0), 3);
  EXPECT_EQ(Exp(1), 3);
  EXPECT_EQ(Exp(2), 3);
  EXPECT_EQ(Exp(3), 999999999999999.0);
  EXPECT_EQ(Cond(1), 1);
  EXPECT_EQ(Cond(2), 1001);
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::Kills), 999999999999.0);
  EXPECT_EQ(p->g.GameState[GameState::SpellCode], 0);
}

TEST_F(Victory, OnlyIdentifiedEncounterGroupsAreMarkedOnce) {
  p->Join(0, "A");
  const float ids[4] = {14, 15, 15, 40};
  const float seen[4] = {1, 1, 1, 0};
  for (int k = 0; k < 4; ++k) {
    p->f.FightGroupIds[k] = ids[k];
    p->f.FightGroupSeen[k] = seen[k];
  }
  p->g.DefeatedMonsters[0] = 1;
  Win();
  EXPECT_EQ(p->g.DefeatedMonsters[0], 16385);
  EXPECT_EQ(p->g.DefeatedMonsters[1], 1);
  EXPECT_EQ(p->g.DefeatedMonsters[2], 0);
  // Without anybody able to act, nothing is marked and no experience shared.
  SetUp();
  p->Join(0, "A");
  Cond(0) = 101;
  p->f.FightGroupIds[0] = 3;
  p->f.FightGroupSeen[0] = 1;
  p->g.GameValues[GameValues::FightExperience] = 50;
  FightVictory(p->g, p->f);
  EXPECT_EQ(p->g.DefeatedMonsters[0], 0);
  EXPECT_EQ(Exp(0), 0);
}

TEST_F(Victory, AWonDuelKillsTheMadMemberAndGivesNothing) {
  p->Join(0, "A");
  p->Join(1, "MAD");
  p->g.GameState[GameState::MadMember] = 2;
  p->g.GameValues[GameValues::FightExperience] = 50;
  p->f.FightGroupIds[0] = 3;
  p->f.FightGroupSeen[0] = 1;
  EXPECT_EQ(FightVictory(p->g, p->f), FightGo::Exit);
  EXPECT_EQ(Cond(1), 20000);
  EXPECT_EQ(p->g.MemberValues(1, MemberValues::HP), 0);
  EXPECT_EQ(Exp(0), 0);
  EXPECT_EQ(p->g.DefeatedMonsters[0], 0);
}

TEST_F(Victory, AWonDuelKillsTheMemberWhoWentMadAfterTheUnfitMovedBack) {
  p->Join(0, "A");
  p->Join(1, "MAD");
  p->Join(2, "C");
  p->g.GameState[GameState::MadMember] = 2;
  Cond(0) = 101;
  CCHEC2(p->g);
  ASSERT_EQ(RosterSlotAt(p->g, 2), 2);
  EXPECT_EQ(FightVictory(p->g, p->f), FightGo::Exit);
  EXPECT_EQ(Cond(1), 20000);
  EXPECT_EQ(Cond(2), 1);
  EXPECT_EQ(Cond(0), 101);
}

TEST_F(Victory, DrainedLevelsCostTheExperienceAboveTheNewLevel) {
  p->Join(0, "A", 0, 2, 3, 40);
  p->Join(1, "B", 0, 2, 1, 40);
  p->Join(2, "C", 0, 2, 0, 40);
  p->Join(3, "D", 0, 2, 7, 40);
  p->Join(4, "E", 0, 2, 2, 40);  // the least level that still steps down
  for (int s = 0; s < 5; ++s) Exp(s) = 5000;
  p->g.PartyCombat(0, PartyCombat::DrainedLevels) = 2;
  p->g.PartyCombat(1, PartyCombat::DrainedLevels) = 4;
  p->g.PartyCombat(2, PartyCombat::DrainedLevels) = 5;
  p->g.PartyCombat(4, PartyCombat::DrainedLevels) = 1;
  p->g.GameState[GameState::GuardianFight] = 1;  // no lair to clear here
  SettleDrainedLevels(p->g, p->f);
  p->g.GameState[GameState::CurrentMember] = 0;
  p->g.MemberValues(0, MemberValues::Level) = 2;
  LVCALC(p->g);
  p->g.MemberValues(0, MemberValues::Level) = 3;
  EXPECT_EQ(Exp(0), p->g.GameValues[GameValues::NextLevelExp]);
  EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::DrainedLevels), 0);
  EXPECT_EQ(Exp(1), 0);
  EXPECT_EQ(Cond(1), 1);
  EXPECT_EQ(Exp(2), 0);
  EXPECT_EQ(Cond(2), 30000);
  EXPECT_EQ(Exp(3), 5000) << "nothing drained, nothing lost";
  p->g.GameState[GameState::CurrentMember] = 4;
  p->g.MemberValues(4, MemberValues::Level) = 1;
  LVCALC(p->g);
  p->g.MemberValues(4, MemberValues::Level) = 2;
  EXPECT_EQ(Exp(4), p->g.GameValues[GameValues::NextLevelExp]);
  EXPECT_EQ(p->g.PartyCombat(4, PartyCombat::DrainedLevels), 0) << "E's levels settled";
  EXPECT_EQ(p->g.PartyState[PartyState::Count], 4) << "the lost member leaves the party";
}

struct Lair : ::testing::Test {
  std::unique_ptr<FightParty> p;
  void SetUp() override {
    p = std::make_unique<FightParty>();
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y)
        for (int l = 0; l < 4; ++l) p->g.FloorMap(x, y, l) = 0;
  }
  float& Mark(int x, int y) { return p->g.FloorMap(x, y, 3); }
};

TEST_F(Lair, TheClearingSpreadsThroughOpenWallsOnlyAndNeverAcrossTheEdge) {
  p->g.PartyState[PartyState::Position] = 10000 + 1 * 100 + 5;  // (1, 5)
  for (int x = 0; x <= 3; ++x) Mark(x, 5) = 101;  // a row of lair squares, hundreds kept
  Mark(19, 5) = 1;                                // across the edge
  Mark(1, 6) = 1;
  p->g.FloorMap(1, 6, 2) = 1;                      // a wall on the south side of (1, 6)
  Mark(3, 6) = 1;                                  // open to (3, 5) through its south side
  p->g.FloorMap(3, 5, 1) = 200;                    // extra data, open west wall
  Mark(4, 9) = 1;                                  // not connected
  ClearFightLair(p->g, p->f);
  for (int x = 0; x <= 3; ++x) EXPECT_EQ(Mark(x, 5), 102) << x;
  EXPECT_EQ(Mark(19, 5), 1);
  EXPECT_EQ(Mark(1, 6), 1);
  EXPECT_EQ(Mark(3, 6), 2);
  EXPECT_EQ(Mark(4, 9), 1);
  EXPECT_EQ(p->f.FightSquareX, 1);
  EXPECT_EQ(p->f.FightSquareY, 5);
}

TEST_F(Lair, AFixedFightSquareBecomesEmptyAndCleared) {
  p->g.PartyState[PartyState::Position] = 7 * 100 + 8;
  p->g.FloorMap(7, 8, 0) = 20;
  p->g.FloorMap(7, 8, 1) = 503;
  p->g.FloorMap(7, 8, 2) = 600;
  p->g.FloorMap(8, 8, 3) = 1;
  ClearFightLair(p->g, p->f);
  EXPECT_EQ(p->g.FloorMap(7, 8, 0), 0);
  EXPECT_EQ(p->g.FloorMap(7, 8, 1), 3);
  EXPECT_EQ(p->g.FloorMap(7, 8, 2), 0);
  EXPECT_EQ(Mark(7, 8), 2);
  EXPECT_EQ(Mark(8, 8), 2);
  // A square of code 10 and no mark changes nothing.
  SetUp();
  p->g.PartyState[PartyState::Position] = 7 * 100 + 8;
  p->g.FloorMap(7, 8, 0) = 10;
  p->g.FloorMap(8, 8, 3) = 1;
  ClearFightLair(p->g, p->f);
  EXPECT_EQ(p->g.FloorMap(7, 8, 0), 10);
  EXPECT_EQ(Mark(8, 8), 1);
}

TEST_F(Lair, InTheBonusLabyrinthItsOwnSquareCounts) {
  p->g.GameState[GameState::BonusFloor] = 3;
  p->g.GameState[GameState::BonusPosition] = 2 * 100 + 2;
  p->g.PartyState[PartyState::Position] = 9 * 100 + 9;
  Mark(2, 2) = 1;
  Mark(9, 9) = 1;
  ClearFightLair(p->g, p->f);
  EXPECT_EQ(Mark(2, 2), 2);
  EXPECT_EQ(Mark(9, 9), 1);
}

}  // namespace
}  // namespace game
