// The chest's rules that weigh a floor, a level or an amount against a bound,
// each at the bound and one either side, with the draws each takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chest_fixture.h"
#include "common/draw_pins.h"
#include "game/save_file.h"
#include "monsters/chest.h"
#include "monsters/chest_rewards.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

class ChestBounds : public testing::ChestFixture {
 protected:
  void SetUp() override {
    ChestFixture::SetUp();
    Member(0, "ANNA", 0, 1, 10, 10);
    f.FightActiveMembers = 1;
  }
  void EmptyHands() {
    for (int k = 0; k < 8; ++k) {
      g.MemberStats(0, MemberStats::ItemSlots + k) = 0;
      g.MemberStats(0, MemberStats::SlotFlagsColumn(k + 1)) = 12;
    }
  }
  int Items() {
    int n = 0;
    for (int k = 0; k < 8; ++k) n += g.MemberStats(0, MemberStats::ItemSlots + k) != 0;
    return n;
  }
};

// The draws of a roll that is granted, of level 3 on a floor from 9 to 101:
// its three tests (`test` is the one that decides), the ceiling's steps and
// retry test, the item and its rare draw, and the award's two.
std::vector<Window> Granted(int decides, Window test) {
  std::vector<Window> d = {Any(), Any(), Any()};
  d[static_cast<size_t>(decides)] = test;
  for (const Window w : {Below(2.0L / 3), Below(6.0L / 7), Any(), Any(), Any(), Any(), Any()}) d.push_back(w);
  return d;
}

TEST_F(ChestBounds, TheSecondPrizeFromFloorTenAndTheThirdFromFloorOneHundred) {
  // Roll 1 needs its draw x 100 at most 60 and a floor of 10 or more; roll 2
  // at most 30 and a floor of 100 or more. A roll's tests are drawn up to its
  // own; the first refused roll ends the items, and the pot's doubling draw
  // follows. Roll 0 needs its draw x 100 at most 90, on any floor.
  struct Case {
    float floor;
    Window second, third;
    int items, used;
    Window first = Below(0.9L);
  };
  const Window sixty = Below(0.6L), thirty = Below(0.3L);
  const Case cases[] = {
      {9, sixty, thirty, 1, 13},       {10, sixty, thirty, 2, 24},      {11, sixty, thirty, 2, 24},
      {10, Over(0.6L), thirty, 1, 13}, {99, sixty, thirty, 2, 24},      {100, sixty, thirty, 3, 31},
      {101, sixty, thirty, 3, 31},     {100, sixty, Over(0.3L), 2, 24}, {100, Under(0.6L), thirty, 3, 31},
      {100, sixty, Under(0.3L), 3, 31},    {100, sixty, thirty, 3, 31, Under(0.9L)},
      {100, sixty, thirty, 0, 2, Over(0.9L)},
  };
  for (const Case& c : cases) {
    EmptyHands();
    g.PartyState[PartyState::Floor] = c.floor;
    std::vector<Window> draws = Granted(0, c.first);
    for (const auto& roll : {Granted(1, c.second), Granted(2, c.third)})
      draws.insert(draws.end(), roll.begin(), roll.end());
    draws.resize(static_cast<size_t>(c.used - 1));
    draws.push_back(Below(0.9L));  // the pot is not doubled
    const uint32_t seed = drawpin::StateFor(draws);
    Run("", seed, [&] { ChestRewards(g, f); });
    SCOPED_TRACE(c.floor);
    EXPECT_EQ(Items(), c.items);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
  }
}

TEST_F(ChestBounds, TheLastPrizeIsSpecialOnlyAboveFloor2000AndAsTheLastOne) {
  // Floor 2000 gives the rod's chance only from 2001, and only to prize 2:
  // the special prize draws its rod test as a third draw.
  struct Case {
    float floor, prize;
    float item;
    int used;
  };
  const Case cases[] = {
      {1999, 2, 77, 2}, {2000, 2, 77, 2}, {2001, 2, 9916, 3}, {2001, 1, 77, 2}, {2001, 0, 77, 2},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    EmptyHands();
    f.ChestPrize = c.prize;
    f.ChestItem = 77;
    f.ChestReceiver = 1;
    f.ChestItemSlot = 5;
    const uint32_t seed = drawpin::StateFor({Below(0.05L), Below(0.05L), Below(0.15L)});
    Run("key Enter\nkey Enter\n", seed, [&] { ChestItemAward(g, f); });
    SCOPED_TRACE(c.floor);
    EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots + 4), c.item);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
  }
}

