// The buying screen: the carried items, one page of the stock with its rows,
// and the page buttons.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "game/item_price.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/screen_text.h"
#include "game/rare_items.h"
#include "game/text_cut.h"
#include "town/facility.h"
#include "town/item_list.h"
#include "town/shop.h"

namespace game {
namespace {

// The name a carried item shows on the buying screen.
std::string CarriedName(const Game& g, float n, float flags) {
  // BuyScreen passes 0 only for a slot whose identified digit is set, which is a broken item and
  // not an empty slot.
  if (n == 0) return "BROKEN ITEM";
  // An unidentified item is looked up under its number plus 10000: item 123 becomes 10123. The
  // remainder by 10000 brings back 123 for the special name, which is thus shown whether or not
  // the item is identified.
  const con::Ext shown = static_cast<con::Ext>(n) + (IdentifiedDigitNotZero(flags) ? 0 : 10000);
  const std::string special = SpecialItemTownName(static_cast<int>(con::Mod(shown, 10000)));
  if (!special.empty()) return special;
  return ItemNameOf(g, static_cast<float>(shown));
}

// Chooses a field that has room for the minus sign: -5 and 5 take two places, -12 and 12 three,
// -120 four.
std::string ArmourText(int v) {
  if (v < -99) return con::Using("####", {v});
  if (v < -9) return con::Using("###", {v});
  if (v < 10) return con::Using("##", {v});
  return con::Using("###", {v});
}

// Draws one line of the stock and records which item it sells. Row r stands on text line r + 1,
// below the headings.
void DrawStockRow(Game& g, ShopVisit& v, int r, int n) {
  const int row = r + 1;
  con::Color(7);
  // Rows 10 to 15 are labelled with letters: 10 + 55 is the code of A and 15 + 55 that of F,
  // matching the keys in BuyChoices.
  PrintAt(0, row, r <= 9 ? con::Using("#", {r}) : std::string(1, static_cast<char>(r + 55)));
  DrawButton(BuyChoices(v)[kBuyRowsFrom + static_cast<size_t>(r) - 1]);
  con::Color(6);
  g.GameState[GameState::ItemNumber] = static_cast<float>(n);
  PrintAt(2, row, ItemNameOf(g, n));
  // BuyRow finds the item to sell through this entry, so it must be set for each row drawn.
  v.StockPageItems[r] = static_cast<float>(n);
  PrintAt(46, row, con::Using("##########", {ItemPrice(n)}));
  // The simple list ends with the price; type, stock, class mark and effects belong to the full
  // list.
  if (g.SimpleShopList == 1) return;

  const int digit = StockDigit(g, n);
  // A stock digit of 5 means unlimited, except for a miracle ring, where it is a real count of
  // five.
  PrintAt(78, row, digit == 5 && !IsMiracleRing(n) ? con::Sjis("∞") : con::Using("@#", {" ", digit}));
  const ItemPropValues props = ItemPropsOf(n);
  const con::Ext code = props[ItemProps::ClassCode];
  const int c = CategoryOf(code);
  const bool cursed = IsCursed(code);
  // Shoes have their own place at 11 in NameSlots, so the other categories add 6 up to the gloves
  // and 7 beyond them.
  const int label = c == ItemCategory::Shoes ? 11 : (c <= ItemCategory::Gloves ? c + 6 : c + 7);
  PrintAt(41, row, CutToBytes(g.NameSlots[label], 6));
  const int cls = ClassOf(g.MemberStats(ServedMember(g), MemberStats::ClassCode));
  // The mark tells whether the class of the member being served may use the item; bags and scrolls
  // go without it.
  if (!ItemBansClass(props, cls) && c != ItemCategory::BagOrScroll) PrintAt(57, row, con::Sjis("可"));
  // Listed as it changes the armour class: down by the armour, up by a curse.
  if (ArmourPart(code) != 0) PrintAt(60, row, ArmourText(static_cast<int>(-ArmourWorn(code))));
  const auto [dice, sides, bonus] = WeaponDamageOf(props);
  if (dice != 0 || sides != 0 || bonus != 0) {
    PrintAt(61, row, con::Using("##@", {dice, "D"}));
    // The number of sides gets a field of its exact length so that the bonus follows without a
    // gap: 2, 8 and 3 show as 2D8+3.
    PrintAt(64, row, con::Using(sides > 99 ? "###" : sides > 9 ? "##" : "#", {sides}));
    if (bonus > 0) con::Print("+" + con::Using("#", {bonus}));
  }
  const int amount = StatBonus(props);
  if (amount != 0) {
    // A curse turns the bonus into a loss, so an amount of 2 is listed as -2.
    PrintAt(70, row, con::Using("@###", {CutToBytes(g.StatNames[StatIndex(props)], 4), cursed ? -amount : amount}));
  }
}

}  // namespace

// Runs once per choice of buying from the menu. A purchase goes back to BuyScreen and not here,
// which is what keeps the page reached so far.
ShopStep BuyStart(ShopVisit& v) {
  v.PageStartItems.fill(0);
  v.FastForwardCount = 0;
  v.StockPageNumber = 1;
  v.StockPageStart = 1;
  v.PageStartItems[0] = 1;
  return ShopStep::BuyScreen;
}

ShopStep BuyScreen(Game& g, ShopVisit& v) {
  con::Cls();
  v.ListedCount = 0;
  con::Color(5);
  const int m = ServedMember(g);
  for (int s = 0; s < 8; ++s) {
    const float n = SlotItem(g, m, s + 1);
    const float flags = g.MemberStats(m, MemberStats::SlotFlagsColumn(s + 1));
    // An item number of 0 alone does not make a slot empty: with the identified digit set it is a
    // broken item, which takes up room and is counted.
    if (n == 0 && !IdentifiedDigitNotZero(flags)) continue;
    const std::string name = CarriedName(g, n, flags);
    // Four names per column: the sixth slot (s = 5) lands at column 40, row 18.
    const int col = 40 * (s / 4);
    const int row = 17 + s % 4;
    if (n != 0 && SlotEquipped(flags)) PrintAt(1 + col, row, "*");
    v.ListedCount += 1;
    PrintAt(2 + col, row, name);
  }
  // With all eight slots taken nothing more can be bought. This also ends the buying after the
  // purchase that fills the last slot.
  if (v.ListedCount == 8) return ShopStep::Menu;
  con::Color(7);
  PrintAt(0, 1, con::Sjis("No     名称 　      　　　              ＴＹＰＥ　価格"));
  if (g.SimpleShopList == 0) {
    PrintAt(59, 0, con::Sjis("ＡＣ        能力増"));
    PrintAt(56, 1, con::Sjis("装備  ダメージ  　  在庫"));
  } else {
    Blanks(40, 1, 8);
  }
  return ShopStep::PageList;
}

// Fills a page by walking the item numbers up from StockPageStart and taking those in stock. On
// return StockRow tells how many rows were filled and StockStopItem where the next page starts.
ShopStep StockPageList(Game& g, ShopVisit& v) {
  for (;;) {
    // A page passed over by a fast forward shows nothing: only the page it
    // lands on is cleared (and drawn).
    const bool passing = v.FastForwardCount > 0;
    for (int r = 1; r <= 15; ++r) {
      // Cleared on passed pages too, so no row keeps an item of an earlier page.
      v.StockPageItems[r] = 0;
      if (!passing) Blanks(0, r + 1, 80);
    }
    if (!passing) con::BoxFill(10, 36, 320, 305, 0);
    v.StockRow = 1;
    bool stopsHere = false;
    for (int n = con::CInt(v.StockPageStart); n <= 10000; ++n) {
      if (!InStockList(g, n)) continue;
      if (!(v.FastForwardCount > 0)) DrawStockRow(g, v, con::CInt(v.StockRow), n);
      v.StockRow += 1;
      // The fifteenth row has just been filled. Its item becomes StockStopItem, so the next page
      // begins with that same item and has at least one row to show.
      if (v.StockRow == 16) {
        // Noted before the count goes down, to tell a fast forward ending here (1 to 0) from an
        // ordinary page (0 to -1), which is already drawn. A count of 10 set on page 1 runs out on
        // page 11.
        const bool counted = v.FastForwardCount > 0;
        v.FastForwardCount -= 1;
        v.StockStopItem = static_cast<float>(n);
        stopsHere = counted && !(v.FastForwardCount > 0);
        if (!stopsHere) return ShopStep::PageBar;
        break;
      }
    }
    // A fast forward ends on a page that shows its items: the page where its
    // count runs out, or the last page of the stock, is listed again, drawn.
    if (stopsHere) {
      v.FastForwardCount = 0;
      continue;
    }
    // The stock ended before the page was full. 10001 lies past the last number of the loop, so no
    // item would be found from there.
    v.StockStopItem = 10001;
    if (!(v.FastForwardCount > 0)) return ShopStep::PageBar;
    v.FastForwardCount = 0;
  }
}

ShopStep NextStockPage(ShopVisit& v) {
  // The number goes up first, hence the - 2: moving from page 1 to page 2 stores the start of page
  // 1 at index 0. That start must be saved before the next line overwrites it.
  v.StockPageNumber += 1;
  v.PageStartItems[con::CInt(v.StockPageNumber) - 2] = v.StockPageStart;
  v.StockPageStart = v.StockStopItem;
  return ShopStep::PageList;
}

ShopStep StockPageBar(Game& g, ShopVisit& v) {
  // While a fast forward has pages left, the bar is not drawn and control goes straight on to the
  // next page.
  if (v.FastForwardCount > 0) return NextStockPage(v);
  con::BoxFill(1, 400, 639, 428, 0);
  const bool full = v.StockRow == 16;
  const bool firstPage = v.StockPageNumber == 1;
  // Colour 13 is the normal label and 5 the dimmed one. These tests must agree with those in
  // BuyChoices, or a lit label would not answer.
  const int forward = full ? 13 : 5;
  const int back = firstPage ? 5 : 13;
  const std::vector<Choice> strip = BuyChoices(v);
  // Entries 2 to 4 of the strip are the longer fast forwards, which have keys but no box, so they
  // are not drawn.
  DrawButton(strip[1]);
  con::DrawText(1, 398, "S", forward);
  con::DrawText(1, 414, "*", forward);
  con::DrawText(17, 405, con::Sjis("早送"), forward);
  DrawButton(strip[5]);
  con::DrawText(69, 398, "N", forward);
  con::DrawText(69, 414, "+", forward);
  con::DrawText(86, 405, con::Sjis("次ページを見る"), forward);
  DrawButton(strip[6]);
  con::DrawText(216, 398, "R", back);
  con::DrawText(216, 414, "-", back);
  con::DrawText(232, 405, con::Sjis("前ページに戻る"), back);
  DrawButton(strip[7]);
  con::DrawText(362, 398, "U", back);
  con::DrawText(362, 414, "/", back);
  con::DrawText(394, 405, con::Sjis("最初に戻る"), back);
  DrawButton(strip[0]);
  con::DrawText(507, 405, con::Sjis("0   買い物終了"), 13);

  con::Color(4);
  PrintAt(28, 0, con::Using("@###", {"Page ", v.StockPageNumber}));
  con::Color(6);
  const int m = ServedMember(g);
  // Removes a refusal left by BuyRow before the gold and the prompt are written on the same line.
  Blanks(13, 21, 65);
  PrintAt(57, 21, con::Sjis("所持金  ") + con::NumDouble(g.MemberValues(m, MemberValues::Gold)));
  con::Color(7);
  PrintAt(13, 21, g.MemberNames[m] + con::Sjis(" はどれを買いますか ?"));
  return ShopStep::BuyInput;
}

}  // namespace game
