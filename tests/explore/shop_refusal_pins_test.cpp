// A purchase the shop refuses: the message stands on its line, then the
// whole line is cleared before the next choice.
#include <filesystem>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "explore/shop.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"

namespace game {
namespace {

class ShopRefusalPins : public testing::WalkFixture {};

TEST_F(ShopRefusalPins, TheRefusalIsClearedFromItsWholeLine) {
  // A buyer without gold chooses row 5; the screen is read at the next
  // choice. Row 23 holds nothing else: columns 20 to 69 are blanked.
  Member(0, 1, 30, 0);
  BuildFloor(1);
  g.PartyState[PartyState::Floor] = 256;
  g.GameState[GameState::ShopService] = 2;
  const std::string grid = testing_support::OwnFile("refusal.txt");
  WalkState w;
  Run("type 1\ntype 5\ngrid " + grid + "\ntype 0\ntype 0\n", [&] { MysteryShop(g, w); });
  const std::string shown = testing_support::ReadWholeFile(grid);
  std::filesystem::remove(grid);
  ASSERT_NE(shown.find("所持金"), std::string::npos) << "the list is shown again for the next choice";
  std::string row = shown;
  for (int k = 0; k < 23; ++k) row.erase(0, row.find('\n') + 1);
  row = row.substr(0, row.find('\n'));
  EXPECT_EQ(row.find_first_not_of(' '), std::string::npos) << "[" << row << "]\n" << shown;
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
}

// The refusal stands three tenths of a second: the visit with the refused
// choice takes that and the choice's own hundredth longer than without it.
TEST_F(ShopRefusalPins, TheRefusalStandsThreeTenths) {
  Member(0, 1, 30, 0);
  BuildFloor(1);
  g.PartyState[PartyState::Floor] = 256;
  double seconds[2] = {};
  const char* scripts[] = {"type 1\ntype 0\ntype 0\n", "type 1\ntype 5\ntype 0\ntype 0\n"};
  for (int k = 0; k < 2; ++k) {
    g.GameState[GameState::ShopService] = 2;
    WalkState w;
    Run(scripts[k], [&] {
      const double before = con::Timer();
      MysteryShop(g, w);
      seconds[k] = con::Timer() - before;
    });
  }
  EXPECT_NEAR(seconds[1] - seconds[0], 0.31, 0.001);
}

}  // namespace
}  // namespace game
