// The mystery shop: gathering gold, the item list's prices and slots, and
// its services run under the headless front end.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "common/seal_cases.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "explore/marked_rows.h"
#include "explore/shop.h"
#include "game/item_price.h"
#include "game/member_caps.h"
#include "game/save_pack.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"
#include "game/mouse.h"

namespace game {
namespace {

class Shop : public testing::WalkFixture {
 protected:
  WalkState w;
  // A visit to the teleport down on `floor` (the deepest reached), member 1
  // with `gold`; where the walk goes on.
  Where TeleportDownVisit(float floor, double gold, const std::string& script) {
    AtTheTeleportDown(floor, gold);
    Where next = Where::Town;
    Run(script, [&] { next = MysteryShop(g, w); });
    return next;
  }
};

TEST_F(Shop, GatheringGoldKeepsTheLimitOfTheOneWhoGathersAndLosesNothing) {
  struct Case {
    int chooser;
    double gold[3];
    double after[3];
  } cases[] = {
      // 5 above the limit: 2 each, and the odd gold to the next in line.
      {1, {kGoldCap, 2, 3}, {kGoldCap, 3, 2}},
      {2, {4, kGoldCap, 1}, {2, kGoldCap, 3}},
      {3, {1e12, 1e12, kGoldCap - 2e12 + 2}, {1, 1, kGoldCap}},
      {1, {1e12, 1.5e12, kGoldCap - 2.5e12}, {kGoldCap, 0, 0}},
      {1, {5, 0, 7}, {12, 0, 0}},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    for (int s = 0; s < 3; ++s) Member(s, 1, 30, c.gold[s]);
    g.ShopMember = static_cast<float>(c.chooser);
    PoolGold(g, false);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(g.MemberValues(s, MemberValues::Gold), c.after[s]) << c.chooser << " " << s;
  }
}

TEST_F(Shop, ItemCostsFollowTheFloorsGrade) {
  g.PartyState[PartyState::Floor] = 256;
  for (int n = 521; n <= 538; ++n) {
    const double cost = ShopItemCost(g, n);
    EXPECT_EQ(cost, game::ItemPrice(n) * 11.0) << n;
  }
  // 3843 = 62 x 62 - 1: INT(SQR(n) / 2) is 30 just below 62 x 62, 31 from it on, held at 30.
  for (int n : {3843, 3844}) {
    const double cost = ShopItemCost(g, n);
    EXPECT_EQ(cost, game::ItemPrice(n) * 30.0) << n;
  }
}

TEST_F(Shop, GoldBecomesExperienceAndTheVisitEnds) {
  Member(0, 1, 30, 1000);
  Member(1, 20000, 0, 50);
  BuildFloor(1);
  g.GameState[GameState::ShopService] = 1;
  g.GameValues[GameValues::ShopSpending] = kShopSpendingCap - 9;
  Where next = Where::Town;
  // Member 2 is dead and may not enter; member 1 exchanges 300 after a refused 2000.
  Run("type 2\ntype 1\ntype y\ntype 2000\nkey enter\ntype 300\nkey enter\ntype 0\n",
      [&] { next = MysteryShop(g, w); });
  EXPECT_EQ(next, Where::ReadCommand);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 700);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Experience), 300);
  EXPECT_EQ(g.GameValues[GameValues::ShopSpending], kShopSpendingCap);
  EXPECT_EQ(g.GameState[GameState::ShopService], 0);
}

// Every payment leaves the buyer's purse whole, but the total paid to the
// shop stops at its cap, reached exactly or passed.
TEST_F(Shop, APaymentCountsTowardTheShopsSpendingUpTo999999999999999) {
  struct Case { double spending, price, spendingAfter; };
  const Case cases[] = {
      {999999999999990.0, 8, 999999999999998.0},
      {999999999999990.0, 9, 999999999999999.0},
      {999999999999990.0, 10, 999999999999999.0},
      {999999999999999.0, 1, 999999999999999.0},
      {1e15, 0, 999999999999999.0},
  };
  Member(0, 1, 30, 0);
  Member(1, 1, 30, 1000);
  g.ShopMember = 2;
  for (const Case& c : cases) {
    g.MemberValues(1, MemberValues::Gold) = 1000;
    g.GameValues[GameValues::ShopSpending] = c.spending;
    Pay(g, c.price);
    EXPECT_EQ(g.GameValues[GameValues::ShopSpending], c.spendingAfter) << c.spending << " + " << c.price;
    EXPECT_EQ(g.MemberValues(1, MemberValues::Gold), 1000 - c.price) << c.spending << " + " << c.price;
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
  }
}

