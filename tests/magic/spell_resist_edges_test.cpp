// A member's spells on a monster at the edges of their draws: the nullify
// test and each spell's own resist chance, with its cap, against the
// group's level (a resist term of 2 per hundred levels).
#include <vector>

#include "common/draw_pins.h"
#include "magic/spl_fixture.h"

namespace game::testing {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

class SpellResistEdges : public SplFixture {};

TEST_F(SpellResistEdges, EachSpellsChanceAndItsCap) {
  struct Case {
    const char* what;
    float code, level, nullify, sleepless;
    std::vector<Window> draws;
    bool takes;
    int used;
  };
  const Window a = Any();
  const Case cases[] = {
      // Priest death: resists under 4 r + 43, r at most 13.
      {"death at r 10 under 83", 122, 500, 0, 0, {a, Under(0.83L)}, false, 2},
      {"death at r 10 over 83", 122, 500, 0, 0, {a, Over(0.83L)}, true, 2},
      {"death with r held at 13", 122, 700, 0, 0, {a, Over(0.95L)}, true, 2},
      {"death nullified under 50", 122, 0, 50, 0, {Under(0.5L)}, false, 1},
      {"death not nullified at 50", 122, 500, 50, 0, {At(0.5L), drawpin::Above(0.83L)}, true, 2},
      // Silence: 2 r + 20, r at most 10.
      {"silence at r 10 under 40", 106, 500, 0, 0, {a, Under(0.4L)}, false, 2},
      {"silence at r 10 over 40", 106, 500, 0, 0, {a, Over(0.4L)}, true, 2},
      {"silence with r held at 10", 106, 600, 0, 0, {a, Between(0.4L, 0.44L)}, true, 2},
      // Hold: the sleepless resist when the draw x 20 is above 1; then 2 r + 25, r at most 25.
      {"hold of the sleepless over one in twenty", 109, 0, 0, 1, {a, Over(0.05L)}, false, 2},
      {"hold of the sleepless under it", 109, 0, 0, 1, {a, Under(0.05L), drawpin::Above(0.25L, 0.01L)}, true, 3},
      {"hold at r 10 under 45", 109, 500, 0, 0, {a, a, Under(0.45L)}, false, 3},
      {"hold at r 10 over 45", 109, 500, 0, 0, {a, a, Over(0.45L)}, true, 3},
      {"hold with r held at 25", 109, 1400, 0, 0, {a, a, Between(0.75L, 0.81L)}, true, 3},
      // Mage death: 3 r + 30, r at most 20.
      {"mage death at r 10 under 60", 147, 500, 0, 0, {a, Under(0.6L)}, false, 2},
      {"mage death at r 10 over 60", 147, 500, 0, 0, {a, Over(0.6L)}, true, 2},
      {"mage death with r held at 20", 147, 1100, 0, 0, {a, Between(0.9L, 0.96L)}, true, 2},
      // Sleep of count 50: holds unless (20 - r) x 50 is below the draw x 1000, r at most 18.
      {"sleep at r 10 at 500", 131, 500, 0, 0, {a, At(0.5L)}, true, 2},
      {"sleep at r 10 over 500", 131, 500, 0, 0, {a, Over(0.5L)}, false, 2},
      {"sleep with r held at 18", 131, 1900, 0, 0, {a, Under(0.1L)}, true, 2},
      {"sleep with r held at 18, over", 131, 1900, 0, 0, {a, Over(0.1L)}, false, 2},
      // Seal: 2 r + 30, r at most 20.
      {"seal at r 10 at 50", 154, 500, 0, 0, {a, At(0.5L)}, true, 2},
      {"seal at r 10 under 50", 154, 500, 0, 0, {a, Under(0.5L)}, false, 2},
      {"seal with r held at 20", 154, 1100, 0, 0, {a, Between(0.7L, 0.74L)}, true, 2},
      // Armour: only the nullify test, against 500 x the draw.
      {"armour nullified under a tenth", 135, 0, 50, 0, {Under(0.1L)}, false, 1},
      {"armour over a tenth", 135, 0, 50, 0, {Over(0.1L)}, true, 1},
  };
  for (const Case& c : cases) {
    Group(0, 1, 40, c.level, c.nullify);
    g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 2000;
    g.MonsterGroupStats(0, MonsterGroupStats::SleepResistFlag) = c.sleepless * 10000;
    if (c.code == 147) g.SpellTable(47, SpellTable::Target) = 1;
    if (c.code == 154) g.SpellTable(54, SpellTable::Power) = 1;
    float m[4];
    m[0] = g.MonsterState(0, 0, MonsterState::HP);
    m[1] = g.MonsterState(0, 0, MonsterState::Seals);
    m[2] = g.MonsterState(0, 0, MonsterState::Status);
    m[3] = g.MonsterState(0, 0, MonsterState::Armour);
    const uint32_t seed = drawpin::StateFor(c.draws);
    Cast(c.code, 0);
    const bool changed = g.MonsterState(0, 0, MonsterState::HP) != m[0] || g.MonsterState(0, 0, MonsterState::Seals) != m[1] ||
                         g.MonsterState(0, 0, MonsterState::Status) != m[2] ||
                         g.MonsterState(0, 0, MonsterState::Armour) != m[3];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(changed, c.takes);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
  }
}

TEST_F(SpellResistEdges, AMonstersSpellOnAMemberMeetsTheEquipmentThenTheMembersChance) {
  // A group of level 0 against ALICE: her chance is 2 x (agility - 10),
  // her equipment resistance her spell resistance bonus.
  struct Case {
    const char* what;
    float code, agility, bonus, stone;
    std::vector<Window> draws;
    bool takes;
    int used;
  };
  const Window a = Any();
  const Case cases[] = {
      {"equipment under its 30", 222, 10, 30, 0, {Under(0.3L)}, false, 1},
      {"equipment over its 30", 222, 10, 30, 0, {Over(0.3L), drawpin::Above(0.4L, 0.01L)}, true, 2},
      // Death: r + 40, r at most 50; the party's shield resists after the draw.
      {"death at r 10 under 50", 222, 15, 0, 0, {a, Under(0.5L)}, false, 2},
      {"death at r 10 at 50", 222, 15, 0, 0, {a, At(0.5L)}, true, 2},
      {"death with r held at 50", 222, 40, 0, 0, {a, Over(0.9L)}, true, 2},
      {"death against the shield", 222, 10, 0, 1001, {a, Above(0.5L)}, false, 2},
      // Silence and hold strike every member: two draws each.
      // Silence: r + 30, r at most 40.
      {"silence at r 10 under 40", 206, 15, 0, 0, {a, Under(0.4L)}, false, 6},
      {"silence at r 10 over 40", 206, 15, 0, 0, {a, Over(0.4L)}, true, 6},
      {"silence with r held at 40", 206, 35, 0, 0, {a, Between(0.7L, 0.8L)}, true, 6},
      // Hold: r + 30, r at most 60.
      {"hold at r 10 under 40", 209, 15, 0, 0, {a, Under(0.4L)}, false, 6},
      {"hold at r 10 over 40", 209, 15, 0, 0, {a, Over(0.4L)}, true, 6},
      {"hold with r held at 60", 209, 50, 0, 0, {a, Over(0.9L)}, true, 6},
      // Sleep: r + 40, r at most 55.
      {"sleep at r 10 under 50", 231, 15, 0, 0, {a, Under(0.5L)}, false, 2},
      {"sleep at r 10 at 50", 231, 15, 0, 0, {a, At(0.5L)}, true, 2},
      {"sleep with r held at 55", 231, 50, 0, 0, {a, Over(0.95L)}, true, 2},
  };
  for (const Case& c : cases) {
    Group(0, 1, 40, 0);
    g.SpellTable(31, SpellTable::Target) = 1;
    g.MemberStats(0, MemberStats::StatColumn(Stat::Agility)) = c.agility;
    g.PartyCombat(0, PartyCombat::SpellResistance) = c.bonus;
    g.GameState[GameState::StoneEffect] = c.stone;
    const float condition = g.MemberStats(0, MemberStats::Condition);
    const double hp = g.MemberValues(0, MemberValues::HP);
    const float silenced = g.PartyCombat(0, PartyCombat::Silenced);
    const uint32_t seed = drawpin::StateFor(c.draws);
    Cast(c.code, 1);
    const bool changed = g.MemberStats(0, MemberStats::Condition) != condition ||
                         g.MemberValues(0, MemberValues::HP) != hp || g.PartyCombat(0, PartyCombat::Silenced) != silenced;
    SCOPED_TRACE(c.what);
    EXPECT_EQ(changed, c.takes);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
    g.MemberStats(0, MemberStats::Condition) = condition;
    g.MemberValues(0, MemberValues::HP) = hp;
    g.PartyCombat(0, PartyCombat::Silenced) = silenced;
  }
}

TEST_F(SpellResistEdges, TheCuttingSpellLeavesItsRollAndTheEquipmentTakesAThird) {
  // The cutting spell (count 8) leaves a monster of 5 hit points at its roll
  // INT(draw x 8) + 1, or at 1 when the roll is above them; its first draw
  // is the nullify test.
  struct Case {
    Window roll;
    float left;
  };
  for (const Case c : {Case{Under(0.5L), 4}, Case{At(0.5L), 5}, Case{Under(5.0L / 8), 5}, Case{Over(5.0L / 8), 1}}) {
    Group(0, 1, 5);
    const uint32_t seed = drawpin::StateFor({Any(), c.roll});
    Cast(125, 0);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterState::HP), c.left);
    EXPECT_EQ(drawpin::DrawsSince(seed), 2);
  }
  // A blast of 30 dice of one side on ALICE, whose equipment resistance of
  // 30 takes a third off when it is above the draw after the dice.
  g.SpellTable(38, SpellTable::Power) = 1;
  g.SpellTable(38, SpellTable::Count) = 30;
  g.SpellTable(38, SpellTable::Target) = 1;
  for (const Case c : {Case{Under(0.3L), 80}, Case{Over(0.3L), 70}}) {
    Group(0, 1, 50, 0);
    g.MemberValues(0, MemberValues::HP) = 100;
    g.MemberValues(0, MemberValues::MaxHP) = 100;
    g.PartyCombat(0, PartyCombat::SpellResistance) = 30;
    std::vector<Window> draws(30, Any());
    draws.push_back(c.roll);
    const uint32_t seed = drawpin::StateFor(draws);
    Cast(238, 1);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.left);
    EXPECT_EQ(drawpin::DrawsSince(seed), 31);
  }
}

