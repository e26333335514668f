// A monster's melee at the edges of its draws: the level's test, the roll
// of an attack, the stone of halving, and each touch effect against the
// target's resistance.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/fight_turns.h"
#include "common/draw_pins.h"
#include "console/console.h"
#include "fight_fixture.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

TEST(MonsterMeleeEdges, TheLevelDrawTakesTheLinearRuleOnlyAboveTheLevel) {
  // Level 500 against armour -400: linear 95, tiers 40 + 50.
  struct Case {
    Window draw;
    float chance;
  };
  for (const Case c : {Case{At(0.5L), 90}, Case{Under(0.5L), 90}, Case{Over(0.5L), 95}}) {
    const uint32_t seed = drawpin::StateFor({c.draw});
    EXPECT_EQ(MonsterMeleeChance(500, -400, 0), c.chance);
    EXPECT_EQ(drawpin::DrawsSince(seed), 1);
  }
}

// Levels under 100 take the linear rule with no draw; from 100 to 999 the
// draw x 1000 must pass the level; from 1000 the tiers always, after the draw.
// Armour 5 - level: linear 25 + 50, tiers 10 + 50.
TEST(MonsterMeleeEdges, TheLinearRuleByLevelBelow100AndByDrawBelow1000) {
  struct Case {
    float level;
    Window draw;
    float chance;
    int draws;
  };
  const Case cases[] = {
      {98, Under(0.098L), 75, 0},  {99, Under(0.099L), 75, 0},  {100, Under(0.1L), 60, 1},
      {100, Over(0.1L), 75, 1},    {101, Under(0.101L), 60, 1}, {998, Over(0.998L), 75, 1},
      {999, Over(0.999L), 75, 1},  {999, Under(0.999L), 60, 1}, {1000, Under(1), 60, 1},
  };
  for (const Case& c : cases) {
    const uint32_t seed = drawpin::StateFor({c.draw});
    EXPECT_EQ(MonsterMeleeChance(c.level, 5 - c.level, 0), c.chance) << c.level << " " << c.draw;
    EXPECT_EQ(drawpin::DrawsSince(seed), c.draws) << c.level;
  }
}

// A monster of level 50 (chance 95 against armour 2) with one attack of one
// die of no sides and a bonus of 6, against ALICE: health 22 and luck 11
// (a resistance of 55, half of 110), level 5, 40 hit points.
struct TouchEdge {
  std::unique_ptr<testing::FightParty> p = std::make_unique<testing::FightParty>();
  MonsterTurnValues t{0, 0, 1, 0};
  TouchEdge(float poison, float paralysis, float stone, float critical, float drain) {
    con::Cls();
    p->Join(0, "ALICE", 0, 2, 5, 40);
    p->Group(0, 1, 30);
    auto& stats = p->g.MonsterGroupStats;
    stats(0, MonsterGroupStats::Level) = 50;
    stats(0, MonsterGroupStats::MagicCode) = 1;
    stats(0, MonsterGroupStats::AttackDice(1)) = 1;
    stats(0, MonsterGroupStats::AttackSides(1)) = 0;
    stats(0, MonsterGroupStats::AttackBonus(1)) = 6;
    // The flags ride on the attack's columns above its MOD 10000.
    stats(0, MonsterGroupStats::PoisonFlag) += poison * 10000;
    stats(0, MonsterGroupStats::ParalysisFlag) += paralysis * 10000;
    stats(0, MonsterGroupStats::StoneFlag) += stone * 10000;
    stats(0, MonsterGroupStats::CriticalFlag) += critical * 10000;
    stats(0, MonsterGroupStats::Drain) = drain;
    p->g.PartyCombat(0, PartyCombat::ArmourClass) = 2;
    for (int k = 0; k < 8; ++k) p->g.PartyCombat(0, PartyCombat::EffectiveStats + k) = 0;
    p->g.PartyCombat(0, PartyCombat::EffectiveStats + 1) = 22;
    p->g.PartyCombat(0, PartyCombat::EffectiveStats + 6) = 11;
  }
};

