// The shop's rules: the stock digits, buying and its pages, selling,
// pooling the gold and identifying, run on a party of our own.
#include "town/shop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/numeric.h"
#include "frontend/front_ends.h"
#include "game/items.h"
#include "game/member_caps.h"
#include "game/mouse.h"
#include "game/party_fixture.h"
#include "settings/adventure_record.h"
#include "sheet/item_lines.h"
#include "town/item_list.h"
#include "town/temple.h"

namespace game {
namespace {

// The purchase refused for want of gold, and each item the shop will not
// buy (not identified, broken, a special item, worn), read whole.
constexpr char kBuyRefused[] = R"(
                            Page   1                       ＡＣ        能力増
No     名称 　      　　　              ＴＹＰＥ　価格  装備  ダメージ  　  在庫
1 STAFF                                               30 可   1D3+1   体力  1  3


















             Buyer の所持金では買えません                所持金   29
)";
constexpr const char* kSellRefused[] = {R"(

                    鑑別していないアイテムは売れません

                  No    名称 　        　　　　　　                 価格

                   1  STAFF ?                                            15
















                   0   戻る                      所持金     0
)", R"(

                    そのアイテムは売れません

                  No    名称 　        　　　　　　                 価格

                   1  BROKEN ITEM
















                   0   戻る                      所持金     0
)",
                                        R"(

                    そのアイテムは売れません

                  No    名称 　        　　　　　　                 価格

                   1  CRYSTAL BALL                                        0
















                   0   戻る                      所持金     0
)", R"(

                    装備しているアイテムは売れません

                  No    名称 　        　　　　　　                 価格

                   1 *STAFF ?                                            15
















                   0   戻る                      所持金     0
)"};


constexpr char kStockWidths[] = R"(
                            Page   1                       ＡＣ        能力増
No     名称 　      　　　              ＴＹＰＥ　価格  装備  ダメージ  　  在庫
1 GLOVES                                 T10          50 可 -1                ∞
2 RING of SILVER                         T12         300 可                   ∞
3 RING of DEATH - 1                      T12        3000 可                   ∞
4 DISTORTED STAFF                        T6          600 可   1D5+1   体力 -1 ∞
5 NOBLE MACE                             T6         2000 可   1D9+1   体力  1 ∞
6 NOBLE CHAIN MAIL                       T7         3200 可 -9                ∞
7 DELUXE LEATHER                         T7         2800 可 -10               ∞
8 WONDERFUL FINE LANCE                   T6        63000 可   1D100+3 体力  3 ∞
9 EXTRA BRILLIANT FINE MACE              T6        66500 可   1D99+1  体力  6 ∞
A EXTRA BRILLIANT FINE CHAIN MAIL        T7       106400 可 -99               ∞
B EXTRA BRILLIANT NOBLE CHAIN MAIL       T7       107200 可 -100              ∞








             Buyer はどれを買いますか ?                  所持金   0
)";

class ShopTest : public testing::PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    for (int e = 0; e < 2000; ++e) g.ShopStock[e] = 25555;
    MakeCharacter(2, "Buyer", 0, 1, 5, 5);
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(2, MemberStats::StatColumn(k)) = 13;
    Join(2);
    shop.FacilityMember = 1;
    g.GameState[GameState::CurrentMember] = 2;
  }
  void Stock(int n, int digit) {
    const int e = (n - 1) / 5;
    int p = 1;
    for (int j = 0; j < (n - 1) % 5; ++j) p *= 10;
    const int d = 25555 - static_cast<int>(g.ShopStock[e]);
    const int old = d / p % 10;
    g.ShopStock[e] = static_cast<float>(25555 - (d + (digit - old) * p));
  }
  // A second member, Purse, with 23 gold to gather into the buyer's 100.
  void PurseToGather() {
    MakeCharacter(5, "Purse", 0, 1, 5, 5);
    Join(5);
    Gold() = 100;
    Gold(5) = 23;
  }
  void Carry(int k, float n, float flags) {
    g.MemberStats(2, MemberStats::ItemSlots + k - 1) = n;
    g.MemberStats(2, MemberStats::SlotFlagsColumn(k)) = flags;
  }
  double& Gold(int s = 2) { return g.MemberValues(s, MemberValues::Gold); }
  // Runs the shop from `step` over rows `first` to `last` filled with marks,
  // so that what a step clears or prints over shows against them.
  void RunOverMarks(ShopStep step, int first, int last, const std::string& script) {
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      testing_support::MarkRows(first, last, 'o', 'x');
      RunShop(g, shop, step);
      return 0;
    });
  }
  // Runs the shop from `step` with the script; the script should leave it.
  Where Run(ShopStep step, const std::string& script) {
    con::HeadlessRun run;
    run.script = script;
    Where where = Where::Pub;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      where = RunShop(g, shop, step);
      return 0;
    });
    return where;
  }
  // The game's own clock run through by the shop from `step` with the script.
  double Seconds(ShopStep step, const std::string& script) {
    con::HeadlessRun run;
    run.script = script;
    double before = 0, after = 0;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      before = con::Timer();
      RunShop(g, shop, step);
      after = con::Timer();
      return 0;
    });
    return after - before;
  }
  ShopVisit shop;
};

