// The bonus roll with each draw on either side of its bound: a point for each
// draw x 50 below 38 less the points so far, and below 7 points one more draw
// for 7 + INT(INT(draw x 11) / 2).
#include <gtest/gtest.h>

#include <vector>

#include "common/draw_states.h"
#include "guild/stat_allocation.h"

namespace game::guild {
namespace {

using drawstate::At;
using drawstate::Band;
using drawstate::Under;
using drawstate::Within;

TEST(BonusRollEdges, EachDrawMeetsItsBoundAndTheLastDrawsSetTheFloor) {
  const Band low = Within(0, 0.62L);  // below the bound of every one of the first seven passes
  const Band none = Within(0.76L, 1);  // no point on the first pass
  struct Case {
    std::vector<Band> draws;
    int points;
  };
  const Case cases[] = {
      {{At(38.0L / 50), Within(0, 1.0L / 11)}, 7},  // no point: the one more draw
      {{none, At(1.0L / 11)}, 7},
      {{none, Under(2.0L / 11)}, 7},
      {{none, At(2.0L / 11)}, 8},
      {{none, Under(10.0L / 11)}, 11},
      {{none, At(10.0L / 11)}, 12},
      {{Under(38.0L / 50), Within(0.74L, 1), Within(4.0L / 11, 6.0L / 11)}, 9},  // one point: 7 + 2
      {{Within(0, 0.76L), At(37.0L / 50), Within(4.0L / 11, 6.0L / 11)}, 9},
      {{low, low, low, low, low, low, At(32.0L / 50), Within(0, 2.0L / 11)}, 7},  // six points: one more draw
      {{low, low, low, low, low, low, low, At(31.0L / 50)}, 7},                   // seven: none
      {{low, low, low, low, low, low, low, Under(31.0L / 50), Within(0.6L, 1)}, 8},
      {{low, low, low, low, low, low, low, Within(0, 0.62L), At(30.0L / 50)}, 8},
  };
  for (const Case& c : cases) {
    const uint32_t state = drawstate::StateFor(c.draws);
    con::SetRndState(state);
    EXPECT_EQ(RollBonusPoints(), c.points) << c.draws.size() << " " << c.draws.back().lo;
    EXPECT_EQ(drawstate::DrawsFrom(state), static_cast<int>(c.draws.size())) << c.points;
  }
}

}  // namespace
}  // namespace game::guild
