// The shop's entrance and menu, and the run of its screens.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/packed.h"
#include "game/screen_text.h"
#include "town/choice_wait.h"
#include "town/facility.h"
#include "town/item_list.h"
#include "town/shop.h"

namespace game {
namespace {

// Each button answers without its bottom row, the window's last.
constexpr Choice kShopMenu[] = {
    {.box = {22, 389, 120, 431}, .label = "1     買う", .col = 8, .row = 401, .keys = "1", .value = 1,
     .hit = {22, 389, 120, 430}},
    {.box = {150, 389, 248, 431}, .label = "2     売る", .col = 136, .row = 401, .keys = "2", .value = 2,
     .hit = {150, 389, 248, 430}},
    {.box = {278, 389, 376, 431}, .label = "3  金を集める", .col = 264, .row = 401, .keys = "3", .value = 3,
     .hit = {278, 389, 376, 430}},
    {.box = {406, 389, 504, 431}, .label = "4   鑑別する", .col = 392, .row = 401, .keys = "4", .value = 4,
     .hit = {406, 389, 504, 430}},
    {.box = {534, 389, 632, 431}, .label = "0   外に出る", .col = 520, .row = 401, .keys = "0", .value = 0,
     .hit = {534, 389, 632, 430}},
};

// Whether choice c (1 to 4) can be done now: the greyed buttons refuse.
bool Offered(const Game& g, const ShopVisit& v, int c) {
  // Used both to dim the labels and to refuse the answer, so the two cannot disagree. Buying needs
  // a free slot and at least 1 gold, gathering a second party member, and the other two an item
  // counted by ShopMenu.
  switch (c) {
    case 1: return !(v.ListedCount > 7 || g.MemberValues(ServedMember(g), MemberValues::Gold) < 1);
    case 2: return !(v.SellableCount < 1);
    case 3: return !(g.PartyState[PartyState::Count] < 2);
    case 4: return !(v.UnidentifiedCount < 1);
  }
  return true;
}

}  // namespace

// The visit's state is created here and lives until the shop is left, so counts and page positions
// pass from screen to screen through it.
Where ShopEntrance(Game& g) {
  ShopVisit v;
  if (!FacilityEntrance(g, FacilityPlace::Shop, v.FacilityMember)) return Where::Town;
  return RunShop(g, v, ShopStep::Menu);
}

// Each screen returns the step to run next and never calls another screen itself. Only Leave ends
// the loop, so a new step needs its case here.
Where RunShop(Game& g, ShopVisit& v, ShopStep step) {
  for (;;) {
    switch (step) {
      case ShopStep::Menu: step = ShopMenu(g, v); break;
      case ShopStep::Question: step = ShopQuestion(g, v); break;
      case ShopStep::BuyStart: step = BuyStart(v); break;
      case ShopStep::BuyScreen: step = BuyScreen(g, v); break;
      case ShopStep::PageList: step = StockPageList(g, v); break;
      case ShopStep::PageBar: step = StockPageBar(g, v); break;
      case ShopStep::BuyInput: step = BuyInput(g, v); break;
      case ShopStep::Sell: step = SellItem(g, v); break;
      case ShopStep::Gather: step = GatherGold(g); break;
      case ShopStep::Identify: step = IdentifyItem(g, v); break;
      case ShopStep::Leave: return LeaveFacility(g, Where::Shop);
    }
  }
}

ShopStep ShopMenu(Game& g, ShopVisit& v) {
  con::Cls();
  // Set again on each return to the menu, so that the member who entered is the one served.
  SetServedMember(g, v.FacilityMember);
  v.ListedCount = static_cast<float>(MemberItemList(g, ItemListMode::ShopMenu));
  if (v.ListedCount > 0) {
    con::Color(6);
    PrintAt(28, 1, con::Sjis("所持アイテム"));
  }
  // The counts are taken afresh because a sale, a purchase or an identification may have changed
  // the slots since the last menu.
  v.SellableCount = 0;
  v.UnidentifiedCount = 0;
  const int m = ServedMember(g);
  for (int k = 1; k <= 8; ++k) {
    const float n = SlotItem(g, m, k);
    const float flags = g.MemberStats(m, MemberStats::SlotFlagsColumn(k));
    if (n == 0 && !IdentifiedDigitNotZero(flags)) continue;
    // An unidentified item counts for identifying only, as SellItem refuses it; an identified one
    // counts as sellable unless it is equipped.
    if (!IdentifiedDigitNotZero(flags)) {
      v.UnidentifiedCount += 1;
    } else if (!EquippedDigitNotZero(flags)) {
      v.SellableCount += 1;
    }
  }
  return ShopStep::Question;
}

// Kept apart from ShopMenu so that GatherGold can come back without clearing the screen or
// counting the items again. The labels are redrawn with the new gold, so buying can light up once
// a member with no gold has gathered some.
ShopStep ShopQuestion(Game& g, ShopVisit& v) {
  const int m = ServedMember(g);
  con::Color(7);
  PrintAt(15, 20, g.MemberNames[m] + con::Sjis(" は何をしますか ?"));
  con::Color(6);
  PrintAt(55, 20, con::Sjis("所持金  ") + con::NumDouble(g.MemberValues(m, MemberValues::Gold)));
  // A choice that cannot be done now keeps its button, its label dimmed.
  for (const Choice& b : kShopMenu) {
    // Leaving is exempt from the test and is never dimmed.
    DrawButton(b);
    con::DrawText(b.col, b.row, con::Sjis(b.label), b.value != 0 && !Offered(g, v, b.value) ? 5 : 13);
  }
  for (;;) {
    const TownInput in = WaitKeyOrClick(g);
    const int c = in.click ? ChoiceOfClick(kShopMenu, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ChoiceOfKey(kShopMenu, in.key);
    // A negative value means that the key or click met no button.
    if (c < 0) continue;
    if (c == 0) return ShopStep::Leave;
    // Dimmed buttons still match in the table, so the refusal has to happen here.
    if (!Offered(g, v, c)) continue;
    switch (c) {
      case 1: return ShopStep::BuyStart;
      case 2: return ShopStep::Sell;
      case 3: return ShopStep::Gather;
      default: return ShopStep::Identify;
    }
  }
}

}  // namespace game
