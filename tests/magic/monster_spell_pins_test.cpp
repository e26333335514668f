// A monster's spells on the party where one step off would change them: the
// condition of a spell that picks sleep or paralysis by a draw of its own,
// the cutting spell that leaves its roll of hit points, and the damage that
// a member's resistance cuts to two thirds.
#include <vector>

#include "common/draw_pins.h"
#include "magic/spl_fixture.h"

namespace game::testing {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::Below;
using drawpin::Between;
using drawpin::Window;

class MonsterSpellPins : public SplFixture {};

TEST_F(MonsterSpellPins, AConditionOfEitherKindDrawsItsKindBeforeTheNextMemberIsTried) {
  // Spell 31 of power 4 on every member: per member, the equipment's resist
  // draw (nothing worn: never resists), the level's (above 0.95 it holds),
  // then INT(draw x 2) + 1: sleep or paralysis. The next member's first draw
  // follows the kind drawn for the first.
  struct Case {
    const char* what;
    Window kind, next;
    float condition;
  };
  const Case cases[] = {
      {"a low kind draw sleeps", Below(0.5L), Above(0.5L), 11},
      {"a high kind draw paralyses", Above(0.5L), Below(0.5L), 101},
  };
  for (const Case& c : cases) {
    g.SpellTable(31, SpellTable::Power) = 4;
    g.SpellTable(31, SpellTable::Target) = 2;
    Group(0, 1, 40);
    for (int s = 0; s < 3; ++s) g.MemberStats(s, MemberStats::Condition) = 1;
    const Window a = Any();
    const uint32_t seed = drawpin::StateFor({a, Above(0.96L), c.kind, c.next});
    Cast(231, 0);
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.condition) << c.what;
    EXPECT_GE(drawpin::DrawsSince(seed), 4) << c.what;
  }
}

TEST_F(MonsterSpellPins, TheCuttingSpellLeavesItsRollOrOnePointOnAMember) {
  // Spell 25 (eight sides of 99) on member 2: the member is left with
  // INT(draw x 8) + 1 hit points, or 1 when it had no more than that.
  struct Case {
    const char* what;
    double hp;
    Window roll;
    double left;
  };
  const Case cases[] = {
      {"ten cut to a roll of three", 10, Between(0.25L, 0.375L), 3},
      {"three with a roll of three keeps three", 3, Between(0.25L, 0.375L), 3},
      {"two under a roll of three is left one", 2, Between(0.25L, 0.375L), 1},
      {"five under a roll of eight is left one", 5, Above(0.875L), 1},
  };
  for (const Case& c : cases) {
    g.SpellTable(25, SpellTable::Target) = 1;
    Group(0, 1, 40);
    g.MemberValues(1, MemberValues::HP) = c.hp;
    const uint32_t seed = drawpin::StateFor({c.roll});
    Cast(225, 2);
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), c.left) << c.what;
    EXPECT_EQ(drawpin::DrawsSince(seed), 1) << c.what;
  }
}

TEST_F(MonsterSpellPins, AResistingMemberTakesTwoThirdsOfTheRoll) {
  // Spell 2 made 30 dice of one side on member 2, whose spell resistance is
  // 95: after the 30 dice, a draw x 100 under 95 resists.
  struct Case {
    const char* what;
    Window chance;
    double left;
  };
  const Case cases[] = {
      {"resisted under 95: 20 of 30", Below(0.95L), 80},
      {"just over 95: all 30", drawpin::Over(0.95L), 70},
  };
  for (const Case& c : cases) {
    g.SpellTable(2, SpellTable::Power) = 1;
    g.SpellTable(2, SpellTable::Count) = 30;
    g.SpellTable(2, SpellTable::Target) = 1;
    Group(0, 1, 40);
    g.MemberValues(1, MemberValues::HP) = 100;
    g.PartyCombat(1, PartyCombat::SpellResistance) = 95;
    std::vector<Window> draws(30, Any());
    draws.push_back(c.chance);
    const uint32_t seed = drawpin::StateFor(draws);
    Cast(202, 2);
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), c.left) << c.what;
    EXPECT_EQ(drawpin::DrawsSince(seed), 31) << c.what;
  }
}

}  // namespace
}  // namespace game::testing
