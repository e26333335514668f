// The shop's entrance and menu, and the run of its screens.
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "console/val.h"
#include "game/packed.h"
#include "game/screen_text.h"
#include "town/choice_wait.h"
#include "town/facility.h"
#include "town/item_list.h"
#include "town/shop.h"

namespace game {
namespace {

struct MenuButton {
  int x1, x2, labelX;
  const char* label;
};
constexpr MenuButton kButtons[] = {
    {22, 120, 8, "1     買う"},        {150, 248, 136, "2     売る"},  {278, 376, 264, "3  金を集める"},
    {406, 504, 392, "4   鑑別する"}, {534, 632, 520, "0   外に出る"},
};

// Whether choice c (1 to 4) can be done now: the greyed buttons refuse.
bool Offered(const Game& g, const ShopVisit& v, int c) {
  switch (c) {
    case 1: return !(v.ListedCount > 7 || g.MemberValues(ServedMember(g), MemberValues::Gold) < 1);
    case 2: return !(v.SellableCount < 1);
    case 3: return !(g.PartyState[PartyState::Count] < 2);
    case 4: return !(v.UnidentifiedCount < 1);
  }
  return true;
}

int ClickChoice(float x, float y) {
  if (x < 22 || x > 632 || y < 389 || y > 430) return -1;
  if (x > 533) return 0;
  if (x > 405 && x < 505) return 4;
  if (x > 277 && x < 377) return 3;
  if (x > 149 && x < 249) return 2;
  if (x > 21 && x < 121) return 1;
  return -1;
}

int KeyChoice(const std::string& key) {
  if (key == "0") return 0;
  const double c = con::Val(key);
  if (c < 1 || c > 4) return -1;
  return static_cast<int>(c);
}

}  // namespace

Where ShopEntrance(Game& g) {
  ShopVisit v;
  if (!FacilityEntrance(g, FacilityPlace::Shop, v.FacilityMember)) return Where::Town;
  return RunShop(g, v, ShopStep::Menu);
}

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
  SetServedMember(g, v.FacilityMember);
  v.ListedCount = static_cast<float>(MemberItemList(g, ItemListMode::ShopMenu));
  if (v.ListedCount > 0) {
    con::Color(6);
    PrintAt(28, 1, con::Sjis("所持アイテム"));
  }
  v.SellableCount = 0;
  v.UnidentifiedCount = 0;
  const int m = ServedMember(g);
  for (int k = 1; k <= 8; ++k) {
    const float n = g.MemberStats(m, MemberStats::ItemSlots + k - 1);
    const float flags = g.MemberStats(m, MemberStats::StatSlot + k - 1);
    if (n == 0 && Digit(flags, 2) == 0) continue;
    if (Digit(flags, 2) == 0) {
      v.UnidentifiedCount += 1;
    } else if (Digit(flags, 3) == 0) {
      v.SellableCount += 1;
    }
  }
  return ShopStep::Question;
}

ShopStep ShopQuestion(Game& g, ShopVisit& v) {
  const int m = ServedMember(g);
  con::Color(7);
  PrintAt(15, 20, g.MemberNames[m] + con::Sjis(" は何をしますか ?"));
  con::Color(6);
  PrintAt(55, 20, con::Sjis("所持金  ") + con::NumDouble(g.MemberValues(m, MemberValues::Gold)));
  for (int i = 0; i < 5; ++i) {
    const MenuButton& b = kButtons[i];
    Button(b.x1, 389, b.x2, 431);
    const int c = i == 4 ? 0 : i + 1;
    con::DrawText(b.labelX, 401, con::Sjis(b.label), c != 0 && !Offered(g, v, c) ? 5 : 13);
  }
  for (;;) {
    const TownInput in = WaitKeyOrClick(g);
    const int c = in.click ? ClickChoice(g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : KeyChoice(in.key);
    if (c < 0) continue;
    if (c == 0) return ShopStep::Leave;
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