// Experience stops at the most a character can hold; the gold beyond what
// it takes is neither paid nor counted as paid.
TEST_F(Shop, GoldBecomesExperienceUpToItsCapAndTheRestStays) {
  const double cap = 999999999999999.0;
  struct Case {
    double exp, gold;
    const char* typed;
    double expAfter, goldAfter;
  };
  const Case cases[] = {
      {cap - 1000, 5000, "3000", cap, 4000},
      {cap - 1000, 5000, "1000", cap, 4000},
      {cap - 1000, 5000, "999", cap - 1, 4001},
      {cap, 100, "100", cap, 100},
      {cap - 1, 5000, "3000", cap, 4999},  // room for one
      {cap + 1, 100, "100", cap, 100},     // a record above the cap comes back to it
      {0, 3e12, "3000000000000", 3e12, 0},
      {5, 50, "0", 5, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.exp) + " " + c.typed);
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1, 30, c.gold);
    g.MemberValues(0, MemberValues::Experience) = c.exp;
    g.GameValues[GameValues::ShopSpending] = 7;
    BuildFloor(1);
    g.GameState[GameState::ShopService] = 1;
    bool left = false;
    Run("type 1\ntype y\ntype " + std::string(c.typed) + "\nkey enter\ntype 0\n", [&] {
      MysteryShop(g, w);
      left = true;
    });
    EXPECT_TRUE(left);
    EXPECT_EQ(g.MemberValues(0, MemberValues::Experience), c.expAfter);
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), c.goldAfter);
    EXPECT_EQ(g.GameValues[GameValues::ShopSpending], 7 + c.gold - c.goldAfter);
  }
}

TEST_F(Shop, ItemSaleFillsTheFirstFreeSlotAndSparesTheItemBehindIt) {
  Member(0, 1, 30, 1e9);
  BuildFloor(1);
  g.PartyState[PartyState::Floor] = 256;
  g.GameState[GameState::ShopService] = 2;
  g.MemberStats(0, MemberStats::ItemSlots) = 25;
  g.MemberStats(0, MemberStats::StatSlot) = 112;
  g.MemberStats(0, MemberStats::SlotFlagsColumn(2)) = 11017;  // empty, stale flag digits
  g.MemberStats(0, MemberStats::ItemSlots + 2) = 30;    // behind the gap
  g.MemberStats(0, MemberStats::SlotFlagsColumn(3)) = 118;
  const double cost = ShopItemCost(g, 525);
  bool left = false;
  Run("type 1\ntype 5\ntype 0\ntype 0\n", [&] {
    MysteryShop(g, w);
    left = true;
  });
  EXPECT_TRUE(left) << "0 leaves the list";
  EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots + 1), 525);
  EXPECT_EQ(g.MemberStats(0, MemberStats::SlotFlagsColumn(2)), 117) << "identified, neither equipped nor cursed";
  EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots + 2), 30);
  EXPECT_EQ(g.MemberStats(0, MemberStats::SlotFlagsColumn(3)), 118);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 1e9 - cost);
  EXPECT_EQ(g.GameValues[GameValues::ShopSpending], cost);
}

// Gold of exactly the price buys the item; a piece less does not.
TEST_F(Shop, AnItemIsSoldForExactlyItsPrice) {
  BuildFloor(1);
  g.PartyState[PartyState::Floor] = 256;
  const double cost = ShopItemCost(g, 525);
  for (const double gold : {cost, cost - 1}) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1, 30, gold);
    g.MemberStats(0, MemberStats::ItemSlots) = 0;
    g.GameState[GameState::ShopService] = 2;
    Run("type 1\ntype 5\ntype 0\ntype 0\n", [&] { MysteryShop(g, w); });
    EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), gold == cost ? 525 : 0) << gold;
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), gold == cost ? 0 : gold) << gold;
  }
}

