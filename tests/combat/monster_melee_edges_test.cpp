// A monster's melee at the edges of its draws: the level's test, the roll
// of an attack, the stone of halving, and each touch effect against the
// target's resistance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/fight_turns.h"
#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/items.h"
#include "turn_fixture.h"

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
// die of no sides and a bonus of 6 (7 a hit) against ALICE: health 22 and
// luck 11, level 5, 40 hit points. One attack's draws: the roll, the
// stone's, the die; then the touch's: drain, poison, paralysis, stone and the
// critical's two.
struct MeleeOnAlice {
  std::unique_ptr<testing::FightParty> p = std::make_unique<testing::FightParty>();
  MonsterTurnValues t{0, 0, 1, 0};
  MeleeOnAlice() {
    con::Cls();
    p->Join(0, "ALICE", 0, 2, 5, 40);
    p->Group(0, 1, 30);
    auto& stats = p->g.MonsterGroupStats;
    stats(0, MonsterGroupStats::Level) = 50;
    stats(0, MonsterGroupStats::MagicCode) = 1;
    stats(0, MonsterGroupStats::AttackDice(1)) = 1;
    stats(0, MonsterGroupStats::AttackSides(1)) = 0;
    stats(0, MonsterGroupStats::AttackBonus(1)) = 6;
    p->g.PartyCombat(0, PartyCombat::ArmourClass) = 2;
    for (int k = 0; k < Stat::Count; ++k) p->g.PartyCombat(0, PartyCombat::EffectiveStatColumn(k)) = 0;
    p->g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Health)) = 22;
    p->g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 11;
  }
  float& Stat(int c) { return p->g.MonsterGroupStats(0, c); }
  // Item `item` worn in slot `slot` (1 to 8).
  void Wear(int slot, float item) {
    p->g.MemberStats(0, MemberStats::ItemSlots + slot - 1) = item;
    p->g.MemberStats(0, MemberStats::SlotFlagsColumn(slot)) += 1000;
  }
  int Strike(const std::vector<Window>& draws) {
    const uint32_t seed = drawpin::StateFor(draws);
    MonsterMelee(p->g, p->f, t);
    return drawpin::DrawsSince(seed);
  }
  float Condition() { return p->g.MemberStats(0, MemberStats::Condition); }
  double Value(int c) { return p->g.MemberValues(0, c); }
};

