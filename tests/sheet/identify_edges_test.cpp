// Identifying from the sheet with its one draw on either side of each bound:
// the roll (draw x 100) above 95 goes to the curse test first, below the
// chance identifies, below INT((101 - chance) / 2) + chance fails, and above
// that goes to the curse test.
#include <gtest/gtest.h>

#include "common/draw_pins.h"
#include "sheet/identify.h"
#include "sheet_fixture.h"

namespace game {
namespace {

using drawpin::At;
using drawpin::Step;
using drawpin::Under;
using drawpin::Window;

class IdentifyEdges : public testing::SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    MakeCharacter(0, "A", 7, 1, 1, 1);
    Join(0);
  }
};

TEST_F(IdentifyEdges, TheRollMeetsTheChanceTheFailureBandAndNinetyFive) {
  const int plain = FindItem([](Game& g) { return Category(g) == 5 && !Cursed(g); });
  const int cursed = FindItem([](Game& g) { return Category(g) == 5 && Cursed(g); });
  struct Case {
    float knowledge;
    double level;
    int item;
    Window draw;
    float after;  // the slot's flags: 110 identified, 10 failed, 11010 cursed on
  };
  const Case cases[] = {
      {10, 1, plain, Under(0.50L), 110},    {10, 1, plain, At(0.50L), 10},  // chance 50
      {10, 1, cursed, Under(0.75L), 10},    {10, 1, cursed, At(0.75L), 11010},  // failure below 25 + 50
      {10, 249, plain, Under(0.74L), 110},  {10, 249, plain, At(0.74L), 10},  // a tenth of the level
      {10, 259, plain, Under(0.75L), 110},  {10, 2500, plain, At(0.75L), 10},  // at most 25
      {10, 259, cursed, Step(0.88L, -2), 10}, {10, 259, cursed, At(0.88L), 11010},  // odd: failure below 13 + 75
      {18, 250, cursed, Step(0.91L, -2), 110}, {18, 250, cursed, At(0.91L), 10},  // chance 91
      {18, 250, cursed, Under(0.91L), 10},  // 90.99999... held as a single is 91
      {18, 250, cursed, Under(0.95L), 10},  {18, 250, cursed, At(0.95L), 11010},
      {40, 1, cursed, Under(0.95L), 110},   {40, 1, cursed, At(0.95L), 11010},  // chance 110 still rolls above 95
      {40, 1, plain, At(0.95L), 10},
      // The failure band's end by the level: INT((101 - chance) / 2) + chance is
      // 87 for a tenth of the level of 23 or 24, 88 for 25 and above.
      {10, 230, cursed, Step(0.87L, -2), 10}, {10, 230, cursed, At(0.87L), 11010},
      {10, 240, cursed, Step(0.87L, -2), 10}, {10, 240, cursed, At(0.87L), 11010},
      {10, 250, cursed, Step(0.88L, -2), 10}, {10, 250, cursed, At(0.88L), 11010},
      {10, 260, cursed, Step(0.88L, -2), 10}, {10, 260, cursed, At(0.88L), 11010},
      {10, 260, plain, Step(0.75L, -2), 110}, {10, 260, plain, At(0.75L), 10},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(0, MemberStats::StatColumn(k)) = 10;
    g.MemberStats(0, MemberStats::StatColumn(Stat::Knowledge)) = c.knowledge;
    g.MemberValues(0, MemberValues::Level) = c.level;
    for (int n = 1; n <= 8; ++n) g.MemberStats(0, MemberStats::ItemSlots + n - 1) = 0;
    PutItem(0, 1, static_cast<float>(c.item), false);
    const uint32_t state = drawpin::StateFor({c.draw});
    IdentifyAttempt(g, 0, 1);
    EXPECT_EQ(drawpin::DrawsSince(state), 1) << c.knowledge << " " << c.draw;
    EXPECT_EQ(Flags(0, 1), c.after) << c.knowledge << " " << c.level << " " << c.draw;
  }
}

}  // namespace
}  // namespace game
