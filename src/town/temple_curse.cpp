/*
 * Takes a chosen item away from a party member for a fee. Each pass asks who enters, lists that
 * member's items and waits for one the member's gold covers; then the item is removed, the fee
 * taken and the loop starts over. The way out is to decline at the entrance or, for a party of
 * one, to go back or have nothing listed.
 */
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/screen_text.h"
#include "town/facility.h"
#include "town/fees.h"
#include "town/item_list.h"
#include "town/temple.h"

namespace game {
namespace {

using con::Ext;

}  // namespace

Where TempleCurseRemoval(Game& g) {
  // With a single member, asking again would only bring the same one back, so both going back and
  // an empty list return to the temple's menu.
  const bool alone = g.PartyState[PartyState::Count] == 1;
  for (;;) {
    // Answer 0 to the question who enters has closed the music.
    float member = 0;
    if (!FacilityEntrance(g, FacilityPlace::CurseRemoval, member)) return Where::Temple;
    SetServedMember(g, member);
    const int m = ServedMember(g);
    const int listed = MemberItemList(g, ItemListMode::CurseRemoval);
    if (listed == 0) {
      if (alone) return Where::Temple;
      continue;
    }
    con::Color(7);
    PrintAt(68, 3, con::Sjis("祈祷料"));
    con::Color(6);
    PrintAt(49, 22, con::Sjis("所持金    ") + con::NumDouble(g.MemberValues(m, MemberValues::Gold)));
    ItemListBackButton();
    con::Color(7);
    PrintAt(10, 1, g.MemberNames[m] + con::Sjis("  どのアイテムを解呪しますか ?"));

    int k;
    int32_t fee = 0;
    double& gold = g.MemberValues(m, MemberValues::Gold);
    do {
      k = ItemListChoice(g, static_cast<float>(listed));
      // The fee is set for real choices only; the loop tests k first, so the initial 0 is never
      // compared.
      if (k != 0) fee = CurseRemovalFee(SlotItem(g, m, k));
    } while (k != 0 && gold < fee);  // too little gold: the choice is ignored
    if (k == 0) {
      if (alone) return Where::Temple;
      continue;
    }
    RemoveItem(g, m, k);
    gold = con::Dbl(Ext(gold) - fee);
    CCHEC5(g);
  }
}

}  // namespace game
