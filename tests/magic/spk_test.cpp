// CastableSpellAt: a list position back to its spell, and when that spell cannot be cast.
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

}  // namespace
}  // namespace game::testing
