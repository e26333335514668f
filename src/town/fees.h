#pragma once
#include <cstdint>

// What the town's shop and temple charge or pay for a carried item, each fee
// reckoned from the item's base price (game/item_price.h).
namespace game {

// What the shop pays for an item it buys back: half its price.
int32_t SellingPrice(float item);
// What the shop asks to identify an item: the same half of its price.
int32_t IdentifyFee(float item);
// What the temple asks to lift an item's curse: half its price like the
// shop's fees, but nothing for a broken item (0) or a special item, which
// the temple takes away for nothing.
int32_t CurseRemovalFee(float item);

}  // namespace game