TEST_F(Shop, AnAmountBeyondADoublesRangeIsAskedForAgain) {
  struct Case {
    float service;
    const char* script;
  };
  // Gold for experience, and spell points of priest level 3: "9E999" and
  // "-9D999" overflow, and the question is put again for the amount that follows.
  for (const Case& c : {Case{5, "type 1\ntype 2\ntype 1\ntype 3\ntype 9E999\nkey enter\ntype 2\nkey enter\ntype 0\ntype 0\ntype 0\n"},
                        Case{1, "type 1\ntype y\ntype 9E999\nkey enter\ntype -9D999\nkey enter\ntype 3\nkey enter\ntype 0\n"}}) {
    SCOPED_TRACE(c.service);
    g.MemberStats(0, 0) = 0;
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1, 30, 10000);
    g.MemberValues(0, MemberValues::Experience) = 0;
    g.MemberStats(0, 52) = 9;  // priest level 1 full
    g.MemberStats(0, 44) = 9;
    g.MemberStats(0, 54) = 9;  // priest level 3: 2 of 9
    g.MemberStats(0, 46) = 2;
    BuildFloor(1);
    g.PartyState[PartyState::Floor] = 256;
    g.GameState[GameState::ShopService] = c.service;
    Run(c.script, [&] { MysteryShop(g, w); });
    if (c.service == 1) {
      EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 9997);
      EXPECT_EQ(g.MemberValues(0, MemberValues::Experience), 3);
    } else {
      EXPECT_EQ(g.MemberStats(0, 46), 4);
      EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 4000);
    }
  }
}

TEST_F(Shop, SpellPointsBoughtLevelByLevel) {
  Member(0, 1, 30, 10000);
  BuildFloor(1);
  g.PartyState[PartyState::Floor] = 256;
  g.GameState[GameState::ShopService] = 5;
  g.MemberStats(0, 52) = 9;  // priest level 1 maximum
  g.MemberStats(0, 44) = 9;
  g.MemberStats(0, 54) = 9;  // level 3: 2 of 9
  g.MemberStats(0, 46) = 2;
  Run("type 1\ntype 2\ntype 1\ntype 3\ntype 4\nkey enter\ntype 2\nkey enter\ntype 0\ntype 0\ntype 0\n",
      [&] { MysteryShop(g, w); });
  EXPECT_EQ(g.MemberStats(0, 46), 4);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 4000);
  EXPECT_EQ(g.GameValues[GameValues::ShopSpending], 6000);
}

// A level's button is drawn from 500 gold a level, and its key is taken
// from 100 a level; a point of level 3 costs 3000.
TEST_F(Shop, ALevelIsOfferedFrom500GoldALevelAndTakenFrom100) {
  // The only member, a priest who has spent 7 of the 9 points of level 3
  // and none of level 1, at the recovery service.
  const auto SpentPriestPoints = [this](double gold) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1, 30, gold);
    BuildFloor(1);
    g.PartyState[PartyState::Floor] = 256;
    g.GameState[GameState::ShopService] = 5;
    g.MemberStats(0, 52) = 1;
    g.MemberStats(0, 44) = 1;
    g.MemberStats(0, 54) = 9;
    g.MemberStats(0, 46) = 2;
  };
  struct Case {
    double gold;
    bool offered;
  };
  for (const Case& c : {Case{1499, false}, Case{1500, true}}) {
    SpentPriestPoints(c.gold);
    const std::string name = "shop_level_offered_" + std::to_string(static_cast<int>(c.gold));
    Run(testing_support::Captured("type 1\ntype 2\ntype 1\nCAPTURE\ntype 0\ntype 0\ntype 0\n", name),
        [&] { MysteryShop(g, w); });
    const testing_support::DrawnText button{293, 192, c.offered ? "3" : " ", 13, c.offered ? 1 : 0};
    EXPECT_TRUE(testing_support::ShotShows(name, {button})) << c.gold;
  }
  // After a point is bought for 3000, its typed amount stays on row 10 until
  // level 3 is taken again and finds no point the gold pays for.
  struct Taken {
    double gold;
    bool taken;
  };
  for (const Taken& c : {Taken{3299, false}, Taken{3300, true}}) {
    SpentPriestPoints(c.gold);
    Run("type 1\ntype 2\ntype 1\ntype 3\ntype 1\nkey Enter\ntype 3\ngrid " + testing_support::OwnFile("taken.txt") +
            "\ntype 0\ntype 0\ntype 0\n",
        [&] { MysteryShop(g, w); });
    EXPECT_EQ(g.MemberStats(0, 46), 3) << c.gold;
    std::istringstream grid(testing_support::ReadWholeFile(testing_support::OwnFile("taken.txt")));
    std::string row;
    for (int r = 0; r <= 10; ++r) std::getline(grid, row);
    // The grid's rows come without their trailing blanks.
    EXPECT_EQ(row.size() > 28 ? row.substr(28, 1) : " ", c.taken ? " " : "1")
        << c.gold << ": row 10 is \"" << row << "\"";
  }
}