TEST_F(ShopTest, StockDigitsOfAnElement) {
  g.ShopStock[0] = -30000;
  g.ShopStock[1] = -29450;  // 55005
  g.ShopStock[2] = 23443;   // 2112
  struct Case { int n; int digit; bool listed; };
  const Case cases[] = {{1, 5, true},  {5, 5, true},  {6, 5, true},   {7, 0, false}, {8, 0, false},
                        {9, 5, true},  {10, 5, true}, {11, 2, true},  {12, 1, true}, {13, 1, true},
                        {14, 2, true}, {15, 0, false}, {16, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(StockDigit(g, c.n), c.digit) << c.n;
    EXPECT_EQ(InStockList(g, c.n), c.listed) << c.n;
  }
  Stock(9903, 5);
  EXPECT_FALSE(InStockList(g, 9903)) << "a special item is never for sale";
  Stock(9917, 5);
  EXPECT_TRUE(InStockList(g, 9917));
}

TEST_F(ShopTest, APurchaseTakesAPieceAndASaleGivesOneBack) {
  EXPECT_TRUE(IsMiracleRing(79));
  EXPECT_FALSE(IsMiracleRing(19));
  struct Case { int n; int before; int afterTake; int afterReturn; };
  const Case cases[] = {{21, 1, 0, 1}, {22, 4, 3, 4}, {23, 5, 5, 5}, {79, 5, 4, 5}, {24, 0, 0, 1},
                        {25, 4, 3, 4}, {99, 4, 3, 4}};
  for (const Case& c : cases) {
    Stock(c.n, c.before);
    const float neighbour = g.ShopStock[(c.n - 1) / 5];
    TakeFromStock(g, c.n);
    EXPECT_EQ(StockDigit(g, c.n), c.afterTake) << c.n;
    ReturnToStock(g, c.n);
    EXPECT_EQ(StockDigit(g, c.n), c.afterReturn) << c.n;
    if (c.before == c.afterReturn) {
      EXPECT_EQ(g.ShopStock[(c.n - 1) / 5], neighbour) << c.n;
    }
  }
  // Sales fill a counted stock up to its largest count and never make it
  // unlimited; a MIRACLE ring counts up to 5.
  struct Sale { int n; int before; int after; };
  const Sale sales[] = {{25, 3, 4}, {25, 4, 4}, {23, 5, 5}, {79, 4, 5}, {79, 5, 5}};
  for (const Sale& c : sales) {
    Stock(c.n, c.before);
    ReturnToStock(g, c.n);
    ReturnToStock(g, c.n);
    EXPECT_EQ(StockDigit(g, c.n), c.after) << c.n << " from " << c.before;
  }
}

TEST_F(ShopTest, BuyingPaysTheExactPriceAndStoresTheItemIdentifiedInTheFirstFreeSlot) {
  Stock(1, 1);  // STAFF, 30, the last piece
  Stock(2, 5);  // DAGGER, 20
  Carry(1, 5, 113);
  Carry(2, 6, 113);
  Carry(3, 7, 1113);
  Gold() = 30;
  // Row 1 is the STAFF: bought with exactly 30; the screen is rebuilt and the
  // DAGGER moves up to row 1, which 0 gold cannot buy.
  EXPECT_EQ(Run(ShopStep::BuyStart, "type 1\ntype 1\ntype 0\ntype 0\n"), Where::Town);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots + 3), 1);
  EXPECT_EQ(g.MemberStats(2, MemberStats::SlotFlagsColumn(4)), 113);
  EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots + 4), 0);
  EXPECT_EQ(StockDigit(g, 1), 0);
  EXPECT_EQ(StockDigit(g, 2), 5);
  EXPECT_EQ(shop.StockPageItems[1], 2);
  EXPECT_EQ(shop.StockPageItems[2], 0);
}

