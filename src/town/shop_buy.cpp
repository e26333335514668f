// Buying: the wait on the buying screen, the page moves and the purchase.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/val.h"
#include "game/choices.h"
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

// None comes first, so its value 0 is what an empty BuyChoice holds; Code multiplies these values,
// and Row, the last, is 6.
enum class BuyAction { None, Leave, FastForward, Next, Previous, First, Row };

struct BuyChoice {
  BuyAction action = BuyAction::None;
  int value = 0;  // pages to pass, or the row
};

// A Choice carries a single int, so the action and its number are packed together: a fast forward
// of 100 pages is 2 * 10000 + 100 = 20100, and row 15 is 60015. The number must stay within 0 to
// 9999, or BuyChoiceOf would unpack a different action.
constexpr int Code(BuyAction a, int value = 0) { return static_cast<int>(a) * 10000 + value; }
BuyChoice BuyChoiceOf(int code) {
  // A negative code stands for no matching button and becomes None, on which BuyInput waits again.
  if (code < 0) return {};
  return {static_cast<BuyAction>(code / 10000), code % 10000};
}

}  // namespace

// The order of this list is relied on elsewhere: StockPageBar draws entries 0, 1, 5, 6 and 7 by
// index, and the stock rows must follow directly from index 8. A button added among the first
// eight shifts them all. The list is built anew for each answer because what is offered depends on
// the page now shown.
std::vector<Choice> BuyChoices(const ShopVisit& v) {
  // Every button of the strip is drawn; those whose labels are dimmed answer nothing.
  const bool full = v.StockRow == 16;
  const bool later = v.StockPageNumber > 1;
  static constexpr const char* kRowKeys[] = {"",  "1", "2", "3", "4",  "5",  "6",  "7",
                                             "8", "9", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff"};
  // The fast forward answers from the window's left edge, over its letters,
  // and the leave button to the window's right; a page move whose labels are
  // dimmed answers neither click nor key, save the move to the first page,
  // whose key always answers.
  const auto offered = [](bool on, std::string_view keys) { return on ? keys : std::string_view(); };
  const auto area = [](bool on, Rect hit) { return on ? hit : kNowhere; };
  std::vector<Choice> choices{
      {.box = {519, 400, 639, 428}, .keys = "0", .value = Code(BuyAction::Leave), .hit = {519, 400, kOpenEdge, 428}},
      {.box = {13, 400, 53, 428}, .keys = offered(full, "Ss*"), .value = Code(BuyAction::FastForward, 1),
       .hit = area(full, {-kOpenEdge, 400, 53, 428})},
      {.keys = offered(full, "Ll"), .value = Code(BuyAction::FastForward, 1000), .hit = kNowhere},
      {.keys = offered(full, "Hh"), .value = Code(BuyAction::FastForward, 100), .hit = kNowhere},
      {.keys = offered(full, "Tt"), .value = Code(BuyAction::FastForward, 10), .hit = kNowhere},
      {.box = {81, 400, 201, 428}, .keys = offered(full, "Nn+"), .value = Code(BuyAction::Next),
       .hit = area(full, {81, 400, 201, 428})},
      {.box = {227, 400, 347, 428}, .keys = offered(later, "Rr-"), .value = Code(BuyAction::Previous),
       .hit = area(later, {227, 400, 347, 428})},
      {.box = {373, 400, 493, 428}, .keys = "Uu/", .value = Code(BuyAction::First),
       .hit = area(later, {373, 400, 493, 428})},
  };
  // Row 1 covers y 36 to 53 and row 15 y 288 to 305, which is the area StockPageList wipes. Rows
  // without an item answer too; BuyRow turns them away.
  for (int r = 1; r <= 15; ++r)
    choices.push_back({.box = {10, 18 * r + 18, 320, 18 * r + 35}, .keys = kRowKeys[r], .value = Code(BuyAction::Row, r)});
  return choices;
}

namespace {

ShopStep BuyRow(Game& g, const ShopVisit& v, int r) {
  const float n = v.StockPageItems[r];
  // StockPageList zeroes the rows before filling them, so 0 marks a row below the last item.
  if (n == 0) return ShopStep::PageBar;
  const int m = ServedMember(g);
  g.GameState[GameState::ItemNumber] = n;
  const int32_t price = ItemPrice(n);
  double& gold = g.MemberValues(m, MemberValues::Gold);
  if (gold < price) {
    con::Locate(13, 21);
    con::Print(g.MemberNames[m] + con::Sjis(" の所持金では買えません"));
    TMWAIT(g);
    return ShopStep::PageBar;
  }
  gold = con::Dbl(static_cast<con::Ext>(gold) - price);
  PutItem(g, m, n, true);
  TakeFromStock(g, con::CInt(n));
  CCHEC5(g);
  // The whole screen is drawn again because both the carried items and the stock digit may have
  // changed. The page number and start are untouched, so the buyer stays on the same page.
  return ShopStep::BuyScreen;
}

}  // namespace

ShopStep BuyInput(Game& g, ShopVisit& v) {
  for (;;) {
    // Cleared before every answer, so that Next moves a single page and only the fast forward case
    // sets a count.
    v.FastForwardCount = 0;
    const TownInput in = WaitKeyOrClick(g);
    const std::vector<Choice> choices = BuyChoices(v);
    BuyChoice c;
    if (in.click) {
      con::Color(6);
      c = BuyChoiceOf(ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]));
    } else {
      c = BuyChoiceOf(ChoiceOfKey(choices, in.key));
    }
    switch (c.action) {
      case BuyAction::None: continue;
      case BuyAction::Leave: return ShopStep::Menu;
      case BuyAction::FastForward:
        v.FastForwardCount = static_cast<float>(c.value);
        return NextStockPage(v);
      case BuyAction::Next: return NextStockPage(v);
      case BuyAction::Previous:
        // PageStartItems holds the start of page p at index p - 1, saved by NextStockPage when
        // that page was left. Going from page 3 to page 2 therefore reads index 1.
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
