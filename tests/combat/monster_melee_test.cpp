// A monster's melee: its hit chance, attacks and damage, and the touch effects.
#include <gtest/gtest.h>

#include <memory>

#include "combat/fight_turns.h"
#include "common/grid_text.h"
#include "runtime/numeric.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "turn_fixture.h"

namespace game {
namespace {

// The lines of a hit's touches, each read whole.
constexpr char kTouchDrain[] = R"(







                        KOBOLD は

                          ALICE を

                           1  回攻撃して

                             1  のダメージを与えた

                        ALICE はレベルを  2  下げられた
)";
constexpr char kTouchPoison[] = R"(







                        KOBOLD は

                          ALICE を

                           1  回攻撃して

                             1  のダメージを与えた

                        ALICE は毒に侵された
)";
constexpr char kTouchParalysis[] = R"(







                        KOBOLD は

                          ALICE を

                           1  回攻撃して

                             1  のダメージを与えた

                        ALICE は麻痺した
)";
// The one screen of the four that shows the hit points: 40 less the 1 of damage, less 9 for the
// two drained levels, is 30.
constexpr char kTouchStone[] = R"(







                        KOBOLD は

                          ALICE を

                           1  回攻撃して

                             1  のダメージを与えた

                        ALICE は石化した


                                                    30
)";


using testing::FightParty;
using testing::Sj;
using testing::StateWhere;
using testing::TextAt;

TEST(MonsterMeleeChance, FollowsLevelArmourAndTheTarget) {
  // The modifier is taken off the chance, so a negative one helps the monster: 75 becomes 65 with
  // 10 and 80 with -5. Results are held between 1 and 95.
  struct Case { float level, armour, modifier, chance; };
  // Large modifiers keep a sum under the ceiling of 95 so that a step between tiers shows: level
  // 1000 against armour 0 makes 110, less 20 is 90, while one more point of armour gives 92. With
  // a modifier of 14 the same 110 comes to 96 and is cut to 95.
  const Case cases[] = {
      {5, 10, 0, 75},      {5, -10, 0, 1},     {50, 2, 0, 95},        {2000, -500, 0, 95},
      {2000, -1980, 0, 74}, {5, 10, 10, 65},   {5, 10, -20, 95},      {5, 10, -5, 80},
      {1500, -1500, 0, 50}, {1500, -1600, 0, 1}, {3000, -40000, 0, 1}, {5, 0, 0, 30},
      // From level 1000 the tiers of level + armour meet at 10, 101, 1000
      // and 1001; the level's share is held at 50; the armour at -30000.
      {1000, -990, 0, 70},  {1000, -899, 0, 92},  {1000, 0, 20, 90},     {1000, 1, 20, 92},
      {1020, 20, 20, 92},   {1000, -1000, 50, 1}, {1000, 0, 14, 95},     {40000, -30001, 40, 90},
  };
  for (const Case& c : cases) {
    // No case has a level from 100 to 999, where the draw picks the rule, so the seed does not
    // decide any result here; it only makes each case start alike.
    con::SetRndState(5);
    EXPECT_EQ(MonsterMeleeChance(c.level, c.armour, c.modifier), c.chance) << c.level << " " << c.armour;
  }
}

TEST(MonsterMeleeChance, DrawsOneNumberFromLevelOneHundred) {
  // Level 99 takes no draw. Level 5000 still takes one, though no draw x 1000 can pass it, so the
  // number of draws does not depend on whether the draw matters.
  for (float level : {99.0f, 100.0f, 5000.0f}) {
    con::SetRndState(9);
    MonsterMeleeChance(level, 0, 0);
    const uint32_t after = con::RndState();
    con::SetRndState(9);
    // Replays the expected draws from the same seed; equal end states mean that the function took
    // exactly as many.
    if (level >= 100) con::Rnd();
    EXPECT_EQ(after, con::RndState()) << level;
  }
}

