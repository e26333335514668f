// The draws a table names are the generator's own, next to their bounds with
// no draw between, and the state found gives them in order.
#include "common/draw_pins.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/numeric.h"

namespace {

constexpr uint64_t kSteps = uint64_t{1} << 23;

TEST(Draws, UnderAtAndOverAreTheDrawsNextToABound) {
  // The bound k / N, checked in whole numbers: bits / 2^23 against k / N is
  // bits x N against k x 2^23.
  struct Case {
    uint64_t k, n;
  };
  const Case cases[] = {{1999, 2000}, {1, 2}, {1, 3}, {35, 100}, {200, 8600}, {1, 40}, {19, 20}, {1, 8}, {638, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k << "/" << c.n);
    const long double x = static_cast<long double>(c.k) / c.n;
    const uint64_t bound = c.k * kSteps;
    const drawpin::Window under = drawpin::Under(x), at = drawpin::At(x), over = drawpin::Over(x);
    EXPECT_EQ(under.lo, under.hi);
    EXPECT_EQ(at.lo, at.hi);
    EXPECT_EQ(over.lo, over.hi);
    EXPECT_LT(under.lo * c.n, bound);
    EXPECT_GE((under.lo + 1) * c.n, bound);  // the next draw is no longer under
    EXPECT_GT(over.lo * c.n, bound);
    EXPECT_LE((over.lo - 1) * c.n, bound);  // the draw before is no longer over
    EXPECT_EQ(at.lo * c.n == bound ? at.lo + 1 : at.lo, over.lo);
    EXPECT_EQ(at.lo, under.lo + 1);

    // The state found gives the draw named, among ranges on either side, and
    // a rule out of N sees the bound's two sides there.
    for (const drawpin::Window draw : {under, at, over}) {
      const uint32_t state = drawpin::StateFor({drawpin::Any(), drawpin::Below(0.5L), draw, drawpin::Above(0.25L)});
      con::RndBits();
      const uint32_t second = con::RndBits(), third = con::RndBits(), fourth = con::RndBits();
      EXPECT_LT(second, kSteps / 2);
      EXPECT_EQ(third, draw.lo);
      EXPECT_GT(fourth, kSteps / 4);
      EXPECT_EQ(drawpin::DrawsSince(state), 4);
    }
    drawpin::StateFor({at});
    EXPECT_EQ(con::Int(con::Rnd() * static_cast<con::Ext>(c.n)), c.k);
    drawpin::StateFor({drawpin::Above(0.5L), under});
    con::Rnd();
    EXPECT_EQ(con::Int(con::Rnd() * static_cast<con::Ext>(c.n)), c.k - 1);
  }
}

TEST(Draws, RangesHoldTheirDrawsAndTheEndsAreTheGeneratorsOwn) {
  EXPECT_EQ(drawpin::Under(1).lo, kSteps - 1);
  EXPECT_EQ(drawpin::At(0).lo, 1u);
  EXPECT_EQ(drawpin::Any().lo, 1u);
  EXPECT_EQ(drawpin::Any().hi, kSteps - 1);
  // A range a unit of a rule out of 100 wide beside 35 holds exactly the
  // draws that give 34, or 35, there.
  const drawpin::Window below = drawpin::Below(0.35L, 0.01L), above = drawpin::Above(0.35L, 0.01L);
  EXPECT_EQ(below.hi + 1, drawpin::At(0.35L).lo);
  EXPECT_EQ(below.lo, drawpin::At(0.34L).lo);
  EXPECT_EQ(above.lo, drawpin::Over(0.35L).lo);
  EXPECT_EQ(above.hi, drawpin::Under(0.36L).lo);
  const drawpin::Window between = drawpin::Between(0.5L, 0.75L);
  EXPECT_EQ(between.lo, kSteps / 2);          // 1/2 is a draw and in
  EXPECT_EQ(between.hi, kSteps * 3 / 4 - 1);  // 3/4 is out
  EXPECT_EQ(drawpin::Above(0.5L).lo, kSteps / 2 + 1);
  EXPECT_EQ(drawpin::Below(0.5L).hi, kSteps / 2 - 1);
  EXPECT_EQ(drawpin::Step(0.5L, -2).lo, kSteps / 2 - 2);

  // A near range as the narrowest entry gives the draw nearest its bound
  // that the rest allows: with one more entry of a half, one of the first few.
  for (const drawpin::Window near : {below, above}) {
    drawpin::StateFor({near, drawpin::Above(0.5L)});
    const uint32_t bits = con::RndBits();
    const uint32_t edge = near.down ? near.hi : near.lo;
    EXPECT_LE(near.down ? edge - bits : bits - edge, 16u) << bits;
  }
}

TEST(Draws, ADrawSaysWhatItWasAskedFor) {
  struct Case {
    drawpin::Window draw;
    std::string said;
  };
  const Case cases[] = {
      {drawpin::Under(3.0L / 15), "the largest draw under 0.2 (bits 1677721)"},
      {drawpin::At(0.5L), "the smallest draw at or above 0.5 (bits 4194304)"},
      {drawpin::Over(0.35L), "the smallest draw above 0.35 (bits 2936013)"},
      {drawpin::Step(0.5L, -2), "the draw -2 steps of 2^-23 from the smallest at or above 0.5 (bits 4194302)"},
      {drawpin::Below(0.9L), "a draw below 0.9"},
      {drawpin::Above(0.44L), "a draw above 0.44"},
      {drawpin::Below(0.35L, 0.01L), "a draw less than 0.01 below 0.35"},
      {drawpin::Above(0.35L, 0.01L), "a draw less than 0.01 above 0.35"},
      {drawpin::Between(0.5L, 0.75L), "a draw from 0.5 up to 0.75"},
      {drawpin::Any(), "any draw"},
      {drawpin::Window{5, 9}, "a draw of bits 5 to 9"},
  };
  for (const Case& c : cases) EXPECT_EQ(testing::PrintToString(c.draw), c.said);
}

TEST(Draws, AFailureNamesTheDrawsTheGeneratorWasSetFor) {
  EXPECT_EQ(drawpin::PinnedNote(), "");  // none set in this test yet
  drawpin::StateFor({drawpin::Any(), drawpin::Under(3.0L / 15)});
  EXPECT_EQ(drawpin::PinnedNote(),
            "The generator was set for any draw, then the largest draw under 0.2 (bits 1677721); 0 draws made since.");
  con::RndBits();
  EXPECT_NE(drawpin::PinnedNote().find("; 1 draw made since."), std::string::npos);
  // Set again by other means, the generator no longer runs on from the draws.
  con::SetRndState(12345);
  EXPECT_EQ(drawpin::PinnedNote(), "");
}

TEST(Draws, OnlyOneDrawOfAListIsFixedAndAnUnmetListFails) {
  // One draw fixes the state up to 512: a second would be met by chance.
  EXPECT_NONFATAL_FAILURE(drawpin::StateFor({drawpin::Under(0.5L), drawpin::Over(0.5L)}), "one draw only");
  EXPECT_NONFATAL_FAILURE(drawpin::StateFor({drawpin::Under(0.5L), drawpin::Below(0.5L, 1e-6L)}), "no generator state");
  EXPECT_NONFATAL_FAILURE(drawpin::Under(1.0L / kSteps), "no draw");
}

}  // namespace