TEST_F(ShopTest, APurchaseFillsTheGapAndSparesTheItemBehindIt) {
  Stock(1, 5);  // STAFF, 30
  Carry(1, 5, 113);
  Carry(2, 0, 11013);  // empty, stale equipped and cursed digits
  Carry(3, 7, 1113);
  Gold() = 30;
  Run(ShopStep::BuyStart, "type 1\ntype 0\ntype 0\n");
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots + 1), 1);
  EXPECT_EQ(g.MemberStats(2, MemberStats::SlotFlagsColumn(2)), 113);
  EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots + 2), 7);
  EXPECT_EQ(g.MemberStats(2, MemberStats::SlotFlagsColumn(3)), 1113);
}

TEST_F(ShopTest, TooLittleGoldIsRefusedWithAMessageAndChangesNothing) {
  Stock(1, 3);
  Gold() = 29;
  g.GameState[GameState::MessageTime] = 10000;
  con::HeadlessRun run;
  run.script = "type 1\ngrid " + testing_support::OwnFile("shop_refusal.txt") + "\ntype x\ntype 0\ntype 0\n";
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    RunShop(g, shop, ShopStep::BuyStart);
    return 0;
  });
  const std::string grid = testing_support::ReadWholeFile(testing_support::OwnFile("shop_refusal.txt"));
  EXPECT_NE(grid.find("Buyer の所持金では買えません"), std::string::npos) << grid;
  EXPECT_TRUE(testing_support::ScreenIs("shop_refusal.txt", kBuyRefused));
  EXPECT_EQ(Gold(), 29);
  EXPECT_EQ(StockDigit(g, 1), 3);
  EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots), 0);
}

TEST_F(ShopTest, BuyingTheEighthItemEndsBuying) {
  Stock(2, 5);
  for (int k = 1; k <= 7; ++k) Carry(k, 3, 113);
  Gold() = 100;
  // After the purchase the shop menu follows: "1" there is refused (eight
  // items), "0" leaves.
  EXPECT_EQ(Run(ShopStep::BuyStart, "type 1\ntype 1\ntype 0\n"), Where::Town);
  EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots + 7), 2);
  EXPECT_EQ(Gold(), 80);
}

struct PageCase {
  const char* name;
  int items;          // items 1..items in stock
  const char* keys;   // typed on the buying screen, before "0"
  float page;
  float row;          // StockRow left
  float firstItem;    // StockPageItems(1)
};

TEST_F(ShopTest, PagesOverlapByOneRowAndFastForwardsStopWhereTheyShould) {
  const PageCase cases[] = {
      {"fifteen items fill page 1", 15, "", 1, 16, 1},
      {"page 2 holds the 15th item alone", 15, "type +\n", 2, 2, 15},
      {"next on a page not full does nothing", 15, "type +\ntype +\ntype S\n", 2, 2, 15},
      {"back from page 2", 15, "type +\ntype -\n", 1, 16, 1},
      {"first page on page 1 lists it again", 15, "type /\n", 1, 16, 1},
      {"S onto the last page, not full, draws it", 15, "type S\n", 2, 2, 15},
      {"S onto a full page draws it", 100, "type S\n", 2, 16, 15},
      {"+ from there draws the page after", 100, "type S\ntype +\n", 3, 16, 29},
      {"- from there draws the one before", 100, "type S\ntype +\ntype -\n", 2, 16, 15},
      {"T with 100 items stops on page 8, drawn", 100, "type T\n", 8, 3, 99},
      {"T whose count runs out on a full page draws it", 200, "type T\n", 11, 16, 141},
      {"H with 200 items stops on the last page, drawn", 200, "type H\n", 15, 5, 197},
      {"L always ends on the last page", 100, "type L\n", 8, 3, 99},
      {"R goes back through the pages passed", 100, "type T\ntype R\n", 7, 16, 85},
      {"H passes a hundred pages, no more", 1500, "type H\n", 101, 16, 1401},
  };
  for (const PageCase& c : cases) {
    for (int n = 1; n <= 1500; ++n) Stock(n, n <= c.items ? 5 : 0);
    Run(ShopStep::BuyStart, std::string(c.keys) + "type 0\ntype 0\n");
    EXPECT_EQ(shop.StockPageNumber, c.page) << c.name;
    EXPECT_EQ(shop.StockRow, c.row) << c.name;
    EXPECT_EQ(shop.StockPageItems[1], c.firstItem) << c.name;
  }
}

