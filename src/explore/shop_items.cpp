// The mystery shop's items: eighteen kinds of one grade that follows the floor.
#include <cmath>
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "console/using.h"
#include "console/val.h"
#include "explore/shop.h"
#include "explore/walk.h"
#include "game/item_price.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/upkeep.h"

namespace game {
namespace {

int Grade(const Game& g) {
  return con::CInt(con::Int(std::sqrt(3 * static_cast<con::Ext>(g.PartyState[PartyState::Floor]))));
}

int ItemOfRow(int grade, int k) { return 20 * grade - 20 + k; }

std::string RowKey(int k) { return std::string(1, static_cast<char>(k < 10 ? '0' + k : 'A' + k - 10)); }

void DrawList(Game& g, int grade, bool gatherButton) {
  const int slot = Buyer(g);
  const double gold = g.MemberValues(slot, MemberValues::Gold);
  if (gatherButton && PartySize(g) > 1) {
    Button(530, 8, 630, 32);
    con::DrawText(540, 12, con::Sjis("金を集める"), 13);
  }
  con::DrawText(120, 0, con::Sjis("アイテムを売っています"), 13);
  con::DrawText(152, 24, con::Sjis("どれを買いますか ?"), 15);
  Button(420, 8, 520, 32);
  con::DrawText(406, 12, con::Sjis("0   買わない"), 13);
  for (int k = 1; k <= 18; ++k) {
    con::Color(7);
    con::Locate(8, k + 2);
    con::Print(RowKey(k));
    const int n = ItemOfRow(grade, k);
    g.GameState[GameState::ItemNumber] = static_cast<float>(n);
    INAME(g);
    const double cost = ShopItemCost(g, n);
    if (cost <= gold) Button(80, 18 * k + 36, 620, 18 * k + 53);
    con::Color(6);
    con::Locate(12, k + 2);
    con::Print(g.NameSlots[0]);
    con::Locate(62, k + 2);
    con::Print(con::Using("############", {cost}));
  }
  con::Color(6);
  con::Locate(20, 22);
  con::Print(g.MemberNames[slot] + con::Sjis("　　　　所持金　") + con::NumDouble(gold));
}

void Refuse(Game& g, const char* message) {
  con::Color(3);
  con::Locate(20, 23);
  con::Print(g.MemberNames[Buyer(g)] + con::Sjis(message));
  con::Wait(30);
  Blanks(20, 23, 50);
  con::Color(6);
}

}  // namespace

double ShopItemCost(Game& g, int n) {
  g.GameState[GameState::ItemNumber] = static_cast<float>(n);
  ItemPrice(g);
  con::Ext factor = con::Int(std::sqrt(static_cast<con::Ext>(n)) / 2);
  if (factor > 30) factor = 30;
  return con::Dbl(static_cast<con::Ext>(g.Price) * factor);
}

int ItemSaleRowOfKey(const std::string& key) {
  if (key == "0") return 0;
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'I') return key[0] - 'A' + 10;
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'i') return key[0] - 'a' + 10;
  const con::Ext v = con::Val(key);
  return v >= 1 && v <= 9 ? con::CInt(v) : -1;
}

int ItemSaleRowOfClick(int partySize, float x, float y) {
  if (x > 419 && x < 521 && y > 7 && y < 33) return 0;
  if (x > 529 && x < 631 && y > 7 && y < 33 && partySize > 1) return 19;
  if (x < 80 || x > 620) return -1;
  for (int k = 1; k <= 18; ++k)
    if (y > 18 * k + 35 && y < 18 * k + 54) return k;
  return -1;
}

ShopNext ItemSale(Game& g) {
  const int grade = Grade(g);
  for (;;) {
    const int slot = Buyer(g);
    con::Cls();
    DrawList(g, grade, true);
    for (bool bought = false; !bought;) {
      g.KeyInput = ReadKeyOrClick(g);
      const int row = g.KeyInput.empty()
                          ? ItemSaleRowOfClick(PartySize(g), g.GameState[GameState::MouseX],
                                               g.GameState[GameState::MouseY])
                          : ItemSaleRowOfKey(g.KeyInput);
      if (row < 0) continue;
      if (row == 0) {
        con::Cls();
        CCHEC2(g);
        return std::nullopt;
      }
      if (row == 19) {
        PoolGold(g, false);
        DrawList(g, grade, false);
        continue;
      }
      if (FirstFreeItemSlot(g, slot) == 0) {
        Refuse(g, " はこれ以上持てません");
        continue;
      }
      const int n = ItemOfRow(grade, row);
      const double cost = ShopItemCost(g, n);
      double& gold = g.MemberValues(slot, MemberValues::Gold);
      if (cost > gold) {
        Refuse(g, " の所持金では買えません");
        continue;
      }
      gold = con::Dbl(static_cast<con::Ext>(gold) - cost);
      AddShopPayment(g, cost);
      PutItem(g, slot, static_cast<float>(n), true);
      bought = true;
    }
  }
}

}  // namespace game
