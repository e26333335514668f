/*
 * Lists the eight item slots of the member served and waits for a row to be picked. MemberItemList
 * draws the rows and returns how many it listed, which is the count ItemListChoice takes to know
 * which rows may answer. Both get their boxes from TownItemListChoices, so buttons and click areas
 * share coordinates. Skipped slots get no row, so an answer is a row number and not a slot: with
 * slot 1 empty, slot 2 is row 1.
 */
#include "town/item_list.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/screen_text.h"
#include "game/rare_items.h"
#include "town/choice_wait.h"
#include "town/facility.h"
#include "town/fees.h"
#include "town/temple.h"

namespace game {

namespace {

// The padding counts bytes, a wide character being two: 6 + 4 + 1 + 2 + 8 + 12 + 17 = 50 come
// before the price label. Printed from column 18 it stands at column 68, over the price field of
// columns 64 to 74.
std::string Heading() {
  const std::string wide = con::Sjis("　");
  std::string h = "No    " + con::Sjis("名称") + " " + wide + std::string(8, ' ');
  for (int i = 0; i < 6; ++i) h += wide;
  return h + std::string(17, ' ') + con::Sjis("価格");
}

}  // namespace

int MemberItemList(Game& g, int mode) {
  con::Cls();
  int listed = 0;
  // Two extra rows leave room for the heading on row 3, so the first item stands on row 5 instead
  // of 3.
  const int t = mode == ItemListMode::ShopMenu ? 0 : 2;
  const int m = ServedMember(g);
  for (int k = 1; k <= 8; ++k) {
    const float n = SlotItem(g, m, k);
    const float flags = g.MemberStats(m, MemberStats::SlotFlagsColumn(k));
    const bool identified = IdentifiedDigitNotZero(flags);
    const bool equipped = EquippedDigitAboveZero(flags);
    // Item 0 with its identified digit set is not an empty slot: it stays listed, and shown
    // becomes 0, which gives BROKEN ITEM below.
    if (n == 0 && !identified) continue;
    if (mode == ItemListMode::Identify && (identified || IsSpecialItem(n))) continue;
    // Unidentified item 37 becomes 10037 for the name look-up, and the Mod below brings back 37
    // for the special-item tests.
    const con::Ext shown = static_cast<con::Ext>(n) + (identified ? 0 : 10000);
    const int special = static_cast<int>(con::Mod(shown, 10000));
    const int i = listed;
    const int r = 2 * i + t + 3;

    con::Color(6);
    if (mode == ItemListMode::ShopMenu) {
      // no buttons on the shop menu
    } else if (mode == ItemListMode::Sell && (shown > 10000 || equipped || IsSpecialItem(special))) {
      // A red row loses its button but still answers, since ItemListChoice goes by the row count
      // alone.
      con::Color(2);
    } else {
      DrawButton(TownItemListChoices(i + 1).back());  // t is 2 here: the row's box
    }
    PrintAt(18, r, con::NumSingle(static_cast<float>(i + 1)));

    std::string name;
    if (shown == 0) {
      name = "BROKEN ITEM";
    } else {
      if (equipped) PrintAt(21, r, "*");
      name = SpecialItemTownName(special);
      if (name.empty()) {
        name = ItemNameOf(g, static_cast<float>(shown));
      } else {
        PrintAt(22, r, name);
        if (mode == ItemListMode::CurseRemoval || mode == ItemListMode::Sell) PrintAt(74, r, "0");
        // The continue skips the count at the loop's end, so the row must be counted here.
        listed += 1;
        continue;
      }
    }
    PrintAt(22, r, name);
    if (mode != ItemListMode::ShopMenu && shown != 0) {
      con::Color(6);
      // The temple shows the fee it charges, which waives the special items;
      // the shop shows what it pays, which is also what identifying costs.
      g.GameState[GameState::ItemNumber] = n;
      // Priced from n, not shown, so the 10000 added for an unidentified item stays out of the
      // fee.
      const int32_t fee = mode == ItemListMode::CurseRemoval ? CurseRemovalFee(n) : SellingPrice(n);
      PrintAt(64, r, con::Using("###########", {fee}));
    }
    listed += 1;
  }
  if (mode == ItemListMode::ShopMenu) return listed;
  con::Color(7);
  if (listed > 0) PrintAt(18, t + 1, Heading());
  PrintAt(49, 22, con::Sjis("所持金    ") + con::NumDouble(g.MemberValues(m, MemberValues::Gold)));
  return listed;
}

// The back choice is always first and the highest row last; callers rely on this by taking front()
// or back().
std::vector<Choice> TownItemListChoices(int count) {
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};
  std::vector<Choice> choices{{.box = {162, 385, 238, 425}, .keys = kDigits[0], .value = 0}};
  for (int k = 1; k <= count && k <= 8; ++k)
    choices.push_back({.box = {162, 36 * k + 49, 500, 36 * k + 77}, .keys = kDigits[k], .value = k});
  return choices;
}

void ItemListBackButton() {
  DrawButton(TownItemListChoices(0).front());
  con::Color(6);
  PrintAt(19, 22, con::Sjis("0   戻る"));
}

int ItemListChoice(Game& g, float listed) {
  for (;;) {
    const TownInput in = WaitKeyOrClick(g);
    const std::vector<Choice> choices = TownItemListChoices(con::CInt(listed));
    const int k = in.click ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ChoiceOfKey(choices, in.key);
    if (k >= 0) return k;
  }
}

}  // namespace game