// The buying list takes the stock digits 1 to 5 (6 to 9 are no stock) and
// runs to the last item, 10000.
TEST_F(ShopTest, TheStockListTakesDigitsOneToFiveUpToTheLastItem) {
  struct Case { int item, digit; float firstItem; };
  for (const Case& c : {Case{3, 5, 3}, Case{3, 6, 0}, Case{10000, 1, 10000}}) {
    for (int e = 0; e < 2000; ++e) g.ShopStock[e] = 25555;
    Stock(c.item, c.digit);
    Run(ShopStep::BuyStart, "type 0\ntype 0\n");
    EXPECT_EQ(shop.StockPageItems[1], c.firstItem) << c.item << " " << c.digit;
  }
}

// Selling pays up to the cap and no further; a fraction below it is kept.
TEST_F(ShopTest, ASaleStopsAtTheCapExactly) {
  struct Case { double before, after; };
  for (const Case& c : {Case{kGoldCap - 9, kGoldCap}, Case{kGoldCap - 10.5, kGoldCap - 0.5}}) {
    Carry(1, 2, 113);  // the DAGGER: 10
    Stock(2, 4);
    Gold() = c.before;
    Run(ShopStep::Sell, "type 1\ntype 0\n");
    EXPECT_EQ(Gold(), c.after) << c.before;
  }
}

// The buying strip takes "R" (a page back) only after page 1.
TEST(BuyStrip, APageBackOnlyAfterTheFirst) {
  ShopVisit v;
  v.StockRow = 16;
  for (const float page : {1.0f, 2.0f}) {
    v.StockPageNumber = page;
    EXPECT_EQ(ChoiceOfKey(BuyChoices(v), "r") >= 0, page > 1) << page;
  }
}

// One row for each width a number takes in the stock's columns: the armour
// -100, -99, -10 and -9; the dice 100, 99 and 9 sides, and none for a ring of
// death, whose dice count holds only hundreds (hit points a step); the type names of
// classes 4 and 5 (each its own name slot); a cursed item whose armour is 0
// and whose stat bonus turns to a loss.
TEST_F(ShopTest, TheStockRowsGiveEachNumberItsWidth) {
  for (int k = 6; k <= 13; ++k) g.NameSlots[k] = "T" + std::to_string(k);
  for (const int n : {15, 19, 39, 41, 83, 91, 150, 1267, 2663, 2671, 2691}) Stock(n, 5);
  const std::string page = testing_support::OwnFile("stock_widths.txt");
  Run(ShopStep::BuyStart, "grid " + page + "\ntype 0\ntype 0\n");
  EXPECT_TRUE(testing_support::GridFileIs(page, kStockWidths));
}

// The page bar clears the prompt's row from column 13 to 77 only, under the
// prompt and the gold: marks on either side stay.
TEST_F(ShopTest, ThePageBarClearsThePromptRowFromColumn13To77) {
  shop.StockPageNumber = 1;
  shop.StockRow = 1;
  const std::string page = testing_support::OwnFile("page_bar_row.txt");
  RunOverMarks(ShopStep::PageBar, 20, 22, "grid " + page + "\ntype 0\ntype 0\n");
  EXPECT_TRUE(testing_support::GridFileIs(page, R"(
                            Page   1



















oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxBuyer はどれを買いますか ?                  所持金   0           xx
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
)"));
}

// A fast forward shows the page it lands on exactly as paging there one page
// at a time does: the pages it passes over leave nothing on the screen.
TEST_F(ShopTest, AFastForwardLandsOnTheScreenThatPagingThereShows) {
  for (int n = 1; n <= 200; ++n) Stock(n, 5);
  auto capture = [](const std::string& name) {
    return "grid " + testing_support::OwnFile(name + ".txt") + "\nshot " + testing_support::OwnFile(name + ".png") + "\n";
  };
  auto read = [](const std::string& file) { return testing_support::ReadWholeFile(testing_support::OwnFile(file)); };
  Run(ShopStep::BuyStart, "type T\n" + capture("fast") + "type 0\ntype 0\n");
  std::string paging;
  for (int i = 0; i < 10; ++i) paging += "type +\n";
  Run(ShopStep::BuyStart, paging + capture("paged") + "type 0\ntype 0\n");
  EXPECT_EQ(shop.StockPageNumber, 11);
  EXPECT_NE(read("fast.txt").find("Page  11"), std::string::npos) << read("fast.txt");
  EXPECT_EQ(read("fast.txt"), read("paged.txt"));
  EXPECT_TRUE(read("fast.png") == read("paged.png")) << "the pictures differ";
}

// The carried items as the buying screen and the selling list show them: an
// unidentified crystal ball (the first special item) keeps its own name;
// the fifth item starts the second column.
constexpr char kCarriedBuying[] = R"(
                            Page   1                       ＡＣ        能力増
No     名称 　      　　　              ＴＹＰＥ　価格  装備  ダメージ  　  在庫
1 STAFF                                               30 可   1D3+1   体力  1 ∞














  CRYSTAL BALL                            STAFF
  DAGGER
 *STAFF
  DAGGER
             Buyer はどれを買いますか ?                  所持金   0
)";
constexpr char kCarriedSelling[] = R"(

          Buyer  どのアイテムを売りますか ?

                  No    名称 　        　　　　　　                 価格

                   1  CRYSTAL BALL                                        0

                   2  DAGGER                                             10

                   3 *STAFF                                              15

                   4  DAGGER                                             10

                   5  STAFF                                              15








                   0   戻る                      所持金     0
)";

