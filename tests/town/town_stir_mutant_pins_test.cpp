// The town's stir with an odd count from the clock and no party: the count
// of its own draws comes from the draw after the clock's, not the last of
// them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/draw_pins.h"
#include "console/console.h"
#include "console/testing.h"
#include "game/game.h"
#include "town/town.h"

namespace game {
namespace {

// At 10:07:46 the clock's count is (46 MOD 19) + (7 MOD 17) + 2 = 17; the
// 18th draw, from a half, makes INT(draw x 30) + 3 = 18 more; the 17th is
// under a half, so a count taken from it would be 17 or less.
TEST(TownStirEdge, AnOddClockCountLeavesTheNextDrawToThePartysCount) {
  int draws = -1;
  con::testing::HeadlessRun run;
  run.clock = "26/01/01 10:07:46";
  con::testing::RunHeadless(run, [&] {
    auto g = std::make_unique<Game>();
    std::vector<drawpin::Window> windows(16, drawpin::Any());
    windows.push_back(drawpin::Below(0.5L));
    windows.push_back(drawpin::At(0.5L));
    const uint32_t from = drawpin::StateFor(windows);
    StirRandom(*g);
    draws = drawpin::DrawsSince(from);
    return 0;
  });
  EXPECT_EQ(draws, 17 + 1 + 18);
}

}  // namespace
}  // namespace game
