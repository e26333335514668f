// A member's spells on the monsters at the edges of their rules: every spell
// over all groups reaches the ninth monster of the fourth group, the fire and
// cold flags hold from 10000, the sleep flag too, and the kind of a condition
// spell of power 4 is drawn.
#include <string>
#include <vector>

#include "common/draw_pins.h"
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

}  // namespace
}  // namespace game::testing
