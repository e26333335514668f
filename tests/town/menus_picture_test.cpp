// The castle's strip and the shop's menu, drawn into the picture, read at
// their pixels: each label's place, and its colour lit or dimmed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "town/castle.h"
#include "town/pub.h"
#include "town/shop.h"
#include "town/town_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace menus_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::ShotShows;

constexpr int kDim = 5;

using MenusPicture = testing::TownFixture;

// After a shortfall only the stop button is drawn: the other labels stand
// dimmed on the black.
TEST_F(MenusPicture, TheCastlesStripStandsAtItsPixels) {
  Member(2, "KNIGHT", 0, 4);
  Join(2);
  g.GameState[GameState::CurrentMember] = 2;
  struct Case {
    const char* name;
    float shortfallShown;
    int colour, ground;  // of the three labels left of the stop
  };
  const Case cases[] = {{"castle_strip", 0, 13, kAnyGround}, {"castle_strip_shortfall", 1, kDim, 0}};
  for (const Case& c : cases) {
    CastleVisit v;
    v.shortfallShown = c.shortfallShown;
    Run(Captured("CAPTURE\ntype 0\n", c.name), [&] { CastleFurtherCheck(g, v); });
    EXPECT_TRUE(ShotShows(c.name, {{70, 405, "3 高速判定", c.colour, c.ground},
                                   {182, 405, "2 上限まで", c.colour, c.ground},
                                   {294, 405, "1 １レベル", c.colour, c.ground},
                                   {406, 405, "0 中止する", 13, kAnyGround}}));
  }
}

// A lone member without gold can only leave; two with gold, something to
// sell and something unknown can do everything.
TEST_F(MenusPicture, TheShopsMenuStandsAtItsPixels) {
  Member(2, "BUYER", 0, 4);
  Member(3, "FRIEND", 0, 4);
  Join(2);
  g.GameState[GameState::CurrentMember] = 2;
  struct Case {
    const char* name;
    int partySize;
    double gold;
    float sellable, unknown;
    int buy, sell, gather, identify;  // the labels' colours
  };
  const Case cases[] = {{"shop_menu_dimmed", 1, 0, 0, 0, kDim, kDim, kDim, kDim},
                        {"shop_menu_lit", 2, 100, 1, 1, 13, 13, 13, 13}};
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    for (int s = 2; s < 2 + c.partySize; ++s) Join(s);
    g.MemberValues(2, MemberValues::Gold) = c.gold;
    ShopVisit v;
    v.FacilityMember = 1;
    v.SellableCount = c.sellable;
    v.UnidentifiedCount = c.unknown;
    Run(Captured("CAPTURE\ntype 0\n", c.name), [&] { ShopQuestion(g, v); });
    EXPECT_TRUE(ShotShows(c.name, {{8, 401, "1     買う", c.buy, kAnyGround},
                                   {136, 401, "2     売る", c.sell, kAnyGround},
                                   {264, 401, "3  金を集める", c.gather, kAnyGround},
                                   {392, 401, "4   鑑別する", c.identify, kAnyGround},
                                   {520, 401, "0   外に出る", 13, kAnyGround}}))
        << c.name;
  }
}

// Each member's number stands over its row's button, one row of 36 pixels
// per member.
TEST_F(MenusPicture, ThePubsPartyNumbersStandAtTheirPixels) {
  for (int s = 0; s < 3; ++s) {
    Member(s, std::string(1, static_cast<char>('A' + s)), 0, 4);
    Join(s);
  }
  Run(Captured("CAPTURE\ntype 0\n", "pub_party_numbers"), [&] { RemoveFromParty(g); });
  EXPECT_TRUE(ShotShows("pub_party_numbers",
                        {{355, 108, " 1", 13, kAnyGround}, {355, 144, " 2", 13, kAnyGround}, {355, 180, " 3", 13, kAnyGround}}));
}

}  // namespace menus_picture
}  // namespace game
