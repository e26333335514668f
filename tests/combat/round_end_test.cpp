// After the last tick: follow-up attacks, the monster lists tidied, sleepers
// waking, and the checks that end or continue the fight.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/fight_turns.h"
#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "console/console.h"
#include "runtime/numeric.h"
#include "fight_fixture.h"
#include "game/screen_text.h"
#include "turn_fixture.h"

namespace game {
namespace {

using testing::FightParty;
using testing::StateWhere;

TEST(FollowUps, TheFrontRowCountsADrawPerDigitAndTheBackRowByLevel) {
  struct Case { double level; int low, high; };
  const Case cases[] = {{100, 0, 1}, {999, 0, 1}, {1000, 1, 2}, {1999, 1, 2}, {5432, 1, 2},
                        {30000, 2, 3}, {99999999, 5, 6}, {10000000, 5, 6}};
  for (const Case& c : cases) {
    int seen[7] = {};
    for (uint32_t s = 1; s <= 300; ++s) {
      con::SetRndState(s);
      const int n = FrontRowFollowUps(c.level);
      ASSERT_GE(n, c.low) << c.level;
      ASSERT_LE(n, c.high) << c.level;
      ++seen[n];
      // Always six draws.
      const uint32_t after = con::RndState();
      con::SetRndState(s);
      for (int k = 0; k < 6; ++k) con::Rnd();
      ASSERT_EQ(after, con::RndState()) << c.level;
    }
    EXPECT_GT(seen[c.low], 0) << c.level;
    EXPECT_GT(seen[c.high], 0) << c.level;
  }
  // Digit 1 of the hundreds succeeds about one time in ten, digit 9 nine in ten.
  int ones = 0, nines = 0;
  for (uint32_t s = 1; s <= 2000; ++s) {
    con::SetRndState(s);
    ones += FrontRowFollowUps(100);
    con::SetRndState(s);
    nines += FrontRowFollowUps(999);
  }
  EXPECT_NEAR(ones, 200, 60);
  EXPECT_NEAR(nines, 1800, 60);
  const double back[][2] = {{99, 0}, {100, 1}, {9999, 1}, {10000, 2}, {999999, 2}, {1000000, 3}};
  for (const auto& c : back) EXPECT_EQ(BackRowFollowUps(c[0]), c[1]) << c[0];
}

struct RoundEnd : ::testing::Test {
  std::unique_ptr<FightParty> p;
  void SetUp() override {
    con::Cls();
    p = std::make_unique<FightParty>();
  }
  float& Hp(int k, int m) { return p->g.MonsterState(k, m, MonsterState::HP); }
  float& Cond(int s) { return p->g.MemberStats(s, MemberStats::Condition); }
};

TEST_F(RoundEnd, FrontRowFollowUpsSpareTheChosenMonsterTheBackRowDoesNot) {
  p->Join(0, "ALICE", 0, 2, 1000, 40);
  p->Join(1, "B", 0, 2, 5, 40);
  p->Join(2, "C", 0, 2, 5, 40);
  p->Join(3, "DAVE", 0, 2, 100, 40);
  p->Group(1, 3, 50);
  p->g.GameState[GameState::StoneEffect] = 3;  // every connecting blow slays
  for (int m = 0; m < 3; ++m) p->g.MonsterState(1, m, MonsterState::Armour) = 10000;  // hit chance 95
  p->g.PartyCombat(0, PartyCombat::CommandEntered) = 1;
  p->g.PartyCombat(0, PartyCombat::FirstTarget) = 100 + 10 + 0;
  // ALICE, level 1000, with two follow-ups: monsters 1 and 2, never the chosen 0.
  StateWhere([] {
    if (FrontRowFollowUps(1000) != 2) return false;
    for (int attack = 0; attack < 2; ++attack) {
      con::Rnd();  // the hit chance's draw from level 100 on
      if (con::Int(con::Rnd() * 100 + 1) > 95) return false;
    }
    return true;
  });
  FollowUpAttacks(p->g, p->f);
  EXPECT_EQ(Hp(1, 0), 50);
  EXPECT_EQ(Hp(1, 1), 0);
  EXPECT_EQ(Hp(1, 2), 0);
  EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Target), 12);
  // DAVE at the back, poisoned, level 100: one attack on the first standing monster.
  SetUp();
  p->Join(0, "A", 0, 2, 5, 40);
  p->Join(1, "B", 0, 2, 5, 40);
  p->Join(2, "C", 0, 2, 5, 40);
  p->Join(3, "DAVE", 0, 2, 100, 40);
  p->Group(1, 3, 50);
  p->g.GameState[GameState::StoneEffect] = 3;
  for (int m = 0; m < 3; ++m) p->g.MonsterState(1, m, MonsterState::Armour) = 10000;
  Cond(3) = 1001;
  p->g.PartyCombat(3, PartyCombat::CommandEntered) = 1;
  p->g.PartyCombat(3, PartyCombat::FirstTarget) = 110;
  StateWhere([] {
    con::Rnd();  // level 100: which rule of the hit chance
    return con::Int(con::Rnd() * 100 + 1) <= 95;
  });
  FollowUpAttacks(p->g, p->f);
  EXPECT_EQ(Hp(1, 0), 0);
  EXPECT_EQ(Hp(1, 1), 50);
}

