// A member's spells on the monsters at the edges of their rules: every spell
// over all groups reaches the ninth monster of the fourth group, the fire and
// cold flags hold from 10000, the sleep flag too, and the kind of a condition
// spell of power 4 is drawn.
#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "game/packed.h"
#include "magic/spl_fixture.h"

namespace game::testing {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::Below;
using drawpin::Window;

class SplFightPins : public SplFixture {
 protected:
  // The one monster of the fight: group 3's ninth, with 40 hit points.
  void LastMonster(float level = 0) {
    Group(3, 9, 40, level);
    for (int m = 0; m < 8; ++m) g.MonsterState(3, m, MonsterCol::HP) = 0;
  }
  void Spell(int s, float effect, float power, float count) {
    g.SpellTable(s, SpellTable::Effect) = effect;
    g.SpellTable(s, SpellTable::Target) = 3;
    g.SpellTable(s, SpellTable::Power) = power;
    g.SpellTable(s, SpellTable::Count) = count;
  }
};

TEST_F(SplFightPins, EverySpellOverAllGroupsReachesTheLastMonster) {
  struct Case {
    const char* what;
    int spell;
    float effect, power, count;
    int column;
    float before, after;
  } cases[] = {
      {"a mage's damage", 31, 4, 1, 10, MonsterCol::HP, 40, 30},
      {"a priest's damage", 1, 6, 1, 10, MonsterCol::HP, 40, 30},
      {"a priest's nullification down", 1, 12, 0, 0, MonsterCol::Nullify, 50, 5},
      {"a mage's sleep", 31, 7, 1, 1000, MonsterCol::Status, 0, 1},
      {"a priest's damage on one point left", 1, 6, 1, 10, MonsterCol::HP, 1, 0},
  };
  for (const Case& c : cases) {
    Spell(c.spell, c.effect, c.power, c.count);
    LastMonster();
    g.MonsterState(3, 8, c.column) = c.before;
    if (c.column == MonsterCol::Nullify) {
      Cast(static_cast<float>(100 + c.spell), 0);
    } else {
      drawpin::StateFor({Above(0.5L)});  // nullification 0 never holds
      Cast(static_cast<float>(100 + c.spell), 0);
    }
    EXPECT_EQ(g.MonsterState(3, 8, c.column), c.after) << c.what;
  }
}

TEST_F(SplFightPins, FireAndColdHalveFrom10000) {
  // Ten dice of one side: 10 points; INT(half + 1) on a group proof against
  // the element, a fifth more on one proof against the other.
  struct Case {
    float effect, fire, cold, hp;
  } cases[] = {
      {1, 10000, 0, 34}, {1, 9999, 0, 30}, {2, 0, 10000, 34}, {2, 0, 9999, 30},
      {2, 10000, 0, 28}, {1, 0, 10000, 28},
  };
  for (const Case& c : cases) {
    Spell(31, c.effect, 1, 10);
    LastMonster();
    g.MonsterGroupStats(3, GroupCol::FireResist) = c.fire;
    g.MonsterGroupStats(3, GroupCol::ColdResist) = c.cold;
    Cast(131, 0);
    EXPECT_EQ(g.MonsterState(3, 8, MonsterCol::HP), c.hp) << c.effect << " " << c.fire << " " << c.cold;
  }
}

TEST_F(SplFightPins, TheSleepFlagHoldsFrom10000) {
  // A mage's sleep of strength 1000 (never resisted by level) on a group
  // whose sleep flag is just under or at its edge; a priest's paralysis,
  // whose flag resists at a draw x 20 above 1, likewise.
  struct Case {
    const char* what;
    int spell;
    float effect, flag;
    std::vector<Window> draws;
    float status;
  } cases[] = {
      {"sleep, 9999", 31, 7, 9999, {Above(0.5L), Any()}, 1},
      {"sleep, 10000", 31, 7, 10000, {Above(0.5L)}, 0},
      {"paralysis, 9999", 1, 8, 9999, {Above(0.5L), Above(0.5L), Above(0.5L)}, 1},
      {"paralysis, 10000", 1, 8, 10000, {Above(0.5L), Above(0.5L)}, 0},
  };
  for (const Case& c : cases) {
    Spell(c.spell, c.effect, 1, 1000);
    LastMonster();
    g.MonsterGroupStats(3, GroupCol::SleepResist) = c.flag;
    drawpin::StateFor(c.draws);
    Cast(static_cast<float>(100 + c.spell), 0);
    EXPECT_EQ(g.MonsterState(3, 8, MonsterCol::Status), c.status) << c.what;
  }
}

TEST_F(SplFightPins, AConditionSpellOfPower4DrawsItsKind) {
  // Power 4: INT(draw x 2) + 1, sleep or paralysis; power 3 stones without
  // a draw for its kind.
  struct Case {
    float power;
    std::vector<Window> draws;
    float status;
    int drawsMade;
  } cases[] = {
      {4, {Above(0.5L), Below(0.5L), Above(0.5L)}, 1, 3},
      {4, {Above(0.5L), Above(0.5L), Above(0.5L)}, 2, 3},
      {3, {Above(0.5L), Above(0.5L)}, 2, 2},
  };
  for (const Case& c : cases) {
    Spell(31, 7, c.power, 1000);
    LastMonster();
    const uint32_t from = drawpin::StateFor(c.draws);
    Cast(131, 0);
    EXPECT_EQ(g.MonsterState(3, 8, MonsterCol::Status), c.status) << c.power;
    EXPECT_EQ(drawpin::DrawsSince(from), c.drawsMade) << c.power;
  }
}

TEST_F(SplFightPins, ArmourClassRisesTo10000OnAMemberAnd32000OnAMonster) {
  // Spell 35 (power 2): a monster of level 0 (power 1) on the party, each
  // member's armour class up by 2 at most to 10000; a member's cast of
  // multiplier 1 on the monsters, their armour up by 2 at most to 32000.
  struct Case {
    float from, member, monster;
  } cases[] = {{9997, 9999, 31999}, {9998, 10000, 32000}, {9999, 10000, 32000}};
  for (const Case& c : cases) {
    g.SpellTable(35, SpellTable::Target) = 2;
    Group(0, 1, 40);
    g.PartyCombat(1, PartyCombat::ArmourClass) = c.from;
    drawpin::StateFor({Above(0.5L)});  // no spell resistance: never resists
    Cast(235, 2);
    EXPECT_EQ(g.PartyCombat(1, PartyCombat::ArmourClass), c.member) << c.from;
    g.SpellTable(35, SpellTable::Target) = 3;
    g.MonsterState(0, 0, MonsterCol::Armour) = c.from + 22000;
    Cast(135, 0);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterCol::Armour), c.monster) << c.from;
  }
}

