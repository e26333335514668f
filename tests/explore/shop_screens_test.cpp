// The mystery shop's screens read whole from the grid: who enters, the
// amount of gold for experience, the items for sale and a purchase refused,
// the table of spell points to buy back. The shop's own questions and
// buttons are drawn as pictures; the grid holds the rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/picture_text.h"
#include "common/png_pixels.h"
#include "common/test_folder.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "explore/shop.h"
#include "explore/walk.h"
#include "explore/shop_party.h"
#include "explore/walk_fixture.h"
#include "game/packed.h"
#include "game/party_combat.h"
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

// The wandering shop's screens where a number or a button changes: the
// marks of hit points changing, the gold gathered and shown again, the YES
// box at one gold and at none, the spell points bought and the amount typed,
// the levels offered at the gold of the dearest, and a party of one, which
// has no gold to gather.

using testing_support::DrawnText;
using testing_support::ShotShows;

constexpr int kButton = 1;  // a button's fill

// A pixel of the picture taken and the colour it must have.
struct Pixel {
  int x, y, colour;
};

::testing::AssertionResult ShotPixels(const std::string& name, const std::vector<Pixel>& pixels) {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  if (!testing_support::ReadPngRgb(testing_support::ScreenFile(name + ".png"), width, height, rgb))
    return ::testing::AssertionFailure() << name << ".png cannot be read";
  for (const Pixel& p : pixels)
    if (rgb[static_cast<size_t>(p.y) * width + p.x] != con::PaletteRgb(p.colour))
      return ::testing::AssertionFailure() << name << ": pixel (" << p.x << ", " << p.y << ") is not colour " << p.colour;
  return ::testing::AssertionSuccess();
}

// Spell points of BERYL's priest levels: each level's maximum and what is left.
void PriestPoints(Game& g, int slot, float max, float left) {
  for (int level = 1; level <= 8; ++level) {
    g.MemberStats(slot, PointsMaxColumn(0, level)) = max;
    g.MemberStats(slot, PointsNowColumn(0, level)) = left;
  }
}

constexpr char kMarks[] = R"(


















1  ALDO            Ｇ   剣士           10           30+/ 40               12345
2  BERYL           Ｅ   術士           10           17-/ 40               67890
)";
constexpr char kGoldGathered[] = R"(











                              5

                          Input 0 - 80235




1  ALDO            Ｇ   剣士           10           30 / 40               80235
2  BERYL           Ｅ   術士           10           17 / 40                   0
)";
constexpr char kPointsBought[] = R"(










                            1




   9    9    4    9    9    9    9    9    0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    /    /    /    /    /    /    /    /    /
   9    9    9    9    9    9    9    9    0    0    0    0    0    0    0    0
1  ALDO            Ｇ   剣士           10           30 / 40               12345
2  BERYL           Ｅ   術士           10           17 / 40               61890
)";
constexpr char kLastGold[] = R"(















   9    9    3    9    9    9    9    9    0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    /    /    /    /    /    /    /    /    /
   9    9    9    9    9    9    9    9    0    0    0    0    0    0    0    0
1  ALDO            Ｇ   剣士           10           30 / 40               12345
2  BERYL           Ｅ   術士           10           17 / 40                 300
)";
constexpr char kLevelsGathered[] = R"(















   0    0    0    0    0    0    0    0    0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    /    /    /    /    /    /    /    /    /
   9    9    9    9    9    9    9    9    0    0    0    0    0    0    0    0
1  ALDO            Ｇ   剣士           10           30 / 40                   0
2  BERYL           Ｅ   術士           10           17 / 40               16345
)";
constexpr char kItemsGathered[] = R"(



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

                    BERYL　　　　所持金　 80235
)";


constexpr char kPointsThousand[] = R"(


















1  ALDO            Ｇ   剣士           10           30 / 40               12345
2  BERYL           Ｅ   術士           10           17 / 40               67890
)";
constexpr char kNoFirstLevel[] = R"(


















1  ALDO            Ｇ   剣士           10           30 / 40               12345
2  BERYL           Ｅ   術士           10           17 / 40               67890
)";
constexpr char kPointsAllGold[] = R"(










                            4




   9    9    6    9    9    9    9    9    0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    /    /    /    /    /    /    /    /    /
   9    9    9    9    9    9    9    9    0    0    0    0    0    0    0    0
1  ALDO            Ｇ   剣士           10           30 / 40               12345
2  BERYL           Ｅ   術士           10           17 / 40                   0
)";
constexpr char kPointsEnter[] = R"(















   9    9    3    9    9    9    9    9    0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    /    /    /    /    /    /    /    /    /
   9    9    9    9    9    9    9    9    0    0    0    0    0    0    0    0
1  ALDO            Ｇ   剣士           10           30 / 40               12345
2  BERYL           Ｅ   術士           10           17 / 40               64890
)";
constexpr char kPointsNone[] = R"(















   9    9    2    9    9    9    9    9    0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    /    /    /    /    /    /    /    /    /
   9    9    9    9    9    9    9    9    0    0    0    0    0    0    0    0
