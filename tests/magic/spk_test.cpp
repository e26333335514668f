// CastableSpellAt: a list position back to its spell, and when that spell cannot be cast.
#include "magic/spell_rules.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game::testing {
namespace {

class Spk : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    MakeCharacter(2, "マヤ", 2, 1, 10, 10);
    Points(2, 1, 3, 3);
  }
  int Pick(int position, int school = 1) {
    return CastableSpellAt(g, 2, school, position);
  }
};

TEST_F(Spk, PositionsFollowTheListOrderByLevelThenNumber) {
  Know(2, {31, 34, 38});
  EXPECT_EQ(Pick(0), 0);
  EXPECT_EQ(Pick(1), 31);
  EXPECT_EQ(Pick(2), 34);
  EXPECT_EQ(Pick(3), 38);
  EXPECT_EQ(Pick(4), 0);
  // A spell of level 1 with a higher number comes before a lower level-2 one.
  g.SpellTable(35, SpellTable::Level) = 1;
  Know(2, {35});
  g.SpellTable(34, SpellTable::Level) = 2;
  EXPECT_EQ(Pick(2), 35);
  EXPECT_EQ(Pick(3), 34);
  // A spell that cannot be learnt is not listed: the later ones move up.
  g.SpellTable(31, SpellTable::Flags) = 1;  // no learning chance
  EXPECT_EQ(Pick(1), 35);
}

TEST_F(Spk, NoPointsAtTheLevelGivesNothingButKeepsThePositions) {
  Know(2, {31, 34, 38});
  // Less than one point is none, a count below 0 from an old save included.
  for (float left : {0.f, 0.5f, -2.f}) {
    magic::PointsNow(g, 2, 1, 1) = left;
    EXPECT_EQ(Pick(1), 0) << left;
    EXPECT_EQ(Pick(2), 0) << left;
    EXPECT_EQ(Pick(3), 38) << left;
  }
}

TEST_F(Spk, ALevelCostSpellNeedsTheClassLevelForIt) {
  Know(2, {50, 58});
  struct Case {
    int cls;
    double level;
    int spell, position;
    bool castable;
  } cases[] = {
      {2, 15, 50, 1, false}, {2, 16, 50, 1, true},   // 1 + 5 x 3
      {7, 30, 58, 2, false}, {7, 31, 58, 2, true},   // 3 + 7 x 4
      {0, 21, 58, 2, false}, {0, 22, 58, 2, true},   // no school: 3 x 8 - 2
  };
  for (const Case& c : cases) {
    g.MemberStats(2, MemberStats::ClassCode) = static_cast<float>(100 + c.cls);
    g.MemberValues(2, MemberValues::Level) = c.level;
    EXPECT_EQ(Pick(c.position), c.castable ? c.spell : 0) << c.cls << " " << c.level;
  }
  // Not a level-cost spell: any level.
  Know(2, {31});
  g.MemberValues(2, MemberValues::Level) = 1;
  EXPECT_EQ(Pick(1), 31);
  // A level-cost spell the class gains at level 1 still wants a level to give.
  g.MemberStats(2, MemberStats::ClassCode) = 102;
  g.SpellTable(31, SpellTable::Flags) = 10501;
  EXPECT_EQ(Pick(1), 0);
  g.MemberValues(2, MemberValues::Level) = 2;
  EXPECT_EQ(Pick(1), 31);
}

// The spell list at the edges of its rules: the last spell of the mage's
// school is listed and castable, and a spell that costs levels wants at
// least 3 x its level - 2 where the class table asks less.

TEST_F(Spk, TheLastMageSpellIsListedAndCastable) {
  Know(2, {60});
  EXPECT_TRUE(SpellCastableBy(g, 2, 60));
  EXPECT_EQ(CastableSpellAt(g, 2, 1, 1), 60);
}

TEST_F(Spk, ALevelCostSpellWantsThreeTimesItsLevelLessTwoAtLeast) {
  // Spell 58 (level 8) for class 0, whose table asks for level 21: the
  // floor of 22 holds.
  Know(2, {58});
  g.MemberStats(2, MemberStats::ClassCode) = 100;
  g.ClassTable(0, 15) = 21;
  g.ClassTable(0, 16) = 0;
  struct Case {
    double level;
    bool castable;
  } cases[] = {{21, false}, {22, true}, {23, true}};
  for (const Case& c : cases) {
    g.MemberValues(2, MemberValues::Level) = c.level;
    EXPECT_EQ(SpellCastableBy(g, 2, 58), c.castable) << c.level;
  }
}

// A number outside 1 to 60 is no spell, whatever the words beside the known
// spells hold (spell 0 would read spell 1's digit, 61 a point count).
TEST_F(Spk, OnlySpells1To60AreCastable) {
  Know(2, {1, 60});
  Points(2, 0, 1, 1);
  EXPECT_FALSE(SpellCastableBy(g, 2, 0));
  EXPECT_FALSE(SpellCastableBy(g, 2, 61));
}

// A spell forgotten after use without a level cost (mark 2) wants no level.
TEST_F(Spk, AMarkOf2AsksNoLevel) {
  Know(2, {38});
  g.SpellTable(38, SpellTable::Flags) = 20601;
  g.MemberValues(2, MemberValues::Level) = 1;
  EXPECT_TRUE(SpellCastableBy(g, 2, 38));
}

}  // namespace
}  // namespace game::testing
