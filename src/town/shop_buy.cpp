// Buying: the wait on the buying screen, the page moves and the purchase.
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/val.h"
#include "game/item_price.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "town/choice_wait.h"
#include "town/facility.h"
#include "town/item_list.h"
#include "town/shop.h"

namespace game {
namespace {

enum class BuyAction { None, Leave, FastForward, Next, Previous, First, Row };

struct BuyChoice {
  BuyAction action = BuyAction::None;
  int value = 0;  // pages to pass, or the row
};

BuyChoice ClickAction(const ShopVisit& s, float x, float y) {
  const bool full = s.StockRow == 16;
  const bool later = s.StockPageNumber > 1;
  const bool strip = 399 < y && y < 429;
  if (x > 518 && strip) return {BuyAction::Leave};
  if (x < 54 && strip && full) return {BuyAction::FastForward, 1};
  if (80 < x && x < 202 && strip && full) return {BuyAction::Next};
  if (226 < x && x < 348 && strip && later) return {BuyAction::Previous};
  if (372 < x && x < 494 && strip && later) return {BuyAction::First};
  if (x < 10 || x > 320) return {};
  for (int r = 1; r <= 15; ++r)
    if (18 * r + 17 < y && y < 18 * r + 36) return {BuyAction::Row, r};
  return {};
}

BuyChoice KeyAction(const ShopVisit& s, const std::string& key) {
  const bool full = s.StockRow == 16;
  auto is = [&](const char* a, const char* b, const char* c = nullptr) {
    return key == a || key == b || (c != nullptr && key == c);
  };
  if (key == "0") return {BuyAction::Leave};
  if (is("L", "l") && full) return {BuyAction::FastForward, 1000};
  if (is("H", "h") && full) return {BuyAction::FastForward, 100};
  if (is("T", "t") && full) return {BuyAction::FastForward, 10};
  if (is("S", "s", "*") && full) return {BuyAction::FastForward, 1};
  if (is("N", "n", "+") && full) return {BuyAction::Next};
  if (is("R", "r", "-") && s.StockPageNumber > 1) return {BuyAction::Previous};
  if (is("U", "u", "/")) return {BuyAction::First};
  if (key.size() == 1) {
    const char k = key[0];
    if (k >= 'A' && k <= 'F') return {BuyAction::Row, k - 'A' + 10};
    if (k >= 'a' && k <= 'f') return {BuyAction::Row, k - 'a' + 10};
  }
  const double v = con::Val(key);
  if (v >= 1 && v <= 9) return {BuyAction::Row, static_cast<int>(v)};
  return {};
}

ShopStep BuyRow(Game& g, const ShopVisit& v, int r) {
  const float n = v.StockPageItems[r];
  if (n == 0) return ShopStep::PageBar;
  const int m = ServedMember(g);
  g.GameState[GameState::ItemNumber] = n;
  ItemPrice(g);
  double& gold = g.MemberValues(m, MemberValues::Gold);
  if (gold < g.Price) {
    con::Locate(13, 21);
    con::Print(g.MemberNames[m] + con::Sjis(" の所持金では買えません"));
    TMWAIT(g);
    return ShopStep::PageBar;
  }
  gold = con::Dbl(static_cast<con::Ext>(gold) - g.Price);
  PutItem(g, m, n, true);
  TakeFromStock(g, con::CInt(n));
  CCHEC5(g);
  return ShopStep::BuyScreen;
}

}  // namespace

ShopStep BuyInput(Game& g, ShopVisit& v) {
  for (;;) {
    v.FastForwardCount = 0;
    const TownInput in = WaitKeyOrClick(g);
    BuyChoice c;
    if (in.click) {
      con::Color(6);
      c = ClickAction(v, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
    } else {
      c = KeyAction(v, in.key);
    }
    switch (c.action) {
      case BuyAction::None: continue;
      case BuyAction::Leave: return ShopStep::Menu;
      case BuyAction::FastForward:
        v.FastForwardCount = static_cast<float>(c.value);
        return NextStockPage(v);
      case BuyAction::Next: return NextStockPage(v);
      case BuyAction::Previous:
        v.StockPageNumber -= 1;
        v.StockPageStart = v.PageStartItems[con::CInt(v.StockPageNumber) - 1];
        return ShopStep::PageList;
      case BuyAction::First:
        v.StockPageNumber = 1;
        v.StockPageStart = 1;
        return ShopStep::PageList;
      case BuyAction::Row: return BuyRow(g, v, c.value);
    }
  }
}

}  // namespace game
