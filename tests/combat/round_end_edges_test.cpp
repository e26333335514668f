// The end of a round at the edges of its draws: the front row's extra
// attacks, digit by digit, and the sleepers' waking.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/fight_turns.h"
#include "common/draw_pins.h"
#include "console/console.h"
#include "fight_fixture.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Under;
using drawpin::Window;

TEST(RoundEndEdges, EachDigitOfTheLevelMeetsItsOwnDraw) {
  // Six draws x 10, from the ten-millions down to the hundreds; a digit
  // counts when it is above its draw, or surely below a higher digit.
  struct Case {
    double level;
    std::vector<Window> draws;
    int n;
  };
  const Window a = Any(), top = Above(0.95L);
  const Case cases[] = {
      {500, {a, a, a, a, a, At(0.5L)}, 0},
      {500, {a, a, a, a, a, Under(0.5L)}, 1},
      {500, {a, a, a, a, Under(0.5L), Above(0.5L)}, 0},
      {5432, {a, a, a, a, At(0.5L), Above(0.4L)}, 1},
      {5432, {a, a, a, a, Under(0.5L), Above(0.4L)}, 2},
      {999, {a, a, a, a, a, top}, 0},
      {1000, {a, a, a, a, Above(0.1L), a}, 1},
      {9999, {a, a, a, a, top, a}, 1},
      {10000, {a, a, a, Above(0.1L), a, a}, 2},
      {9999999, {a, drawpin::Over(0.9L), a, a, a, a}, 4},
      {9999999, {a, Under(0.9L), a, a, a, a}, 5},
      {10000000, {Under(0.1L), a, a, a, a, a}, 6},
      {10000000, {Above(0.1L), a, a, a, a, a}, 5},
      {20000000, {At(0.25L), a, a, a, a, a}, 5},
      {20000000, {Between(0.1L, 0.2L), a, a, a, a, a}, 6},
      // The first digit is the whole quotient.
      {120000000, {Above(0.3L), a, a, a, a, a}, 6},
  };
  for (const Case& c : cases) {
    const uint32_t seed = drawpin::StateFor(c.draws);
    EXPECT_EQ(FrontRowFollowUps(c.level), c.n) << c.level;
    EXPECT_EQ(drawpin::DrawsSince(seed), 6) << c.level;
  }
}

TEST(RoundEndEdges, ASleeperWakesWhenThreeHealthPlusLuckIsAboveItsDraw) {
  // A: health 10, luck 0: 30 in 120. B: health 0, luck 60: 60 in 120.
  struct Case {
    float a, b;  // conditions before
    std::vector<Window> draws;
    float aAfter, bAfter;
  };
  const Case cases[] = {
      {11, 11, {At(0.25L), Below(0.5L)}, 11, 1},
      {11, 11, {Above(0.25L), At(0.5L)}, 11, 11},
      {11, 11, {Under(0.25L), Below(0.5L, 1.0L / 120)}, 1, 1},
      {1011, 10011, {Below(0.25L, 1.0L / 120), Under(0.5L)}, 1001, 10001},
      // Each member its own draw, in marching order.
      {11, 11, {Below(0.2L), Between(0.3L, 0.45L)}, 1, 1},
      {11, 11, {Between(0.3L, 0.45L), Below(0.2L)}, 11, 1},
      {11, 11, {Between(0.52L, 0.7L), Below(0.2L)}, 11, 1},
      {1, 101, {Below(0.01L), Below(0.01L)}, 1, 101},
  };
  for (const Case& c : cases) {
    auto p = std::make_unique<testing::FightParty>();
    p->Join(0, "A", 0, 2, 5, 40);
    p->Join(1, "B", 0, 2, 5, 40);
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < Stat::Count; ++k) p->g.PartyCombat(r, PartyCombat::EffectiveStatColumn(k)) = 0;
    p->g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Health)) = 10;
    p->g.PartyCombat(1, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 60;
    p->g.MemberStats(0, MemberStats::Condition) = c.a;
    p->g.MemberStats(1, MemberStats::Condition) = c.b;
    for (int k = 0; k < 4; ++k) p->g.MonsterId[k] = -1;
    const uint32_t seed = drawpin::StateFor(c.draws);
    EndOfRoundHousekeeping(p->g, p->f);
    EXPECT_EQ(p->g.MemberStats(0, MemberStats::Condition), c.aAfter) << c.a << " " << c.b;
    EXPECT_EQ(p->g.MemberStats(1, MemberStats::Condition), c.bAfter) << c.a << " " << c.b;
    EXPECT_EQ(drawpin::DrawsSince(seed), 2);
  }
}

}  // namespace
}  // namespace game