// Tests that loop over cases call SetUp again themselves: it clears the screen and builds a new
// party, so nothing carries over from the case before. It does not touch the random state, which
// each test sets just before its strike.
struct MonsterHits : ::testing::Test {
  std::unique_ptr<FightParty> p;
  MonsterTurnValues t{0, 0, 1, 0};
  void SetUp() override {
    con::Cls();
    p = std::make_unique<FightParty>();
    p->Join(0, "ALICE", 0, 2, 5, 40);
    p->Join(1, "BOB", 0, 2, 5, 40);
    p->Group(0, 1, 30);
    auto& stats = p->g.MonsterGroupStats;
    stats(0, MonsterGroupStats::Level) = 50;  // chance 95 against armour 2
    stats(0, MonsterGroupStats::MagicCode) = 1;
    // The die counts 1 and the bonus adds 6, so a hit does 7 whatever the die draws, and 40 hit
    // points become 33.
    stats(0, MonsterGroupStats::AttackDice(1)) = 1;
    stats(0, MonsterGroupStats::AttackSides(1)) = 0;  // a die of no sides counts 1
    stats(0, MonsterGroupStats::AttackBonus(1)) = 6;
    // With every effective stat at 0 there is no health or luck to resist with, so a flagged touch
    // lands without the test having to choose its draw.
    for (int r = 0; r < 2; ++r) {
      p->g.PartyCombat(r, PartyCombat::ArmourClass) = 2;
      for (int k = 0; k < Stat::Count; ++k) p->g.PartyCombat(r, PartyCombat::EffectiveStatColumn(k)) = 0;
    }
  }
  void Strike() { MonsterMelee(p->g, p->f, t); }
  // One attack that hits; then the touch draws (four, then two for the critical).
  static bool OneHit() {
    // The roll runs from 1 to 100: a draw of 0.949 gives 95 and hits, 0.95 gives 96 and misses.
    // The second draw is the stone's; its value is ignored, and it is taken only after a hit.
    // Later draws are left open, so this suits only tests that do not depend on them.
    return con::Int(con::Rnd() * 100 + 1) <= 95 && (con::Rnd(), true);
  }
};

TEST_F(MonsterHits, OneHitDoesItsTripleAndReprintsTheHitPoints) {
  StateWhere(OneHit);
  Strike();
  EXPECT_EQ(TextAt(24, 7), Sj("KOBOLD は"));
  EXPECT_EQ(TextAt(26, 9), Sj("ALICE を"));
  EXPECT_EQ(TextAt(26, 11), Sj(" 1  回攻撃して"));
  EXPECT_EQ(TextAt(28, 13), Sj(" 7  のダメージを与えた"));
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::HP), 33);
  EXPECT_EQ(TextAt(45, 18).substr(0, 9), "       33");
}

TEST_F(MonsterHits, DamageIsCappedAtTheHitPointsAndTheStoneCutsItToATenth) {
  // Seven damage against 5 hit points leaves 0, not -2. Under stone 1 a tenth of 7 is 0.7, which
  // counts as 0, so even a member with 5 loses nothing.
  struct Case { float stone; double hp, left; const char* line; };
  const Case cases[] = {{0, 5, 0, "ALICE は死んだ"}, {1, 5, 5, " 0  のダメージを与えた"}, {1, 40, 40, " 0  のダメージを与えた"}};
  for (const Case& c : cases) {
    SetUp();
    p->g.GameState[GameState::StoneEffect] = c.stone;
    p->g.MemberValues(0, MemberValues::HP) = c.hp;
    StateWhere(OneHit);
    Strike();
    EXPECT_EQ(p->g.MemberValues(0, MemberValues::HP), c.left) << c.stone << " " << c.hp;
    // A death line takes row 13 from column 24; the damage line for a survivor stands on the same
    // row from column 28.
    EXPECT_EQ(TextAt(c.stone == 0 ? 24 : 28, 13), Sj(c.line));
  }
}

TEST_F(MonsterHits, AFallenTargetOrNoAttacksGiveNothingOrAMiss) {
  p->g.MemberValues(0, MemberValues::HP) = 0;
  Strike();
  // Not even the monster's name is written when the target is already down, unlike the case of no
  // attacks below, which prints a count of 0 and a miss.
  EXPECT_TRUE(TextAt(0, 7).empty());
  SetUp();
  p->g.MonsterGroupStats(0, MonsterGroupStats::MagicCode) = 0;
  Strike();
  EXPECT_EQ(TextAt(26, 11), Sj(" 0  回攻撃して"));
  EXPECT_EQ(TextAt(30, 13), Sj("はずれた !"));
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::HP), 40);
}

