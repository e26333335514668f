// The weeks of a stay where they meet their bounds exactly: hit points that
// reach the maximum on a week's end, and gold that pays for whole weeks only.
#include <gtest/gtest.h>

#include <cmath>

#include "town/hotel.h"

namespace game {
namespace {

TEST(HotelWeeksPins, TheWeeksEndOnTheMaximumAndTheGoldPaysWholeWeeks) {
  // Room 3: 50 gold and 10 hit points a week.
  struct Case {
    const char* what;
    double hp, maxHp, gold;
    con::Ext weeks;
    bool full;
  };
  const Case cases[] = {
      {"thirty to go: three weeks", 0, 30, 1000, 3, true},
      {"thirty-one to go: four", 0, 31, 1000, 4, true},
      {"at the maximum: one week", 30, 30, 1000, 1, true},
      {"three weeks paid exactly", 0, 30, 150, 3, true},
      {"a gold short of three", 0, 30, 149, 2, false},
      {"one week's fee exactly", 0, 30, 50, 1, false},
      {"a gold short of one", 0, 30, 49, 0, false},
  };
  for (const Case& c : cases) {
    const HotelWeeks w = HotelWeeksOf(c.hp, c.maxHp, c.gold, 3);
    EXPECT_EQ(w.weeks, c.weeks) << c.what;
    EXPECT_EQ(w.full, c.full) << c.what;
  }
}

// Hit points so large that a week's gain is below the sum's last place: the
// stay is the least count of weeks whose sum, as the game adds it, reaches the
// maximum. At 2^66 the sum steps by 8: 2^66 + 16380 rounds up to the maximum
// 2^66 + 16384 (a tie to the even step), 2^66 + 16379 down below it.
TEST(HotelWeeksPins, WhereTheSumRoundsTheStayIsTheFirstWeekThatReachesTheMaximum) {
  const double hp = std::ldexp(1.0, 66);
  const HotelWeeks w = HotelWeeksOf(hp, hp + 16384, 1e6, 2);  // room 2: 10 gold, 1 hit point
  EXPECT_EQ(w.weeks, 16380);
  EXPECT_TRUE(w.full);
}

// The lobby is free: one pass, which counts as a full stay, whatever the
// gold (none at all is enough) and the hit points.
TEST(HotelWeeksPins, TheLobbyIsOnePassThatEndsTheStay) {
  for (const double gold : {0.0, 1000.0}) {
    const HotelWeeks w = HotelWeeksOf(10, 30, gold, 1);
    EXPECT_EQ(w.weeks, 1) << gold;
    EXPECT_TRUE(w.full) << gold;
  }
}

}  // namespace
}  // namespace game
