// The end of a round where its edges stand: which monster takes a follow-up,
// which groups the tidying keeps, closes up and counts out, and what the
// checks see as still fighting.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/fight_turns.h"
#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "console/console.h"
#include "fight_fixture.h"
#include "game/screen_text.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace round_end_pins {

using testing::FightParty;

// A back-row member of level 100 (one follow-up, no digit draws) aims at
// group 1; the follow-up goes to the first monster of the group with a whole
// hit point, whatever its place, and it is the only attack made.
TEST(RoundEndPins, TheBackRowsFollowUpFindsItsMonster) {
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
TEST(RoundEndPins, ASlotPastThePartyMakesNoFollowUp) {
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

struct RoundEndTidyPins : ::testing::Test {
  std::unique_ptr<FightParty> p = std::make_unique<FightParty>();
  float& Hp(int k, int m) { return p->g.MonsterState(k, m, MonsterState::HP); }
};

// The last group, of monster 0, is closed up like any other; the ninth
// monster regenerates; a monster brought to one hit point stands.
TEST_F(RoundEndTidyPins, EveryGroupAndEveryMonsterIsTidied) {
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
TEST_F(RoundEndTidyPins, AGroupWithoutItsMonsterIsCountedOut) {
  for (int k = 0; k < 3; ++k) p->Group(k, 2, 10, static_cast<float>(100 + k));
  p->Group(3, 2, 10, -1);
  EndOfRoundHousekeeping(p->g, p->f);
  EXPECT_EQ(p->g.GroupAlive[3], 0);
  EXPECT_EQ(p->g.GroupAlive[2], 2);
}

// A group of monster 0 moving up keeps its origin; it moves up into the place
// of a group counted out for want of its monster.
TEST_F(RoundEndTidyPins, AGroupOfMonsterZeroMovesUpLikeAnyOther) {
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
TEST_F(RoundEndTidyPins, AGroupOfMonsterZeroAheadOfAnotherStays) {
  p->Group(0, 2, 10, 0);
  p->Group(1, 2, 10, 101);
  EndOfRoundHousekeeping(p->g, p->f);
  EXPECT_EQ(p->g.MonsterId[0], 0);
  EXPECT_EQ(p->g.MonsterId[1], 101);
}

// The checks after the tidying: what still stands on either side.
TEST(RoundEndPins, TheChecksSeeEveryStandingMonsterAndMember) {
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
TEST(RoundEndPins, TheFirstMembersEffectsEndWithHim) {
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

TEST(RoundEndPins, TheChecksRedrawThePartyOnce) {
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
TEST(RoundEndPins, TheFirstDigitAgainstItsDrawOfAHalf) {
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

TEST(RoundEndPins, AFollowUpClearsItsRows) {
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

}  // namespace round_end_pins
}  // namespace game
