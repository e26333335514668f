// Equipping: one worn item per category, chosen category by category;
// a cursed item that is on stays on.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/items.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "sheet/actions.h"
#include "sheet/item_lines.h"
#include "sheet/look.h"

namespace game {

namespace {

// The back button ("何も使用しない", valued 0) and the first `count` rows of a
// category's items, valued 1..count.
std::vector<Choice> KindChoices(int count) {
  std::vector<Choice> choices{{.box = {476, 192, 628, 222}, .value = 0}};
  for (int k = 1; k <= count; ++k) choices.push_back({.box = {170, 24 * k + 207, 498, 24 * k + 229}, .value = k});
  return choices;
}

// The categories in the order they are offered (bags and scrolls are never worn).
constexpr int kOrder[] = {ItemCategory::Weapon, ItemCategory::BodyArmour, ItemCategory::Helmet,
                          ItemCategory::Shield, ItemCategory::Gloves,     ItemCategory::Shoes,
                          ItemCategory::RingOrAmulet};

struct Equipper {
  Game& g;
  int s;    // the member's roster slot
  int cls;  // its class

  float& Flags(int slot0) { return g.MemberStats(s, MemberStats::SlotFlagsColumn(slot0 + 1)); }
  static void Mark(int slot0, const char* text) { PrintAt(2 + 40 * (slot0 / 4), 6 + slot0 % 4, text); }
  static int Category(const ItemPropValues& p) { return CategoryOf(p[ItemProps::ClassCode]); }
  static bool Cursed(const ItemPropValues& p) { return IsCursed(p[ItemProps::ClassCode]); }

  void CursedItemNotice(float number) {
    con::Color(3);
    PrintAt(19, 21, con::Sjis("アイテム (") + ItemNameOf(g, number) + con::Sjis(") は呪われている !"));
    con::Wait(50);
    TMWAIT(g);
    con::Color(6);
  }

  // Slot0's item as the list shows it: an unidentified item by its kind.
  float AsListed(int slot0) {
    const float n = SlotItem(g, s, slot0 + 1);
    return !IdentifiedDigitNotZero(Flags(slot0)) ? con::Sng(static_cast<con::Ext>(n) + UnidentifiedOffset) : n;
  }
  static bool Listable(float n) { return n >= 1 && !IsSpecialItem(n); }

  // Lists the category's usable items and takes them off; 0 when there is
  // none, or when an equipped cursed item holds the category. The curse is
  // looked for first, so that a blocked category keeps everything it wore.
  int KindList(int K) {
    for (int row = 10; row <= 22; ++row) Blanks(0, row, 80);
    con::BoxFill(150, 231, 600, 431, 0);
    for (int slot0 = 0; slot0 < 8; ++slot0) {
      if (!Listable(SlotItem(g, s, slot0 + 1))) continue;
      const float listed = AsListed(slot0);
      const ItemPropValues props = ItemPropsOf(listed);
      if (Category(props) != K) continue;
      const float flags = Flags(slot0);
      if (EquippedDigitNotZero(flags) && (Cursed(props) || SlotCursed(flags))) {
        CursedItemNotice(listed);
        return 0;
      }
    }
    int N = 0;
    for (int slot0 = 0; slot0 < 8; ++slot0) {
      if (!Listable(SlotItem(g, s, slot0 + 1))) continue;
      const float listed = AsListed(slot0);
      const ItemPropValues props = ItemPropsOf(listed);
      if (Category(props) != K || ItemBansClass(props, cls)) continue;
      Mark(slot0, " ");
      Flags(slot0) = TakenOff(Flags(slot0));
      ++N;
      DrawButton(KindChoices(N).back());
      con::DrawText(150, 24 * N + 210, " " + std::to_string(N) + "   " + ItemNameOf(g, listed), 13);
    }
    return N;
  }

  // An item still worn in the category that the class may not use (so it was
  // not listed) comes off when another is put on, and the player is told.
  void TakeOffUnlisted(int K, int chosen0) {
    for (int slot0 = 0; slot0 < 8; ++slot0) {
      if (slot0 == chosen0 || !Listable(SlotItem(g, s, slot0 + 1)) || !EquippedDigitNotZero(Flags(slot0))) continue;
      const float listed = AsListed(slot0);
      if (Category(ItemPropsOf(listed)) != K) continue;
      Flags(slot0) = TakenOff(Flags(slot0));
      Mark(slot0, " ");
      con::Color(3);
      PrintAt(19, 20, con::Sjis("アイテム (") + ItemNameOf(g, listed) + con::Sjis(") を外した"));
      TMWAIT(g);
      con::Color(6);
    }
  }

  void ListedItem(int k, int K) {
    int count = 0;
    for (int slot0 = 0; slot0 < 8; ++slot0) {
      const float n = SlotItem(g, s, slot0 + 1);
      if (!Listable(n)) continue;
      const ItemPropValues props = ItemPropsOf(n);
      if (Category(props) != K || ItemBansClass(props, cls)) continue;
      if (++count != k) continue;
      Flags(slot0) = WithEquipped(Flags(slot0), true);
      Mark(slot0, "*");
      const bool cursed = Cursed(props);
      TakeOffUnlisted(K, slot0);
      if (cursed) CursedItemNotice(n);
      return;
    }
  }

  void KindChoice(const std::string& label, int N, int K) {
    con::Color(7);
    PrintAt(18, 11, label + con::Sjis(" はどれを使用しますか ?"));
    DrawButton(KindChoices(0).front());
    con::Color(6);
    PrintAt(58, 11, con::Sjis("0   何も使用しない"));
    for (;;) {
      const std::string key = ReadKeyOrClick(g);
      if (key.empty()) {
        const int k = ChoiceOfClick(KindChoices(N), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
        if (k == 0) return;
        if (k < 0) continue;
        ListedItem(k, K);
        return;
      }
      if (key == "0") return;
      const int k = KeyDigit(key);
      if (k >= 1 && k <= N) {
        ListedItem(k, K);
        return;
      }
    }
  }
};

}  // namespace

SheetNext EquipItems(Game& g, CharaLocals&) {
  const int s = con::CInt(g.GameState[GameState::CurrentMember]);
  Equipper e{g, s, ClassOf(g.MemberStats(s, MemberStats::ClassCode))};
  con::Color(6);
  for (int step = 0; step < 7; ++step) {
    const int K = kOrder[step];
    const int N = e.KindList(K);
    if (N > 0) e.KindChoice(g.NameSlots[6 + step], N, K);
  }
  con::BoxFill(150, 192, 630, 431, 0);
  CCHEC3(g);
  LOOK(g);
  return SheetNext::Menu;
}

}  // namespace game