// A front-row member follows up only from level 100: below it no digit is
// drawn. The states give no follow-up, so the six digit draws are all made.
TEST_F(RoundEnd, TheFrontRowFollowsUpFromLevel100) {
  struct Case {
    double level;
    int draws;
  };
  for (const Case& c : {Case{98, 0}, Case{99, 0}, Case{100, 6}, Case{101, 6}}) {
    SetUp();
    p->Join(0, "ALICE", 0, 2, c.level, 40);
    p->Group(1, 3, 50);
    p->g.PartyCombat(0, PartyCombat::CommandEntered) = 1;
    p->g.PartyCombat(0, PartyCombat::FirstTarget) = 110;
    const uint32_t seed = StateWhere([] { return FrontRowFollowUps(100) == 0; });
    FollowUpAttacks(p->g, p->f);
    const uint32_t now = con::RndState();
    int draws = 0;
    for (con::SetRndState(seed); con::RndState() != now && draws < 100; ++draws) con::Rnd();
    EXPECT_EQ(draws, c.draws) << c.level;
    for (int m = 0; m < 3; ++m) EXPECT_EQ(Hp(1, m), 50) << c.level;
  }
}

TEST_F(RoundEnd, NoFollowUpsAfterAnEscapeOrWithoutAStandingOtherMonster) {
  p->Join(0, "ALICE", 0, 2, 30000, 40);
  p->Group(0, 1, 50);
  p->g.GameState[GameState::StoneEffect] = 3;
  p->g.PartyCombat(0, PartyCombat::CommandEntered) = 1;
  p->g.PartyCombat(0, PartyCombat::FirstTarget) = 100;
  con::SetRndState(3);
  FollowUpAttacks(p->g, p->f);
  EXPECT_EQ(Hp(0, 0), 50) << "the chosen monster is never a follow-up target";
  p->Group(0, 2, 50);
  p->f.FightFleeChosen = 1;
  FollowUpAttacks(p->g, p->f);
  EXPECT_EQ(Hp(0, 1), 50);
}

TEST_F(RoundEnd, DeadMonstersAreSqueezedOutAndTheirSpeedsStayWithTheSlots) {
  p->Group(0, 5, 10);
  Hp(0, 1) = 0;
  Hp(0, 2) = 0;
  Hp(0, 3) = 7;
  Hp(0, 4) = 0;
  for (int m = 0; m < 9; ++m) p->g.MonsterSpeed(0, m) = static_cast<float>(m);
  p->g.GroupAlive[0] = 2;
  EndOfRoundHousekeeping(p->g, p->f);
  EXPECT_EQ(Hp(0, 0), 10);
  EXPECT_EQ(Hp(0, 1), 7);
  for (int m = 2; m < 9; ++m) EXPECT_EQ(Hp(0, m), 0) << m;
  for (int m = 0; m < 9; ++m) EXPECT_EQ(p->g.MonsterSpeed(0, m), m);
}

