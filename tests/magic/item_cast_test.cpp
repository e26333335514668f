// A scroll read from the sheet: the power its reader's record keeps when the
// square swallows the spell, and the teleport's floor question as an item
// asks it.
#include <string>

#include "common/png_pixels.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace item_cast {

// A scroll of the teleport: index 39 of the scrolls, grade 0 (always used up).
constexpr float kTeleportScroll = 798;
// A scroll of the priest's first spell, which asks for its target.
constexpr float kHealScroll = 18;

class ItemCast : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    // A priest, a fighter and a mage who knows the memory spell.
    PriestFighterMage();
    Know(2, {31, 50, 58, 59});
    Points(2, 1, 9, 9);  // no power question
    g.PartyState[PartyState::Floor] = 3;
    g.PartyState[PartyState::Position] = 10505;
    g.GameState[GameState::NoMapSave] = 1;
  }
  // Row 21 of a captured grid.
  static std::string Row21(const std::string& grid) {
    size_t at = 0;
    for (int r = 0; r < 21 && at != std::string::npos; ++r) at = grid.find('\n', at) + 1;
    std::string line = grid.substr(at, grid.find('\n', at) - at);
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }
};

// The reader's record of a scroll whose spell the square swallows stays
// behind (power one); a spell cast next from the sheet without a power
// question is paid at that power, one point.
TEST_F(ItemCast, AScrollLostToTheSquareLeavesItsReadersPowerAtOne) {
  g.FloorMap(5, 5, 0) = 5;
  PutItem(2, 1, kTeleportScroll, true);
  ASSERT_TRUE(RunChara("type 3\ntype 5\ntype 1\ntype 1\ntype 4\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(2, 1), 0) << "the scroll is used up";
  EXPECT_EQ(Now(2, 59), 8);
}

// An item's teleport offers the floors of its own power, and never the line
// of what a far jump costs in points, even from a deepest floor of 1002.
TEST_F(ItemCast, AnItemsTeleportAsksWithoutThePointsLine) {
  g.PartyState[PartyState::DeepestFloor] = 1002;
  PutItem(2, 1, kTeleportScroll, true);
  ASSERT_TRUE(RunChara("type 3\ntype 5\ntype 1\n" + GridShot("item_teleport") +
                       "type .\nkey Enter\ntype 5\ntype 5\ntype 0\ntype 0\n"));
  const std::string grid = ScreenText("item_teleport");
  EXPECT_NE(grid.find("地下何階に移動しますか ?"), std::string::npos) << grid;
  EXPECT_EQ(Row21(grid), "") << grid;
}

// The scroll's target question clears the action area's picture from x 1:
// only its own buttons stand there.
TEST_F(ItemCast, TheScrollsTargetQuestionClearsThePictureFromX1) {
  PutItem(1, 1, kHealScroll, false);
  ASSERT_TRUE(RunChara("type 2\ntype 5\ntype 1\n" + Shot("item_target") + "type 1\ntype 0\ntype 0\n"));
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(testing_support::ScreenFile("item_target.png"), width, height, rgb));
  int lit = 0;
  for (int y = 235; y <= 431; ++y) {
    if (y >= 310 && y <= 337) continue;  // the first member's button
    lit += rgb[static_cast<size_t>(y) * width + 1] != 0;
  }
  EXPECT_EQ(lit, 0);
}

}  // namespace item_cast
}  // namespace game::testing