TEST_F(MonsterHits, TouchEffectsBuildOnTheConditionWord) {
  // Each touch adds its own decimal place to the condition: paralysis 100, poison 1000, stone
  // 10000. All three on a condition of 1 make 11101, and a sleeper's 11 becomes 1011 with its
  // sleep kept. Paralysis and stone also clear the member's command to 0; poison leaves it.
  struct Case { float poison, paralysis, stone, before, after, command; };
  const Case cases[] = {
      {1, 0, 0, 11, 1011, 1},   {0, 1, 0, 1001, 1101, 0}, {0, 0, 1, 1101, 11101, 0},
      {1, 1, 1, 1, 11101, 0},   {1, 0, 0, 1, 1001, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    auto& stats = p->g.MonsterGroupStats;
    // The flags ride on attack 1's dice (0), sides (0) and bonus (1).
    stats(0, MonsterGroupStats::PoisonFlag) = c.poison * 10000;
    // These are plain assignments, so they replace the fixture's die and bonus of 6: the hit does
    // 1 damage and takes no draw for a die.
    stats(0, MonsterGroupStats::ParalysisFlag) = c.paralysis * 10000;
    stats(0, MonsterGroupStats::StoneFlag) = c.stone * 10000 + 1;
    p->g.MemberStats(0, MemberStats::Condition) = c.before;
    p->g.PartyCombat(0, PartyCombat::Command) = 1;
    StateWhere(OneHit);
    Strike();
    EXPECT_EQ(p->g.MemberStats(0, MemberStats::Condition), c.after) << c.before;
    EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Command), c.command) << c.before;
  }
  // Reads the screen left by the last case, which is poison alone; a case added after it changes
  // what stands here.
  EXPECT_EQ(TextAt(24, 15), Sj("ALICE は毒に侵された"));
}

// A hit that drains, poisons, paralyses and turns to stone: each line read
// whole as it waits for a key.
TEST_F(MonsterHits, EachTouchIsSaidWholeInItsTurn) {
  auto& stats = p->g.MonsterGroupStats;
  stats(0, MonsterGroupStats::PoisonFlag) = 10000;
  stats(0, MonsterGroupStats::ParalysisFlag) = 10000;
  stats(0, MonsterGroupStats::StoneFlag) = 10001;
  stats(0, MonsterGroupStats::Drain) = 2;
  p->g.MemberValues(0, MemberValues::Level) = 9;
  // Long enough for each line to be still standing when its shot is taken; the typed x then moves
  // on to the next.
  p->g.GameState[GameState::MessageTime] = 10000;
  StateWhere(OneHit);
  // Kept so that the strike can start from this state inside the run, whatever the run does to the
  // generator first.
  const uint32_t state = con::RndState();
  con::HeadlessRun run;
  // The order must follow that of the touches, since each shot is taken at the next wait.
  const char* const names[] = {"touch_drain.txt", "touch_poison.txt", "touch_paralysis.txt", "touch_stone.txt"};
  for (const char* name : names) run.script += testing_support::GridAndShot(name) + "type x\n";
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(p->g);
    con::SetRndState(state);
    Strike();
    return 0;
  });
  const char* const expected[] = {kTouchDrain, kTouchPoison, kTouchParalysis, kTouchStone};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(testing_support::ScreenIs(names[i], expected[i]));
}

