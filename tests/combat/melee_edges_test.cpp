// A member's melee at the edges of its draws: the level's test between the
// plain rule and the tiers, the roll of each blow, and the critical blow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/melee.h"
#include "common/draw_pins.h"
#include "console/console.h"
#include "fight_fixture.h"
#include "game/items.h"
#include "game/packed.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

TEST(MeleeEdges, TheLevelDrawChoosesThePlainRuleOnlyAboveTheLevel) {
  // Armour 0, strength 10: the plain rule gives 95 (capped), the tiers V + 50.
  struct Case {
    double level;
    Window draw;
    double chance;
  };
  const Case cases[] = {
      {500, At(0.5L), 74},  {500, Over(0.5L), 95},  {500, Under(0.5L), 74},
      {250, At(0.25L), 71}, {250, Over(0.25L), 95}, {999, Under(0.999L), 78},
      // The plain rule's last level: 999 takes it on a draw above 0.999, 1000
      // never, though the draw is made.
      {998, Over(0.998L), 95}, {999, Over(0.999L), 95}, {1000, Under(1), 79},
  };
  for (const Case& c : cases) {
    const uint32_t seed = drawpin::StateFor({c.draw});
    EXPECT_EQ(MeleeHitChance(c.level, 0, 10, 0, 0), c.chance) << c.level;
    EXPECT_EQ(drawpin::DrawsSince(seed), 1) << c.level;
  }
}

// From level 1000 the chance starts from the tier of level + armour, one
// step per power of ten, then the level over the armour (at most 50).
TEST(MeleeEdges, TheTierOfLevelAndArmour) {
  struct Case {
    double level, armour, hitBonus, chance;
  };
  const Case cases[] = {{1500, 500, 0, 80}, {20000000, 0, -50, 66}};
  for (const Case& c : cases) {
    drawpin::StateFor({drawpin::Any()});
    EXPECT_EQ(MeleeHitChance(c.level, c.armour, 10, c.hitBonus, 0), c.chance) << c.level;
  }
}

// One fighter, unarmed, against a monster that cannot fall from one blow.
struct MeleeEdgeFight : testing::FightParty {
  MeleeEdgeFight(double level, float armour) {
    Join(0, "ASH", 0, 2, level);
    Group(0, 3, 100000);
    g.MonsterState(0, 0, MonsterState::Armour) = armour;
    g.PartyCombat(0, PartyCombat::Weapon) = 0;
    g.PartyCombat(0, PartyCombat::EffectiveStats) = 10;
    g.PartyCombat(0, PartyCombat::HitBonus) = 0;
    g.PartyCombat(0, PartyCombat::DamageBonus) = 0;
    g.PartyCombat(0, PartyCombat::Target) = 0;
    g.PartyCombat(0, PartyCombat::Command) = 1;
  }
  // The monster's loss after one attack.
  float Attack() {
    f.FightSlot = 0;
    f.FightAttacker = 0;
    f.FightMeleeDamage = 0;
    PrepareWeaponAttack(g, f);
    return 100000 - g.MonsterState(0, 0, MonsterState::HP);
  }
};

// The first item found that marks monster type 1 and not type 0.
float MarkingTypeOne() {
  for (float n = 1; n < 10000; ++n)
    if (CarriesSlayMark(ItemPropsOf(n), 1) && !CarriesSlayMark(ItemPropsOf(n), 0)) return n;
  return 0;
}

// What the blow is held to: the target's own group and monster (the tens and
// the units of the target), the swamp's 20 against a fighter's 5, the dice
// count's last two digits, and a mark for the type in the thousands of the
// monsters' type code. Level 1: 5 x (1 + armour) + 5.
TEST(MeleeEdges, TheBlowAgainstItsTargetSquareWeaponAndType) {
  const float marking = MarkingTypeOne();
  ASSERT_NE(marking, 0);
  struct Case {
    const char* what;
    int target;
    float swamp, armour, weapon, typeCode;
    std::vector<Window> draws;
    float damage;
    int used;
  };
  const Case cases[] = {
      {"the swamp's 20 against 55", 0, 1, 9, 0, 0, {Between(0.4L, 0.5L)}, 0, 1},
      {"no swamp", 0, 0, 9, 0, 0, {Between(0.4L, 0.5L), Below(0.5L)}, 1, 2},
      {"the fourth group's armour", 30, 0, -100, 0, 0, {Under(0.05L)}, 0, 1},
      {"a dice count of 100 rolls no die", 0, 0, 9, 39, 0, {Under(0.05L)}, 0, 1},
      {"marked for type 1: 1000", 0, 0, 9, marking, 1000, {Under(0.05L)}, 14, 1},
  };
  for (const Case& c : cases) {
    MeleeEdgeFight m(1, 0);
    m.Group(3, 3, 100000);
    const int group = c.target / 10, monster = c.target % 10;
    m.g.MonsterState(group, monster, MonsterState::Armour) = c.armour;
    m.g.MonsterGroupStats(group, MonsterGroupStats::TypeCode) = c.typeCode;
    m.g.PartyCombat(0, PartyCombat::Target) = static_cast<float>(c.target);
    m.g.PartyCombat(0, PartyCombat::Weapon) = c.weapon;
    m.g.PartyCombat(0, PartyCombat::DamageBonus) = c.weapon == marking ? 7 : 0;
    m.f.FightSwamp = c.swamp;
    const uint32_t seed = drawpin::StateFor(c.draws);
    m.Attack();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(100000 - m.g.MonsterState(group, monster, MonsterState::HP), c.damage);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
  }
}

