#pragma once
#include "game/game.h"

namespace game {

// ItemPrice: the base price of the item GameState.ItemNumber, into g.Price.
void ItemPrice(Game& g);

}  // namespace game
