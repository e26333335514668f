#include "sheet/item_lines.h"

#include <string>

#include "console/console.h"
#include "game/packed.h"
#include "game/items.h"
#include "game/rare_items.h"

namespace game {

void IHYJ(Game& g) {
  for (int row = 6; row <= 9; ++row) {
    con::Locate(0, row);
    con::Print(std::string(80, ' '));
  }
  con::Color(7);
  const int c = con::CInt(g.GameState[GameState::CurrentMember]);
  for (int n = 1; n <= 8; ++n) {
    const float stored = SlotItem(g, c, n);
    const float flags = g.MemberStats(c, MemberStats::SlotFlagsColumn(n));
    const bool identified = SlotIdentified(flags);
    g.GameState[GameState::ItemNumber] = stored;
    con::Locate(ItemNameColumn(n), ItemLineRow(n));
    if (IsSpecialItem(stored)) {
      con::Print(SpecialItemName(stored, identified));
      continue;
    }
    if (!identified) g.GameState[GameState::ItemNumber] = stored + 10000;
    // An empty slot is told by the stored number and its flag, so that an
    // identified item 10000 (which the adjustment above leaves at 10000 too)
    // still shows its name.
    if (stored == 0) {
      if (identified) con::Print("BROKEN ITEM");
      continue;
    }
    INAME(g);
    con::Print(g.NameSlots[0]);
    if (SlotEquipped(flags)) {
      con::Locate(ItemMarkColumn(n), ItemLineRow(n));
      con::Print("*");
    }
  }
}

}  // namespace game
