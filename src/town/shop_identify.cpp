// Identifying an item for a fee.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/screen_text.h"
#include "town/facility.h"
#include "town/fees.h"
#include "town/item_list.h"
#include "town/shop.h"

namespace game {
namespace {

// The slot (1 to 8) of the k-th item that can be identified.
int IdentifiableSlot(const Game& g, int m, int k) {
  // k is a row of the list on screen, not a slot, so slots that cannot be identified are skipped
  // in counting. If only slots 2 and 5 qualify, k = 2 gives slot 5. The tests here have to select
  // the same items as that list.
  int count = 0;
  for (int s = 1; s <= 8; ++s) {
    const float n = SlotItem(g, m, s);
    const float flags = g.MemberStats(m, MemberStats::SlotFlagsColumn(s));
    if (n == 0 || IdentifiedDigitNotZero(flags) || IsSpecialItem(n)) continue;
    if (++count == k) return s;
  }
  return 0;
}

}  // namespace

ShopStep IdentifyItem(Game& g, ShopVisit& v) {
  const int m = ServedMember(g);
  // The outer loop draws the list again after each item identified; the inner one only waits for a
  // choice.
  for (;;) {
    v.ListedCount = static_cast<float>(MemberItemList(g, ItemListMode::Identify));
    con::Color(7);
    PrintAt(68, 3, con::Sjis("鑑別料"));
    ItemListBackButton();
    con::Color(7);
    PrintAt(10, 1, g.MemberNames[m] + con::Sjis("  どのアイテムを鑑別しますか ?"));
    for (;;) {
      const int k = ItemListChoice(g, v.ListedCount);
      if (k == 0) return ShopStep::Menu;
      const int s = IdentifiableSlot(g, m, k);
      g.GameState[GameState::ItemNumber] = SlotItem(g, m, s);
      const con::Ext fee = IdentifyFee(g.GameState[GameState::ItemNumber]);
      double& gold = g.MemberValues(m, MemberValues::Gold);
      // Too little gold leaves the list standing and waits for another choice, with no message.
      if (gold < fee) continue;
      // A reference into the member's record, so the new flags are stored at once.
      float& flags = g.MemberStats(m, MemberStats::SlotFlagsColumn(s));
      flags = MarkIdentified(flags);
      gold = con::Dbl(static_cast<con::Ext>(gold) - fee);
      break;
    }
  }
}

}  // namespace game
