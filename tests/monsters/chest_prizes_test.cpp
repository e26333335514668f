// The items of an opened chest: the ceiling and the item drawn under it,
// how many rolls each floor allows, who receives the item, and the
// guardian's chest.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

#include "chest_fixture.h"

namespace game {
namespace {

class Prizes : public testing::ChestFixture {
 protected:
  void Party(int n) {
    for (int s = 0; s < n; ++s) Member(s, "M" + std::to_string(s + 1), 0);
    f.FightActiveMembers = static_cast<float>(n);
  }
  int ItemsOf(int slot) {
    int n = 0;
    for (int k = 0; k < 8; ++k) n += g.MemberStats(slot, MemberStats::ItemSlots + k) != 0;
    return n;
  }
  void Empty(int slot) {
    for (int k = 0; k < 8; ++k) {
      g.MemberStats(slot, MemberStats::ItemSlots + k) = 0;
      g.MemberStats(slot, MemberStats::SlotFlagsColumn(k + 1)) = 12;
    }
  }
  float Ceiling(uint32_t seed) {
    con::SetRndState(seed);
    return ChestItemCeiling(g);
  }
};

TEST_F(Prizes, TheCeilingFromLevelFloorAndLabyrinth) {
  // The steps' draws: x 3 above 2 adds 10; x 7 above 6 adds 500.
  const uint32_t plain = SeedWhere([] { return Draw() * 3 <= 2 && Draw() * 7 <= 6; });
  const uint32_t plus10 = SeedWhere([] { return Draw() * 3 > 2 && Draw() * 3 <= 2 && Draw() * 7 <= 6; });
  struct Case { float level, floor, labyrinth; uint32_t seed; float ceiling; };
  const Case cases[] = {
      {3, 1, 0, plain, 11},
      {3, 1, 0, plus10, 2},           // 21 is above 17 and twice the floor
      {3, 1000, 1, plain, 581},       // 1 + 50 + 10, and 520 for the second labyrinth
      {20001, 100, 0, plain, 200},    // 4000 + 5 + 3000, held at twice the floor
      {20, 5, 0, plain, 10},          // 10 + 0 + 10 = 20, above 17: twice the floor
      {14, 5, 0, plain, 17},          // 17 is never lowered
  };
  for (const Case& c : cases) {
    g.GroupLevel[0] = c.level;
    g.PartyState[PartyState::Floor] = c.floor;
    g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = c.labyrinth;
    EXPECT_EQ(Ceiling(c.seed), c.ceiling) << c.level << " " << c.floor;
  }
}

// The ceiling's steps in their written order, the retry test on the ceiling
// as it stands and the hold at 10000 after it; -1 when the roll would go on
// past `attempts` tries (a ceiling of 12000 or more never passes).
con::Ext ReferenceCeiling(con::Ext level, con::Ext floor, con::Ext labyrinth, int attempts) {
  using con::Int;
  using con::Rnd;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    con::Ext c = level > 10000 ? Int(level / 5) + Int(floor / 20) + 3000 : Int(level / 2) + Int(floor / 20) + 10;
    for (;;) {
      while (Rnd() * 3 > 2) c += 10;
      const bool more = Rnd() * 7 > 6;
      if (more && c < 9501) {
        c += 500;
        continue;
      }
      break;
    }
    if (labyrinth != 0 && c + labyrinth * 20 + 500 < 10000) c += labyrinth * 20 + 500;
    if (c > floor * 2 && c > 17) c = floor * 2;
    if (Rnd() * 11 + 1 < c / 1000) continue;
    if (c > 10000) c = 10000;
    return c;
  }
  return -1;
}

// The strongest groups of the deepest floors start the ceiling between 10000
// and 12000: the routine takes the same draws and gives the same ceiling as
// the steps, retry for retry.
TEST_F(Prizes, TheCeilingBelow12000FollowsTheStepsDrawForDraw) {
  g.PartyState[PartyState::Floor] = 30000;
  int retried = 0;
  for (int level = 27601; level <= 29401; level += 100) {
    g.GroupLevel[0] = static_cast<float>(level);
    for (uint32_t seed = 1; seed <= 400; ++seed) {
      con::SetRndState(seed * 7919u);
      const con::Ext expected = ReferenceCeiling(level, 30000, 0, 1000);
      ASSERT_GE(expected, 0) << level << " " << seed;
      const uint32_t after = con::RndState();
      con::SetRndState(seed * 7919u);
      ASSERT_EQ(ChestItemCeiling(g), expected) << level << " " << seed;
      ASSERT_EQ(con::RndState(), after) << "level " << level << ", seed " << seed;
      // Starting from the same state, a first test that fails is a retry.
      con::SetRndState(seed * 7919u);
      retried += ReferenceCeiling(level, 30000, 0, 1) < 0;
    }
  }
  EXPECT_GT(retried, 0);
}

TEST_F(Prizes, TheCeilingOfAHugeLevelIsHeldAt10000AndTheRollEnds) {
  g.PartyState[PartyState::Floor] = 30000;
  for (const float level : {60000.0f, 1e9f}) {
    g.GroupLevel[0] = level;
    for (const uint32_t seed : {1u, 2u, 77u}) {
      con::SetRndState(seed);
      // Run apart, so that a roll that never ends fails the test instead of
      // holding up the suite.
      auto ceiling = std::async(std::launch::async, [&] { return ChestItemCeiling(g); });
      if (ceiling.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the ceiling of level " << level << " never came";
        std::_Exit(1);
      }
      EXPECT_EQ(ceiling.get(), 10000) << level << " " << seed;
    }
  }
}

TEST_F(Prizes, TheItemComesFromTheTopOfItsCeilingAndNeverASpecialOne) {
  struct Case { float floor, ceiling; int lo, hi; };
  const Case cases[] = {
      {200, 100, 70, 100},
      {200, 99, 1, 99},
      {3, 11, 1, 11},
      {20000, 10000, 7000, 10000},
      {5000, 10000, 7000, 9500},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    con::SetRndState(1);
    float lo = 1e9f, hi = 0;
    for (int n = 0; n < 3000; ++n) {
      const float item = ChestDrawItem(g, c.ceiling);
      lo = std::min(lo, item);
      hi = std::max(hi, item);
      EXPECT_FALSE(item > 9900 && item < 9917);
      if (c.floor < 6) {
        EXPECT_FALSE(item > 4 && item < 8) << item;
      }
    }
    EXPECT_GE(lo, c.lo) << c.ceiling;
    EXPECT_LE(hi, c.hi) << c.ceiling;
    if (c.ceiling < 1000) {
      EXPECT_EQ(lo, c.lo);
      EXPECT_EQ(hi, c.hi);
    }
  }
}

TEST_F(Prizes, DeeperFloorsAllowMoreRolls) {
  Party(1);
  struct Case { float floor; int most; };
  for (const Case c : {Case{5, 1}, Case{50, 2}, Case{150, 3}}) {
    g.PartyState[PartyState::Floor] = c.floor;
    int most = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      Empty(0);
      con::SetRndState(seed);
      ChestRewards(g, f);
      most = std::max(most, ItemsOf(0));
    }
    EXPECT_EQ(most, c.most) << c.floor;
  }
}

