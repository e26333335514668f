/*
 * Derives all three fees from half the item's price, with Int dropping the fraction: a price of 25
 * gives 12.
 */
#include "town/fees.h"

#include "runtime/numeric.h"
#include "game/item_price.h"
#include "game/items.h"

namespace game {
namespace {

int32_t HalfPrice(float item) { return con::StoreLong(con::Int(con::Ext(ItemPrice(item)) / 2)); }

}  // namespace

int32_t SellingPrice(float item) { return HalfPrice(item); }

int32_t IdentifyFee(float item) { return HalfPrice(item); }

int32_t CurseRemovalFee(float item) {
  // Settled before any price is looked up.
  if (item == 0 || IsSpecialItem(item)) return 0;
  return HalfPrice(item);
}

}  // namespace game
