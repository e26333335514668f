// The sheet's fixed tables, whole.
#include <gtest/gtest.h>

#include "sheet/actions.h"

namespace game {
namespace {

// The scroll indexes whose spells keep power 1 when read from the sheet,
// whatever the scroll's grade; every other index casts at the grade + 1.
TEST(ScrollPowerTable, EveryScrollIndex) {
  const int kept[] = {1, 5, 6, 10, 12, 16, 18, 20, 22, 23, 30, 31, 40, 43, 45, 46, 48, 49};
  for (int index = 0; index < 50; ++index) {
    bool fixed = false;
    for (int k : kept) fixed = fixed || k == index;
    // A scroll of grade 1 (item numbers 1001 to 2000) with this index.
    const float item = static_cast<float>(1000 + 20 * index + 18);
    EXPECT_EQ(ScrollPower(item), fixed ? 1 : 2) << "the scroll of index " << index;
  }
}

}  // namespace
}  // namespace game