TEST_F(ShopTest, CarriedItemsStandInTheirColumnsUnderTheirNames) {
  Carry(1, 9901, 13);
  Carry(2, 2, 113);
  Carry(3, 1, 1113);
  Carry(4, 2, 113);
  Carry(5, 1, 113);
  Stock(1, 5);
  const std::string buying = testing_support::OwnFile("carried_buying.txt");
  const std::string selling = testing_support::OwnFile("carried_selling.txt");
  Run(ShopStep::BuyStart, "grid " + buying + "\ntype 0\ntype 0\n");
  Run(ShopStep::Sell, "grid " + selling + "\ntype 0\ntype 0\n");
  EXPECT_TRUE(testing_support::GridFileIs(buying, kCarriedBuying));
  EXPECT_TRUE(testing_support::GridFileIs(selling, kCarriedSelling));
}

// The buying screen's simple list: names and prices only, the type
// column's heading taken away; and page 2 of 16 items, whose two rows leave
// the rows below them blank to the first column.
constexpr char kSimpleList[] = R"(
                            Page   1
No     名称 　      　　　                      　価格
1 STAFF                                               30
2 DAGGER                                              20
3 MACE                                                50
4 SHORT SWORD                                         60
5 LONG SWORD                                          90
6 AXE                                                 70
7 LANCE                                              100
8 RAPIER                                              80
9 ROBE                                                20
A LEATHER                                             40
B CHAIN MAIL                                          80
C PLATE MAIL                                         100
D HELMET                                              50
E SHIELD                                              60
F GLOVES                                              50




             Buyer はどれを買いますか ?                  所持金   0
)";
constexpr char kSecondPage[] = R"(
                            Page   2                       ＡＣ        能力増
No     名称 　      　　　              ＴＹＰＥ　価格  装備  ダメージ  　  在庫
1 GLOVES                                              50 可 -1                ∞
2 SHOES                                               40 可 -1        敏捷  1 ∞

















             Buyer はどれを買いますか ?                  所持金   0
)";

TEST_F(ShopTest, TheSimpleListAndAShortPageStandWhole) {
  for (int n = 1; n <= 16; ++n) Stock(n, 5);
  const std::string simple = testing_support::OwnFile("simple_list.txt");
  const std::string second = testing_support::OwnFile("second_page.txt");
  Run(ShopStep::BuyStart, "type +\ngrid " + second + "\ntype 0\ntype 0\n");
  g.SimpleShopList = 1;
  Run(ShopStep::BuyStart, "grid " + simple + "\ntype 0\ntype 0\n");
  EXPECT_TRUE(testing_support::GridFileIs(second, kSecondPage));
  EXPECT_TRUE(testing_support::GridFileIs(simple, kSimpleList));
}

// An item of category 7 shows the type name of slot 11.
TEST_F(ShopTest, CategorySevenShowsTheEleventhTypeName) {
  for (int k = 6; k <= 14; ++k) g.NameSlots[k] = "T" + std::to_string(k);
  int item = 0;
  for (int n = 1; n <= 10000 && item == 0; ++n)
    if (HasStockEntry(n) && !IsSpecialItem(n) && con::Mod(ItemPropsOf(n)[ItemProps::ClassCode], 10) == 7) item = n;
  ASSERT_GT(item, 0);
  Stock(item, 5);
  const std::string page = testing_support::OwnFile("category_seven.txt");
  Run(ShopStep::BuyStart, "grid " + page + "\ntype 0\ntype 0\n");
  const std::string grid = testing_support::ReadWholeFile(page);
  const size_t row = grid.find("\n1 ");
  ASSERT_NE(row, std::string::npos) << grid;
  EXPECT_EQ(grid.substr(row + 1 + 41, 3), "T11") << grid;
}

// A refused purchase's words go before the question comes back on row 21.
constexpr char kAfterRefusal[] = R"(
                            Page   1                       ＡＣ        能力増