TEST_F(ChestBounds, TheCeilingAtItsLevelFloorStepAndLabyrinthBounds) {
  // The ceiling starts at level / 2 + floor / 20 + 10, or above level 10000
  // at level / 5 + floor / 20 + 3000; a draw x 7 above 6 adds 500 while it is
  // below 9501; the second labyrinth adds 520 while that stays below 10000;
  // a ceiling above twice the floor and 17 falls to twice the floor. Each
  // test after the steps is drawn again while draw x 11 + 1 is below the
  // ceiling / 1000; a ceiling that passes is held to 10000.
  struct Case {
    const char* what;
    float level, floor, labyrinth;
    std::vector<Window> draws;
    float ceiling;
  };
  const Window stop = Below(2.0L / 3), plain = Below(6.0L / 7), more = Over(6.0L / 7), a = Any();
  const auto pass = [](long double c) { return Above((c / 1000 - 1) / 11); };
  const Case cases[] = {
      {"level 9999 halved", 9999, 30000, 0, {stop, plain, pass(6509)}, 6509},
      {"level 10000 halved", 10000, 30000, 0, {stop, plain, pass(6510)}, 6510},
      {"level 10001 by fifths", 10001, 30000, 0, {stop, plain, pass(6500)}, 6500},
      {"16 on floor 8 stays", 12, 8, 0, {stop, plain, a}, 16},
      {"17 on floor 8 stays", 14, 8, 0, {stop, plain, a}, 17},
      {"18 on floor 8 falls to 16", 16, 8, 0, {stop, plain, a}, 16},
      {"39 on floor 20 stays", 56, 20, 0, {stop, plain, a}, 39},
      {"40 on floor 20 stays", 58, 20, 0, {stop, plain, a}, 40},
      {"41 on floor 20 falls to 40", 60, 20, 0, {stop, plain, a}, 40},
      {"9499 takes 500", 24995, 30000, 0, {stop, more, stop, a, pass(9999)}, 9999},
      {"9500 takes 500", 25000, 30000, 0, {stop, more, stop, a, pass(10000)}, 10000},
      {"9501 takes none", 25005, 30000, 0, {stop, more, pass(9501)}, 9501},
      {"9479 takes the labyrinth's", 24895, 30000, 1, {stop, plain, pass(9999)}, 9999},
      {"9480 does not", 24900, 30000, 1, {stop, plain, pass(9480)}, 9480},
      {"9481 does not", 24905, 30000, 1, {stop, plain, pass(9481)}, 9481},
      {"9999 kept", 27495, 30000, 0, {stop, plain, pass(9999)}, 9999},
      {"10000 kept", 27500, 30000, 0, {stop, plain, pass(10000)}, 10000},
      {"10001 held to 10000", 27505, 30000, 0, {stop, plain, pass(10001)}, 10000},
  };
  for (const Case& c : cases) {
    g.GroupLevel[0] = c.level;
    g.PartyState[PartyState::Floor] = c.floor;
    GlobalCell(g, GlobalRow::LabyrinthNumber) = c.labyrinth;
    const uint32_t seed = drawpin::StateFor(c.draws);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChestItemCeiling(g), c.ceiling);
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size()));
  }
}

TEST_F(ChestBounds, TheLowItemsBarredBelowFloorSixAndTheTopAboveNinetyFiveHundred) {
  // Under a ceiling of 11, items 5 to 7 are drawn again below floor 6; an
  // item above 9500 is drawn again when its rare draw x 30000 is above the
  // floor - 10000; above a ceiling of 99, one under 7 in 10 of the ceiling.
  // Every candidate takes two draws.
  struct Case {
    float floor, ceiling;
    std::vector<Window> draws;
    float lo, hi;  // the item
  };
  const Window a = Any(), one = Below(1.0L / 11);
  const auto item = [](long double n, long double c) { return Between((n - 1) / c, n / c); };
  const Case cases[] = {
      {5, 11, {item(5, 11), a, one, a}, 1, 1},
      {6, 11, {item(5, 11), a}, 5, 5},
      {7, 11, {item(5, 11), a}, 5, 5},
      {5, 11, {item(4, 11), a}, 4, 4},
      {5, 11, {item(7, 11), a, one, a}, 1, 1},
      {5, 11, {item(8, 11), a}, 8, 8},
      {25000, 10000, {item(9500, 10000), Above(0.5L)}, 9500, 9500},
      {25000, 10000, {item(9501, 10000), Above(0.5L, 1.0L / 30000), Between(0.7L, 0.95L), a}, 7001, 9500},
      {25000, 10000, {item(9501, 10000), Below(0.5L, 1.0L / 30000)}, 9501, 9501},
      // Above a ceiling of 99 an item under 7 in 10 of it is drawn again.
      {10, 99, {item(1, 99), a}, 1, 1},
      {10, 100, {item(1, 100), a, item(70, 100), a}, 70, 70},
      {10, 101, {item(1, 101), a, item(71, 101), a}, 71, 71},
      {10, 100, {item(69, 100), a, item(70, 100), a}, 70, 70},
      {10, 100, {item(70, 100), a}, 70, 70},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    const uint32_t seed = drawpin::StateFor(c.draws);
    const float drawn = ChestDrawItem(g, c.ceiling);
    EXPECT_GE(drawn, c.lo) << c.floor << " " << c.draws.size();
    EXPECT_LE(drawn, c.hi) << c.floor << " " << c.draws.size();
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size())) << c.floor;
  }
}