// Groups 1 to 3 of nine move up over a wiped group 0, each with its whole
// rows: the ninth monster's state and speed and the last spell level of
// both schools; the last group's rows are cleared behind them. Group 1's
// eighth monster is dead: its ninth closes up; group 2's ninth is dead.
TEST_F(RoundEnd, AGroupMovedUpTakesItsWholeRowsAndTheLastIsCleared) {
  for (int k = 0; k < 4; ++k) {
    p->Group(k, 9, static_cast<float>(10 + k));
    p->g.MonsterId[k] = static_cast<float>(100 + k);
    for (int m = 0; m < 9; ++m) p->g.MonsterSpeed(k, m) = static_cast<float>(10 * k + m);
    for (int school = 0; school < 2; ++school) p->g.MonsterSpellPoints(k, school, 7) = static_cast<float>(k + 1);
  }
  p->g.GroupAlive[0] = 0;
  for (int m = 0; m < 9; ++m) Hp(0, m) = 0;
  Hp(1, 7) = 0;
  p->g.GroupAlive[1] = 8;
  Hp(2, 8) = 0;  // dead in the last place: its row is cleared all the same
  p->g.GroupAlive[2] = 8;
  EndOfRoundHousekeeping(p->g, p->f);
  EXPECT_EQ(p->g.MonsterState(1, 8, MonsterState::MaxHP), 0);
  EXPECT_EQ(p->g.MonsterId[0], 101);
  EXPECT_EQ(Hp(0, 7), 11) << "the ninth closed up";
  EXPECT_EQ(Hp(0, 8), 0);
  EXPECT_EQ(p->g.MonsterId[2], 103);
  EXPECT_EQ(Hp(2, 8), 13);
  EXPECT_EQ(p->g.MonsterSpeed(2, 8), 38);
  for (int school = 0; school < 2; ++school) {
    EXPECT_EQ(p->g.MonsterSpellPoints(2, school, 7), 4) << school;
    EXPECT_EQ(p->g.MonsterSpellPoints(3, school, 7), 0) << school;
  }
  EXPECT_EQ(p->g.MonsterId[3], -1);
  EXPECT_EQ(Hp(3, 8), 0);
  EXPECT_EQ(p->g.MonsterSpeed(3, 8), 0);
}

TEST_F(RoundEnd, EmptyGroupsCloseUpAndCarryTheirOriginsWhileTheLivingRegenerate) {
  // Groups 0 and 3 living, 1 and 2 wiped out.
  for (int k = 0; k < 4; ++k) {
    p->Group(k, 2, 10);
    p->g.MonsterState(k, 0, MonsterState::MaxHP) = 12;
    Hp(k, 0) = 5;
    p->g.MonsterGroupStats(k, MonsterGroupStats::Regen) = 2;
    p->g.MonsterId[k] = static_cast<float>(100 + k);
    p->g.GroupNames(k, 0) = "G" + std::to_string(k);
  }
  for (int k : {1, 2}) {
    p->g.GroupAlive[k] = 0;
    Hp(k, 0) = Hp(k, 1) = 0;
  }
  EndOfRoundHousekeeping(p->g, p->f);
  EXPECT_EQ(p->g.MonsterId[0], 100);
  EXPECT_EQ(p->g.MonsterId[1], 103);
  EXPECT_EQ(p->g.MonsterId[2], -1);
  EXPECT_EQ(p->g.MonsterId[3], -1);
  EXPECT_EQ(p->g.GroupAlive[1], 2);
  EXPECT_EQ(p->g.GroupAlive[2], 0);
  EXPECT_EQ(p->g.GroupNames(1, 0), "G3");
  EXPECT_EQ(p->f.FightGroupOrigin[1], 3);
  EXPECT_EQ(p->f.FightGroupOrigin[2], -1);
  EXPECT_EQ(p->f.FightGroupOrigin[3], -1);
  EXPECT_EQ(Hp(0, 0), 7) << "regenerated once, though the groups closed up twice";
  EXPECT_EQ(Hp(0, 1), 10) << "held at its maximum";
  EXPECT_EQ(Hp(1, 0), 7) << "regenerated once";
}