No     名称 　      　　　              ＴＹＰＥ　価格  装備  ダメージ  　  在庫
1 STAFF                                               30 可   1D3+1   体力  1 ∞


















             Buyer はどれを買いますか ?                  所持金   29
)";

TEST_F(ShopTest, TheRefusalGoesBeforeTheNextQuestion) {
  Stock(1, 5);
  Gold() = 29;
  const std::string page = testing_support::OwnFile("after_refusal.txt");
  Run(ShopStep::BuyStart, "type 1\ngrid " + page + "\ntype 0\ntype 0\n");
  EXPECT_TRUE(testing_support::GridFileIs(page, kAfterRefusal));
}

// The selling list's question comes back on row 1 over a refusal's words.
constexpr char kSellAfterRefusal[] = R"(

          Buyer  どのアイテムを売りますか ?

                  No    名称 　        　　　　　　                 価格

                   1 *STAFF                                              15

                   2  DAGGER                                             10














                   0   戻る                      所持金     0
)";

TEST_F(ShopTest, TheSellingQuestionComesBackOverARefusal) {
  Carry(1, 1, 1113);  // equipped
  Carry(2, 2, 113);
  const std::string page = testing_support::OwnFile("sell_after_refusal.txt");
  Run(ShopStep::Sell, "type 1\ngrid " + page + "\ntype 0\ntype 0\n");
  EXPECT_TRUE(testing_support::GridFileIs(page, kSellAfterRefusal));
}

// Gathering the gold shows the buyer's new gold where the question shows it.
constexpr char kGathered[] = R"(




















               Buyer は何をしますか ?                  所持金   123
)";

TEST_F(ShopTest, GatheringShowsTheGoldOnTheQuestionsRow) {
  PurseToGather();
  const std::string page = testing_support::OwnFile("gathered.txt");
  Run(ShopStep::Gather, "grid " + page + "\ntype 0\n");
  EXPECT_TRUE(testing_support::GridFileIs(page, kGathered));
  EXPECT_EQ(Gold(), 123);
}

// The gold gathered is printed where the question prints it again, text for
// text: over marks, nothing of it stands beside the question's own.
TEST_F(ShopTest, GatheringPrintsTheGoldWhereTheQuestionPrintsIt) {
  PurseToGather();
  const std::string page = testing_support::OwnFile("gathered_marked.txt");
  RunOverMarks(ShopStep::Gather, 19, 21, "grid " + page + "\ntype 0\n");
  EXPECT_TRUE(testing_support::GridFileIs(page, R"(



















xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooooooooBuyer は何をしますか ?oooooooooooooooooo所持金   123 oooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
)"));
}

// The MIRACLE rings: numbers 19 MOD 20 whose twenties are 3 MOD 5.
TEST(MiracleRing, NineteenMod20OfTwentiesThreeMod5) {
  struct Case {
    int n;
    bool ring;
  };
  const Case cases[] = {{79, true}, {179, true}, {479, true}, {78, false}, {99, false}, {199, false}};
  for (const Case& c : cases) EXPECT_EQ(IsMiracleRing(c.n), c.ring) << c.n;
}

TEST_F(ShopTest, SellingClosesTheGapAndPaysHalfUpToTheCap) {
  Carry(1, 1, 113);
  Carry(2, 2, 113);
  Carry(3, 3, 11113);  // equipped: refused
  Carry(4, 4, 113);
  Carry(5, 5, 10113);  // cursed digit travels with the item
  Stock(2, 4);
  Gold() = kGoldCap - 10;
  // "3" is refused (equipped); "2" sells the DAGGER (20 -> 10).
  EXPECT_EQ(Run(ShopStep::Sell, "type 3\ntype 2\ntype 0\ntype 0\n"), Where::Town);
  const float items[] = {1, 3, 4, 5, 0, 0, 0, 0};
  const float flags[] = {113, 11113, 113, 10113, 13, 13, 13, 13};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots + k), items[k]) << k;
    EXPECT_EQ(g.MemberStats(2, MemberStats::SlotFlagsColumn(k + 1)), flags[k]) << k;
  }
  EXPECT_EQ(Gold(), kGoldCap);
  EXPECT_EQ(StockDigit(g, 2), 4) << "a counted stock stays counted";
}

TEST_F(ShopTest, SellingTheLastItemLeadsBackToTheMenu) {
  Carry(1, 1, 113);
  Gold() = 0;
  EXPECT_EQ(Run(ShopStep::Sell, "type 1\ntype 0\n"), Where::Town);
  EXPECT_EQ(Gold(), 15);
  EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots), 0);
}

