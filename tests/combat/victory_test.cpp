// Victory: the experience shared, the defeated kinds marked; the drained
// levels settled; the lair of the square cleared.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "common/grid_text.h"
#include "console/console.h"
#include "runtime/numeric.h"
#include "game/experience.h"
#include "game/member_caps.h"
#include "game/party.h"
#include "game/screen_text.h"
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
  p->g.MemberValues(0, MemberValues::Kills) = 2 * kKillCap;
  p->g.GameValues[GameValues::FightExperience] = 10;
  EXPECT_EQ(Win(), FightGo::On);
  EXPECT_EQ(p->f.FightActiveMembers, 3);
  EXPECT_EQ(Exp(0), 3);
  EXPECT_EQ(Exp(1), 3);
  EXPECT_EQ(Exp(2), 3);
  EXPECT_EQ(Exp(3), kExperienceCap);
  EXPECT_EQ(Cond(1), 1);
  EXPECT_EQ(Cond(2), 1001);
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::Kills), kKillCap);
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
  void SetUp() override { Fresh(); }
  // A fresh party on a floor with nothing on it.
  void Fresh() {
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

// The won fight where its edges stand: the caps on kills and experience, the
// duel's end, the kinds marked for the bestiary, the levels given back, and
// the lair cleared up to the labyrinth's edges.

// A and B, who share what the victory brings.
struct VictoryOfTwo : Victory {
  void SetUp() override {
    Victory::SetUp();
    p->Join(0, "A");
    p->Join(1, "B");
  }
  double& Value(int s, int c) { return p->g.MemberValues(s, c); }
};

// Kills and experience are held at their caps, and only above them; the last
// member wakes too; the sixth place's armour and silence are forgotten.
TEST_F(VictoryOfTwo, TheCapsHoldOnlyAboveThemselves) {
  Value(0, MemberValues::Kills) = kKillCap + 1;
  Value(1, MemberValues::Kills) = kKillCap - 0.5;
  Value(0, MemberValues::Experience) = kExperienceCap + 1;
  Value(1, MemberValues::Experience) = kExperienceCap - 0.5;
  Cond(1) = 11;
  p->g.PartyCombat(5, PartyCombat::Silenced) = 1;
  p->g.PartyCombat(5, PartyCombat::ArmourClass) = 4;
  EXPECT_EQ(Win(), FightGo::On);
  EXPECT_EQ(Value(0, MemberValues::Kills), kKillCap);
  EXPECT_EQ(Value(1, MemberValues::Kills), kKillCap - 0.5);
  EXPECT_EQ(Value(0, MemberValues::Experience), kExperienceCap);
  EXPECT_EQ(Value(1, MemberValues::Experience), kExperienceCap - 0.5);
  EXPECT_EQ(Cond(1), 1);
  EXPECT_EQ(p->g.PartyCombat(5, PartyCombat::Silenced), 0);
  EXPECT_EQ(p->g.PartyCombat(5, PartyCombat::ArmourClass), 0);
  EXPECT_EQ(p->g.GameState[GameState::ScreenMode], 2);
}

// A victory with nobody able to act (no experience, no chest) on a screen
// full of dots: rows 0 to 15 cleared, the party redrawn below.
constexpr char kUnableVictory[] = R"(
















................................................................................
................................................................................
   A               Ｎ   FIGHTER        10           40 / 40           麻痺     .
   B               Ｎ   FIGHTER        10           40 / 40           麻痺     .
................................................................................
................................................................................
................................................................................
................................................................................
)";

TEST_F(VictoryOfTwo, TheVictoryClearsTheRowsAboveTheParty) {
  Cond(0) = Cond(1) = 101;
  for (int row = 0; row < 24; ++row) PrintAt(0, row, std::string(80, '.'));
  EXPECT_EQ(FightVictory(p->g, p->f), FightGo::On);
  EXPECT_TRUE(testing_support::GridNowIs("victory_unable.txt", kUnableVictory));
}

// The levels drained settled on a screen full of dots: rows 7 to 14 cleared;
// A's loss said on row 10 and cleared again for B, who lost nothing.
constexpr char kSettled[] = R"(
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................








................................................................................
................................................................................
................................................................................
   A               Ｎ   FIGHTER        10           40 / 40           正常     .
   B               Ｎ   FIGHTER        10           40 / 40           正常     .
................................................................................
................................................................................
................................................................................
................................................................................
)";

TEST_F(VictoryOfTwo, SettlingClearsItsRowsAndEachMembersLines) {
  p->g.PartyCombat(0, PartyCombat::DrainedLevels) = 1;
  for (int row = 0; row < 24; ++row) PrintAt(0, row, std::string(80, '.'));
  SettleDrainedLevels(p->g, p->f);
  EXPECT_TRUE(testing_support::GridNowIs("settle_levels.txt", kSettled));
}