// Hit points come back in the pass that removes the fallen groups, in group
// order: a group moved into an index already passed waits for the next round,
// and the passes that close the remaining gaps regenerate nobody. The only
// draws are the waking's, one a member.
TEST_F(RoundEnd, TheGroupsRegenerateInThePassThatClosesTheGapsAndOnlyThere) {
  enum { Living, Wiped, Absent };
  struct Case {
    const char* what;
    int groups[4];
    int origin[4];         // the group now at each index, -1 none
    bool regenerated[4];
  };
  const Case cases[] = {
      {"all four standing", {Living, Living, Living, Living}, {0, 1, 2, 3}, {true, true, true, true}},
      {"group 0 wiped out, 1 and 2 living", {Wiped, Living, Living, Absent}, {1, 2, -1, -1}, {false, true}},
      {"groups 0 and 3 living, 1 and 2 wiped out", {Living, Wiped, Wiped, Living}, {0, 3, -1, -1}, {true, true}},
      {"group 1 wiped out, the rest living", {Living, Wiped, Living, Living}, {0, 2, 3, -1}, {true, false, true}},
      {"groups 0 and 1 wiped out, 2 and 3 living", {Wiped, Wiped, Living, Living}, {2, 3, -1, -1}, {true, true}},
      {"only group 3 living", {Absent, Absent, Wiped, Living}, {3, -1, -1, -1}, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    p->Join(0, "A", 0, 2, 5, 40);
    p->Join(1, "B", 0, 2, 5, 40);
    for (int k = 0; k < 4; ++k) {
      if (c.groups[k] == Absent) continue;
      p->Group(k, 2, 10, static_cast<float>(100 + k));
      for (int m = 0; m < 2; ++m) p->g.MonsterState(k, m, MonsterState::MaxHP) = 12;
      Hp(k, 0) = 5;
      p->g.MonsterGroupStats(k, MonsterGroupStats::Regen) = 2;
      if (c.groups[k] == Wiped) {
        p->g.GroupAlive[k] = 0;
        Hp(k, 0) = Hp(k, 1) = 0;
      }
    }
    con::SetRndState(21);
    EndOfRoundHousekeeping(p->g, p->f);
    const uint32_t after = con::RndState();
    con::SetRndState(21);
    con::Rnd();
    con::Rnd();
    EXPECT_EQ(after, con::RndState());
    for (int i = 0; i < 4; ++i) {
      if (c.origin[i] < 0) {
        EXPECT_EQ(p->g.MonsterId[i], -1) << i;
        EXPECT_EQ(p->g.GroupAlive[i], 0) << i;
        continue;
      }
      EXPECT_EQ(p->g.MonsterId[i], 100 + c.origin[i]) << i;
      EXPECT_EQ(p->f.FightGroupOrigin[i], c.origin[i]) << i;
      EXPECT_EQ(p->g.GroupAlive[i], 2) << i;
      EXPECT_EQ(Hp(i, 0), c.regenerated[i] ? 7 : 5) << i;
      EXPECT_EQ(Hp(i, 1), c.regenerated[i] ? 12 : 10) << i;
    }
  }
}

// A copy of a member who loses hit points each round: the one that falls to 0
// leaves the list and its group, and is no kill.
TEST_F(RoundEnd, ACopyRegeneratedToNothingIsBeatenWithoutExperience) {
  struct Case { float hp0, hp1; float alive, id; float firstHp; };
  const Case cases[] = {{3, 9, 1, 2, 6}, {2, 3, 0, -1, 0}, {8, 9, 2, 2, 5}};
  for (const Case& c : cases) {
    SetUp();
    p->Group(0, 2, 10, 2);
    Hp(0, 0) = c.hp0;
    Hp(0, 1) = c.hp1;
    p->g.MonsterGroupStats(0, MonsterGroupStats::Regen) = -3;
    p->g.GameValues[GameValues::FightExperience] = 0;
    EndOfRoundHousekeeping(p->g, p->f);
    EXPECT_EQ(p->g.GroupAlive[0], c.alive) << c.hp0 << " " << c.hp1;
    EXPECT_EQ(p->g.MonsterId[0], c.id) << c.hp0 << " " << c.hp1;
    EXPECT_EQ(Hp(0, 0), c.firstHp) << c.hp0 << " " << c.hp1;
    for (int m = 0; m < 9; ++m) EXPECT_GE(Hp(0, m), 0) << m;
    EXPECT_EQ(p->g.GameValues[GameValues::FightExperience], 0);
  }
}

TEST_F(RoundEnd, CopiedGroupsTakeTheirMembersAlongWhenTheyCloseUp) {
  // A guardian fight: groups copy roster slots 10 to 13; group 1 falls.
  for (int k = 0; k < 4; ++k) {
    p->Group(k, 1, 10);
    p->g.MonsterId[k] = static_cast<float>(k + 1);
    p->g.GameState[GameState::MirrorMember0 + k] = static_cast<float>(10 + k);
  }
  p->g.GroupAlive[1] = 0;
  Hp(1, 0) = 0;
  EndOfRoundHousekeeping(p->g, p->f);
  EXPECT_EQ(p->g.MonsterId[1], 3);
  EXPECT_EQ(p->g.MonsterId[3], -1);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(p->g.GameState[GameState::MirrorMember0 + k], 10 + (k == 0 ? 0 : k + 1)) << "group " << k;
}

TEST_F(RoundEnd, SleepersWakeByHealthAndLuckWithOneDrawEach) {
  p->Join(0, "A", 0, 2, 5, 40);
  p->Join(1, "B", 0, 2, 5, 40);
  p->Join(2, "C", 0, 2, 5, 40);
  Cond(0) = 1011;
  Cond(1) = 10011;
  Cond(2) = 1001;
  for (int r = 0; r < 3; ++r) {
    p->g.PartyCombat(r, PartyCombat::EffectiveStatColumn(Stat::Health)) = 40;
    p->g.PartyCombat(r, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 0;
  }
  for (int k = 0; k < 4; ++k) p->g.MonsterId[k] = -1;
  con::SetRndState(8);
  EndOfRoundHousekeeping(p->g, p->f);
  const uint32_t after = con::RndState();
  con::SetRndState(8);
  for (int k = 0; k < 3; ++k) con::Rnd();
  EXPECT_EQ(after, con::RndState());
  EXPECT_EQ(Cond(0), 1001);
  EXPECT_EQ(Cond(1), 10001);
  EXPECT_EQ(Cond(2), 1001);
}

TEST_F(RoundEnd, TheChecksTellWipeOutDuelNextRoundAndVictoryApart) {
  struct Case { float a, b, mad; float monsterHp, alive; RoundOutcome outcome; };
  const Case cases[] = {
      {11, 20000, 0, 5, 1, RoundOutcome::NextRound},  // asleep stands
      {1011, 20000, 0, 5, 1, RoundOutcome::Exit},     // asleep and poisoned does not
      {1, 1, 2, 5, 1, RoundOutcome::NextRound},       // a duel with both standing
      {1, 20000, 2, 5, 1, RoundOutcome::Exit},        // the duel is over
      {20000, 1, 2, 5, 1, RoundOutcome::Exit},        // only the mad member stands: a wipe-out
      {1, 1, 0, 5, 0, RoundOutcome::Victory},         // hit points left in a group counted out
      {1, 1, 0, 0, 1, RoundOutcome::Victory},
  };
  for (const Case& c : cases) {
    SetUp();
    p->Join(0, "A", 0, 2, 5, 40);
    p->Join(1, "B", 0, 2, 5, 40);
    Cond(0) = c.a;
    Cond(1) = c.b;
    for (int s = 0; s < 2; ++s)
      if (Cond(s) >= 20000) p->g.MemberValues(s, MemberValues::HP) = 0;
    p->g.GameState[GameState::MadMember] = c.mad;
    p->Group(0, 1, c.monsterHp);
    p->g.GroupAlive[0] = c.alive;
    EXPECT_EQ(RoundEndChecks(p->g, p->f), c.outcome) << c.a << " " << c.b << " " << c.mad;
  }
}

TEST_F(RoundEnd, AnEffectEndsWhenItsCasterCannotAct) {
  p->Join(0, "A", 0, 2, 5, 40);
  p->Join(3, "D", 0, 2, 5, 40);
  Cond(3) = 11;
  p->g.PartyState[PartyState::LightSpell] = 3050;
  p->g.PartyState[PartyState::ProtectionSpell] = 3004;
  p->g.PartyState[PartyState::IdentifySpell] = 7001;
  p->g.MemberStats(0, MemberStats::ProtectionAC) = 4;
  p->g.MemberStats(3, MemberStats::ProtectionAC) = 4;
  p->Group(0, 1, 5);
  RoundEndChecks(p->g, p->f);
  EXPECT_EQ(p->g.PartyState[PartyState::LightSpell], 0);
  EXPECT_EQ(p->g.PartyState[PartyState::ProtectionSpell], 0);
  EXPECT_EQ(p->g.PartyState[PartyState::IdentifySpell], 7001);
  EXPECT_EQ(p->g.MemberStats(0, MemberStats::ProtectionAC), 0);
  EXPECT_EQ(p->g.MemberStats(3, MemberStats::ProtectionAC), 0);
}

// The end of a round where its edges stand: which monster takes a follow-up,
// which groups the tidying keeps, closes up and counts out, and what the
// checks see as still fighting.

// A back-row member of level 100 (one follow-up, no digit draws) aims at
// group 1; the follow-up goes to the first monster of the group with a whole
// hit point, whatever its place, and it is the only attack made.
TEST(FollowUps, TheBackRowsFollowUpFindsItsMonster) {
  struct Case {
    const char* what;
    int members;  // the follow-up is the last member's
    float groupId;
    std::vector<float> hp;  // group 1's monsters
    float target;           // 0: no attack
  };
  const Case cases[] = {
      {"the first standing", 4, 3, {5, 5}, 10},
      {"one hit point stands", 4, 3, {1, 5}, 10},
      {"under one does not", 4, 3, {0.5f, 5}, 11},
      {"only the ninth stands", 4, 3, {0, 0, 0, 0, 0, 0, 0, 0, 5}, 18},
      {"a group of monster 0", 4, 0, {5}, 10},
      {"the sixth member", 6, 3, {5}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    con::Cls();
    auto p = std::make_unique<FightParty>();
    for (int s = 0; s < c.members; ++s) p->Join(s, "M", 0, 2, s == c.members - 1 ? 100 : 5, 40);
    p->Group(1, static_cast<int>(c.hp.size()), 50, c.groupId);
    for (size_t m = 0; m < c.hp.size(); ++m) p->g.MonsterState(1, static_cast<int>(m), MonsterState::HP) = c.hp[m];
    const int slot = c.members - 1;
    p->g.PartyCombat(slot, PartyCombat::CommandEntered) = 1;
    p->g.PartyCombat(slot, PartyCombat::FirstTarget) = 110;
    FollowUpAttacks(p->g, p->f);
    EXPECT_EQ(p->g.PartyCombat(slot, PartyCombat::Target), c.target);
  }
}

// A slot past the party's last member keeps a command from an earlier fight
// and a member pointer left behind: it attacks nothing and draws nothing.
TEST(FollowUps, ASlotPastThePartyMakesNoFollowUp) {
  con::Cls();
  auto p = std::make_unique<FightParty>();
  p->Join(0, "A", 0, 2, 5, 40);
  p->Join(1, "B", 0, 2, 1000, 40);
  p->g.PartyState[PartyState::Count] = 1;
  p->Group(1, 3, 50);
  p->g.PartyCombat(1, PartyCombat::CommandEntered) = 1;
  p->g.PartyCombat(1, PartyCombat::FirstTarget) = 110;
  con::SetRndState(77);
  FollowUpAttacks(p->g, p->f);
  EXPECT_EQ(con::RndState(), 77u);
  EXPECT_EQ(p->g.PartyCombat(1, PartyCombat::Target), 0);
}

// The last group, of monster 0, is closed up like any other; the ninth
// monster regenerates; a monster brought to one hit point stands.
TEST_F(RoundEnd, EveryGroupAndEveryMonsterIsTidied) {
  for (int k = 0; k < 4; ++k) {
    p->Group(k, 9, 10, k == 3 ? 0 : static_cast<float>(100 + k));
    p->g.MonsterGroupStats(k, MonsterGroupStats::Regen) = 1;
    for (int m = 0; m < 9; ++m) p->g.MonsterState(k, m, MonsterState::MaxHP) = 20;
  }
  Hp(0, 0) = 0;  // its second moves up
  p->g.GroupAlive[0] = 8;
  Hp(3, 0) = 0;  // the last group's too
  p->g.GroupAlive[3] = 8;
  p->g.MonsterGroupStats(2, MonsterGroupStats::Regen) = -2;
  Hp(2, 4) = 3;  // down to one: stands
  EndOfRoundHousekeeping(p->g, p->f);
  EXPECT_EQ(Hp(0, 0), 11);
  EXPECT_EQ(Hp(0, 8), 0);
  EXPECT_EQ(Hp(3, 0), 11);
  EXPECT_EQ(Hp(3, 8), 0);
  EXPECT_EQ(Hp(1, 8), 11) << "the ninth regenerates";
  EXPECT_EQ(Hp(2, 4), 1);
  EXPECT_EQ(p->g.GroupAlive[2], 9);
  EXPECT_EQ(p->g.MonsterId[3], 0);
}

// A group that lost its monster (id -1) though counted as standing is counted
// out, the last one too.
TEST_F(RoundEnd, AGroupWithoutItsMonsterIsCountedOut) {
  for (int k = 0; k < 3; ++k) p->Group(k, 2, 10, static_cast<float>(100 + k));
  p->Group(3, 2, 10, -1);
  EndOfRoundHousekeeping(p->g, p->f);
  EXPECT_EQ(p->g.GroupAlive[3], 0);
  EXPECT_EQ(p->g.GroupAlive[2], 2);
}

// A group of monster 0 moving up keeps its origin; it moves up into the place
// of a group counted out for want of its monster.
TEST_F(RoundEnd, AGroupOfMonsterZeroMovesUpLikeAnyOther) {
  p->Group(0, 2, 10, 100);
  p->Group(1, 2, 10, 0);
  p->g.GroupAlive[0] = 0;
  Hp(0, 0) = Hp(0, 1) = 0;
  EndOfRoundHousekeeping(p->g, p->f);
  EXPECT_EQ(p->g.MonsterId[0], 0);
  EXPECT_EQ(p->f.FightGroupOrigin[0], 1);
  EXPECT_EQ(p->g.GroupAlive[0], 2);

  p = std::make_unique<FightParty>();
  p->Group(0, 2, 10, 100);
  p->Group(1, 2, 10, 101);
  p->Group(2, 2, 10, -1);
  p->Group(3, 2, 10, 0);
  EndOfRoundHousekeeping(p->g, p->f);
  EXPECT_EQ(p->g.MonsterId[2], 0);
  EXPECT_EQ(p->f.FightGroupOrigin[2], 3);
  EXPECT_EQ(p->g.GroupAlive[2], 2);
  EXPECT_EQ(p->g.MonsterId[3], -1);
  EXPECT_EQ(p->g.GroupAlive[3], 0);
}

// A group of monster 0 ahead of another is no gap: both stay where they are.
TEST_F(RoundEnd, AGroupOfMonsterZeroAheadOfAnotherStays) {
  p->Group(0, 2, 10, 0);
  p->Group(1, 2, 10, 101);
  EndOfRoundHousekeeping(p->g, p->f);
  EXPECT_EQ(p->g.MonsterId[0], 0);
  EXPECT_EQ(p->g.MonsterId[1], 101);
}

// The checks after the tidying: what still stands on either side.
TEST(RoundEndChecks, TheChecksSeeEveryStandingMonsterAndMember) {
  struct Case {
    const char* what;
    float a, b, mad;
    int group, monster;
    float hp, id, alive;
    RoundOutcome outcome;
  };
  const Case cases[] = {
      {"the second member stands alone", 20000, 1, 0, 0, 0, 5, 3, 1, RoundOutcome::NextRound},
      {"the mad first member fallen, the other alone", 20000, 1, 1, 0, 0, 5, 3, 1, RoundOutcome::Exit},
      {"a monster of one hit point", 1, 1, 0, 0, 0, 1, 3, 1, RoundOutcome::NextRound},
      {"the ninth monster", 1, 1, 0, 0, 8, 5, 3, 1, RoundOutcome::NextRound},
      {"the last group", 1, 1, 0, 3, 0, 5, 3, 1, RoundOutcome::NextRound},
      {"monster 0", 1, 1, 0, 0, 0, 5, 0, 1, RoundOutcome::NextRound},
      {"a group without its monster", 1, 1, 0, 0, 0, 5, -1, 1, RoundOutcome::Victory},
      {"the first member mad, the second the one to fight him", 1, 1, 1, 0, 0, 5, 3, 1, RoundOutcome::NextRound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = std::make_unique<FightParty>();
    p->Join(0, "A", 0, 2, 5, 40);
    p->Join(1, "B", 0, 2, 5, 40);
    p->g.MemberStats(0, MemberStats::Condition) = c.a;
    p->g.MemberStats(1, MemberStats::Condition) = c.b;
    for (int s = 0; s < 2; ++s)
      if (p->g.MemberStats(s, MemberStats::Condition) >= 20000) p->g.MemberValues(s, MemberValues::HP) = 0;
    p->g.GameState[GameState::MadMember] = c.mad;
    p->g.MonsterId[c.group] = c.id;
    p->g.GroupAlive[c.group] = c.alive;
    p->g.MonsterState(c.group, c.monster, MonsterState::HP) = c.hp;
    EXPECT_EQ(RoundEndChecks(p->g, p->f), c.outcome);
  }
}

// The first member's light ends with him, read to the last place of its
// code, when nobody can act.
TEST(RoundEndChecks, TheFirstMembersEffectsEndWithHim) {
  auto p = std::make_unique<FightParty>();
  p->Join(3, "D", 0, 2, 5, 40);
  p->Join(0, "A", 0, 2, 5, 40);
  p->g.MemberStats(3, MemberStats::Condition) = 11;
  p->g.MemberStats(0, MemberStats::Condition) = 11;
  p->g.PartyState[PartyState::LightSpell] = 3001;
  p->Group(0, 1, 5);
  RoundEndChecks(p->g, p->f);
  EXPECT_EQ(p->g.PartyState[PartyState::LightSpell], 0);
}

// The checks redraw the party's rows once on the fight screen and leave it
// as it was.
constexpr char kRedrawn[] = R"(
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
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
   ALICE           Ｎ   FIGHTER        10           40 / 40           正常     .
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
)";

TEST(RoundEndChecks, TheChecksRedrawThePartyOnce) {
  con::Cls();
  for (int row = 0; row < 24; ++row) PrintAt(0, row, std::string(80, '.'));
  auto p = std::make_unique<FightParty>();
  p->Join(0, "ALICE", 0, 2, 5, 40);
  p->Group(0, 1, 5);
  RoundEndChecks(p->g, p->f);
  EXPECT_EQ(p->g.GameState[GameState::ScreenMode], 2);
  EXPECT_TRUE(testing_support::GridNowIs("round_end_redraw.txt", kRedrawn));
}

// A level from 50,000,000 has its first digit 5: a draw of exactly a half
// (x 10: 5) does not pass it; the five places below it always count.
TEST(FollowUps, TheFirstDigitAgainstItsDrawOfAHalf) {
  const uint32_t seed = drawpin::StateFor({drawpin::At(0.5L)});
  EXPECT_EQ(FrontRowFollowUps(50000000), 5);
  EXPECT_EQ(drawpin::DrawsSince(seed), 6);
}

// A follow-up clears the message rows before its blow: rows 8 to 14 from
// column 19 for the front row, 7 to 15 for the back, 55 columns wide.
constexpr char kFrontFollowUp[] = R"(
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
........................M は ...................................................
...................                                                       ......
...................     KOBOLD を                                         ......
...................                                                       ......
...................        1  回攻撃して  1  回命中                       ......
...................                                                       ......
...................          1  のダメージを与えた                        ......
...................                                                       ......
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
)";
constexpr char kBackFollowUp[] = R"(
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
...................     M は                                              ......
...................                                                       ......
...................     KOBOLD を                                         ......
...................                                                       ......
...................        1  回攻撃して  1  回命中                       ......
...................                                                       ......
...................          1  のダメージを与えた                        ......
...................                                                       ......
...................                                                       ......
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
)";

TEST(FollowUps, AFollowUpClearsItsRows) {
  struct Case {
    const char* name;
    int position;
    double level;
    const char* expected;
  };
  const Case cases[] = {{"follow_up_front.txt", 1, 100, kFrontFollowUp}, {"follow_up_back.txt", 4, 100, kBackFollowUp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = std::make_unique<FightParty>();
    for (int s = 0; s < c.position; ++s) p->Join(s, "M", 0, 2, s == c.position - 1 ? c.level : 5, 40);
    p->Group(1, 3, 50);
    p->g.PartyCombat(c.position - 1, PartyCombat::CommandEntered) = 1;
    p->g.PartyCombat(c.position - 1, PartyCombat::FirstTarget) = 110;
    con::Cls();
    for (int row = 0; row < 24; ++row) PrintAt(0, row, std::string(80, '.'));
    // The front row's six digit draws: the hundreds' 1 above its draw.
    drawpin::StateFor({drawpin::Any(), drawpin::Any(), drawpin::Any(), drawpin::Any(), drawpin::Any(),
                       drawpin::Below(0.1L)});
    FollowUpAttacks(p->g, p->f);
    EXPECT_TRUE(testing_support::GridNowIs(c.name, c.expected));
  }
}

}  // namespace
}  // namespace game
