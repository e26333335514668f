// Identifying an item from the member's own knowledge: a success marks it
// identified; a bad failure on an item cursed by nature binds it on.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/items.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/rare_items.h"
#include "sheet/actions.h"
#include "sheet/identify.h"
#include "sheet/look.h"

namespace game {

using con::Ext;

namespace {

// The test for a number of at least 1 keeps empty slots and broken items, both numbered 0, out of
// the list.
bool Unidentified(Game& g, int s, int j) { return SlotItem(g, s, j) >= 1 && !IdentifiedDigitNotZero(SlotFlags(g, s, j)); }

// Special items have names of their own; any other is named through its number plus 10000, which
// hides its real identity.
std::string RowName(Game& g, float n) {
  if (const char* special = SpecialItemShortName(n)) return special;
  return ItemNameOf(g, con::Sng(static_cast<Ext>(n) + 10000));
}

void Message(Game& g, const char* text) {
  con::Color(3);
  PrintAt(23, 12, con::Sjis(text));
  TMWAIT(g);
}

// The chosen item binds itself on, and the other uncursed items of its
// category come off.
void CurseTest(Game& g, int s, int slot) {
  // Uses the real item number, without the offset, because the curse belongs to the item itself.
  // An uncursed item gets off with the plain failure message.
  const Ext code = ItemPropsOf(SlotItem(g, s, slot))[ItemProps::ClassCode];
  if (!IsCursed(code)) {
    Message(g, "    鑑別の試みは失敗した    ");
    return;
  }
  const int category = CategoryOf(code);
  Message(g, "  アイテムの呪いにかかった  ");
  // The chosen slot goes through this loop as well, so binding it on has to come last. Slots
  // already marked cursed keep their state.
  for (int j = 1; j <= 8; ++j) {
    if (SlotItem(g, s, j) < 1) continue;
    if (CategoryOf(ItemPropsOf(SlotItem(g, s, j))[ItemProps::ClassCode]) != category) continue;
    if (SlotCursed(SlotFlags(g, s, j))) continue;
    SlotFlags(g, s, j) = TakenOff(SlotFlags(g, s, j));
  }
  SlotFlags(g, s, slot) = BoundOn(SlotFlags(g, s, slot));
}

}  // namespace

// Knowledge 15 at level 30 gives 50 + 10 + 3 = 63. The level part stops growing at 25, reached at
// level 250.
float IdentifyChance(const Game& g, int s) {
  Ext L = con::Int(static_cast<Ext>(g.MemberValues(s, MemberValues::Level)) / 10);
  if (L > 25) L = 25;
  return con::Sng(50 + 2 * (Ext(StatOf(g.MemberStats(s, MemberStats::StatColumn(Stat::Knowledge)))) - 10) + L);
}

void IdentifyAttempt(Game& g, int s, int slot) {
  const float n = SlotItem(g, s, slot);
  // Special items fail before any roll, so they can neither be identified here nor trigger a
  // curse.
  if (IsSpecialItem(n)) {
    Message(g, "    鑑別の試みは失敗した    ");
    return;
  }
  const float roll = con::Sng(100 * static_cast<Ext>(con::Rnd()));
  // Tested before the chance, so even a member whose chance exceeds 95 runs the risk of a curse.
  if (roll > 95) {
    CurseTest(g, s, slot);
    return;
  }
  const float chance = IdentifyChance(g, s);
  if (roll < chance) {
    SlotFlags(g, s, slot) = MarkIdentified(SlotFlags(g, s, slot));
    return;
  }
  // Splits the remaining range into plain failure and curse test. With a chance of 63, Int(38 / 2)
  // is 19, so rolls from 63 to below 82 merely fail and those from 82 up go to the curse test.
  if (roll < con::Int((101 - static_cast<Ext>(chance)) / 2) + chance) {
    Message(g, "    鑑別の試みは失敗した    ");
    return;
  }
  CurseTest(g, s, slot);
}

// Allows one attempt per visit. With nothing unidentified it asks no question and just draws the
// sheet again.
SheetNext IdentifyItem(Game& g, CharaLocals& c) {
  const int s = con::CInt(g.GameState[GameState::CurrentMember]);
  for (int row = 10; row <= 20; ++row) Blanks(0, row, 80);
  c.itemCount = 0;
  for (int j = 1; j <= 8; ++j) {
    if (!Unidentified(g, s, j)) continue;
    const int k = ++c.itemCount;
    const std::string name = RowName(g, SlotItem(g, s, j));
    g.NameSlots[0] = name;
    DrawButton(ItemListChoices(k).back());
    con::DrawText(128, 24 * k + 219, " " + std::to_string(k) + "     " + name, 13);
  }
  if (c.itemCount > 0) {
    DrawButton(ItemListChoices(0).front());
    con::DrawText(524, 253, con::Sjis("0   戻る"), 13);
    con::Color(7);
    PrintAt(23, 12, con::Sjis("どのアイテムを鑑別しますか ?  "));
    int slot = 0;
    while (slot == 0) {
      const std::string key = ReadKeyOrClick(g);
      int row;
      if (key.empty()) {
        row = ChoiceOfClick(ItemListChoices(c.itemCount), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
        if (row < 0) continue;
      } else {
        row = KeyDigit(key);
        if (row > c.itemCount) continue;
      }
      if (row == 0) break;
      // Rows number only the unidentified items, so the row is counted back to its slot: with
      // slots 2 and 5 unidentified, row 2 means slot 5.
      int count = 0;
      for (int j = 1; j <= 8 && slot == 0; ++j)
        if (Unidentified(g, s, j) && ++count == row) slot = j;
    }
    if (slot != 0) {
      c.chosenSlot = slot;
      IdentifyAttempt(g, s, slot);
    }
  }
  LOOK(g);
  return SheetNext::Menu;
}

}  // namespace game