1  ALDO            Ｇ   剣士           10           30 / 40               12345
2  BERYL           Ｅ   術士           10           17 / 40               67890
)";

TEST_F(ShopScreens, EachScreenAtItsEdge) {
  struct Case {
    const char* name;
    float service;
    std::function<void(Game&)> more;
    std::string script;  // CAPTURE where the screen is taken
    const char* grid;    // the grid taken, or none
    std::vector<DrawnText> texts = {};
    std::vector<Pixel> pixels = {};
    bool leaves = false;  // the script ends outside the shop
  };
  const auto alone = [](Game& g) { g.PartyState[PartyState::Count] = 1; };
  std::vector<DrawnText> levels;
  for (int k = 0; k < 8; ++k)
    levels.push_back({217 + 38 * (k % 4), 192 + 32 * (k / 4), std::to_string(k + 1), 13, kButton});
  const Case cases[] = {
      {"shop_marks", 1,
       [](Game& g) {
         g.PartyCombat(0, PartyCombat::HPChange) = 1;
         g.PartyCombat(1, PartyCombat::HPChange) = -1;
       },
       "CAPTURE\n", kMarks, {}, {{200, 135, 9}, {440, 260, 9}}},
      // Passed by over the full map, which draws no party rows of its own.
      {"shop_passed", 1, [](Game& g) { g.GameState[GameState::ScreenMode] = 2; }, "click 400 200\n", nullptr, {}, {},
       true},
      // ALDO gathers the gold, then types 5 of it.
      {"shop_gold_gathered", 1, nullptr, "type 1\nclick 400 230\ntype y\ntype 5\nCAPTURE\n", kGoldGathered},
      {"shop_gold_one", 1, [](Game& g) { g.MemberValues(0, MemberValues::Gold) = 1; }, "type 1\nCAPTURE\n", nullptr, {},
       {{206, 212, kButton}}},
      {"shop_gold_none", 1, [](Game& g) { g.MemberValues(0, MemberValues::Gold) = 0; }, "type 1\nCAPTURE\n", nullptr, {},
       {{206, 212, 0}}},
      {"shop_gold_alone", 1, alone, "type 1\nCAPTURE\n", nullptr, {}, {{350, 212, 0}}},
      // BERYL buys a point of level 3 typed in 30 digits, then one typed "1".
      {"shop_points_bought", 5, 
       [](Game& g) {
         PriestPoints(g, 1, 9, 9);
         g.MemberStats(1, PointsNowColumn(0, 3)) = 2;
       },
       "type 2\ntype 2\ntype 1\ntype 3\ntype 000000000000000000000000000001\nkey enter\ntype 3\ntype 1\nkey enter\n"
       "CAPTURE\n",
       kPointsBought},
      // The point bought leaves 300 gold: level 3 is taken at that, finds
      // no point to pay for and clears the amount typed.
      {"shop_last_gold", 5,
       [](Game& g) {
         PriestPoints(g, 1, 9, 9);
         g.MemberStats(1, PointsNowColumn(0, 3)) = 2;
         g.MemberValues(1, MemberValues::Gold) = 3300;
       },
       "type 2\ntype 2\ntype 1\ntype 3\ntype 000000000000000000000000000001\nkey enter\ntype 3\nCAPTURE\n"
       "type 0\ntype 0\ntype 0\n",
       kLastGold, {}, {}, true},
      // An amount left empty buys none, and the thirty digits typed before go.
      {"shop_points_enter", 5,
       [](Game& g) {
         PriestPoints(g, 1, 9, 9);
         g.MemberStats(1, PointsNowColumn(0, 3)) = 2;
       },
       "type 2\ntype 2\ntype 1\ntype 3\ntype 000000000000000000000000000001\nkey enter\ntype 3\nkey enter\nCAPTURE\n",
       kPointsEnter},
      // 4000 gold offers level 8 and every level below it.
      {"shop_levels_all", 5,
       [](Game& g) {
         PriestPoints(g, 1, 9, 0);
         g.MemberValues(1, MemberValues::Gold) = 4000;
       },
       "type 2\ntype 2\ntype 1\nCAPTURE\n", nullptr, levels, {{361, 220, kButton}}},
      {"shop_levels_gathered", 5,
       [](Game& g) {
         PriestPoints(g, 1, 9, 0);
         g.MemberValues(1, MemberValues::Gold) = 4000;
       },
       "type 2\ntype 2\ntype 1\nclick 400 230\nCAPTURE\n", kLevelsGathered},
      {"shop_levels_alone", 5,
       [&](Game& g) {
         alone(g);
         PriestPoints(g, 0, 9, 0);
       },
       "type 1\ntype 2\ntype 1\nCAPTURE\n", nullptr, {{360, 224, "　　　　　", 13, 0}}, {{361, 220, 0}}},
      // Nothing missing, a maximum of four digits: the table goes whole.
      {"shop_points_thousand", 5,
       [](Game& g) {
         PriestPoints(g, 1, 9, 9);
         g.MemberStats(1, PointsMaxColumn(0, 1)) = 1000;
         g.MemberStats(1, PointsNowColumn(0, 1)) = 1000;
       },
       "type 2\ntype 2\nCAPTURE\n", kPointsThousand},
      // A mage's points alone open the spell points and the mage's school.
      {"shop_recovery_mage", 5, [](Game& g) { g.MemberStats(0, PointsMaxColumn(1, 1)) = 3; }, "type 1\nCAPTURE\n",
       nullptr, {}, {{278, 212, kButton}}},
      // One point of level 1 is a school: the schools' back button starts at x 350.
      {"shop_schools_mage", 5, [](Game& g) { g.MemberStats(0, PointsMaxColumn(1, 1)) = 1; },
       "type 1\ntype 2\nCAPTURE\n", nullptr, {}, {{278, 212, kButton}, {206, 212, 0}, {349, 212, 0}}},
      // Points of level 2 without level 1: the spell points are not offered.
      {"shop_no_first_level", 5, [](Game& g) { g.MemberStats(0, PointsMaxColumn(0, 2)) = 5; },
       "type 1\ntype 2\nCAPTURE\n", kNoFirstLevel},
      // 12000 gold pays for four points of level 3 and no more.
      {"shop_points_all_gold", 5,
       [](Game& g) {
         PriestPoints(g, 1, 9, 9);
         g.MemberStats(1, PointsNowColumn(0, 3)) = 2;
         g.MemberValues(1, MemberValues::Gold) = 12000;
       },
       "type 2\ntype 2\ntype 1\ntype 3\ntype 4\nkey enter\nCAPTURE\n", kPointsAllGold},
      // "0" buys nothing and takes itself away.
      {"shop_points_none", 5,
       [](Game& g) {
         PriestPoints(g, 1, 9, 9);
         g.MemberStats(1, PointsNowColumn(0, 3)) = 2;
       },
       "type 2\ntype 2\ntype 1\ntype 3\ntype 0\nkey enter\nCAPTURE\n", kPointsNone},
      // Gold of exactly the bonus labyrinth's price (200 a floor) is enough.
      {"shop_bonus_exact", 6, [](Game& g) { g.MemberValues(1, MemberValues::Gold) = 51200; }, "type 2\nCAPTURE\n",
       nullptr, {}, {{206, 212, kButton}}},
      {"shop_items_alone", 2, alone, "type 1\nCAPTURE\n", nullptr, {{540, 12, "　　　　　", 13, 0}}, {{532, 10, 0}}},
      // The scroll costs BERYL's gold exactly; the bag more.
      {"shop_items_exact", 2, [](Game& g) { g.MemberValues(1, MemberValues::Gold) = 2860; }, "type 2\nCAPTURE\n", nullptr,
       {}, {{82, 362, kButton}, {82, 344, 0}}},
      {"shop_items_gathered", 2, nullptr, "type 2\nclick 580 20\nCAPTURE\n", kItemsGathered},
  };
  // Each case starts from the party as the fixture seats it.
  const auto seated = std::make_unique<Game>(g);
  for (const Case& c : cases) {
    g = *seated;
    w = WalkState{};
    g.GameState[GameState::ShopService] = c.service;
    if (c.more) c.more(g);
    bool left = false;
    Run(Captured(c.script, c.name), [&] {
      MysteryShop(g, w);
      left = true;
    });
    EXPECT_EQ(left, c.leaves) << c.name;
    if (c.grid) {
      EXPECT_TRUE(ScreenIs(c.name, c.grid));
    }
    if (!c.texts.empty()) {
      EXPECT_TRUE(ShotShows(c.name, c.texts));
    }
    if (!c.pixels.empty()) {
      EXPECT_TRUE(ShotPixels(c.name, c.pixels));
    }
    // The party's panel stands from row 18 under the shop and after it.
    EXPECT_EQ(g.GameState[GameState::PanelPos], 18) << c.name;
  }
}

// The teleport down: the next floor's shop seed, INT(draw x 1000) + 1, from
// the top draws, and every member left on the floor below.
TEST_F(ShopScreens, TheTeleportSeedsTheShopAndTakesEveryMember) {
  g.GameState[GameState::ShopService] = 4;
  const uint32_t state = drawpin::StateFor({drawpin::Above(0.9991L)});
  Run("type 2\ntype y\n", [&] {
    con::SetRndState(state);
    MysteryShop(g, w);
  });
  EXPECT_EQ(g.PartyState[PartyState::Floor], 257);
  EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::ShopSeed], 1000);
  for (int s : {0, 1}) EXPECT_EQ(g.MemberStats(s, MemberStats::LeftFloor), 257) << s;
}

}  // namespace
}  // namespace game
