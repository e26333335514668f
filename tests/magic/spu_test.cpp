// SPU: the points, the forgetting and the level cost of one cast.
#include "game/experience.h"
#include "game/party_combat.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game::testing {
namespace {

class Spu : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    MakeCharacter(3, "マヤ", 2, 1, 10, 10);
    Join(3);
    Know(3, {31, 40, 50, 58});
    Points(3, 1, 9, 9);
  }
  void Cast(int spell, float n, float casterSlot = 0) {
    g.GameState[GameState::CurrentMember] = 3;
    g.GameState[GameState::SpellCode] = static_cast<float>(spell);
    g.GameState[GameState::PowerMultiplier] = n;
    g.GameState[GameState::CasterSlot] = casterSlot;
    SPU(g, 3, spell, g.GameState[GameState::PowerMultiplier], static_cast<int>(casterSlot));
  }
  double ExpFor(double level) {  // what LVCALC gives as the next level's amount
    const double keep = g.MemberValues(3, MemberValues::Level);
    g.MemberValues(3, MemberValues::Level) = level;
    g.GameState[GameState::CurrentMember] = 3;
    LVCALC(g);
    g.MemberValues(3, MemberValues::Level) = keep;
    return g.GameValues[GameValues::NextLevelExp];
  }
};

TEST_F(Spu, PointsByTheMultiplierAndAtLeastOne) {
  struct Case {
    float n, spent, after;
  } cases[] = {{0, 1, 1}, {-3, 1, 1}, {1, 1, 1}, {5, 5, 5}, {1.5f, 1.5f, 1.5f}};
  for (const Case& c : cases) {
    Points(3, 1, 9, 9);
    Cast(40, c.n);
    EXPECT_EQ(Now(3, 40), 9 - c.spent) << c.n;
    EXPECT_EQ(g.GameState[GameState::PowerMultiplier], c.after);
    EXPECT_TRUE(magic::Knows(g, 3, 40)) << "flags 1001: no mark";
    EXPECT_EQ(g.MemberValues(3, MemberValues::Level), 1);
  }
  // The points stop at 0, also from a count already below it.
  for (float before : {3.f, -2.f, 0.5f}) {
    Points(3, 1, before, 9);
    Cast(40, 5);
    EXPECT_EQ(Now(3, 40), 0) << before;
  }
  // A fraction left over stays.
  Points(3, 1, 1.5f, 9);
  Cast(40, 1);
  EXPECT_EQ(Now(3, 40), 0.5f);
  // Only the priest points of that level were touched.
  EXPECT_EQ(magic::PointsNow(g, 3, 0, 2), 0);
}

TEST_F(Spu, TheStoneMakesACastFreeButStillRaisesTheMultiplier) {
  for (float stone : {1032.f, 2.f}) {
    g.GameState[GameState::StoneEffect] = stone;
    g.MemberValues(3, MemberValues::Level) = 250;
    Cast(58, 0);
    EXPECT_EQ(Now(3, 58), 9);
    EXPECT_EQ(g.GameState[GameState::PowerMultiplier], 1);
    EXPECT_EQ(g.MemberValues(3, MemberValues::Level), 250);
  }
  g.GameState[GameState::StoneEffect] = 1031;
  Cast(58, 1);
  EXPECT_EQ(Now(3, 58), 8);
}

// The experience becomes the amount at which the reduced level (counted with
// this fight's drained levels) begins: 0 for level 1.
TEST_F(Spu, TheLevelCostIsOnePercentWithinItsBounds) {
  struct Case {
    double level, drained, after, reduced;
  } cases[] = {
      {250, 0, 248, 248},  {99, 0, 98, 98},         {2, 0, 1, 1},
      {3, 0, 2, 2},        {2000000, 0, 1990000, 1990000},
      {200, 100, 198, 298},  // drained in this fight: experience as if they were still there
      {5000000, 0, 4990000, 4990000},
      {1000100, 0, 990100, 990100},  // 10001 held at 10000
      {999950, 0, 989951, 989951},   // 9999.5, under the bound, taken whole
  };
  for (const Case& c : cases) {
    g.MemberValues(3, MemberValues::Level) = c.level;
    g.MemberValues(3, MemberValues::Experience) = 7;
    g.PartyCombat(0, PartyCombat::DrainedLevels) = static_cast<float>(c.drained);
    Points(3, 1, 9, 9);
    Cast(58, 1);
    EXPECT_EQ(g.MemberValues(3, MemberValues::Level), c.after) << c.level;
    EXPECT_EQ(g.MemberValues(3, MemberValues::Experience), c.reduced < 2 ? 0 : ExpFor(c.reduced - 1)) << c.level;
    EXPECT_EQ(Now(3, 58), 8) << c.level;
    EXPECT_TRUE(magic::Knows(g, 3, 58)) << "t = 1 is not forgotten";
  }
  // 2,000,000 / 100 = 20000 is held at 10000.
  g.MemberValues(3, MemberValues::Level) = 2000000;
  Cast(58, 1);
  EXPECT_EQ(g.MemberValues(3, MemberValues::Level), 1990000);
}

TEST_F(Spu, ALevelOneCasterHasNoLevelToPayAndPaysNothing) {
  EXPECT_TRUE(LevelCostPayable(g, 3, 40)) << "no level cost";
  EXPECT_FALSE(LevelCostPayable(g, 3, 58));
  g.MemberValues(3, MemberValues::Experience) = 7;
  Cast(58, 1);
  EXPECT_EQ(g.MemberValues(3, MemberValues::Level), 1);
  EXPECT_EQ(g.MemberValues(3, MemberValues::Experience), 7);
  EXPECT_EQ(Now(3, 58), 9);
  g.MemberValues(3, MemberValues::Level) = 2;
  EXPECT_TRUE(LevelCostPayable(g, 3, 58));
  // A spell forgotten after use but without a level cost (mark 2) asks no level.
  g.MemberValues(3, MemberValues::Level) = 1;
  g.SpellTable(38, SpellTable::Flags) = 20601;
  EXPECT_TRUE(LevelCostPayable(g, 3, 38));
}

TEST_F(Spu, ANegativeCasterSlotSkipsTheLevelCost) {
  g.MemberValues(3, MemberValues::Level) = 250;
  Cast(50, 1, -1);
  EXPECT_EQ(Now(3, 50), 8);
  EXPECT_EQ(g.MemberValues(3, MemberValues::Level), 250);
}

TEST_F(Spu, OneUseMarksForgetOnlyTheirOwnDigit) {
  g.MemberValues(3, MemberValues::Level) = 300;
  Know(3, {36, 37, 38, 39});  // column of 36..40 full
  g.SpellTable(38, SpellTable::Flags) = 20601;  // t = 2: forgotten, no level cost
  Cast(38, 1);
  EXPECT_FALSE(magic::Knows(g, 3, 38));
  EXPECT_EQ(g.MemberStats(3, MemberStats::KnownSpells + 7), 11011);
  EXPECT_EQ(g.MemberValues(3, MemberValues::Level), 300);
  g.SpellTable(39, SpellTable::Flags) = 30601;  // t = 3: forgotten and the level cost
  Cast(39, 1);
  EXPECT_FALSE(magic::Knows(g, 3, 39));
  EXPECT_EQ(g.MemberValues(3, MemberValues::Level), 297);
}

}  // namespace
}  // namespace game::testing
