// The rules of character creation: the bonus roll, the reset of the slot,
// the stat limits, the class test and the starting values.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "common/draw_pins.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/packed.h"
#include "guild/class_change.h"
#include "guild/class_choice.h"
#include "guild/create_character.h"
#include "guild/stat_allocation.h"
#include "guild_fixture.h"

namespace game::guild {
namespace {

using Creation = game::testing::GuildFixture;

TEST(BonusRoll, SevenToThirtyEightWithTheRollsOwnShape) {
  con::SetRndState(12345);
  std::map<int, int> count;
  const int rolls = 200000;
  double sum = 0;
  for (int i = 0; i < rolls; ++i) {
    const int p = RollBonusPoints();
    ASSERT_GE(p, 7);
    ASSERT_LE(p, 38);
    ++count[p];
    sum += p;
  }
  for (int p = 7; p <= 11; ++p) {
    EXPECT_GT(count[p], rolls * 0.165) << p;
    EXPECT_LT(count[p], rolls * 0.205) << p;
  }
  EXPECT_NEAR(count[12], rolls * 0.09, rolls * 0.01);
  int above = 0;
  for (const auto& [p, n] : count)
    if (p >= 13) above += n;
  EXPECT_LT(above, rolls * 0.006);
  EXPECT_NEAR(sum / rolls, 9.2, 0.05);
}

TEST_F(Creation, ResetLeavesALevelOneCharacterWithNothing) {
  MakeCharacter(3, "OLD", 5, 3, 4);
  for (int c = 1; c < 86; ++c) g.MemberStats(3, c) = 77;
  for (int v = 0; v < 6; ++v) g.MemberValues(3, v) = 55;
  SetFeatures(g, 3, {3, 0, 0, 0, 0, 0, 0});
  ResetNewCharacter(g, 3);
  EXPECT_EQ(g.MemberStats(3, MemberStats::Condition), 1);
  EXPECT_EQ(g.MemberStats(3, MemberStats::LevelPieces), 1);
  for (int c = 1; c <= 83; ++c) {
    EXPECT_EQ(g.MemberStats(3, c), c == MemberStats::LevelPieces ? 1 : 0) << c;
  }
  EXPECT_EQ(g.MemberStats(3, MemberStats::GlobalColumn), 77) << "the game-wide value stays";
  EXPECT_EQ(g.MemberValues(3, MemberValues::Level), 1);
  for (int v = 1; v < 6; ++v) EXPECT_EQ(g.MemberValues(3, v), 0) << v;
  EXPECT_EQ(g.MemberFeatures(3, 0), 0);
  for (int f = 1; f <= 6; ++f) EXPECT_EQ(g.MemberFeatures(3, f), 2);
  for (int f = 7; f < 15; ++f) EXPECT_EQ(g.MemberFeatures(3, f), 0);
}

TEST_F(Creation, LowestFreeSlot) {
  EXPECT_EQ(LowestFreeSlot(g), 0);
  for (int s = 0; s < 5; ++s) MakeCharacter(s, "A");
  EXPECT_EQ(LowestFreeSlot(g), 5);
  for (int s = 5; s < 20; ++s) MakeCharacter(s, "A");
  EXPECT_EQ(LowestFreeSlot(g), -1);
  g.MemberStats(19, MemberStats::Condition) = 0;
  EXPECT_EQ(LowestFreeSlot(g), 19) << "the last slot counts";
}

TEST_F(Creation, StatsMoveBetweenTheRaceBaseAndTenAbove) {
  MakeCharacter(0, "A", 0, 2, 2);  // race 2: 体力 11
  t.TrainNewSlot = 0;
  t.TrainBonusPoints = 12;
  g.MemberStats(0, MemberStats::StatSlot) += 100;  // a flag digit above the stat stays put
  EXPECT_FALSE(LowerStat(g, t, 1)) << "at the race base";
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(RaiseStat(g, t, 1));
  EXPECT_FALSE(RaiseStat(g, t, 1)) << "at base + 10";
  EXPECT_EQ(NewStat(g, t, 1), 21);
  EXPECT_EQ(g.MemberStats(0, MemberStats::StatSlot), 121);
  EXPECT_EQ(t.TrainBonusPoints, 2);
  EXPECT_TRUE(RaiseStat(g, t, 8));
  EXPECT_TRUE(RaiseStat(g, t, 8));
  EXPECT_FALSE(RaiseStat(g, t, 8)) << "no points left";
  EXPECT_TRUE(LowerStat(g, t, 1));
  EXPECT_EQ(t.TrainBonusPoints, 1);
  EXPECT_EQ(NewStat(g, t, 1), 20);
}

TEST_F(Creation, ClassEligibleNeedsEveryMinimumAndAnOpenAlignment) {
  struct Case {
    int cls, alignment;
    std::array<int, 8> stats;
    bool want;
  };
  const Case cases[] = {
      {0, 1, {11, 11, 0, 0, 0, 0, 0, 0}, true},
      {0, 1, {11, 10, 0, 0, 0, 0, 0, 0}, false},
      {0, 1, {10, 11, 0, 0, 0, 0, 0, 0}, false},   // the first minimum counts too
      {3, 1, {0, 0, 0, 0, 11, 11, 0, 0}, false},   // thieves are never good
      {3, 3, {0, 0, 0, 0, 11, 11, 0, 0}, true},
      {1, 2, {0, 0, 0, 11, 0, 0, 0, 11}, false},   // nor neutral priests
      {1, 1, {0, 0, 0, 11, 0, 0, 0, 11}, true},
      {7, 1, {0, 0, 13, 13, 0, 0, 12, 12}, true},
      {7, 2, {0, 0, 13, 13, 0, 0, 12, 12}, false},
      {4, 1, {13, 12, 0, 13, 0, 0, 0, 11}, false},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < Stat::Count; ++k)
      g.MemberStats(0, MemberStats::StatColumn(k)) = static_cast<float>(c.stats[k] + 1000);
    t.TrainNewSlot = 0;
    t.TrainAlignment = c.alignment;
    EXPECT_EQ(ClassEligible(g, t, c.cls), c.want) << "class " << c.cls << " alignment " << c.alignment;
  }
}

// The draws that GiveStartingValues will take, from the present state.
std::array<float, 10> NextDraws() {
  const uint32_t state = con::RndState();
  std::array<float, 10> d{};
  for (float& x : d) x = con::Rnd();
  con::SetRndState(state);
  return d;
}

TEST_F(Creation, StartingValuesAndTheOrderOfTheirDraws) {
  for (int cls = 0; cls < 8; ++cls) {
    for (uint32_t seed : {1u, 99u, 4242u}) {
      MakeCharacter(2, "NEW", 0, 1, 0);
      ResetNewCharacter(g, 2);
      g.MemberStats(2, MemberStats::ClassCode) = 1100;  // good, race 1
      g.MemberStats(2, MemberStats::StatColumn(Stat::Knowledge)) = 12;  // 知識: bonus 4
      g.MemberStats(2, MemberStats::StatColumn(Stat::Faith)) = 13;  // 信仰: bonus 6
      con::SetRndState(seed);
      const std::array<float, 10> d = NextDraws();
      GiveStartingValues(g, 2, cls);
      const uint32_t after = con::RndState();
      const std::string what = "class " + std::to_string(cls) + " seed " + std::to_string(seed);

      EXPECT_EQ(g.MemberStats(2, MemberStats::ClassCode), 1100 + cls) << what;
      EXPECT_EQ(g.MemberValues(2, MemberValues::HP), 8) << what;
      EXPECT_EQ(g.MemberValues(2, MemberValues::MaxHP), 8) << what;
      EXPECT_EQ(g.MemberStats(2, MemberStats::HPPieces), 8) << what;
      EXPECT_EQ(g.MemberStats(2, MemberStats::MaxHPPieces), 8) << what;
      const double gold = con::Int(static_cast<con::Ext>(d[1]) * 40) + con::Int(static_cast<con::Ext>(d[2]) * 40) + 101;
      EXPECT_EQ(g.MemberValues(2, MemberValues::Gold), gold) << what;
      EXPECT_EQ(g.MemberStats(2, MemberStats::GoldPieces), gold) << what;
      EXPECT_EQ(g.GameState[GameState::CurrentMember], 2) << what;

      // Only class 1 starts with priest spells (1..5) and only class 2 with
      // mage spells (31..34); each level-1 spell takes one draw.
      const int first = cls == 1 ? 1 : cls == 2 ? 31 : 0;
      const int count = cls == 1 ? 5 : cls == 2 ? 4 : 0;
      const int bonus = cls == 1 ? 6 : 4;
      for (int p = 1; p <= 60; ++p) {
        bool want = false;
        if (first && p >= first && p < first + count) {
          const int chance = (p == 1 || p == 31) ? 100 : 60;
          want = static_cast<con::Ext>(d[static_cast<size_t>(3 + p - first)]) * 100 <= chance + bonus;
        }
        EXPECT_EQ(SpellKnown(g, 2, p), want) << what << " spell " << p;
      }
      EXPECT_TRUE(first == 0 || SpellKnown(g, 2, first)) << what;
      EXPECT_EQ(g.MemberStats(2, MemberStats::PriestPoints), cls == 1 ? 2 : 0) << what;
      EXPECT_EQ(g.MemberStats(2, MemberStats::PriestPointsMax), cls == 1 ? 2 : 0) << what;
      EXPECT_EQ(g.MemberStats(2, MemberStats::MagePoints), cls == 2 ? 2 : 0) << what;
      EXPECT_EQ(g.MemberStats(2, MemberStats::MagePointsMax), cls == 2 ? 2 : 0) << what;

      con::SetRndState(seed);
      for (int i = 0; i < 3 + count; ++i) con::Rnd();
      EXPECT_EQ(after, con::RndState()) << what << ": one draw for hit points, two for gold, one per level-1 spell";
    }
  }
}

// A new member's first hit points are those of the class just taken, not of
// the class its slot held before: here each class's code has first hit points
// of its own (the shipped table gives every class 8).
TEST_F(Creation, TheFirstHitPointsAreThoseOfTheClassTaken) {
  struct Case { int before, taken; double hp; };
  const Case cases[] = {{7, 3, 4}, {3, 7, 8}, {0, 1, 2}};
  for (int c = 0; c < 8; ++c) g.ClassTable(c, ClassTable::HitPointCode) = static_cast<float>(10 * (c + 1) + 8);
  for (const Case& c : cases) {
    MakeCharacter(2, "NEW", c.before, 1, 1);
    ResetNewCharacter(g, 2);
    g.MemberStats(2, MemberStats::ClassCode) = MakeClassCode(c.before, 1, 1);
    GiveStartingValues(g, 2, c.taken);
    EXPECT_EQ(g.MemberValues(2, MemberValues::MaxHP), c.hp) << c.before << " to " << c.taken;
  }
}

// Each school's spells are drawn for on its own stat: the mage school's on
// 知識, the priest school's on 信仰. Spell 32's chance is 60 plus twice the
// stat over 10: 50 at 5, 70 at 15; a draw just over a half meets only 70.
TEST_F(Creation, TheMageSchoolDrawsOnKnowledge) {
  struct Case {
    float knowledge, faith;
    bool known;
  };
  const Case cases[] = {{15, 5, true}, {5, 15, false}};
  for (const Case& c : cases) {
    // A class change to 術士: one draw for each of spells 31 to 34.
    MakeCharacter(0, "A", 0, 1, 0);
    g.MemberStats(0, MemberStats::StatColumn(Stat::Knowledge)) = c.knowledge;
    g.MemberStats(0, MemberStats::StatColumn(Stat::Faith)) = c.faith;
    for (int p = 31; p <= 34; ++p) SetSpellKnown(g, 0, p, false);
    uint32_t state = drawpin::StateFor({drawpin::Any(), drawpin::Over(0.5L)});
    guild::ChangeClassOf(g, 0, 2);
    EXPECT_EQ(drawpin::DrawsSince(state), 4) << c.knowledge;
    EXPECT_EQ(SpellKnown(g, 0, 32), c.known) << "a change, 知識 " << c.knowledge;
    // A new 術士: the hit points' draw and the gold's two come first.
    MakeCharacter(2, "NEW", 0, 1, 0);
    guild::ResetNewCharacter(g, 2);
    g.MemberStats(2, MemberStats::ClassCode) = 1100;
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(2, MemberStats::StatColumn(k)) = 10;
    g.MemberStats(2, MemberStats::StatColumn(Stat::Knowledge)) = c.knowledge;
    g.MemberStats(2, MemberStats::StatColumn(Stat::Faith)) = c.faith;
    state = drawpin::StateFor({drawpin::Any(), drawpin::Any(), drawpin::Any(), drawpin::Any(), drawpin::Over(0.5L)});
    guild::GiveStartingValues(g, 2, 2);
    EXPECT_EQ(drawpin::DrawsSince(state), 7) << c.knowledge;
    EXPECT_EQ(SpellKnown(g, 2, 32), c.known) << "a new one, 知識 " << c.knowledge;
  }
}

}  // namespace
}  // namespace game::guild
