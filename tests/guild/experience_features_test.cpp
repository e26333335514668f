// The guild's experience figures, and the steps of a feature change.
#include <gtest/gtest.h>

#include <utility>

#include "guild/experience_table.h"
#include "guild/feature_change.h"
#include "guild_fixture.h"

namespace game::guild {
namespace {

using GuildRules = game::testing::GuildFixture;

TEST_F(GuildRules, ExperienceFiguresAreWholeAfterEveryStep) {
  for (int c = 0; c < 8; ++c) EXPECT_EQ(TableExperience(g, c, 2), g.ClassTable(c, ClassTable::ExpForLevel2)) << c;
  // The single-precision factor tips these halves upwards.
  EXPECT_EQ(TableExperience(g, 3, 3), 1511);
  EXPECT_EQ(TableExperience(g, 4, 3), 2025);
  EXPECT_EQ(TableExperience(g, 4, 4), 3281);
  EXPECT_EQ(TableExperience(g, 0, 3), 1590);
  EXPECT_EQ(TableExperience(g, 0, 4), 2528);
  for (int c = 0; c < 8; ++c) {
    const int32_t d = TableExperience(g, c, 14) - TableExperience(g, c, 13);
    EXPECT_EQ(TableIncrement(g, c), d) << c;
    for (int level = 15; level <= 20; ++level)
      EXPECT_EQ(TableExperience(g, c, level), TableExperience(g, c, 14) + d * (level - 14)) << c << " " << level;
    EXPECT_EQ(TableExperience(g, c, 20) - TableExperience(g, c, 19), d) << c;
  }
}

// Growth by the class's factor up to level 14, then the last step of growth
// again for every level after it: both rules give the same figure at 14, so
// the rows either side of it tell them apart.
TEST_F(GuildRules, ExperienceFiguresGrowUpToLevel14AndRiseByTheLastStepFrom15) {
  struct Case {
    int level;
    int32_t figure;
  };
  const Case cases[] = {{12, 103278}, {13, 164212}, {14, 261097}, {15, 357982}, {16, 454867}, {20, 842407}};
  for (const Case& c : cases) EXPECT_EQ(TableExperience(g, 0, c.level), c.figure) << c.level;
  EXPECT_EQ(TableIncrement(g, 0), 96885);
}

TEST_F(GuildRules, FeatureChoicesAddTheirChangesAndACancelKeepsTheFeaturesHeldBefore) {
  MakeCharacter(2, "A");
  t.TrainSelectedSlot = 2;
  // The features the character already has: female right-handed, slightly built.
  SetDefaultFeatures(g, 2);
  for (auto [gr, k] : {std::pair{0, 1}, std::pair{1, 3}}) {
    t.FeatureGroup = gr;
    t.FeatureOption = k;
    ApplyFeatureChoice(g, t);
  }
  float held[15];
  for (int k = 0; k < 15; ++k) held[k] = g.MemberFeatures(2, k);

  BeginFeatureChange(g, t);
  EXPECT_EQ(g.MemberFeatures(2, 0), 0);
  for (int gr = 1; gr < 7; ++gr) EXPECT_EQ(g.MemberFeatures(2, gr), 2);
  t.GroupChosen = {};
  const int choice[7] = {3, 4, 4, 4, 4, 4, 4};
  for (int gr = 0; gr < 7; ++gr) {
    t.FeatureGroup = gr;
    t.FeatureOption = choice[gr];
    ApplyFeatureChoice(g, t);
    EXPECT_EQ(t.GroupChosen[static_cast<size_t>(gr)], 1);
    EXPECT_EQ(g.MemberFeatures(2, gr), choice[gr]);
  }
  const float want[8] = {-5, -2, -1, -1, -1, 2, 4, -2};
  for (int k = 0; k < Stat::Count; ++k)
    EXPECT_EQ(g.MemberFeatures(2, MemberFeatures::StatModifierColumn(k)), want[k]) << k;

  CancelFeatureChange(g, t);
  for (int k = 0; k < 15; ++k) EXPECT_EQ(g.MemberFeatures(2, k), held[k]) << k;

  for (float before : {0.f, 2.f, 10.f, 12.f}) {
    g.MemberStats(2, MemberStats::FeatureChanges) = before;
    CountFeatureChange(g, 2);
    EXPECT_EQ(g.MemberStats(2, MemberStats::FeatureChanges), before + 1);
  }
}

}  // namespace
}  // namespace game::guild
