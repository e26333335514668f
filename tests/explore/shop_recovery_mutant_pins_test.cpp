// The wandering shop's recovery service at its edges: going back from its
// menu, a school with a single point at level 1, the last point of a level,
// and an amount typed as "00".
#include <string>

#include "explore/shop.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"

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

}  // namespace
}  // namespace game