TEST_F(ShopTest, ItemsTheShopWillNotBuyAreRefused) {
  const float cases[][2] = {{1, 13}, {0, 113}, {9903, 113}, {1, 1013}};
  for (const auto& c : cases) {
    Carry(1, c[0], c[1]);
    Gold() = 0;
    // The refusal stands for a moment: taken as its pause begins.
    const std::string name = "sell_refused_" + std::to_string(&c - cases) + ".txt";
    Run(ShopStep::Sell, "type 1\n" + testing_support::PauseGridAndShot(name) + "type 0\ntype 0\n");
    EXPECT_TRUE(testing_support::ScreenIs(name, kSellRefused[&c - cases]));
    EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots), c[0]) << c[0] << " " << c[1];
    EXPECT_EQ(Gold(), 0);
  }
}

// A refused sale stands half a second: the same visit with the refused
// choice made takes that longer, and the two hundredths of the choice and
// the list asked again.
TEST_F(ShopTest, ARefusedSaleStandsHalfASecond) {
  Carry(1, 1, 13);
  const double plain = Seconds(ShopStep::Sell, "type 0\ntype 0\n");
  const double refused = Seconds(ShopStep::Sell, "type 1\ntype 0\ntype 0\n");
  EXPECT_NEAR(refused - plain, 0.52, 0.001);
}

TEST_F(ShopTest, PoolingGathersTheGoldUpToTheCapAndSharesAllOfTheExcess) {
  MakeCharacter(5, "Two", 0, 1, 5, 5);
  MakeCharacter(7, "Three", 0, 1, 5, 5, 20000);  // dead: pooled too
  Join(5);
  Join(7);
  struct Case { double a, b, c; double wantA, wantB, wantC; };
  const Case cases[] = {
      {10, 20, 30, 60, 0, 0},
      {kGoldCap, 3, 2, kGoldCap, 3, 2},  // excess 5: the odd 1 to the next in line
      {kGoldCap, 1, 0, kGoldCap, 1, 0},
  };
  for (const Case& c : cases) {
    Gold(2) = c.a;
    Gold(5) = c.b;
    Gold(7) = c.c;
    // Choice 3 then "0": a party of three goes back to the entrance.
    EXPECT_EQ(Run(ShopStep::Menu, "type 3\ntype 0\n"), Where::Shop);
    EXPECT_EQ(Gold(2), c.wantA);
    EXPECT_EQ(Gold(5), c.wantB);
    EXPECT_EQ(Gold(7), c.wantC);
  }
}

// The last member of the party pools as the first does.
TEST_F(ShopTest, TheLastMemberPoolsTheGold) {
  MakeCharacter(5, "Two", 0, 1, 5, 5);
  Join(5);
  shop.FacilityMember = 2;
  Gold(2) = 10;
  Gold(5) = 20;
  EXPECT_EQ(Run(ShopStep::Menu, "type 3\ntype 0\n"), Where::Shop);
  EXPECT_EQ(Gold(2), 0);
  EXPECT_EQ(Gold(5), 30);
}

TEST_F(ShopTest, IdentifyingChargesHalfThePriceOfTheRealItem) {
  Carry(1, 1, 13);      // STAFF ?, fee 15
  Carry(2, 2, 113);
  Carry(3, 9903, 13);   // never identified here
  Carry(4, 1, 11013);   // equipped and cursed, not identified
  Gold() = 14;
  Run(ShopStep::Identify, "type 1\ntype 0\ntype 0\n");
  EXPECT_EQ(g.MemberStats(2, MemberStats::StatSlot), 13) << "14 gold is too little";
  Gold() = 30;
  Run(ShopStep::Identify, "type 2\ntype 1\ntype 0\ntype 0\n");
  EXPECT_EQ(g.MemberStats(2, MemberStats::StatSlot), 113);
  EXPECT_EQ(g.MemberStats(2, MemberStats::SlotFlagsColumn(4)), 11113);
  EXPECT_EQ(g.MemberStats(2, MemberStats::SlotFlagsColumn(3)), 13);
  EXPECT_EQ(Gold(), 0);
}