TEST(MeleeEdges, TheRollOfABlowIsItsDrawTimesAHundredPlusOne) {
  // Level 50 against armour class 10: chance 95. Level 1 against -2: chance 0.
  // A hit draws one die of two sides: 1 under a half, 2 from it.
  struct Case {
    double level;
    float armour;
    std::vector<Window> draws;
    float damage;
    int used;
  };
  const Case cases[] = {
      {50, 10, {Under(0.95L), Below(0.5L)}, 1, 2}, {50, 10, {Over(0.95L)}, 0, 1},
      {1, -2, {Under(0.05L), Above(0.5L)}, 2, 2},     {1, -2, {Over(0.05L)}, 0, 1},
  };
  for (const Case& c : cases) {
    MeleeEdgeFight m(c.level, c.armour);
    const uint32_t seed = drawpin::StateFor(c.draws);
    SCOPED_TRACE(c.level);
    EXPECT_EQ(m.Attack(), c.damage);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
  }
}

struct CriticalEdge : testing::FightParty {
  CriticalEdge() { Join(0, "ASH", 0, 2, 50); }
  void Equip(int k, float n) {
    g.MemberStats(0, MemberStats::ItemSlots + k - 1) = n;
    float& flags = g.MemberStats(0, MemberStats::SlotFlagsColumn(k));
    flags = WithEquipped(flags, true);
  }
};

TEST(MeleeEdges, TheCriticalDrawsTheFactorPerBetterItemThenTheBlow) {
  // Items 2000 (grade 1, K 20) and 4000 (grade 2, K 30); the factor is 3
  // when grade + 3 is above the draw x 10. The class-6 knack is INT(L / 200)
  // + 15, at most 65. The blow slays unless K x F / 2 is below the draw x 100.
  constexpr float kFighter = 10001, kKnack = 10011;
  struct Case {
    const char* what;
    float slot1, slot2, abilities;  // slot 2 of the case is the last item slot
    double level;
    std::vector<Window> draws;
    bool slays;
    int used;
  };
  const Case cases[] = {
      {"knack at level 1 under 15", 0, 0, kKnack, 1, {Under(0.15L)}, true, 1},
      {"knack at level 1 over 15", 0, 0, kKnack, 1, {Over(0.15L)}, false, 1},
      {"knack at level 199", 0, 0, kKnack, 199, {Between(0.15L, 0.16L)}, false, 1},
      {"knack at level 200", 0, 0, kKnack, 200, {Between(0.15L, 0.16L)}, true, 1},
      {"knack at level 9999", 0, 0, kKnack, 9999, {Between(0.64L, 0.65L)}, false, 1},
      {"knack at level 10000", 0, 0, kKnack, 10000, {Between(0.64L, 0.65L)}, true, 1},
      {"knack held at 65", 0, 0, kKnack, 90000, {Over(0.65L)}, false, 1},
      {"knack of 66 held at 65", 0, 0, kKnack, 10200, {Between(0.65L, 0.66L)}, false, 1},
      {"a fighter without items", 0, 0, kFighter, 50, {}, false, 0},
      {"factor 2 at half", 4000, 0, kFighter, 50, {At(0.5L), Between(0.3L, 0.45L)}, false, 2},
      {"factor 2, under 30", 4000, 0, kFighter, 50, {Above(0.5L), Under(0.3L)}, true, 2},
      {"factor 2, over 30", 4000, 0, kFighter, 50, {Above(0.5L), Over(0.3L)}, false, 2},
      {"factor 3 under half, under 45", 4000, 0, kFighter, 50, {Under(0.5L), Between(0.3L, 0.45L)}, true, 2},
      {"factor 3 under half, over 45", 4000, 0, kFighter, 50, {Below(0.5L, 0.1L), Over(0.45L)}, false, 2},
      // Each item that raises K rolls the factor; a 3 stays.
      {"the first item's factor stays", 2000, 4000, kFighter, 50, {Below(0.4L, 0.1L), Above(0.5L), Under(0.45L)}, true,
       3},
      {"the first item over its grade", 2000, 4000, kFighter, 50, {Over(0.4L), Above(0.5L), Between(0.3L, 0.45L)},
       false, 3},
      {"a lesser item after a better one", 4000, 2000, kFighter, 50, {Above(0.5L), Under(0.3L)}, true, 2},
      // The knack tops a lesser item's K but keeps its factor.
      {"knack over the item", 2000, 0, kKnack, 10000, {Under(0.4L), Above(0.65L, 0.01L)}, true, 2},
      // An item only as good as the best so far rolls no factor.
      {"an equal item after the first", 4000, 4000, kFighter, 50, {Above(0.5L), Under(0.3L)}, true, 2},
      // A knack of 50: the blow slays on a draw of exactly a half.
      {"knack at level 7000 at half", 0, 0, kKnack, 7000, {At(0.5L)}, true, 1},
  };
  for (const Case& c : cases) {
    CriticalEdge m;
    m.Equip(1, c.slot1);
    m.Equip(8, c.slot2);
    const uint32_t seed = c.draws.empty() ? 77 : drawpin::StateFor(c.draws);
    if (c.draws.empty()) con::SetRndState(seed);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MeleeCritical(m.g, 0, c.level, c.abilities), c.slays);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
  }
}

// The eight item slots are all there is: the words after the last one (the
// hit points, then the first slot's item read as flags) are no ninth slot.
TEST(MeleeEdges, TheCriticalLooksAtEightSlotsOnly) {
  CriticalEdge m;
  m.g.MemberStats(0, MemberStats::ItemSlots) = 1018;  // carried, not worn
  m.g.MemberStats(0, MemberStats::HPPieces) = 4000;
  const uint32_t seed = con::RndState();
  EXPECT_FALSE(MeleeCritical(m.g, 0, 50, 10001));
  EXPECT_EQ(drawpin::DrawsSince(seed), 0);
}

}  // namespace
}  // namespace game