TEST_F(Shop, ConditionRecoveryAfterGatheringGold) {
  Member(0, 1101, 30, 100);
  Member(1, 1, 30, 3500);
  BuildFloor(1);
  g.PartyState[PartyState::Floor] = 256;
  g.GameState[GameState::ShopService] = 5;
  g.MemberValues(0, MemberValues::Level) = 12;  // paralysed and poisoned: 3600
  // YES is ignored until the gathered gold covers the price.
  Run("type 1\ntype 1\ntype y\nclick 400 230\ntype y\ntype 0\n", [&] { MysteryShop(g, w); });
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 1);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
  EXPECT_EQ(g.MemberValues(1, MemberValues::Gold), 0);
  EXPECT_EQ(g.GameValues[GameValues::ShopSpending], 3600);
}

TEST_F(Shop, TeleportDownLandsOnTheStairsUpAndSaves) {
  EXPECT_EQ(TeleportDownVisit(300, 30000, "type 1\ntype y\n"), Where::ReadCommand);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 301);
  EXPECT_EQ(g.CurrentFloor, 301);
  int x, y;
  ASSERT_TRUE(FindSquare(7, x, y));
  EXPECT_EQ(g.PartyState[PartyState::Position], 20000 + x * 100 + y);
  EXPECT_EQ(g.PartyState[PartyState::PreviousFloor], 301);
  EXPECT_EQ(g.MemberStats(0, MemberStats::LeftFloor), 301);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
  EXPECT_EQ(g.PartyState[PartyState::DeepestFloor], 301);
  EXPECT_TRUE(std::filesystem::exists("VOR95-U.DAT"));
}

TEST_F(Shop, TeleportDownTakesThePartyToTheLastFloor) {
  EXPECT_EQ(TeleportDownVisit(29999, 5e9, "type 1\ntype y\n"), Where::ReadCommand);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 30000);
  EXPECT_EQ(g.PartyState[PartyState::DeepestFloor], 30000);
}

TEST_F(Shop, TeleportDownIsNotOfferedOnTheDeepestFloor) {
  EXPECT_EQ(TeleportDownVisit(30000, 5e9, "type 1\ntype y\nshot " + testing_support::ScreenFile("shop_teleport_bottom.png") +
                                             "\ntype n\ntype 0\n"),
            Where::ReadCommand);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 30000);
  EXPECT_EQ(g.PartyState[PartyState::Position], 20305);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 5e9);
  EXPECT_EQ(g.GameValues[GameValues::ShopSpending], 0);
  EXPECT_FALSE(std::filesystem::exists("VOR95-U.DAT"));
}

TEST_F(Shop, ASealedFloorOffersOnlyTheSealsLifting) {
  Member(0, 1, 30, 5000);
  BuildFloor(1);
  g.PartyState[PartyState::Floor] = 500;
  g.GameState[GameState::ShopService] = 2;
  g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
  g.GameState[GameState::ShopApproach] = 99;
  Run("type 1\ntype n\ntype 1\ntype y\n", [&] { MysteryShop(g, w); });
  EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::SpellSeal], 0);
  EXPECT_EQ(g.GameState[GameState::ShopApproach], 0);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
  EXPECT_EQ(g.GameState[GameState::ShopService], 2) << "the floor's own shop stays";
}

// Only a seal set since the last save turns the shop to the seal's lifting
// (10 gold a floor); under a seal the save has marked (2) it offers the
// floor's own service, here the teleport down (100 gold a floor).
TEST_F(Shop, OnlyASealSinceTheSaveTurnsTheShopToTheSealsLifting) {
  for (const testing_support::SealCase& c : testing_support::kSealCases) {
    g.PartyState[PartyState::Count] = 0;
    AtTheTeleportDown(300, 30000);
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.seal;
    Run("type 1\ntype y\n", [&] { MysteryShop(g, w); });
    EXPECT_EQ(g.PartyState[PartyState::Floor], c.shopLiftsSeal ? 300 : 301) << "seal " << c.seal;
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), c.shopLiftsSeal ? 27000 : 0) << "seal " << c.seal;
  }
}

TEST_F(Shop, TrapPositionsAreBoughtForTheNextStart) {
  Member(0, 1, 30, 12800);
  BuildFloor(1);
  g.PartyState[PartyState::Floor] = 256;
  g.GameState[GameState::ShopService] = 3;
  Run("type 1\ntype y\n", [&] { MysteryShop(g, w); });
  EXPECT_EQ(g.GameState[GameState::TrapRevealFloor], -256);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
  EXPECT_EQ(g.GameState[GameState::ShopService], 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(Shop, TheBonusLabyrinthIsEnteredOnItsStairsUp) {
  Member(0, 1, 30, 70000);
  g.PartyState[PartyState::DeepestFloor] = 300;
  g.GameState[GameState::DeepestCheck] = DeepestCheckOf(300);
  BuildFloor(300);
  g.GameState[GameState::ShopService] = 6;
  g.PartyState[PartyState::Position] = 30408;
  Where next = Where::Town;
  Run("type 1\ntype y\n", [&] { next = MysteryShop(g, w); });
  EXPECT_EQ(next, Where::ReadCommand);
  EXPECT_EQ(g.GameState[GameState::BonusFloor], 300);
  EXPECT_EQ(w.BonusReturnPosition, 30408);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 300);
  EXPECT_EQ(g.PartyState[PartyState::Position], 30408);
  const int word = static_cast<int>(g.GameState[GameState::BonusPosition]);
  EXPECT_EQ(static_cast<int>(g.FloorMap(word / 100 % 100, word % 100, 0)) % 100, 7) << word;
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 10000);
  EXPECT_EQ(g.GameState[GameState::ShopService], 0);
}

