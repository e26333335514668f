// The wandering shop's new seed, INT(draw x 1000) + 1, with its one draw at
// the bounds of the thousandths.
#include <gtest/gtest.h>

#include "common/draw_pins.h"
#include "explore/shop.h"
#include "game/game.h"

namespace game {
namespace {

using drawpin::At;
using drawpin::Under;
using drawpin::Window;

TEST(ShopSeedEdges, TheSeedIsTheDrawsThousandthsPlusOne) {
  struct Case {
    Window draw;
    float seed;
  };
  const Case cases[] = {{Under(0.001L), 1}, {At(0.001L), 2}, {Under(0.5L), 500}, {At(0.5L), 501}, {Under(1), 1000}};
  Game g;
  for (const Case& c : cases) {
    g.GameState[GameState::ShopService] = 3;
    const uint32_t state = drawpin::StateFor({c.draw});
    ShopChoice(g);
    EXPECT_EQ(drawpin::DrawsSince(state), 1);
    EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::ShopSeed], c.seed) << c.draw;
    EXPECT_EQ(g.GameState[GameState::ShopService], 0);
  }
}

}  // namespace
}  // namespace game
