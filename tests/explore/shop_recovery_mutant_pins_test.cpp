// The wandering shop's recovery service at its edges: going back from its
// menu, a school with a single point at level 1, the last point of a level,
// and an amount typed as "00".
#include <string>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/testing.h"
#include "explore/marked_rows.h"
#include "explore/shop.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"
#include "game/mouse.h"

namespace game {
namespace {

class ShopRecoveryPins : public testing::WalkFixture {
 protected:
  WalkState w;
};

TEST_F(ShopRecoveryPins, PointsBoughtAtTheEdgesOfTheMenus) {
  struct Case {
    const char* what;
    float maxPoints;  // priest level 1; no mage school
    double gold;
    std::string script;
    float points;     // priest level 1 afterwards, from 0
  };
  // Keys: who enters, the service menu, the school, the level, the amount.
  const Case cases[] = {
      {"back from the menu", 1, 10000, "type 1\ntype 0\ntype 0\n", 0},
      // One point at most: the school opens, level 1 answers its key and
      // the one point left is asked for.
      {"one point", 1, 10000, "type 1\ntype 2\ntype 1\ntype 1\ntype 1\nkey enter\ntype 0\ntype 0\ntype 0\n", 1},
      // "00" buys no point and goes back to the levels, as "0" does.
      {"00", 2, 10000,
       "type 1\ntype 2\ntype 1\ntype 1\ntype 00\nkey enter\ntype 1\ntype 1\nkey enter\ntype 0\ntype 0\ntype 0\n", 1},
      // Gold of exactly the price pays for the point.
      {"all the gold", 1, 1000, "type 1\ntype 2\ntype 1\ntype 1\ntype 1\nkey enter\ntype 0\ntype 0\ntype 0\n", 1},
  };
  for (const auto& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1, 30, c.gold);
    BuildFloor(1);
    g.PartyState[PartyState::Floor] = 256;
    g.GameState[GameState::ShopService] = 5;
    g.MemberStats(0, 52) = c.maxPoints;
    g.MemberStats(0, 44) = 0;
    bool left = false;
    Run(c.script, [&] {
      MysteryShop(g, w);
      left = true;
    });
    EXPECT_TRUE(left) << c.what;
    EXPECT_EQ(g.MemberStats(0, 44), c.points) << c.what;
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), c.gold - 1000 * c.points) << c.what;
  }
}

// "0" at the amount takes the typed answer away over the input's own 30
// columns from column 28, and no further to the left.
TEST_F(ShopRecoveryPins, NoPointsBoughtClearsOnlyTheInputRow) {
  Member(0, 1, 30, 10000);
  BuildFloor(1);
  g.PartyState[PartyState::Floor] = 256;
  g.GameState[GameState::ShopService] = 5;
  g.MemberStats(0, 52) = 3;
  g.MemberStats(0, 44) = 0;
  const std::string name = "shop_recovery_no_points.txt";
  con::testing::HeadlessRun run;
  // Keys: who enters, the service menu, the school, the level, the amount.
  run.script = "type 1\ntype 2\ntype 1\ntype 1\ntype 0\nkey enter\ngrid " + testing_support::OwnFile(name) +
               "\ntype 0\ntype 0\ntype 0\n";
  // Marks over the grid as the amount is typed.
  run.onInput = [&](bool handed, int line) {
    if (handed && line == 5) testing_support::MarkRows(0, 23, 'o', 'x');
  };
  con::testing::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    MysteryShop(g, w);
    return 0;
  });
  EXPECT_EQ(testing::GridRows(testing_support::ReadWholeFile(testing_support::OwnFile(name)), 9, 11),
            testing::MarkedWithBlank(9, 11, 10, 28, 30));
  EXPECT_EQ(g.MemberStats(0, 44), 0);
}

}  // namespace
}  // namespace game
