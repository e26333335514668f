// The walk's click map on the pixels either side of each of its edges: the
// square of the four moves (its two diagonals split it) and the bands and
// corners around it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "explore/command_input.h"
#include "game/game.h"

namespace game {
namespace {

TEST(ClickMap, EachEdgeOnThePixelsBesideIt) {
  struct Case {
    float x, y;
    bool memory;  // a map use left
    const char* key;
  };
  const Case cases[] = {
      {0, 140, false, "4"},   {0, 290, false, "4"},   {199, 139, false, "G"}, {199, 291, false, "Z"},
      {200, 0, false, "8"},   {200, 140, false, "8"}, {200, 141, false, "4"}, {200, 291, false, "2"},
      {201, 290, false, "4"}, {440, 0, false, "8"},   {440, 141, false, "6"}, {440, 291, false, "2"},
      {441, 139, false, "P"}, {441, 140, false, "6"}, {441, 290, false, "6"}, {441, 291, true, "M"},
      {441, 291, false, ""},
  };
  auto g = std::make_unique<Game>();
  for (const Case& c : cases) {
    g->GameState[GameState::MemoryUses] = c.memory ? 1 : 0;
    EXPECT_EQ(ClickCommandKey(*g, c.x, c.y), c.key) << c.x << "," << c.y << (c.memory ? " with a map use" : "");
  }
}

}  // namespace
}  // namespace game
