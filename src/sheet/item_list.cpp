// The member's items as a list of buttons, shared by giving, using and
// discarding; and the broken item that a used-up item leaves.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/rare_items.h"
#include "sheet/actions.h"
#include "sheet/item_lines.h"

namespace game {

void ItemChoiceList(Game& g, CharaLocals& c) {
  con::Color(6);
  c.itemCount = 0;
  c.equippedCount = 0;
  con::BoxFill(128, 240, 500, 431, 0);
  const int s = con::CInt(g.GameState[GameState::CurrentMember]);
  for (int n = 1; n <= 8; ++n) {
    const float i = SlotItem(g, s, n);
    const float flags = SlotFlags(g, s, n);
    g.GameState[GameState::ItemNumber] = i;
    std::string name;
    if (IsSpecialItem(i)) {
      name = SpecialItemName(i, IdentifiedDigitNotZero(flags));
    } else {
      const bool identified = IdentifiedDigitNotZero(flags);
      if (!identified) g.GameState[GameState::ItemNumber] = con::Sng(static_cast<con::Ext>(i) + 10000);
      // The empty slot is told by its stored number and flag: an identified
      // item 10000 is an item like any other, and skipping it would make the
      // rows after it name the wrong slots.
      if (i == 0 && !identified) continue;
      if (i == 0) {
        name = "BROKEN ITEM";
      } else {
        name = ItemNameOf(g, g.GameState[GameState::ItemNumber]);
      }
    }
    const int k = ++c.itemCount;
    DrawButton(ItemListChoices(k).back());
    con::DrawText(128, 24 * k + 219, " " + std::to_string(k) + "     " + name, 13);
    if (EquippedDigitNotZero(flags)) {
      con::DrawText(168, 24 * k + 220, "*", 13);
      ++c.equippedCount;
    }
  }
  DrawButton(ItemListChoices(0).front());
  con::DrawText(524, 253, con::Sjis("0   戻る"), 13);
}

void BreakChosenItem(Game& g, const CharaLocals& c) {
  const int s = con::CInt(g.GameState[GameState::CurrentMember]);
  BreakItem(g, s, c.chosenSlot);
}

std::vector<Choice> ItemListChoices(int count) {
  std::vector<Choice> choices{{.box = {540, 240, 604, 283}, .value = 0}};
  for (int k = 1; k <= count; ++k) choices.push_back({.box = {152, 24 * k + 216, 500, 24 * k + 239}, .value = k});
  return choices;
}

}  // namespace game