TEST_F(ShopTest, TheMenuGreysAndRefusesWhatCannotBeDone) {
  Gold() = 0;
  Carry(1, 1, 1113);  // identified and equipped: nothing to sell
  // "1", "2", "3", "4" and "9" are all refused; "0" leaves a party of one.
  EXPECT_EQ(Run(ShopStep::Menu, "type 1\ntype 2\ntype 3\ntype 4\ntype 9\ntype 0\n"), Where::Town);
  const int y = 401 + 9;
  const uint8_t* px = con::Pixels();
  auto labelColour = [&](int x1, int x2) {
    for (int x = x1; x < x2; ++x)
      for (int dy = -8; dy < 8; ++dy) {
        const int c = px[(y + dy) * con::kWidth + x];
        if (c == 5 || c == 13) return c;
      }
    return -1;
  };
  EXPECT_EQ(labelColour(8, 16), 5);     // "1"
  EXPECT_EQ(labelColour(136, 144), 5);  // "2"
  EXPECT_EQ(labelColour(264, 272), 5);  // "3"
  EXPECT_EQ(labelColour(392, 400), 5);  // "4"
  EXPECT_EQ(labelColour(520, 528), 13); // "0"
}

// The menu counts the eight item slots and nothing past them (column 22,
// read as a ninth, holds the hit points' low piece, and the flags beside it
// the first slot's item number, 150, whose hundreds digit reads as known).
TEST_F(ShopTest, TheMenuCountsTheEightSlotsAndTitlesASingleItem) {
  ShopMenu(g, shop);
  EXPECT_EQ(con::GridRow(1), std::string(80, ' ')) << "no items, no heading";
  Carry(1, 150, 13);
  g.MemberStats(2, MemberStats::HPPieces) = 30;
  ShopMenu(g, shop);
  EXPECT_EQ(shop.UnidentifiedCount, 1);
  EXPECT_EQ(shop.SellableCount, 0);
  EXPECT_EQ(con::GridRow(1).substr(28, 12), S("所持アイテム")) << "one item has its heading";
  Carry(8, 21, 13);
  ShopMenu(g, shop);
  EXPECT_EQ(shop.UnidentifiedCount, 2) << "the eighth slot";
}

// The eighth slot is identified like any other.
TEST_F(ShopTest, TheEighthSlotIsIdentified) {
  Carry(8, 1, 13);  // STAFF ?, fee 15
  Gold() = 15;
  Run(ShopStep::Identify, "type 1\ntype 0\ntype 0\n");
  EXPECT_EQ(g.MemberStats(2, MemberStats::SlotFlagsColumn(8)), 113);
  EXPECT_EQ(Gold(), 0);
}

TEST_F(ShopTest, ClicksOnTheMenuStripGoByThresholdsAndIgnoreTheGaps) {
  Gold() = 100;
  // A gap (130), the bottom row (431) and the far right are ignored; x 534 leaves.
  EXPECT_EQ(Run(ShopStep::Menu, "click 130 400\nclick 60 431\nclick 633 400\nclick 534 400\n"), Where::Town);
}

TEST_F(ShopTest, HeldNumbersAboveTheLastItemAreListedEverywhereAndNeverSold) {
  // 10001 and 20000 stand for items 1 and 10000 in their unidentified form.
  Carry(1, 10001, 113);
  Carry(2, 20000, 13);
  Carry(3, 20000, 113);
  Carry(4, 2, 113);
  Stock(1, 2);
  Gold() = 1000;
  const float stock2000 = g.ShopStock[2000];
  // The shop menu, selling (rows 1 and 3 refused, "0" back), buying (its
  // carried list, "0" back), identifying (row 1 is item 20000), and out.
  EXPECT_EQ(Run(ShopStep::Menu, "type 2\ntype 1\ntype 3\ntype 0\ntype 1\ntype 0\ntype 4\ntype 0\ntype 0\n"),
            Where::Town);
  const float held[] = {10001, 20000, 20000, 2};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots + k), held[k]) << k;
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(StockDigit(g, 1), 2);
  EXPECT_EQ(g.ShopStock[2000], stock2000) << "the save file's check value is no stock";

  // The temple's list, the character sheet's item lines, the record's count.
  con::HeadlessRun run;
  run.script = "type 0\n";
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    TempleCurseRemoval(g);
    IHYJ(g);
    return 0;
  });
  for (int e = 0; e < 2000; ++e) g.ShopStock[e] = 25555;
  EXPECT_EQ(ComputeRecordTotals(g).ItemKinds, 3) << "items 1, 2 and 10000";
}

TEST(HeldItem, ANumberAboveTheLastItemStandsForTheItemItHandsOver) {
  const float cases[][2] = {{0, 0}, {1, 1}, {9908, 9908}, {10000, 10000}, {10001, 1}, {15000, 5000}, {20000, 10000}};
  for (const auto& c : cases) EXPECT_EQ(ItemInRange(c[0]), c[1]) << c[0];
  EXPECT_FALSE(HasStockEntry(0));
  EXPECT_TRUE(HasStockEntry(10000));
  EXPECT_FALSE(HasStockEntry(10001));
}

}  // namespace
}  // namespace game