// The bonus labyrinth's start: a facing drawn once, on the floor's stairs up.
// From a given state of the generator the word and the draws that follow stay
// as they were.
TEST_F(Shop, TheBonusLabyrinthsStartIsOneFacingDrawOnTheStairsUp) {
  struct Case {
    uint32_t state;
    float word;
    uint32_t after;
  };
  const Case cases[] = {
      {204, 21617, 783323806u},
      {12345, 11017, 1125934371u},
      {0xBEEF, 31301, 1027705129u},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    g.GameState[GameState::BonusFloor] = 0;
    Member(0, 1, 30, 70000);
    g.PartyState[PartyState::DeepestFloor] = 300;
    g.GameState[GameState::DeepestCheck] = DeepestCheckOf(300);
    BuildFloor(300);
    g.GameState[GameState::ShopService] = 6;
    g.PartyState[PartyState::Position] = 30408;
    con::SetRndState(c.state);
    Run("type 1\ntype y\n", [&] { MysteryShop(g, w); });
    const float word = g.GameState[GameState::BonusPosition];
    EXPECT_EQ(word, c.word) << c.state;
    int x, y;
    ASSERT_TRUE(FindSquare(7, x, y));
    EXPECT_EQ(std::fmod(word, 10000.0f), x * 100 + y) << c.state;
    EXPECT_EQ(con::RndState(), c.after) << c.state;
  }
}

TEST_F(Shop, InExpertModeTheBonusServiceSellsTrapPositions) {
  Member(0, 1, 30, 70000);
  BuildFloor(1);
  g.PartyState[PartyState::Floor] = 300;
  g.GameState[GameState::ShopService] = 6;
  g.GameState[GameState::ExpertMode] = 1;
  Run("type 1\ntype y\n", [&] { MysteryShop(g, w); });
  EXPECT_EQ(g.GameState[GameState::BonusFloor], 0);
  EXPECT_EQ(g.GameState[GameState::TrapRevealFloor], -300);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 55000);
}

// The wandering shop's recovery service at its edges: going back from its
// menu, a school with a single point at level 1, the last point of a level,
// and an amount typed as "00".

TEST_F(Shop, PointsBoughtAtTheEdgesOfTheMenus) {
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
TEST_F(Shop, NoPointsBoughtClearsOnlyTheInputRow) {
  Member(0, 1, 30, 10000);
  BuildFloor(1);
  g.PartyState[PartyState::Floor] = 256;
  g.GameState[GameState::ShopService] = 5;
  g.MemberStats(0, 52) = 3;
  g.MemberStats(0, 44) = 0;
  const std::string name = "shop_recovery_no_points.txt";
  con::HeadlessRun run;
  // Keys: who enters, the service menu, the school, the level, the amount.
  run.script = "type 1\ntype 2\ntype 1\ntype 1\ntype 0\nkey enter\ngrid " + testing_support::OwnFile(name) +
               "\ntype 0\ntype 0\ntype 0\n";
  // Marks over the grid as the amount is typed.
  run.onInput = [&](bool handed, int line) {
    if (handed && line == 5) testing_support::MarkRows(0, 23, 'o', 'x');
  };
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    MysteryShop(g, w);
    return 0;
  });
  EXPECT_EQ(testing::GridRows(testing_support::ReadWholeFile(testing_support::OwnFile(name)), 9, 11),
            testing::MarkedWithBlank(9, 11, 10, 28, 30));
  EXPECT_EQ(g.MemberStats(0, 44), 0);
}

// A purchase the shop refuses: the message stands on its line, then the
// whole line is cleared before the next choice.

using ShopRefusal = testing::WalkFixture;

TEST_F(ShopRefusal, TheRefusalIsClearedFromItsWholeLine) {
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
TEST_F(ShopRefusal, TheRefusalStandsThreeTenths) {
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
