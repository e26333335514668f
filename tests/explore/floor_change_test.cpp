// The floor changes of the walk that are easy to get subtly wrong: the way
// back from the bonus labyrinth, which must not read the group's file again,
// and the wandering shop's teleport, whose message row and landing square
// show only at the floor's edges.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "explore/fight_call.h"
#include "explore/marked_rows.h"
#include "explore/shop.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/save_file.h"
#include "labyrinth/floor_group_file.h"
#include "labyrinth/flread.h"
#include "labyrinth/visited_map.h"

namespace game {
namespace floor_change {

class FloorChange : public testing::WalkFixture {
 protected:
  WalkState w;
  // The shop's teleport down bought on floor `from` (the deepest reached),
  // from a generator state of its own, with the grid filled with marks as
  // the YES is handed over and `more` script after; with `saveFails` a
  // folder stands in the save's place. The grid as the shop is left.
  std::string TeleportDownFrom(float from, const std::string& more = "", bool saveFails = false) {
    // No file of an earlier case (a floor group's squares seen) is found.
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
    con::SetRndState(1);
    AtTheTeleportDown(from, 1e9);
    if (saveFails) std::filesystem::create_directory(kSaveFileName);
    std::string grid;
    con::HeadlessRun run;
    run.script = "type 1\ntype y\n" + more;
    run.onInput = [&](bool handed, int line) {
      if (handed && line == 2) testing_support::MarkRows(0, 23, 'o', 'x');
    };
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      MysteryShop(g, w);
      grid = con::GridUtf8();
      return 0;
    });
    if (saveFails) std::filesystem::remove(kSaveFileName);
    return grid;
  }
};

// The floor below is built with its word on row 14, below the shop's
// question, and that row is cleared again from column 24 for 44 columns;
// row 12 is left as it was.
TEST_F(FloorChange, TheTeleportsFloorBuildSpeaksOnRow14) {
  const std::string name = "floor_change_teleport.txt";
  TeleportDownFrom(300, "grid " + testing_support::OwnFile(name) + "\n", true);
  // Read as the save that cannot be made says so, before the view comes back.
  EXPECT_EQ(testing::GridRows(testing_support::ReadWholeFile(testing_support::OwnFile(name)), 11, 15),
            testing::MarkedWithBlank(11, 15, 14, 24, 44));
  EXPECT_EQ(g.PartyState[PartyState::Floor], 301);
}

// The party lands on the stairs up of the floor below wherever they stand,
// in the last row (y 19) and in the last column (x 19) too: floors are
// taken in turn until both edges have come.
TEST_F(FloorChange, TheTeleportLandsOnTheStairsUpAtTheFloorsEdge) {
  bool lastColumn = false, lastRow = false;
  for (float from = 256; from < 400 && !(lastColumn && lastRow); ++from) {
    g = Game{};
    NewGame();
    w = WalkState{};
    TeleportDownFrom(from);
    int x = -1, y = -1;
    ASSERT_TRUE(FindSquare(7, x, y)) << from;
    lastColumn = lastColumn || x == 19;
    lastRow = lastRow || y == 19;
    ASSERT_EQ(g.PartyState[PartyState::Floor], from + 1);
    const float landing = static_cast<float>(20000 + 100 * x + y);
    EXPECT_EQ(g.PartyState[PartyState::Position], landing) << from;
    EXPECT_EQ(g.MemberStats(0, MemberStats::LeftPosition), landing) << from;
  }
  EXPECT_TRUE(lastColumn);
  EXPECT_TRUE(lastRow);
}

// Back from the bonus labyrinth the squares seen in the group still stand in
// memory (the bonus floors never touched them): no file of the group is read
// over them, even where none was ever written.
TEST_F(FloorChange, TheWayBackFromTheBonusLabyrinthKeepsTheSquaresSeen) {
  Member(0);
  BuildFloor(14);
  const int slot = FloorSlotOf(14);
  g.VisitedMap(slot, 3, 1) = 11;
  g.GameState[GameState::BonusFloor] = 14;
  g.GameState[GameState::GuardianFight] = 1;
  g.PartyState[PartyState::Floor] = 3;
  w.BonusReturnPosition = 20911;
  Run("", [&] { ReturnFromBonus(g, w); });
  EXPECT_EQ(g.PartyState[PartyState::Floor], 14);
  EXPECT_EQ(g.VisitedGroup, FloorGroupOf(14));
  EXPECT_EQ(g.VisitedMap(slot, 3, 1), 11);
  EXPECT_EQ(g.GameState[GameState::LeavingBonus], 0);
}

}  // namespace floor_change
}  // namespace game
