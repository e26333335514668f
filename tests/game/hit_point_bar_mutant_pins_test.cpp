// The hit point bar's end where its limits start to hold: 2 + INT(hp x 20 /
// maximum), held from 2 to 22.
#include <gtest/gtest.h>

#include "game/upkeep.h"

namespace game {
namespace {

TEST(HitPointBarLimits, OneStepPastEachLimitIsHeldAtIt) {
  struct Case {
    double hp, maxHp;
    int end;
  };
  const Case cases[] = {
      {20, 20, 22}, {21, 20, 22},  // 22, then 23 held at 22
      {0, 20, 2},   {-1, 20, 2},   // 2, then 1 held at 2
      {19, 20, 21},
  };
  for (const Case& c : cases) EXPECT_EQ(HitPointBarEnd(c.hp, c.maxHp), c.end) << c.hp << " of " << c.maxHp;
}

}  // namespace
}  // namespace game