TEST_F(Prizes, TheFirstAbleMemberWithAFreeSlotReceives) {
  Party(3);
  g.MemberStats(0, MemberStats::Condition) = 11;               // asleep, room for eight
  for (int k = 0; k < 8; ++k) g.MemberStats(1, MemberStats::ItemSlots + k) = 1;  // full
  g.MemberStats(2, MemberStats::ItemSlots) = 0;
  g.MemberStats(2, MemberStats::StatSlot) = 112;               // a broken item keeps its slot
  g.PartyState[PartyState::Floor] = 5;
  const uint32_t seed = SeedWhere([] { return Draw() * 100 <= 90; });
  con::SetRndState(seed);
  ChestRewards(g, f);
  EXPECT_EQ(ItemsOf(0), 0);
  EXPECT_GT(g.MemberStats(2, MemberStats::ItemSlots + 1), 0);
  EXPECT_EQ(f.ChestReceiver, 3);
  EXPECT_EQ(f.ChestItemSlot, 2);

  // Nobody able has room: gold only.
  for (int k = 0; k < 8; ++k) g.MemberStats(2, MemberStats::ItemSlots + k) = 1;
  const double gold = g.MemberValues(0, MemberValues::Gold);
  con::SetRndState(seed);
  ChestRewards(g, f);
  EXPECT_EQ(ItemsOf(0), 0);
  EXPECT_GT(g.MemberValues(0, MemberValues::Gold), gold);
}

TEST_F(Prizes, TheGuardiansChestGivesOneItemFromTheTopAndItsFixedGold) {
  Party(2);
  g.GameState[GameState::GuardianFight] = 1;
  g.PartyState[PartyState::Floor] = 600;
  const uint32_t noRaise = SeedWhere([] { return Draw() * 10 <= 9; });
  con::SetRndState(noRaise);
  const float item = ChestGuardianItem(g);
  EXPECT_GE(item, 255);
  EXPECT_LE(item, 300);
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Empty(0);
    g.MemberValues(1, MemberValues::Gold) = 0;
    con::SetRndState(seed);
    ChestRewards(g, f);
    EXPECT_EQ(ItemsOf(0), 1);
    EXPECT_EQ(g.MemberValues(1, MemberValues::Gold), 18000);
  }
}

}  // namespace
}  // namespace game