TEST(MonsterMeleeEdges, EachTouchDrawAgainstItsResistance) {
  // The draws in turn: the roll, the stone's, the die, then drain (luck 11
  // under the draw x 110), poison, paralysis, stone (resistance 55 under it),
  // and the critical's two (level + 100 over the first x 1000, the second x
  // 10 over 9).
  enum Flag { kPoison = 1, kParalysis = 2, kStone = 4, kCritical = 8, kDrain = 16 };
  struct Case {
    const char* what;
    int flags;
    float condition;
    std::vector<Window> draws;
    float after;
    double level, hp;
    int used;
  };
  const Window hit = Below(0.95L), some = Any(), low = Below(0.5L);
  const Case cases[] = {
      {"poison over the resistance", kPoison, 1, {hit, some, some, some, Over(0.5L), some, some, some, some}, 1001, 5,
       33, 9},
      {"poison at the resistance", kPoison, 1, {hit, some, some, some, At(0.5L), some, some, some, some}, 1, 5, 33, 9},
      {"paralysis over it", kParalysis, 1, {hit, some, some, some, low, Over(0.5L), low, some, some}, 101, 5, 33, 9},
      {"paralysis at it", kParalysis, 1, {hit, some, some, some, Above(0.5L), At(0.5L), Above(0.5L), some, some}, 1, 5,
       33, 9},
      {"stone over it", kStone, 1, {hit, some, some, some, low, low, Over(0.5L), some, some}, 10001, 5, 33, 9},
      {"stone at it", kStone, 1, {hit, some, some, some, Above(0.5L), Above(0.5L), At(0.5L), some, some}, 1, 5, 33, 9},
      {"the poisoned keep their resistance", kPoison | kStone, 1001,
       {hit, some, some, some, some, some, Under(0.5L), some, some}, 1001, 5, 33, 9},
      {"the asleep have none", kPoison, 11, {hit, some, some, some, drawpin::Under(0.01L), some, some, some, some},
       1011, 5, 33, 9},
      {"drain over the luck", kDrain, 1, {hit, some, some, Over(0.1L), some, some, some, some, some, some}, 1, 4,
       -1, 10},
      {"drain under the luck", kDrain, 1, {hit, some, some, Under(0.1L), some, some, some, some, some}, 1, 5, 33, 9},
      {"critical under both", kCritical, 1,
       {hit, some, some, some, some, some, some, Under(0.15L), Above(0.9L, 0.01L)}, 20000, 5, 0, 9},
      {"critical over nine", kCritical, 1, {hit, some, some, some, some, some, some, Below(0.15L), Over(0.9L)}, 20000,
       5, 0, 9},
      {"critical over the level", kCritical, 1, {hit, some, some, some, some, some, some, Over(0.15L), Above(0.9L)},
       1, 5, 33, 9},
      {"critical under nine", kCritical, 1, {hit, some, some, some, some, some, some, Below(0.15L), Under(0.9L)}, 1, 5,
       33, 9},
      // The first meets the level, the second the nine.
      {"critical draws in order", kCritical, 1, {hit, some, some, some, some, some, some, Above(0.95L), Below(0.1L)},
       1, 5, 33, 9},
      {"no critical without its flag", 0, 1, {hit, some, some, some, some, some, some, Below(0.15L), Above(0.9L)}, 1, 5,
       33, 9},
      {"a miss rolls no touch", kPoison | kCritical, 1, {Over(0.95L)}, 1, 5, 40, 1},
  };
  for (const Case& c : cases) {
    TouchEdge e(c.flags & kPoison ? 1 : 0, c.flags & kParalysis ? 1 : 0, c.flags & kStone ? 1 : 0,
                c.flags & kCritical ? 1 : 0, c.flags & kDrain ? 1 : 0);
    e.p->g.MemberStats(0, MemberStats::Condition) = c.condition;
    const uint32_t seed = drawpin::StateFor(c.draws);
    MonsterMelee(e.p->g, e.p->f, e.t);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(e.p->g.MemberStats(0, MemberStats::Condition), c.after);
    EXPECT_EQ(e.p->g.MemberValues(0, MemberValues::Level), c.level);
    if (c.hp >= 0) {
      EXPECT_EQ(e.p->g.MemberValues(0, MemberValues::HP), c.hp);
    }
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
  }
}

TEST(MonsterMeleeEdges, TheRollAndTheStoneOfHalving) {
  // Chance 1 (level 5 against armour -10): a roll of 5 still hits, 6 misses.
  // With the stone's code 7 a hit is lost when its draw x 10 is above 5.
  struct Case {
    float level, armour, stone;
    std::vector<Window> draws;
    double hp;
    int used;
  };
  const Window some = Any();
  const Case cases[] = {
      {5, -10, 0, {Under(0.05L), some, some, some, some, some, some, some, some}, 33, 9},
      {5, -10, 0, {Over(0.05L), some}, 40, 1},
      {50, 2, 7, {Below(0.95L), At(0.5L), some, some, some, some, some, some, some}, 33, 9},
      {50, 2, 7, {Below(0.95L), Over(0.5L)}, 40, 2},
  };
  for (const Case& c : cases) {
    TouchEdge e(0, 0, 0, 0, 0);
    e.p->g.MonsterGroupStats(0, MonsterGroupStats::Level) = c.level;
    e.p->g.PartyCombat(0, PartyCombat::ArmourClass) = c.armour;
    e.p->g.GameState[GameState::StoneEffect] = c.stone;
    const uint32_t seed = drawpin::StateFor(c.draws);
    MonsterMelee(e.p->g, e.p->f, e.t);
    EXPECT_EQ(e.p->g.MemberValues(0, MemberValues::HP), c.hp) << c.level << " " << c.stone;
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used) << c.level << " " << c.stone;
  }
}

TEST(MonsterMeleeEdges, AGuardianStrikesTenTimesWithItsMembersWeapon) {
  // The guardian of group 0 copies BOB: his weapon, item 1 (one die of 3
  // sides, damage 1 in the bonus's MOD 100 under a stat bonus of 1000, most
  // blows 9 in the thousands of the sides), and his damage bonus of 2; ALICE
  // has neither. Ten attacks each draw the roll, the stone's and the die;
  // every die a 1 makes 4 a hit. The touch's six draws follow.
  TouchEdge e(0, 0, 0, 0, 0);
  e.p->Join(1, "BOB", 0, 2, 5, 40);
  e.p->g.GameState[GameState::GuardianFight] = 1;
  e.p->g.MonsterId[0] = 2;
  e.p->g.PartyCombat(1, PartyCombat::Weapon) = 1;
  e.p->g.PartyCombat(1, PartyCombat::DamageBonus) = 2;
  e.p->g.MemberValues(0, MemberValues::HP) = 1000;
  e.p->g.MemberValues(0, MemberValues::MaxHP) = 1000;
  std::vector<Window> draws;
  for (int k = 0; k < 10; ++k)
    for (const Window w : {Below(0.95L), Any(), Below(1.0L / 3)}) draws.push_back(w);
  const uint32_t seed = drawpin::StateFor(draws);
  MonsterMelee(e.p->g, e.p->f, e.t);
  EXPECT_EQ(e.p->g.MemberValues(0, MemberValues::HP), 960);
  EXPECT_EQ(drawpin::DrawsSince(seed), 36);
}

}  // namespace
}  // namespace game