TEST_F(ChestBounds, TheGuardiansCeilingFromThreeHundredToNinetyFiveHundred) {
  // floor / 3 - floor / 20, held up to 300; raised by INT(draw x 500) while
  // a draw x 10 is above 9, until it reaches 9501, then held to 9500. An
  // item below 85 in 100 of the ceiling is drawn again.
  struct Case {
    float floor;
    std::vector<Window> draws;
    float item;
  };
  const Window stop = Below(0.9L), last = Above(0.99995L);
  // Out of 300 the least kept is 255, 85 in 100 of it; 254 is drawn again.
  const Case cases[] = {{1053, {stop, last}, 300},
                        {1056, {stop, last}, 300},
                        {1059, {stop, last}, 301},
                        {1053, {stop, drawpin::Between(253.0L / 300, 254.0L / 300), drawpin::At(299.0L / 300)}, 300},
                        {1053, {stop, drawpin::At(254.0L / 300)}, 255},
                        {1053, {stop, drawpin::At(255.0L / 300)}, 256}};
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    const uint32_t seed = drawpin::StateFor(c.draws);
    EXPECT_EQ(ChestGuardianItem(g), c.item) << c.floor;
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size())) << c.floor;
  }

  // Floor 30000 starts at 8500; three raises bring it to 9499, 9500 or
  // 9501. Such a sum is too rare for a search by draws, so the states are
  // written here, and each is checked to give its raises: three draws x 10
  // above 9, each followed by its amount, then (below 9501) the stop, then
  // an item draw x 100 above 86, which is kept. At 9500 the stop is above
  // 85 in 100, an item that would be kept had the raises ended there; at
  // 9501 the item draw gives another item out of 9501 than out of 9500.
  struct Raised {
    uint32_t state;
    int ceiling;
    int used;
  };
  const Raised raised[] = {{424078, 9499, 8}, {7483421, 9500, 8}, {10886957, 9501, 7}};
  g.PartyState[PartyState::Floor] = 30000;
  for (const Raised& r : raised) {
    SCOPED_TRACE(r.ceiling);
    con::SetRndState(r.state);
    con::Ext sum = 8500, item = 0;
    for (int k = 0; k < 3; ++k) {
      EXPECT_GT(Draw() * 10, 9);
      sum += con::Int(Draw() * 500);
    }
    ASSERT_EQ(sum, r.ceiling);
    if (r.ceiling < 9501) {
      const con::Ext stop = Draw();
      EXPECT_LE(stop * 10, 9);
      if (r.ceiling == 9500) {
        EXPECT_GT(stop * 100, 85);
      }
    }
    const con::Ext d = Draw();
    EXPECT_GT(d * 100, 86);
    if (r.ceiling == 9501) {
      EXPECT_NE(con::Int(d * 9501), con::Int(d * 9500));
    }
    item = con::Int(d * (r.ceiling < 9501 ? r.ceiling : 9500)) + 1;
    con::SetRndState(r.state);
    EXPECT_EQ(ChestGuardianItem(g), item);
    EXPECT_EQ(DrawsSince(r.state), r.used);
  }
}

TEST_F(ChestBounds, ThePotIsHeldToTheFloorAndSixty) {
  // level x 2 + floor / 5 + 24, undoubled, against floor + 60: one under
  // it, one over it, and one at it.
  struct Case {
    float level, floor;
    double gold;
  };
  const Case cases[] = {{20, 6, 65}, {21, 6, 66}, {20, 4, 64}};
  for (const Case& c : cases) {
    g.GroupLevel[0] = c.level;
    g.PartyState[PartyState::Floor] = c.floor;
    g.MemberValues(0, MemberValues::Gold) = 0;
    const uint32_t seed = drawpin::StateFor({Below(0.9L)});
    Run("", seed, [&] { ChestGoldReward(g, f); });
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), c.gold) << c.level << " " << c.floor;
    EXPECT_EQ(drawpin::DrawsSince(seed), 1) << c.level;
  }
}

}  // namespace
}  // namespace game
