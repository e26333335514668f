// The bonus roll with each draw on either side of its bound: a point for each
// draw x 50 below 38 less the points so far, and below 7 points one more draw
// for 7 + INT(INT(draw x 11) / 2).
#include <gtest/gtest.h>

#include <vector>

#include "common/draw_pins.h"
#include "guild/stat_allocation.h"

namespace game::guild {
namespace {

using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Under;
using drawpin::Window;

TEST(BonusRollEdges, EachDrawMeetsItsBoundAndTheLastDrawsSetTheFloor) {
  const Window low = Between(0, 0.62L);  // below the bound of every one of the first seven passes
  const Window none = Between(0.76L, 1);  // no point on the first pass
  struct Case {
    std::vector<Window> draws;
    int points;
  };
  const Case cases[] = {
      {{At(38.0L / 50), Between(0, 1.0L / 11)}, 7},  // no point: the one more draw
      {{none, At(1.0L / 11)}, 7},
      {{none, Under(2.0L / 11)}, 7},
      {{none, At(2.0L / 11)}, 8},
      {{none, Under(10.0L / 11)}, 11},
      {{none, At(10.0L / 11)}, 12},
      {{Under(38.0L / 50), Between(0.74L, 1), Between(4.0L / 11, 6.0L / 11)}, 9},  // one point: 7 + 2
      {{Between(0, 0.76L), At(37.0L / 50), Between(4.0L / 11, 6.0L / 11)}, 9},
      {{low, low, low, low, low, low, At(32.0L / 50), Between(0, 2.0L / 11)}, 7},  // six points: one more draw
      {{low, low, low, low, low, low, low, At(31.0L / 50)}, 7},                    // seven: none
      {{low, low, low, low, low, low, low, Under(31.0L / 50), Between(0.6L, 1)}, 8},
      {{low, low, low, low, low, low, low, Between(0, 0.62L), At(30.0L / 50)}, 8},
      // The one bound a draw meets exactly: 25 / 50 on the fourteenth pass.
      {{Below(38.0L / 50), Below(37.0L / 50), Below(36.0L / 50), Below(35.0L / 50), Below(34.0L / 50),
        Below(33.0L / 50), Below(32.0L / 50), Below(31.0L / 50), Below(30.0L / 50), Below(29.0L / 50),
        Below(28.0L / 50), Below(27.0L / 50), Below(26.0L / 50), At(25.0L / 50)},
       13},
  };
  for (const Case& c : cases) {
    const uint32_t state = drawpin::StateFor(c.draws);
    EXPECT_EQ(RollBonusPoints(), c.points) << c.draws.size() << " " << c.draws.back();
    EXPECT_EQ(drawpin::DrawsSince(state), static_cast<int>(c.draws.size())) << c.points;
  }
}

}  // namespace
}  // namespace game::guild
