// The shop's stock digits.
#include "runtime/numeric.h"
#include "game/items.h"
#include "game/packed.h"
#include "town/shop.h"

namespace game {
namespace {

struct StockCell {
  int element;
  int digit;        // which digit of the element holds the item
  con::Ext place;   // 10^digit
  con::Ext digits;  // 25555 - ShopStock(element), a whole number
};

StockCell CellOf(const Game& g, int n) {
  const int e = (n - 1) / 5;
  return {e, (n - 1) % 5, Pow10((n - 1) % 5), con::Int(25555 - static_cast<con::Ext>(g.ShopStock[e]))};
}

int DigitOf(const StockCell& c) { return Digit(c.digits, c.digit); }

void Store(Game& g, const StockCell& c, con::Ext digits) { g.ShopStock[c.element] = con::Sng(25555 - digits); }

}  // namespace

bool HasStockEntry(int n) { return n >= 1 && n <= 10000; }

int StockDigit(const Game& g, int n) { return HasStockEntry(n) ? DigitOf(CellOf(g, n)) : 0; }

bool IsMiracleRing(int n) {
  const ItemFields f = DecodeItemNumber(n);
  return f.kind == ItemKind::Ring && RingPowerOf(f) == RingPower::Miracle;
}

bool InStockList(const Game& g, int n) {
  if (IsSpecialItem(n)) return false;
  const int k = StockDigit(g, n);
  return k >= 1 && k <= 5;
}

void TakeFromStock(Game& g, int n) {
  if (!HasStockEntry(n)) return;
  const StockCell c = CellOf(g, n);
  const int k = DigitOf(c);
  if ((k >= 1 && k < 5) || (k == 5 && IsMiracleRing(n))) Store(g, c, c.digits - c.place);
}

void ReturnToStock(Game& g, int n) {
  if (!HasStockEntry(n)) return;
  const StockCell c = CellOf(g, n);
  // A 5 means unlimited for every item but a MIRACLE ring, whose pieces
  // count up to 5: a returned piece never turns a counted stock unlimited.
  const int most = IsMiracleRing(n) ? 5 : 4;
  if (DigitOf(c) < most) Store(g, c, c.digits + c.place);
}

}  // namespace game