// The same monster with the touches' flags on its attack.
struct TouchEdge : MeleeOnAlice {
  TouchEdge(float poison, float paralysis, float stone, float critical, float drain) {
    auto& stats = p->g.MonsterGroupStats;
    // The flags ride on the attack's columns above its MOD 10000.
    stats(0, MonsterGroupStats::PoisonFlag) += poison * 10000;
    stats(0, MonsterGroupStats::ParalysisFlag) += paralysis * 10000;
    stats(0, MonsterGroupStats::StoneFlag) += stone * 10000;
    stats(0, MonsterGroupStats::CriticalFlag) += critical * 10000;
    stats(0, MonsterGroupStats::Drain) = drain;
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

// A monster's melee where its edges stand: the number of attacks, the
// target's own modifiers, the worn items that guard against a touch, a drain
// down to level 1, and the stone's codes read from their last place.

// The first item number whose protection is `value`.
float ItemGuarding(float value) {
  for (int n = 1; n <= 10000; ++n)
    if (ItemPropsOf(n)[ItemProps::Protection] == value) return static_cast<float>(n);
  ADD_FAILURE() << "no item guards with " << value;
  return 0;
}

// A touch that lands (each draw x 110 over the resistance) is turned by a
// worn item guarding against it, in any of the eight slots; the luck of 55 is
// a drain's draw of one half exactly, which does not drain.
TEST(MonsterMeleeEdges, WornItemsTurnTheirTouches) {
  enum Touch { kPoison, kStone, kDrain };
  struct Case {
    const char* what;
    Touch touch;
    int slot;          // 0: none worn
    float protection;  // of the item worn
    float condition;
    double level;
  };
  const Case cases[] = {
      {"a drain, nothing worn", kDrain, 0, 0, 1, 4},
      {"a drain turned in slot 1", kDrain, 1, 10000, 1, 5},
      {"a drain turned in slot 8", kDrain, 8, 10000, 1, 5},
      {"poison turned", kPoison, 3, 100, 1, 5},
      {"poison not turned by a stone guard", kPoison, 3, 1000, 1001, 5},
      {"stone turned", kStone, 2, 1000, 1, 5},
      {"stone not turned by a poison guard", kStone, 2, 100, 10001, 5},
  };
  const Window hit = Below(0.95L), a = Any(), lands = Above(0.6L);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeleeOnAlice e;
    if (c.touch == kDrain) e.Stat(MonsterGroupStats::Drain) = 1;
    if (c.touch == kPoison) e.Stat(MonsterGroupStats::PoisonFlag) += 10000;
    if (c.touch == kStone) e.Stat(MonsterGroupStats::StoneFlag) += 10000;
    if (c.slot > 0) e.Wear(c.slot, ItemGuarding(c.protection));
    // The critical's first draw x 1000 above level 150 keeps it off.
    e.Strike({hit, a, a, lands, lands, a, lands, Above(0.2L), a});
    EXPECT_EQ(e.Condition(), c.condition);
    EXPECT_EQ(e.Value(MemberValues::Level), c.level);
  }
}

// Past the eighth slot lie the hit points' pieces: never read as an item,
// whatever slot 1 holds.
TEST(MonsterMeleeEdges, NothingPastTheEighthSlotGuards) {
  MeleeOnAlice e;
  e.Stat(MonsterGroupStats::Drain) = 1;
  e.p->g.MemberStats(0, MemberStats::ItemSlots) = 1001;  // in slot 1, not worn
  e.p->g.MemberStats(0, MemberStats::ItemSlots + 8) = ItemGuarding(10000);
  const Window a = Any();
  e.Strike({Below(0.95L), a, a, Above(0.6L), a, a, a, Above(0.2L), a});
  EXPECT_EQ(e.Value(MemberValues::Level), 4);
}

// The drain's draw against the luck: 55 is exactly half of 110.
TEST(MonsterMeleeEdges, ALuckEqualToTheDrainsDrawHolds) {
  MeleeOnAlice e;
  e.Stat(MonsterGroupStats::Drain) = 1;
  e.p->g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 55;
  const Window a = Any();
  EXPECT_EQ(e.Strike({Below(0.95L), a, a, At(0.5L), a, a, a, a, a}), 9);
  EXPECT_EQ(e.Value(MemberValues::Level), 5);
}

// A drain to level 1 keeps the member; a loss of hit points equal to the
// maximum leaves one. A class with a die of 0 loses just the levels drained.
// A caster drained has his spell points set again, learning nothing (no
// draws beyond the fighter's).
TEST(MonsterMeleeEdges, ADrainToLevelOneAndToTheLastHitPoint) {
  struct Case {
    const char* what;
    int cls;
    double level, maxHp;
    float drain;
    double levelAfter, maxHpAfter;
    float condition;
  };
  const Case cases[] = {
      {"level 3 drained by 2", 0, 3, 40, 2, 1, 38, 1},
      {"a loss of the whole maximum", 0, 9, 2, 2, 7, 1, 1},
      {"a mage drained", 1, 9, 40, 2, 7, 38, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeleeOnAlice e;
    e.p->g.MemberStats(0, MemberStats::ClassCode) = static_cast<float>(c.cls + 200);
    e.p->g.ClassTable(c.cls, ClassTable::HitPointCode) = 10;  // a die of 0
    e.p->g.MemberValues(0, MemberValues::Level) = c.level;
    e.p->g.MemberValues(0, MemberValues::MaxHP) = c.maxHp;
    e.p->g.MemberValues(0, MemberValues::HP) = 30;
    e.Stat(MonsterGroupStats::Drain) = c.drain;
    e.Stat(MonsterGroupStats::AttackBonus(1)) = 0;
    e.Stat(MonsterGroupStats::AttackDice(1)) = 0;
    const Window a = Any();
    // No die for the hit itself: the roll, the stone's, the touch's six.
    const int used = e.Strike({Below(0.95L), a, Above(0.6L), a, a, a, a, a});
    EXPECT_EQ(used, 8 + static_cast<int>(c.drain));
    EXPECT_EQ(e.Value(MemberValues::Level), c.levelAfter);
    EXPECT_EQ(e.Value(MemberValues::MaxHP), c.maxHpAfter);
    EXPECT_EQ(e.Condition(), c.condition);
  }
}

// The hit's own edges: one hit point left stands, a target of one hit point
// is struck; the stone's code is the last place of its value (11 cuts the
// damage to a tenth: 20 to 2); the attacks are the magic code's last place,
// held at 8.
TEST(MonsterMeleeEdges, TheHitsEdges) {
  struct Case {
    const char* what;
    double hp;
    float stone, bonus, magic;
    double hpAfter;
    float condition;
    const char* count;
  };
  const Case cases[] = {
      {"down to one", 8, 0, 6, 1, 1, 1, " 1  回攻撃して"},
      {"a target of one", 1, 0, 6, 1, 0, 20000, nullptr},
      {"stone 11", 40, 11, 19, 1, 38, 1, " 1  回攻撃して"},
      {"magic 12: two attacks", 40, 0, 6, 12, -1, 1, " 2  回攻撃して"},
      {"magic 9: held at eight", 40, 0, 6, 9, -1, 1, " 8  回攻撃して"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeleeOnAlice e;
    e.p->g.MemberValues(0, MemberValues::HP) = c.hp;
    e.p->g.GameState[GameState::StoneEffect] = c.stone;
    e.Stat(MonsterGroupStats::AttackBonus(1)) = c.bonus;
    e.Stat(MonsterGroupStats::MagicCode) = c.magic;
    for (int k = 2; k <= 8; ++k) e.Stat(MonsterGroupStats::AttackDice(k)) = 0;
    std::vector<Window> draws = {Below(0.95L)};
    for (int k = 0; k < 8; ++k) draws.push_back(Any());
    e.Strike(draws);
    if (c.hpAfter >= 0) {
      EXPECT_EQ(e.Value(MemberValues::HP), c.hpAfter);
    }
    EXPECT_EQ(e.Condition(), c.condition);
    if (c.count) {
      EXPECT_EQ(testing::TextAt(26, 11), con::Sjis(c.count));
    }
  }
}

// The target's modifiers to the monster's chance: a member parrying (command
// 5) 10 harder to hit, one who cannot act 20 easier, a poisoned one 5. Level
// 5 against armour 10 is 75, against 6 is 55; a roll at the chance hits,
// one above it misses (one draw), and a hit draws nine.
TEST(MonsterMeleeEdges, TheTargetsModifiers) {
  struct Case {
    const char* what;
    float command, condition, armour;
    Window roll;
    double hp;
  };
  const Case cases[] = {
      {"parrying: 65, a roll of 66", 5, 1, 10, At(0.65L), 40},
      {"parrying: 65, a roll of 65", 5, 1, 10, At(0.64L), 33},
      {"asleep: 75, a roll of 76", 0, 11, 6, At(0.75L), 40},
      {"poisoned: 60, a roll of 61", 0, 1001, 6, At(0.6L), 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeleeOnAlice e;
    e.Stat(MonsterGroupStats::Level) = 5;
    e.p->g.PartyCombat(0, PartyCombat::Command) = c.command;
    e.p->g.PartyCombat(0, PartyCombat::ArmourClass) = c.armour;
    e.p->g.MemberStats(0, MemberStats::Condition) = c.condition;
    EXPECT_EQ(e.Strike({c.roll}), c.hp == 40 ? 1 : 9);
    EXPECT_EQ(e.Value(MemberValues::HP), c.hp);
  }
}

// A critical hit is kept off only by the stone's code 1 (here 2 lets it
// kill).
TEST(MonsterMeleeEdges, OnlyTheStoneOfCodeOneStopsACritical) {
  MeleeOnAlice e;
  e.Stat(MonsterGroupStats::CriticalFlag) += 10000;
  e.p->g.GameState[GameState::StoneEffect] = 2;
  const Window a = Any();
  e.Strike({Below(0.95L), a, a, a, a, a, a, Below(0.15L), drawpin::Over(0.9L)});
  EXPECT_EQ(e.Condition(), 20000);
}

// A drain's line stands 30 hundredths before the pause that follows it: the
// screen taken at the first pause from 31 on shows the hit points already
// written again (33 less the drain's 1 and its die's 4).
constexpr char kDrainPause[] = R"(







                        KOBOLD は

                          ALICE を

                           1  回攻撃して

                             7  のダメージを与えた

                        ALICE はレベルを  1  下げられた


                                                    28
)";

TEST(MonsterMeleeEdges, TheDrainsLineStandsThirtyHundredths) {
  MeleeOnAlice e;
  e.Stat(MonsterGroupStats::Drain) = 1;
  e.p->g.GameState[GameState::MessageTime] = 100;
  const Window a = Any();
  const uint32_t state = drawpin::StateFor({Below(0.95L), a, a, Above(0.6L), a, a, a, Above(0.2L), a});
  con::HeadlessRun run;
  run.script = "wait 31\n" + testing_support::PauseGridAndShot("drain_pause.txt");
  con::RunHeadless(run, [&] {
    con::SetRndState(state);
    MonsterMelee(e.p->g, e.p->f, e.t);
    return 0;
  });
  EXPECT_TRUE(testing_support::GridFileIs(testing_support::OwnFile("drain_pause.txt"), kDrainPause));
}

}  // namespace
}  // namespace game
