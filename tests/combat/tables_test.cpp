// The fight's fixed tables, whole.
#include <gtest/gtest.h>

#include "combat/fight_turns.h"

namespace game {
namespace {

// The scroll indexes whose spells keep power 1 when an item casts them in a
// fight, whatever its grade; every other index casts at 2 to the grade.
TEST(ItemCastPowerTable, EveryScrollIndex) {
  const int kept[] = {1, 5, 6, 10, 12, 16, 18, 20, 22, 23, 30, 31, 39, 40, 43, 45, 46, 48, 49};
  for (int index = 0; index < 50; ++index) {
    bool fixed = false;
    for (int k : kept) fixed = fixed || k == index;
    // A scroll of grade 1 (item numbers 1001 to 2000) with this index.
    const float item = static_cast<float>(1000 + 20 * index + 18);
    EXPECT_EQ(ItemCastMultiplier(item), fixed ? 1 : 2) << "the scroll of index " << index;
  }
}

}  // namespace
}  // namespace game
