/*
 * Checks how seven feature choices pack into one number, unpack again and turn into eight stat
 * modifiers. Fixed rows pin down the number format, and a sweep of all 62500 valid combinations
 * then proves the round trip and the modifier limits. The delta table is tested for its symmetry
 * and its ends. The last test runs the same conversions on roster rows through PrepareRoster,
 * which also limits hit points.
 */
#include "game/features.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using game::FeatureChoices;
using game::StatChanges;

TEST(Features, UnpackGivesChoicesAndModifiers) {
  struct Case { float stored; FeatureChoices choices; StatChanges mods; };
  // The stored number is read in base 5, group 0 in the lowest digit. Groups 1 to 6 are stored
  // shifted, so that digit 0 means choice 2: 90 is 0 + 3*5 + 3*25, and digit 3 gives choice 0 in
  // groups 1 and 2. 78125 is 5 to the 7th, past the seven digits, so it reads like 0.
  const Case cases[] = {
      {0, {0, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {1, {1, 2, 2, 2, 2, 2, 2}, {-1, 0, 0, 0, 0, 0, 0, 1}},
      {5, {0, 3, 2, 2, 2, 2, 2}, {-1, 0, 0, 0, 1, 0, 0, 0}},
      {90, {0, 0, 0, 2, 2, 2, 2}, {5, -1, 0, 0, -2, -2, 0, -2}},
      {58593, {3, 0, 0, 0, 0, 0, 0}, {4, -3, 0, 1, -3, 0, -4, -1}},
      {78125, {0, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {6991, {1, 0, 1, 2, 3, 4, 2}, {2, 1, -2, 0, -2, -2, 1, 0}},
      // A lowest digit of 4 has no label and changes nothing.
      {4, {4, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::UnpackFeatures(c.stored), c.choices) << c.stored;
    EXPECT_EQ(game::BuildModifiers(c.choices), c.mods) << c.stored;
  }
  // With digit (choice + 3) % 5 for groups 1 to 6: 1 + 3*5 + 4*25 + 0*125 + 1*625 + 2*3125 = 6991.
  EXPECT_EQ(game::PackFeatures(FeatureChoices{1, 0, 1, 2, 3, 4, 2}), 6991);
  EXPECT_EQ(game::PackFeatures(FeatureChoices{0, 0, 0, 0, 0, 0, 0}), 58590);
  EXPECT_EQ(game::PackFeatures(FeatureChoices{4, 2, 2, 2, 2, 2, 2}), 4);
}

TEST(Features, EveryCombinationRoundTripsAndModifiersStayInRange) {
  // Exact extremes per stat, not just bounds: the sweep must reach each of them, so a change to
  // the delta table means working these out again.
  const int lo[8] = {-5, -4, -4, -3, -8, -3, -4, -5};
  const int hi[8] = {5, 1, 3, 3, 5, 4, 4, 2};
  int seenLo[8], seenHi[8];
  // Start values lie outside any modifier, so the first combination replaces them.
  std::fill(seenLo, seenLo + 8, 100);
  std::fill(seenHi, seenHi + 8, -100);
  int count = 0;
  for (int a = 0; a < 4; ++a)
    for (int code = 0; code < 15625; ++code) {
      FeatureChoices c{a, 0, 0, 0, 0, 0, 0};
      // The base-5 digits of code, 0 to 15624, give the choices of groups 1 to 6.
      for (int g = 1, v = code; g <= 6; ++g, v /= 5) c[g] = v % 5;
      float packed = game::PackFeatures(c);
      ASSERT_GE(packed, 0);
      // The largest is digit 3 in group 0 and digit 4 in the other six: 3 + 4 * 19530 = 78123.
      ASSERT_LE(packed, 78123);
      ASSERT_EQ(game::UnpackFeatures(packed), c) << packed;
      StatChanges m = game::BuildModifiers(c);
      // Picking the groups one by one, in reverse order, gives the same row.
      StatChanges step{};
      // Deltas simply add up, so the order of picking must not matter.
      for (int g = 6; g >= 0; --g) {
        StatChanges d = game::FeatureDeltas(g, c[g]);
        for (int k = 0; k < 8; ++k) step[k] += d[k];
      }
      ASSERT_EQ(step, m);
      for (int k = 0; k < 8; ++k) {
        seenLo[k] = std::min(seenLo[k], m[k]);
        seenHi[k] = std::max(seenHi[k], m[k]);
      }
      ++count;
    }
  EXPECT_EQ(count, 62500);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(seenLo[k], lo[k]) << k;
    EXPECT_EQ(seenHi[k], hi[k]) << k;
  }
}

TEST(Features, DeltaTableProperties) {
  for (int g = 1; g <= 6; ++g) {
    StatChanges one = game::FeatureDeltas(g, 1), three = game::FeatureDeltas(g, 3);
    int sum0 = 0, sum4 = 0;
    for (int k = 0; k < 8; ++k) {
      // Choices 1 and 3 are mirror images, while the outer choices 0 and 4 each cost one point
      // net.
      EXPECT_EQ(one[k], -three[k]) << g;
      sum0 += game::FeatureDeltas(g, 0)[k];
      sum4 += game::FeatureDeltas(g, 4)[k];
    }
    EXPECT_EQ(sum0, -1) << g;
    EXPECT_EQ(sum4, -1) << g;
    EXPECT_EQ(game::FeatureDeltas(g, 2), StatChanges{}) << g;
  }
}

// A group or choice past the table changes nothing; the last ones in it do.
TEST(Features, OnlyTheTablesGroupsAndChoicesChangeAnything) {
  struct Case { int group, choice; bool changes; };
  const Case cases[] = {{6, 0, true}, {7, 0, false}, {-1, 0, false},
                        {1, 4, true}, {1, 5, false}, {1, -1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(game::FeatureDeltas(c.group, c.choice) != StatChanges{}, c.changes) << c.group << " " << c.choice;
}

TEST(PrepareRoster, HoldsHitPointsAndRebuildsFeatures) {
  auto g = std::make_unique<game::Game>();
  using game::MemberValues::HP;
  using game::MemberValues::MaxHP;
  struct Case { double hp, max, want; float cond; };
  // Hit points above the maximum are cut to it, even at condition 20000; lower ones stay.
  const Case cases[] = {{120, 100, 100, 1}, {50, 100, 50, 1}, {0, 0, 0, 0}, {300, 20, 20, 20000}};
  for (int i = 0; i < 4; ++i) {
    g->MemberValues(i, HP) = cases[i].hp;
    g->MemberValues(i, MaxHP) = cases[i].max;
    g->MemberStats(i, game::MemberStats::Condition) = cases[i].cond;
  }
  g->MemberStats(1, game::MemberStats::FeatureDigits) = 90;
  for (int k = 0; k < 15; ++k) g->MemberFeatures(19, k) = 7;  // stale values are replaced
  game::PrepareRoster(*g);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g->MemberValues(i, HP), cases[i].want) << i;
  EXPECT_EQ(g->MemberFeatures(1, game::MemberFeatures::Build), 0);
  EXPECT_EQ(g->MemberFeatures(1, game::MemberFeatures::StatModifierColumn(game::Stat::Strength)), 5);
  EXPECT_EQ(g->MemberFeatures(1, game::MemberFeatures::StatModifierColumn(game::Stat::Charm)), -2);
  // Seven choices, then eight modifiers: a stored 0 means choice 0 in group 0, the neutral 2
  // elsewhere, and no modifiers.
  const float defaults[15] = {0, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 15; ++k) EXPECT_EQ(g->MemberFeatures(19, k), defaults[k]) << k;
  // Packing leaves the row as it was and gives the stored form back.
  EXPECT_EQ(game::PackFeatures(*g, 1), 90);
  EXPECT_EQ(game::PackFeatures(*g, 19), 0);
}

}  // namespace
