#pragma once
// The shop: its menu, buying page by page from the stock, selling, pooling
// the party's gold and identifying. Each screen returns the one that follows.
#include <vector>

#include "game/choices.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

enum class ShopStep {
  Menu,       // the whole menu from a cleared window
  Question,   // the menu from its question on, over the screen as it is
  BuyStart,   // buying from page 1
  BuyScreen,  // the buying screen rebuilt on the page shown
  PageList,   // the rows of the page from StockPageStart
  PageBar,    // the page buttons, the gold and the prompt
  BuyInput,   // the wait of buying
  Sell,
  Gather,
  Identify,
  Leave,      // "0" at the menu
};

// One visit of the shop, from its entrance until it is left.
struct ShopVisit {
  // The party position of the member served, set at the entrance.
  float FacilityMember = 0;
  // The rows of the last item list, or the carried items buying counted.
  float ListedCount = 0;
  // The shop menu's counts, kept from one drawing of the whole menu to the next.
  float SellableCount = 0;
  float UnidentifiedCount = 0;
  // Buying's pages: the page shown and the item its scan starts at, the row
  // the scan fills next (16: the page is full), the item the scan stopped at,
  // full pages a fast forward still passes, the start of every earlier page,
  // and the item of each row (1 to 15).
  float StockPageNumber = 0;
  float StockPageStart = 0;
  float StockRow = 0;
  float StockStopItem = 0;
  float FastForwardCount = 0;
  Arr<float, 716> PageStartItems;
  Arr<float, 16> StockPageItems;
};

// Runs the shop from `first` until it is left; returns where the game goes.
Where RunShop(Game& g, ShopVisit& v, ShopStep first);

ShopStep ShopMenu(Game& g, ShopVisit& v);
ShopStep ShopQuestion(Game& g, ShopVisit& v);
ShopStep BuyStart(ShopVisit& v);
ShopStep BuyScreen(Game& g, ShopVisit& v);
ShopStep StockPageList(Game& g, ShopVisit& v);
ShopStep StockPageBar(Game& g, ShopVisit& v);
// The buying screen's choices as the page stands: leaving, the page moves
// it offers (the fast forward by 1, 10, 100 or 1000 pages), and the rows:
// the strip's leave, fast forward, next, previous and first buttons at 0, 1,
// 5, 6 and 7, row r at kBuyRowsFrom + r - 1.
inline constexpr size_t kBuyRowsFrom = 8;
std::vector<Choice> BuyChoices(const ShopVisit& v);
// The page that follows: it begins with the last row of the page left.
ShopStep NextStockPage(ShopVisit& v);
ShopStep BuyInput(Game& g, ShopVisit& v);
ShopStep SellItem(Game& g, ShopVisit& v);
ShopStep GatherGold(Game& g);
ShopStep IdentifyItem(Game& g, ShopVisit& v);

// ---- The stock: one digit per item number in ShopStock ---------------------------
// Whether item number n has a digit in the stock: 1 to 10000.
bool HasStockEntry(int n);
// Digit of item n (1 to 10000; 0 for a number without an entry): 0 none, 1 to 4 pieces, 5 unlimited (five
// pieces for a MIRACLE ring); 6 to 9 count as none.
int StockDigit(const Game& g, int n);
bool IsMiracleRing(int n);
// Whether the stock list shows item n: digit 1 to 5, not a special item.
bool InStockList(const Game& g, int n);
// A purchase takes a piece, except from an unlimited stock; a sale gives one
// back to a counted stock, up to 4 (5 for a MIRACLE ring), and leaves an
// unlimited one as it is. A number without an entry changes nothing.
void TakeFromStock(Game& g, int n);
void ReturnToStock(Game& g, int n);

// The town's way in: the facility until it is left; returns where the game goes.
Where ShopEntrance(Game& g);

}  // namespace game
