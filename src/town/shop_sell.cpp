// Selling to the shop and pooling the party's gold.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/val.h"
#include "game/items.h"
#include "game/member_caps.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/party_gold.h"
#include "game/screen_text.h"
#include "town/facility.h"
#include "town/fees.h"
#include "town/item_list.h"
#include "town/shop.h"

namespace game {

ShopStep SellItem(Game& g, ShopVisit& v) {
  const int m = ServedMember(g);
  // The outer loop lists the items again after a sale; the inner one repeats the question after a
  // refusal, with the list left in place.
  for (;;) {
    v.ListedCount = static_cast<float>(MemberItemList(g, ItemListMode::Sell));
    ItemListBackButton();
    for (;;) {
      Blanks(1, 1, 75);
      con::Color(7);
      PrintAt(10, 1, g.MemberNames[m] + con::Sjis("  どのアイテムを売りますか ?"));
      const int r = ItemListChoice(g, v.ListedCount);
      if (r == 0) return ShopStep::Menu;
      Blanks(10, 1, 68);
      con::Locate(20, 1);
      // The chosen row is used directly as the slot number, unlike in IdentifyItem, where rows and
      // slots can differ.
      const float flags = g.MemberStats(m, MemberStats::SlotFlagsColumn(r));
      const float n = SlotItem(g, m, r);
      g.GameState[GameState::ItemNumber] = n;
      const char* reason = nullptr;
      // The first reason that applies is shown: an item both equipped and unidentified is refused
      // as equipped.
      if (SlotEquipped(flags)) {
        reason = "装備している";
      } else if (!IdentifiedDigitNotZero(flags)) {
        reason = "鑑別していない";
      } else if (IsSpecialItem(n) || !HasStockEntry(con::CInt(n))) {
        // A broken item (0) and a number above the stock's last have no
        // place in the stock to go back to.
        reason = "その";
      }
      if (reason != nullptr) {
        con::Color(3);
        con::Print(con::Sjis(reason) + con::Sjis("アイテムは売れません"));
        con::Wait(50);
        continue;
      }
      // The number n was read before this step, since the price and the returned stock depend on
      // it after the slot has been given up.
      RemoveItem(g, m, r);
      AddGold(g, m, SellingPrice(n));
      ReturnToStock(g, con::CInt(n));
      CCHEC5(g);
      if (SlotItem(g, m, 1) == 0) return ShopStep::Menu;
      break;
    }
  }
}

ShopStep GatherGold(Game& g) {
  const int m = ServedMember(g);
  for (int p = 1; p <= PartySize(g); ++p)
    if (RosterSlotAt(g, p) == m) {
      // GatherGoldInto takes a party position, while ServedMember gives a roster slot, hence the
      // search.
      GatherGoldInto(g, p);
      break;
    }
  con::Color(6);
  PrintAt(55, 20, con::Sjis("所持金  ") + con::NumDouble(g.MemberValues(m, MemberValues::Gold)));
  // The menu's screen is still standing, so only the gold is rewritten and the question asked
  // again.
  return ShopStep::Question;
}

}  // namespace game
