#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "console/using.h"
#include "console/val.h"
#include "game/item_price.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/procedures.h"
#include "game/scene_music.h"
#include "town/temple.h"
#include "town/temple_frame.h"

namespace game {
namespace {

using con::Ext;

bool IsSpecial(Ext n) { return 9900 < n && n < 9917; }

void At(int col, int row, const std::string& text) {
  con::Locate(col, row);
  con::Print(text);
}

// The row (1..n) chosen on the item screen, 0 for "0   戻る".
int ChooseRow(Game& g, int n) {
  for (;;) {
    const std::string key = hall::WaitKeyOrClick(g);
    if (hall::Clicked(g)) {
      const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
      if (161 < x && x < 239 && 384 < y && y < 426) return 0;
      if (x < 162 || x > 500) continue;
      for (int k = 1; k <= n; ++k)
        if (36 * k + 48 < y && y < 36 * k + 78) return k;
      continue;
    }
    if (key == "0") return 0;
    const int k = con::ValChar(key);
    if (k >= 1 && k <= n) return k;
  }
}

}  // namespace

int TempleItemList(Game& g, int m) {
  con::Cls();
  int rows = 0;
  for (int k = 1; k <= 8; ++k) {
    const float item = g.MemberStats(m, MemberStats::ItemSlots + k - 1);
    const float flags = g.MemberStats(m, MemberStats::StatSlot + k - 1);
    const bool identified = Digit(flags, 2) != 0;
    if (item == 0 && !identified) continue;  // an empty slot
    const Ext shown = identified ? Ext(item) : Ext(item) + 10000;
    const int row = 2 * rows + 5;
    const int top = 36 * rows;
    con::Color(6);
    con::Box(162, top + 85, 500, top + 113, 15);
    con::BoxFill(163, top + 86, 499, top + 112, 1);
    At(18, row, con::NumSingle(static_cast<float>(rows + 1)));
    ++rows;
    if (shown == 0) {
      At(22, row, "BROKEN ITEM");
      continue;
    }
    if (Digit(flags, 3) > 0) At(21, row, "*");
    const Ext kind = con::Mod(shown, 10000);
    const char* special = nullptr;
    if (9908 < kind && kind < 9916) special = "MIRACLE STONE";
    else if (9900 < kind && kind < 9908) special = "CRYSTAL BALL";
    else if (kind == 9916) special = "MYSTIC ROD";
    if (special != nullptr) {
      At(22, row, special);
      At(74, row, "0");
      continue;
    }
    g.GameState[GameState::ItemNumber] = con::Sng(shown);
    INAME(g);
    At(22, row, g.NameSlots[0]);
    g.GameState[GameState::ItemNumber] = item;
    ItemPrice(g);
    con::Color(6);
    At(64, row, con::Using("###########", {con::Int(Ext(g.Price) / 2)}));
  }
  con::Color(7);
  if (rows > 0)
    At(18, 3, con::Sjis("No    名称 　        　　　　　　                 価格"));
  At(49, 22, con::Sjis("所持金    ") + con::NumDouble(g.MemberValues(m, MemberValues::Gold)));
  return rows;
}

int32_t CurseRemovalFee(Game& g, float item) {
  // A broken item has no price: the temple takes it away for nothing, as the
  // list shows no fee for it.
  if (item == 0 || IsSpecial(item)) return 0;
  g.GameState[GameState::ItemNumber] = item;
  ItemPrice(g);
  return con::StoreLong(con::Int(Ext(g.Price) / 2));
}

Where TempleCurseRemoval(Game& g) {
  const bool alone = hall::PartySize(g) == 1;
  for (;;) {
    int position = 1;
    if (!alone) {
      hall::Frame(4);
      hall::Title(g, 4);
      position = hall::AskWhoEnters(g);
      if (position == 0) {
        CloseSceneMusic(g);
        return Where::Temple;
      }
    }
    const int m = hall::SlotAt(g, position);
    g.GameState[GameState::CurrentMember] = static_cast<float>(m);
    const int n = TempleItemList(g, m);
    if (n == 0) {
      if (alone) return Where::Temple;
      continue;
    }
    con::Color(7);
    At(68, 3, con::Sjis("祈祷料"));
    con::Color(6);
    At(49, 22, con::Sjis("所持金    ") + con::NumDouble(g.MemberValues(m, MemberValues::Gold)));
    con::Box(162, 385, 238, 425, 15);
    con::BoxFill(163, 386, 237, 424, 1);
    At(19, 22, con::Sjis("0   戻る"));
    con::Color(7);
    At(10, 1, g.MemberNames[m] + con::Sjis("  どのアイテムを解呪しますか ?"));

    int k;
    int32_t fee = 0;
    double& gold = g.MemberValues(m, MemberValues::Gold);
    do {
      k = ChooseRow(g, n);
      if (k != 0) fee = CurseRemovalFee(g, g.MemberStats(m, MemberStats::ItemSlots + k - 1));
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
