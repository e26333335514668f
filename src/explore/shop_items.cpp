// The mystery shop's items: eighteen kinds of one grade that follows the floor.
#include <cmath>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "runtime/val.h"
#include "explore/shop.h"
#include "explore/walk.h"
#include "game/item_price.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/upkeep.h"

namespace game {
namespace {

// Sells items to the member who entered, until that member chooses to leave. The floor fixes a
// grade, the grade fixes which eighteen item numbers fill the rows, and the same table of choices
// serves for drawing the boxes and for reading keys and clicks. Each purchase redraws the whole
// screen with the gold that is left, while a refusal only shows a message and waits for the next
// choice.
int Grade(const Game& g) {
  // Floor 2 gives Int(sqrt(6)) = 2, floor 12 gives Int(sqrt(36)) = 6.
  return con::CInt(con::Int(std::sqrt(3 * static_cast<con::Ext>(g.PartyState[PartyState::Floor]))));
}

// Grades lie 20 numbers apart: row 5 of grade 2 is item 25. With 18 rows, the last two numbers of
// each grade are not sold here.
int ItemOfRow(int grade, int k) { return 20 * grade - 20 + k; }

std::string RowKey(int k) { return std::string(1, static_cast<char>(k < 10 ? '0' + k : 'A' + k - 10)); }

void DrawList(Game& g, int grade, bool gatherButton) {
  const int slot = Buyer(g);
  const double gold = g.MemberValues(slot, MemberValues::Gold);
  const std::vector<Choice> choices = ItemSaleChoices(PartySize(g));
  if (gatherButton && PartySize(g) > 1) {
    DrawButton(ChoiceValued(choices, 19));
    ShopLabel(540, 12, "金を集める");
  }
  ShopLabel(120, 0, "アイテムを売っています");
  ShopLabel(152, 24, "どれを買いますか ?", 15);
  DrawButton(ChoiceValued(choices, 0));
  ShopLabel(406, 12, "0   買わない");
  for (int k = 1; k <= 18; ++k) {
    con::Color(7);
    con::Locate(8, k + 2);
    con::Print(RowKey(k));
    const int n = ItemOfRow(grade, k);
    const double cost = ShopItemCost(g, n);
    // Only the box depends on the gold; name and cost are drawn for every row. A row without a box
    // still answers, so ItemSale tests the cost again.
    if (cost <= gold) DrawButton(ChoiceValued(choices, k));
    con::Color(6);
    con::Locate(12, k + 2);
    con::Print(ItemNameOf(g, n));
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
  // A side effect to mind: the item number stays set after the call, so DrawList leaves it at the
  // item of row 18.
  g.GameState[GameState::ItemNumber] = static_cast<float>(n);
  // Item 100 costs Int(10 / 2) = 5 times its ItemPrice; the factor reaches its limit of 30 at item
  // 3600.
  con::Ext factor = con::Int(std::sqrt(static_cast<con::Ext>(n)) / 2);
  if (factor > 30) factor = 30;
  return con::Dbl(static_cast<con::Ext>(ItemPrice(n)) * factor);
}

std::vector<Choice> ItemSaleChoices(int partySize) {
  static constexpr const char* kRowKeys[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                             "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh", "Ii"};
  // The leave button's label starts left of its box, its "0" outside it.
  std::vector<Choice> choices{{.box = {420, 8, 520, 32}, .keys = kRowKeys[0], .value = 0}};
  // It has no keys, so gold is gathered by click only.
  if (partySize > 1) choices.push_back({.box = {530, 8, 630, 32}, .value = 19});
  for (int k = 1; k <= 18; ++k)
    choices.push_back({.box = {80, 18 * k + 36, 620, 18 * k + 53}, .keys = kRowKeys[k], .value = k});
  return choices;
}

ShopNext ItemSale(Game& g) {
  const int grade = Grade(g);
  for (;;) {
    const int slot = Buyer(g);
    con::Cls();
    DrawList(g, grade, true);
    for (bool bought = false; !bought;) {
      const std::string key = ReadKeyOrClick(g);
      const std::vector<Choice> choices = ItemSaleChoices(PartySize(g));
      // An empty key means that a click ended the wait, and its place is read from the mouse
      // state.
      const int row = key.empty()
                          ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                          : ChoiceOfKey(choices, key);
      if (row < 0) continue;
      if (row == 0) {
        con::Cls();
        CCHEC2(g);
        return std::nullopt;
      }
      // The buyer's gold may have grown, so the list is drawn again to box the rows now within
      // reach.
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
      // Also sets the item number back to the chosen item before PutItem runs.
      const double cost = ShopItemCost(g, n);
      double& gold = g.MemberValues(slot, MemberValues::Gold);
      if (cost > gold) {
        Refuse(g, " の所持金では買えません");
        continue;
      }
      Pay(g, cost);
      PutItem(g, slot, static_cast<float>(n), true);
      // Ends the inner loop only; the outer one clears the screen and offers the list again.
      bought = true;
    }
  }
}

}  // namespace game
