#include "game/game.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The screens number a member's item slots 1 to 8; the save keeps slot n in
// column 13 + n, the columns 14 to 21 and nothing either side of them.
TEST(ItemSlot, SlotNCountsFromOneAndLiesInColumn13PlusN) {
  auto g = std::make_unique<game::Game>();
  for (int n = 1; n <= 8; ++n) game::SlotItem(*g, 2, n) = static_cast<float>(100 + n);
  for (int column = 0; column < 86; ++column) {
    const bool slot = column >= 14 && column <= 21;
    EXPECT_EQ(g->MemberStats(2, column), slot ? static_cast<float>(87 + column) : 0) << "column " << column;
  }
  const game::Game& read = *g;
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(game::SlotItem(read, 2, n), static_cast<float>(100 + n)) << "slot " << n;
}

}  // namespace
