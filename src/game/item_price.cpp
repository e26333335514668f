#include "game/item_price.h"

#include "console/numeric.h"

namespace game {

void ItemPrice(Game& g) {
  static const Arr<int, 20> kBase = {{30, 20, 50, 60, 90, 70, 100, 80, 20, 40,
                                      80, 100, 50, 60, 50, 40, 100, 100, 300, 300}};
  con::Ext n = g.GameState[GameState::ItemNumber];
  int kind = static_cast<int>(con::Mod(n - 1, 20));
  con::Ext price = kBase[kind];
  if (n >= 21) price = price * con::Int((n - 1) / 20) * 10;
  g.Price = con::StoreLong(price);
  if (kind == 17) {
    g.Price = con::StoreLong(con::Int(con::Ext(g.Price) / 100));
    if (g.Price < 100) g.Price = 100;
  }
}

}  // namespace game