TEST_F(MonsterHits, SealedTouchesOrTheStoneOfCalmDrawNothing) {
  for (int variant = 0; variant < 2; ++variant) {
    SetUp();
    auto& stats = p->g.MonsterGroupStats;
    stats(0, MonsterGroupStats::CriticalFlag) = 10000;
    // This also leaves attack 1 with no dice, so no die is drawn and the attack's draws are just
    // the roll and the stone's.
    stats(0, MonsterGroupStats::PoisonFlag) = 10000;
    stats(0, MonsterGroupStats::Drain) = 3;
    if (variant == 0) p->g.MonsterState(0, 0, MonsterState::Seals) = 10;
    else p->g.GameState[GameState::StoneEffect] = 4;
    const uint32_t s = StateWhere(OneHit);
    Strike();
    const uint32_t after = con::RndState();
    // The attack's two draws and nothing more.
    con::SetRndState(s);
    con::Rnd();
    con::Rnd();
    EXPECT_EQ(after, con::RndState()) << variant;
    EXPECT_EQ(p->g.MemberStats(0, MemberStats::Condition), 1) << variant;
    EXPECT_EQ(p->g.MemberValues(0, MemberValues::Level), 5) << variant;
  }
}

TEST_F(MonsterHits, ADrainBelowLevelOneLosesTheMember) {
  p->g.MonsterGroupStats(0, MonsterGroupStats::Drain) = 3;
  p->g.MemberValues(0, MemberValues::Level) = 2;
  p->g.MemberValues(0, MemberValues::Experience) = 500;
  StateWhere(OneHit);
  Strike();
  EXPECT_EQ(p->g.MemberStats(0, MemberStats::Condition), 30000);
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::Level), 0);
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::HP), 0);
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::MaxHP), 0);
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::Experience), 0);
  // Records the 2 levels the member had, not the 3 the drain asked for.
  EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::DrainedLevels), 2);
  EXPECT_EQ(TextAt(24, 15), Sj("ALICE は消失した !"));
}

TEST_F(MonsterHits, ADrainLowersLevelAndHitPointsButNeverTheMaximumBelowOne) {
  p->g.MonsterGroupStats(0, MonsterGroupStats::Drain) = 2;
  p->g.MemberValues(0, MemberValues::Level) = 9;
  p->g.MemberValues(0, MemberValues::MaxHP) = 2;
  p->g.MemberValues(0, MemberValues::HP) = 30;  // above the maximum only to tell the two apart
  // Without die or bonus the hit does 0, so the change in hit points below comes from the drain
  // alone.
  p->g.MonsterGroupStats(0, MonsterGroupStats::AttackBonus(1)) = 0;
  p->g.MonsterGroupStats(0, MonsterGroupStats::AttackDice(1)) = 0;
  StateWhere(OneHit);
  Strike();
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::Level), 7);
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::MaxHP), 1);
  // The hit points fall by the 1 that the maximum really lost, from 2 to 1, and not by the 2 or
  // more that two levels would cost.
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::HP), 29);
  EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::DrainedLevels), 2);
}

TEST_F(MonsterHits, ACriticalHitKillsWithoutACountOrDamageLineAndKeepsTheMadMember) {
  p->g.MonsterGroupStats(0, MonsterGroupStats::CriticalFlag) = 10000;
  p->g.GameState[GameState::MadMember] = 2;
  // OneHit is not enough here: the critical's two draws come eighth and ninth, so the condition
  // steps through all those before them. The drain, poison, paralysis and stone draws are taken
  // even with their flags unset.
  StateWhere([] {
    if (con::Int(con::Rnd() * 100 + 1) > 95) return false;
    con::Rnd();                                  // the stone's draw
    con::Rnd();                                  // the one die
    for (int k = 0; k < 4; ++k) con::Rnd();      // drain, poison, paralysis, stone
    // Holds for a draw below 0.15; the next must then be above 0.9.
    const bool level = 150 > con::Rnd() * 1000;  // level 50 + 100
    return level && con::Rnd() * 10 > 9;
  });
  Strike();
  EXPECT_EQ(TextAt(24, 11), Sj("攻撃して致命傷を与えた"));
  EXPECT_EQ(TextAt(24, 13), Sj("ALICE は死んだ"));
  EXPECT_EQ(con::GridRow(11).find(Sj("回攻撃して")), std::string::npos);
  EXPECT_EQ(p->g.MemberStats(0, MemberStats::Condition), 20000);
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::HP), 0);
  EXPECT_EQ(p->g.GameState[GameState::MadMember], 2);
}

}  // namespace
}  // namespace game