TEST_F(SplFightPins, SpellResistanceRisesBy20UnderEightyForTheChosenMemberOnly) {
  struct Case {
    float target, bonus;
    float after[3];
  } cases[] = {
      {2, 79, {79, 99, 79}},
      {2, 80, {80, 80, 80}},
      {3, 60, {80, 80, 80}},
  };
  for (const Case& c : cases) {
    g.SpellTable(57, SpellTable::Target) = c.target;
    for (int p = 0; p < 3; ++p) g.PartyCombat(p, PartyCombat::SpellResistance) = c.bonus;
    Cast(157, 1);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(g.PartyCombat(p, PartyCombat::SpellResistance), c.after[p]) << c.target << " " << p;
  }
}

TEST_F(SplFightPins, AMemberLeftWithOnePointLives) {
  // A monster's spell 32 made one die of 9 sides on member 2.
  g.SpellTable(32, SpellTable::Power) = 9;
  for (const double hp : {9.0, 10.0}) {
    Group(0, 1, 40);
    g.MemberValues(1, MemberValues::HP) = hp;
    g.MemberStats(1, MemberStats::Condition) = 1;
    drawpin::StateFor({Above(8.0L / 9)});  // the die shows 9
    Cast(232, 2);
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), hp - 9) << hp;
    EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), hp == 10 ? Cond::Normal : Cond::Dead) << hp;
  }
}

}  // namespace
}  // namespace game::testing