TEST_F(SpellResistEdges, ASleepSpellOfPowerFourOrMoreDrawsItsKind) {
  // On a monster, Power 5: kind INT(draw x 3) + 1 after the nullify draw;
  // sleep (1) stops at a sleepless group, paralysis and stone (status 2) go
  // on to the resist draw, which the count of 50 always passes at level 0.
  struct Case {
    Window kind;
    float sleepless, status;
    int used;
  };
  const Case cases[] = {
      {Under(1.0L / 3), 0, 1, 3},
      {Under(1.0L / 3), 1, 0, 2},
      {Over(1.0L / 3), 1, 2, 3},
  };
  g.SpellTable(31, SpellTable::Power) = 5;
  for (const Case& c : cases) {
    Group(0, 1, 40);
    g.MonsterGroupStats(0, MonsterGroupStats::SleepResistFlag) = c.sleepless * 10000;
    const uint32_t seed = drawpin::StateFor({Any(), c.kind, Any()});
    Cast(131, 0);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Status), c.status) << c.used;
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
  }
  // On a member, Power 4: kind INT(draw x 2) + 1 after the equipment and
  // resist draws (40 for agility 10 against level 0).
  g.SpellTable(31, SpellTable::Power) = 4;
  g.SpellTable(31, SpellTable::Target) = 1;
  struct MemberCase {
    Window kind;
    float condition;
  };
  for (const MemberCase c : {MemberCase{Under(0.5L), 11}, MemberCase{drawpin::At(0.5L), 101}}) {
    Group(0, 1, 40, 0);
    g.MemberStats(0, MemberStats::Condition) = 1;
    const uint32_t seed = drawpin::StateFor({Any(), drawpin::Above(0.4L), c.kind});
    Cast(231, 1);
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.condition);
    EXPECT_EQ(drawpin::DrawsSince(seed), 3);
  }
}

}  // namespace
}  // namespace game::testing
