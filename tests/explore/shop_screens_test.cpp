// The mystery shop's screens read whole from the grid: who enters, the
// amount of gold for experience, the items for sale and a purchase refused,
// the table of spell points to buy back. The shop's own questions and
// buttons are drawn as pictures; the grid holds the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/grid_text.h"
#include "console/cp932.h"
#include "explore/shop.h"
#include "explore/walk.h"
#include "explore/shop_party.h"
#include "explore/walk_fixture.h"
#include "game/packed.h"
#include "game/startup_data.h"

namespace game {
namespace {

using testing_support::Captured;
using testing_support::ScreenIs;

constexpr char kWho[] = R"(


















1  ALDO            Ｇ   剣士           10           30 / 40               12345
2  BERYL           Ｅ   術士           10           17 / 40               67890
)";
constexpr char kGoldAmount[] = R"(













                          Input 0 - 12345




1  ALDO            Ｇ   剣士           10           30 / 40               12345
2  BERYL           Ｅ   術士           10           17 / 40               67890
)";
constexpr char kItems[] = R"(



        1   ADVANCED MIGHTY STAFF                                    85800
        2   ADVANCED MIGHTY DAGGER                                   57200
        3   ADVANCED MIGHTY MACE                                    143000
        4   ADVANCED MIGHTY SHORT SWORD                             171600
        5   ADVANCED MIGHTY LONG SWORD                              257400
        6   ADVANCED MIGHTY AXE                                     200200
        7   ADVANCED MIGHTY LANCE                                   286000
        8   ADVANCED MIGHTY RAPIER                                  228800
        9   ADVANCED MIGHTY ROBE                                     57200
        A   ADVANCED MIGHTY LEATHER                                 114400
        B   ADVANCED MIGHTY CHAIN MAIL                              228800
        C   ADVANCED MIGHTY PLATE MAIL                              286000
        D   ADVANCED MIGHTY HELMET                                  143000
        E   ADVANCED MIGHTY SHIELD                                  171600
        F   ADVANCED MIGHTY GLOVES                                  143000
        G   ADVANCED MIGHTY SHOES                                   114400
        H   BAG                                                     286000
        I   SCROLL of ORUNAS                                          2860

                    BERYL　　　　所持金　 67890
)";
constexpr char kItemRefused[] = R"(



        1   ADVANCED MIGHTY STAFF                                    85800
        2   ADVANCED MIGHTY DAGGER                                   57200
        3   ADVANCED MIGHTY MACE                                    143000
        4   ADVANCED MIGHTY SHORT SWORD                             171600
        5   ADVANCED MIGHTY LONG SWORD                              257400
        6   ADVANCED MIGHTY AXE                                     200200
        7   ADVANCED MIGHTY LANCE                                   286000
        8   ADVANCED MIGHTY RAPIER                                  228800
        9   ADVANCED MIGHTY ROBE                                     57200
        A   ADVANCED MIGHTY LEATHER                                 114400
        B   ADVANCED MIGHTY CHAIN MAIL                              228800
        C   ADVANCED MIGHTY PLATE MAIL                              286000
        D   ADVANCED MIGHTY HELMET                                  143000
        E   ADVANCED MIGHTY SHIELD                                  171600
        F   ADVANCED MIGHTY GLOVES                                  143000
        G   ADVANCED MIGHTY SHOES                                   114400
        H   BAG                                                     286000
        I   SCROLL of ORUNAS                                          2860

                    BERYL　　　　所持金　 67890
                    BERYL の所持金では買えません
)";
constexpr char kPoints[] = R"(















   9    0    2    0    0    0    0    0    0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    /    /    /    /    /    /    /    /    /
   9    0    9    0    0    0    0    0    0    0    0    0    0    0    0    0
1  ALDO            Ｇ   剣士           10           30 / 40               12345
2  BERYL           Ｅ   術士           10           17 / 40               67890
)";

// No point is missing: the table goes again at once, rows 15 to 17, and the
// menu is asked again over the party's rows.
constexpr char kPointsFull[] = R"(


















1  ALDO            Ｇ   剣士           10           30 / 40               12345
2  BERYL           Ｅ   術士           10           17 / 40               67890
)";

class ShopScreens : public testing::ShopParty {
 protected:
  WalkState w;
};

// Member 2 (poisoned and paralysed, with priest points of levels 1 and 3
// spent) enters the shop of floor 256, or member 1 the exchange.
TEST_F(ShopScreens, EachScreenStandsWhole) {
  struct Case {
    const char* name;
    float service;
    std::function<void(Game&)> more;
    std::string script;  // CAPTURE or PAUSE where the screen is taken
    const char* expected;
  };
  const Case cases[] = {
      {"shop_who.txt", 1, nullptr, "CAPTURE\n", kWho},
      {"shop_gold_amount.txt", 1, nullptr, "type 1\ntype y\nCAPTURE\n", kGoldAmount},
      {"shop_items.txt", 2, nullptr, "type 2\nCAPTURE\n", kItems},
      {"shop_items_refused.txt", 2, nullptr, "type 2\ntype h\nPAUSE\n", kItemRefused},
      {"shop_points.txt", 5,
       [](Game& g) {
         g.MemberStats(1, 52) = 9;
         g.MemberStats(1, 44) = 9;
         g.MemberStats(1, 54) = 9;
         g.MemberStats(1, 46) = 2;
       },
       "type 2\ntype 2\ntype 1\nCAPTURE\n", kPoints},
      {"shop_points_full.txt", 5,
       [](Game& g) {
         for (int c = 44; c <= 75; ++c) g.MemberStats(1, c) = 0;
         g.MemberStats(1, 52) = 9;
         g.MemberStats(1, 44) = 9;
       },
       "type 2\ntype 2\nCAPTURE\n", kPointsFull},
  };
  for (const Case& c : cases) {
    g.GameState[GameState::ShopService] = c.service;
    if (c.more) c.more(g);
    Run(Captured(c.script, c.name), [&] { MysteryShop(g, w); });
    EXPECT_TRUE(ScreenIs(c.name, c.expected));
  }
}

}  // namespace
}  // namespace game
