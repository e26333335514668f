#include "game/message_pause.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(MessageDelay, IsMessageTimeOverTwentyRoundedDown) {
  struct Case { float t; int hundredths; };
  const Case cases[] = {{100, 5},     {777, 38},   {2000, 100}, {6400, 320}, {30002, 1500}, {1, 0},
                        {19, 0},      {20, 1},     {9999, 499}, {10001, 500}, {20000, 1000}};
  for (const auto& c : cases) EXPECT_EQ(MessageDelay(c.t), c.hundredths) << c.t;
}

}  // namespace
}  // namespace game
