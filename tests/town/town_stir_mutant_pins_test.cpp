// The town's stir, its count taken from the clock (seconds MOD 19 plus
// minutes MOD 17, plus two) and, with no party, from the draw after the
// clock's: INT(draw x 30) + 3 more. And the music state the town leaves
// when it finds no music to play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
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
// under a half, so a count taken from it would be 17 or less. At 10:17:46
// the minutes count 0 (17 MOD 17): 10 draws, and the 11th, from 30/31 up,
// makes 29 + 3 = 32 more.
TEST(TownStirEdge, TheClocksCountThenThePartysCount) {
  struct Case {
    const char* clock;
    int clockDraws;
    std::vector<drawpin::Window> last;  // the draws before the count's, from the 17th on
    int draws;
  };
  const Case cases[] = {
      {"26/01/01 10:07:46", 16, {drawpin::Below(0.5L), drawpin::At(0.5L)}, 17 + 1 + 18},
      {"26/01/01 10:17:46", 10, {drawpin::Above(30.0L / 31)}, 10 + 1 + 32},
  };
  for (const Case& c : cases) {
    int draws = -1;
    con::testing::HeadlessRun run;
    run.clock = c.clock;
    con::testing::RunHeadless(run, [&] {
      auto g = std::make_unique<Game>();
      std::vector<drawpin::Window> windows(static_cast<size_t>(c.clockDraws), drawpin::Any());
      windows.insert(windows.end(), c.last.begin(), c.last.end());
      const uint32_t from = drawpin::StateFor(windows);
      StirRandom(*g);
      draws = drawpin::DrawsSince(from);
      return 0;
    });
    EXPECT_EQ(draws, c.draws) << c.clock;
  }
}

// No town music in the folder: the state says so (2), as the sound menu reads it.
TEST(TownMusicState, NoMusicFoundLeavesStateTwo) {
  auto g = std::make_unique<Game>();
  g->GameState[GameState::MusicState] = 0;
  PlayTownMusic(*g);
  EXPECT_EQ(g->GameState[GameState::MusicState], 2);
}

}  // namespace
}  // namespace game