// A duel won: the first member, mad, dies; a mad member no longer in the
// party takes nobody with him.
TEST_F(VictoryOfTwo, TheDuelsEndFindsTheMadMemberOrNobody) {
  struct Case {
    float mad;
    float a, b;
  };
  for (const Case& c : {Case{1, 20000, 1}, Case{9, 1, 1}}) {
    SCOPED_TRACE(c.mad);
    Cond(0) = Cond(1) = 1;
    p->g.GameState[GameState::MadMember] = c.mad;
    EXPECT_EQ(FightVictory(p->g, p->f), FightGo::Exit);
    EXPECT_EQ(Cond(0), c.a);
    EXPECT_EQ(Cond(1), c.b);
  }
}

// Monster 0 in the last group is marked, beside a kind already marked above
// it in the same word.
TEST_F(VictoryOfTwo, MonsterZeroOfTheLastGroupIsMarked) {
  p->g.DefeatedMonsters[0] = 2;
  p->f.FightGroupIds[3] = 0;
  p->f.FightGroupSeen[3] = 1;
  Win();
  EXPECT_EQ(p->g.DefeatedMonsters[0], 3);
}

// A loss line that runs past column 73 (a long name from a save) is cleared
// for the next member from column 24 to 73 only: the tail after it stays.
TEST_F(VictoryOfTwo, ALongLossLineIsClearedToColumn73) {
  struct Case {
    size_t name;
    const char* tail;  // row 10 from column 70
  };
  // The line's last three characters stand at 74 to 79, or (one column on)
  // two of them at 75 to 78, the third wrapped to the next row.
  for (const Case& c : {Case{24, "    失った"}, Case{25, "     失っ"}}) {
    SCOPED_TRACE(c.name);
    con::Cls();
    p->g.MemberNames[0] = std::string(c.name, 'N');
    p->g.PartyCombat(0, PartyCombat::DrainedLevels) = 1;
    Value(0, MemberValues::Level) = 5;
    SettleDrainedLevels(p->g, p->f);
    EXPECT_EQ(testing::TextAt(0, 10).substr(0, 70), std::string(70, ' '));
    EXPECT_EQ(testing::TextAt(70, 10), testing::Sj(c.tail));
  }
}

TEST_F(VictoryOfTwo, ASettledMemberKeepsHisLevel) {
  Value(0, MemberValues::Level) = 3;
  p->g.PartyCombat(0, PartyCombat::DrainedLevels) = 2;
  p->g.GameState[GameState::GuardianFight] = 1;
  SettleDrainedLevels(p->g, p->f);
  EXPECT_EQ(Value(0, MemberValues::Level), 3);
}

// The party's square and one lair square beside it: the clearing reaches the
// lair through the wall between them, up to the labyrinth's edges, and a wall
// elsewhere does not stop it.
TEST_F(Lair, TheClearingReachesEveryNeighbourUpToTheEdges) {
  using XY = std::pair<int, int>;
  struct Case {
    const char* what;
    XY party, lair;
    std::vector<std::pair<XY, int>> walls;  // a wall on layer 1 (west) or 2 (north)
    float partyMark = 1;
    float partyAfter = 2;
  };
  const Case cases[] = {
      {"from the east edge", {19, 5}, {18, 5}, {}},
      {"to the east edge", {18, 5}, {19, 5}, {}},
      {"from the south edge", {5, 19}, {5, 18}, {}},
      {"to the south edge", {5, 18}, {5, 19}, {}},
      {"from the west edge, hundreds kept", {0, 5}, {1, 5}, {}, 301, 302},
      {"from the north edge", {5, 0}, {5, 1}, {}},
      {"west, a wall to its north", {4, 5}, {5, 5}, {{{5, 5}, 2}}},
      {"east, walls beyond and to the north", {6, 5}, {5, 5}, {{{7, 5}, 1}, {{6, 5}, 2}}},
      {"south, a wall beyond", {5, 6}, {5, 5}, {{{5, 7}, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    p->g.PartyState[PartyState::Position] = static_cast<float>(c.party.first * 100 + c.party.second);
    Mark(c.party.first, c.party.second) = c.partyMark;
    Mark(c.lair.first, c.lair.second) = 1;
    for (const auto& [at, layer] : c.walls) p->g.FloorMap(at.first, at.second, layer) = 1;
    ClearFightLair(p->g, p->f);
    EXPECT_EQ(Mark(c.party.first, c.party.second), c.partyAfter);
    EXPECT_EQ(Mark(c.lair.first, c.lair.second), 2);
  }
}

// A fixed fight's square (code 20 with hundreds) becomes empty; its north
// wall keeps its last two places.
TEST_F(Lair, AFixedFightSquareWithHundredsBecomesEmpty) {
  p->g.PartyState[PartyState::Position] = 7 * 100 + 8;
  p->g.FloorMap(7, 8, 0) = 120;
  p->g.FloorMap(7, 8, 2) = 305;
  ClearFightLair(p->g, p->f);
  EXPECT_EQ(p->g.FloorMap(7, 8, 0), 0);
  EXPECT_EQ(p->g.FloorMap(7, 8, 2), 5);
  EXPECT_EQ(Mark(7, 8), 2);
}

}  // namespace
}  // namespace game
