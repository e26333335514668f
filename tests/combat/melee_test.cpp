// A member's melee attack: blows, hit chance, dice, critical blows and slay marks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "combat/melee.h"
#include "console/console.h"
#include "runtime/random.h"
#include "fight_fixture.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/party_combat.h"

namespace game {
namespace {

using testing::FightParty;
using testing::Sj;

constexpr int kFighter = 0, kMage = 1, kBishop = 6;  // class 6 fights and has the thief's knack

// One member (roster slot 0, party slot 0) facing group 0's monster 0.
struct Melee : FightParty {
  explicit Melee(int cls = kFighter, double level = 10, float weapon = 0, float monsterHp = 1000000) {
    Join(0, "ASH", cls, 2, level);
    Group(0, 3, monsterHp);
    p(PartyCombat::Weapon) = weapon;
    p(PartyCombat::EffectiveStats) = 10;
    p(PartyCombat::HitBonus) = 0;
    p(PartyCombat::DamageBonus) = 0;
    p(PartyCombat::Target) = 0;
    g.MonsterGroupStats(0, MonsterGroupStats::Exp) = 7;
    g.MonsterGroupStats(0, MonsterGroupStats::ExpHigh) = 2;
  }
  float& p(int column) { return g.PartyCombat(0, column); }
  float& hp() { return g.MonsterState(0, 0, MonsterState::HP); }
  // Equip item n in item slot k (1..8).
  void Equip(int k, float n, bool equipped = true) {
    g.MemberStats(0, MemberStats::ItemSlots + k - 1) = n;
    float& flags = g.MemberStats(0, MemberStats::SlotFlagsColumn(k));
    flags = WithEquipped(flags, equipped);
  }
  void Attack(uint32_t seed) {
    con::Cls();
    hp() = g.MonsterState(0, 0, MonsterState::MaxHP);
    g.GroupAlive[0] = 3;
    f.FightSlot = 0;
    f.FightAttacker = 0;
    f.FightMeleeDamage = 0;
    p(PartyCombat::Command) = 1;
    con::SetRndState(seed);
    PrepareWeaponAttack(g, f);
  }
  bool Critical() const { return Row(11, 26, Sj("攻撃して致命傷を与えた").size()) == Sj("攻撃して致命傷を与えた"); }
};

// A seed whose first draw rolls a blow of 95 or less.
uint32_t SeedFirstRollAtMost95(uint32_t from) {
  for (uint32_t s = from;; ++s) {
    con::SetRndState(s);
    if (static_cast<int>(con::Rnd() * 100 + 1) <= 95) return s;
  }
}

TEST(MeleeHitChance, PenaltyAndChanceBelowLevelOneHundredDrawNothing) {
  EXPECT_EQ(MeleePenalty(false, 10001, 0), -5);
  EXPECT_EQ(MeleePenalty(true, 1001, 0), 20);
  EXPECT_EQ(MeleePenalty(true, 10011, 1), -5);
  EXPECT_EQ(MeleePenalty(false, 101, 2), -20);
  // The fighter's mark is the ten-thousands.
  EXPECT_EQ(MeleePenalty(false, 10000, 0), -5);
  EXPECT_EQ(MeleePenalty(false, 9999, 0), 0);
  struct Case { double level; float armour, strength, hitBonus, penalty; double chance; };
  const Case cases[] = {
      {10, 2, 14, 0, -5, 73},     // 5 x 12 + 8 + 0 + 5
      {10, -10, 10, 0, 20, -20},  // a non-fighter on the swamp against armour class -10
      {50, 10, 18, 3, 0, 95},     // never above 95
      {99, -99, 10, 0, 0, 0},
      {1, 0, 3, 2, -25, 18},      // 5 - 14 + 2 + 25
      {10, 9, 10, 1, 0, 95},      // 96 held at 95
  };
  for (const Case& c : cases) {
    con::SetRndState(5);
    EXPECT_EQ(MeleeHitChance(c.level, c.armour, c.strength, c.hitBonus, c.penalty), c.chance) << c.level;
    EXPECT_EQ(con::RndState(), 5u);
  }
}

TEST(MeleeHitChance, TiersOfLevelAndArmourFromLevelOneThousand) {
  struct Case { double level; float armour, strength, hitBonus, penalty; double chance; };
  const Case cases[] = {
      {5000, -20, 18, 0, -5, 95},   // V 32, R 250 cut to 50: 98, then 103, then 95
      {5000, -20, 30, 0, 20, 80},   // 122 held at 100 before the penalty comes off
      {1000, 0, 10, 0, 0, 79},      // X 1000: V 29; D 1: R 50
      {2000, -5, 12, 3, 20, 66},    // X 1995: V 29; R 400 cut to 50; + 4 + 3; - 20
      {1000, -2000, 10, 0, 0, 0},   // X below 0: V 0; R INT(1000 / 2000) = 0
      {1000, -995, 10, 0, 5, 2},    // X 5: V 6; R 1
      {20000, 0, 10, 0, 0, 89},     // X 20000: V 39
      {20000000, 0, 10, 0, 0, 95},  // X 2E7: V 66
      {1000, -950, 10, 0, 0, 16},   // X 50: V 15; R INT(1000 / 950) = 1
      {1000, -1000, 10, 0, 0, 2},   // X 0: V 1; R 1
      {1000, -989, 10, 0, 0, 12},   // X 11: V 11; R 1
      {500000, 0, 10, -60, 0, 41},  // X 5E5: V 51; R 50
      {5000000, 0, 10, -60, 0, 50}, // X 5E6: V 60; R 50
      {1020, -20, 10, 0, 0, 79},    // X 1000: V 29; R 51 held at 50
      {1000, 0, 10, 22, 10, 90},    // 101 held at 100 before the penalty
  };
  for (const Case& c : cases) {
    con::SetRndState(8);
    EXPECT_EQ(MeleeHitChance(c.level, c.armour, c.strength, c.hitBonus, c.penalty), c.chance) << c.level;
  }
  // One number is drawn from level 100 on, 1000 and above included.
  for (double level : {100.0, 500.0, 1000.0, 5000.0}) {
    con::SetRndState(8);
    MeleeHitChance(level, 0, 10, 0, 0);
    const uint32_t after = con::RndState();
    con::SetRndState(8);
    con::Rnd();
    EXPECT_EQ(after, con::RndState()) << level;
  }
}

TEST(MeleeHitChance, LevelFiveHundredTakesThePlainRuleAboutHalfTheTime) {
  // Plain: 5 x 500 capped at 95; tiers: V 24 + R 50 = 74.
  int plain = 0;
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    con::SetRndState(seed * 7919);
    const double h = MeleeHitChance(500, 0, 10, 0, 0);
    ASSERT_TRUE(h == 95 || h == 74) << h;
    if (h == 95) ++plain;
  }
  EXPECT_GT(plain, 440);
  EXPECT_LT(plain, 560);
}

TEST(MeleeHitChance, RollsAgainstTheChance) {
  struct Case { int roll; double chance; bool hits; };
  const Case cases[] = {
      {96, 95, false}, {100, 95, false}, {95, 95, true}, {1, 0, true},  {5, 0, true},
      {6, 5, false},   {1, -1, false},   {5, -20, false}, {50, 50, true}, {51, 50.5, false},
  };
  for (const Case& c : cases) EXPECT_EQ(MeleeRollHits(c.roll, c.chance), c.hits) << c.roll << " " << c.chance;
}

// The share of seeds whose critical succeeds, in percent.
double CriticalRate(Melee& m, double level, float abilities) {
  int hits = 0;
  for (uint32_t seed = 1; seed <= 4000; ++seed) {
    con::SetRndState(seed * 2654435761u);
    if (MeleeCritical(m.g, 0, level, abilities)) ++hits;
  }
  return hits / 40.0;
}

TEST(MeleeCritical, TheFightingThiefsKnackAndTheCriticalItems) {
  {
    Melee m(kBishop);
    EXPECT_NEAR(CriticalRate(m, 1, 10011), 15, 2.5);
    EXPECT_NEAR(CriticalRate(m, 3000, 10011), 30, 2.5);
    EXPECT_NEAR(CriticalRate(m, 10000, 10011), 65, 2.5);
    EXPECT_NEAR(CriticalRate(m, 90000, 10011), 65, 2.5);
  }
  {
    // The WISE amulet numbered 4000 is of critical grade 2.
    Melee m(kFighter);
    m.g.GameState[GameState::ItemNumber] = 4000;
    ICAL(m.g);
    ASSERT_EQ(Digit(m.g.ItemProps[ItemProps::Bonus], 2), 2);
    // No critical item: no critical and nothing drawn.
    con::SetRndState(3);
    EXPECT_FALSE(MeleeCritical(m.g, 0, 50, 10001));
    EXPECT_EQ(con::RndState(), 3u);
    m.Equip(2, 4000, false);
    EXPECT_EQ(CriticalRate(m, 50, 10001), 0);
    // K 30: 30 % at factor 2, 45 % at factor 3, each half the time.
    m.Equip(2, 4000);
    EXPECT_NEAR(CriticalRate(m, 50, 10001), 37.5, 2.5);
    // Unidentified it counts 10000 higher: K 80, 80 % or always.
    m.Equip(2, 14000);
    EXPECT_NEAR(CriticalRate(m, 50, 10001), 90, 2.5);
    // The better item sets K; the knack of class 6 tops it when larger.
    m.Equip(2, 0);
    m.Equip(1, 2000);
    m.g.GameState[GameState::ItemNumber] = 2000;
    ICAL(m.g);
    ASSERT_EQ(Digit(m.g.ItemProps[ItemProps::Bonus], 2), 1);  // K 20
    EXPECT_NEAR(CriticalRate(m, 50, 10011), 20 * 0.6 + 30 * 0.4, 2.5);  // own 15 < 20; F 3 at 40 %
    EXPECT_NEAR(CriticalRate(m, 10000, 10011), 65 * 0.6 + 97.5 * 0.4, 2.5);
  }
  {
    Melee m(kMage);
    m.g.GameState[GameState::StoneEffect] = 13;
    con::SetRndState(3);
    EXPECT_TRUE(MeleeCritical(m.g, 0, 1, 1001));
    EXPECT_EQ(con::RndState(), 3u);
  }
}

TEST(MeleeAttack, NamesBothSidesAndMissesEveryBlowBelowAChanceOfZero) {
  Melee m(kMage, 10, 0);
  m.f.FightSwamp = 1;
  m.g.MonsterState(0, 0, MonsterState::Armour) = -10;
  m.g.GroupUnidentified[0] = 0;
  m.g.GroupNames(0, 0) = "BIG KOBOLD";
  for (uint32_t seed : {1u, 2u, 3u, 40u}) {
    m.Attack(seed);
    EXPECT_EQ(m.Row(7, 24, 7), Sj("ASH は "));
    EXPECT_EQ(m.Row(9, 24, 13), Sj("BIG KOBOLD を"));
    EXPECT_EQ(m.Row(11, 26, Sj(" 1  回攻撃して ").size()), Sj(" 1  回攻撃して "));
    EXPECT_EQ(m.Row(13, 30, Sj("はずれた !").size()), Sj("はずれた !"));
    EXPECT_EQ(m.hp(), 1000000);
    EXPECT_EQ(m.p(PartyCombat::Command), 0);
  }
}

TEST(MeleeAttack, DamageDiceOfTheWeaponAndOfBareHands) {
  struct Case { int cls; float weapon; float damageBonus; };
  const Case cases[] = {{kFighter, 0, 0}, {kMage, 0, 3}, {kBishop, 0, 0}, {kFighter, 1, 0}, {kFighter, 1845, 4},
                        {kFighter, 3266, 0}};
  for (const Case& c : cases) {
    Melee m(c.cls, 1, c.weapon);
    m.p(PartyCombat::DamageBonus) = c.damageBonus;
    m.p(PartyCombat::HitBonus) = 200;
    int low = 0, high = 0, sides = 2, dice = 1, bonus = 0, n = 0;
    double sum = 0;
    if (c.weapon > 0) {
      m.g.GameState[GameState::ItemNumber] = c.weapon;
      ICAL(m.g);
      sides = static_cast<int>(m.g.ItemProps[ItemProps::WeaponDice]) % 1000;
      dice = static_cast<int>(m.g.ItemProps[ItemProps::DiceCount]) % 100;
      bonus = static_cast<int>(m.g.ItemProps[ItemProps::Bonus]) % 100;
    } else if (c.cls == kBishop) {
      sides = 8;
    }
    ASSERT_GT(dice, 0);
    const int least = dice + bonus + static_cast<int>(c.damageBonus), most = dice * sides + bonus + static_cast<int>(c.damageBonus);
    for (uint32_t seed = 1; seed <= 600; ++seed) {
      m.Attack(seed * 977);
      if (m.Critical() || m.hp() == 1000000) continue;
      ASSERT_EQ(m.Row(11, 26, Sj(" 1  回攻撃して  1  回命中").size()), Sj(" 1  回攻撃して  1  回命中"));
      const int d = m.f.FightMeleeDamage;
      ASSERT_GE(d, least) << c.weapon;
      ASSERT_LE(d, most) << c.weapon;
      EXPECT_EQ(m.hp(), 1000000 - d);
      if (low == 0 || d < low) low = d;
      if (d > high) high = d;
      sum += d;
      ++n;
    }
    if (dice == 1) {
      EXPECT_EQ(low, least) << c.weapon;
      EXPECT_EQ(high, most) << c.weapon;
    }
    EXPECT_NEAR(sum / n, (least + most) / 2.0, (most - least) / 12.0 + 0.1) << c.weapon;
  }
}

TEST(MeleeAttack, BlowsAreReportedWithTheHitsAndTheirDamage) {
  Melee m(kFighter, 95, 1);
  m.p(PartyCombat::HitBonus) = 200;
  m.p(PartyCombat::DamageBonus) = 1000;
  m.Attack(SeedFirstRollAtMost95(100));
  ASSERT_FALSE(m.Critical());
  const std::string line = m.Row(11, 26, 30);
  EXPECT_EQ(line.substr(0, Sj(" 9  回攻撃して ").size()), Sj(" 9  回攻撃して "));
  const int hits = std::stoi(line.substr(Sj(" 9  回攻撃して ").size()));
  EXPECT_GE(hits, 5);
  EXPECT_GE(m.f.FightMeleeDamage, 1000 * hits);
  EXPECT_EQ(m.Row(13, 28, 1 + std::to_string(m.f.FightMeleeDamage).size() + 1),
            " " + std::to_string(m.f.FightMeleeDamage) + " ");
}

TEST(MeleeAttack, AMarkedWeaponDoublesEachHitAgainstItsType) {
  // A PROTECT ring held as the weapon: no dice, the damage bonus alone.
  const float ring = 499;
  Melee probe;
  probe.g.GameState[GameState::ItemNumber] = ring;
  ICAL(probe.g);
  int marked = -1;
  for (int t = 0; t < 15; ++t)
    if (CarriesSlayMark(probe.g.ItemProps, t)) marked = t;
  // PROTECT type 1 marks monster type 0.
  ASSERT_EQ(marked, 0);
  struct Case { int type; float status; int damage; };
  const Case cases[] = {{marked, 0, 14}, {(marked + 1) % 15, 0, 7}, {marked, 1, 28}, {(marked + 5) % 15, 1, 14}};
  for (const Case& c : cases) {
    Melee m(kFighter, 1, ring);
    m.p(PartyCombat::DamageBonus) = 7;
    m.p(PartyCombat::HitBonus) = 200;
    m.g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = static_cast<float>(1000 * c.type + 20);
    m.g.MonsterState(0, 0, MonsterState::Status) = c.status;
    m.Attack(SeedFirstRollAtMost95(1));
    ASSERT_FALSE(m.Critical());
    EXPECT_EQ(m.f.FightMeleeDamage, c.damage) << c.type;
    EXPECT_EQ(m.hp(), 1000000 - c.damage);
  }
}

TEST(MeleeAttack, ACriticalBlowSlaysAtOnceAndIsTriedOnlyAtTheFirstHit) {
  Melee m(kMage, 1, 1, 50);
  m.g.GameState[GameState::StoneEffect] = 3;
  m.p(PartyCombat::HitBonus) = 200;
  m.g.MemberValues(0, MemberValues::Kills) = 4;
  m.g.GameValues[GameValues::FightExperience] = 100;
  m.Attack(SeedFirstRollAtMost95(1));
  EXPECT_TRUE(m.Critical());
  EXPECT_EQ(m.Row(13, 24, 20), std::string(20, ' '));
  EXPECT_EQ(m.Row(15, 24, Sj("KOBOLD は倒れた").size()), Sj("KOBOLD は倒れた"));
  EXPECT_EQ(m.hp(), 0);
  EXPECT_EQ(m.g.GroupAlive[0], 2);
  EXPECT_EQ(m.g.MemberValues(0, MemberValues::Kills), 5);
  EXPECT_EQ(m.g.GameValues[GameValues::FightExperience], 100 + 7 + 20000);
  EXPECT_EQ(m.p(PartyCombat::Command), 0);

  // Class 6 with nine blows that nearly all land: the knack's 15 % is tried
  // once an attack, not at every hit.
  Melee b(kBishop, 95, 1);
  b.p(PartyCombat::HitBonus) = 200;
  int criticals = 0;
  for (uint32_t seed = 1; seed <= 1500; ++seed) {
    b.Attack(seed * 40503);
    if (b.Critical()) ++criticals;
  }
  EXPECT_NEAR(criticals / 15.0, 15, 3);
}

}  // namespace
}  // namespace game
