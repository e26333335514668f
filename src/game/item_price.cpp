/*
 * Prices an item from its number alone: a base by kind, scaled by grade.
 */
#include "game/item_price.h"

#include "runtime/numeric.h"
#include "game/arrays.h"
#include "game/items.h"

namespace game {

int32_t ItemPrice(double item) {
  static const Arr<int, 20> kBase = {{30, 20, 50, 60, 90, 70, 100, 80, 20, 40,
                                      80, 100, 50, 60, 50, 40, 100, 100, 300, 300}};
  const con::Ext n = item;
  const int kind = DecodeItemNumber(n).kind;
  con::Ext price = kBase[kind];
  // Item 41 is kind 0 with two full steps of 20, so 30 * 2 * 10 gives 600; numbers below 21 keep
  // the bare base.
  if (n >= 21) price = price * con::Int((n - 1) / 20) * 10;
  int32_t result = con::StoreLong(price);
  if (kind == ItemKind::Scroll) {
    result = con::StoreLong(con::Int(con::Ext(result) / 100));
    if (result < 100) result = 100;
  }
  return result;
}

}  // namespace game
