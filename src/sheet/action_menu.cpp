#include "sheet/action_menu.h"

#include <cctype>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "game/packed.h"
#include "game/party.h"

namespace game {

namespace {

struct Choice {
  int number;
  int col, row;
  const char* label;
  int x1, y1, x2, y2;
};

constexpr Choice kChoices[] = {
    {1, 0, 21, "1 呪文を唱える    (S)", 9, 377, 145, 394},
    {2, 22, 21, "2 金を渡す      (G)", 186, 377, 304, 394},
    {3, 42, 21, "3 アイテムを渡す          (T)", 346, 377, 544, 394},
    {4, 0, 22, "4 アイテムの装備  (E)", 9, 395, 145, 412},
    {5, 22, 22, "5 アイテムを使う(U) 6 アイテムの特殊能力を使う(W)", 186, 395, 304, 412},
    {7, 0, 23, "7 アイテムを捨てる(D)", 9, 413, 145, 430},
    {8, 22, 23, "8 アイテムの鑑別(I)", 186, 413, 304, 430},
    {9, 42, 23, "9 キャラクターの特徴を見る(L)", 346, 413, 544, 430},
};

}  // namespace

ActionMenuState ReadActionMenuState(Game& g, const CharaLocals& c) {
  ActionMenuState m;
  const int s = con::CInt(g.GameState[GameState::CurrentMember]);
  m.partySize = PartySize(g);
  m.canAct = CanAct(g.MemberStats(s, MemberStats::Condition));
  m.hasSpellPoints = g.MemberStats(s, 52) != 0 || g.MemberStats(s, 68) != 0;
  m.hasGold = g.MemberValues(s, MemberValues::Gold) != 0;
  m.slot1Empty = SlotItem(g, s, 1) == 0 && SlotFlags(g, s, 1) < 100;
  for (int n = 1; n <= 8; ++n) {
    const float flags = SlotFlags(g, s, n);
    if (SlotItem(g, s, n) > 0 || Digit(flags, 2) != 0) {
      ++m.held;
      if (Digit(flags, 3) > 0) ++m.equipped;
    }
  }
  const float abilities = g.ClassTable(ClassOf(g.MemberStats(s, MemberStats::ClassCode)), ClassTable::Abilities);
  m.canIdentify = Digit(abilities, 2) != 0 && Digit(abilities, 3) != 0;
  if (m.partySize == 2) {
    const int other = RosterSlotAt(g, 2 - c.sheetMemberRow);
    m.otherSlot8Item = SlotItem(g, other, 8) > 0;
    m.otherSlot8Flag = Digit(SlotFlags(g, other, 8), 2) != 0;
  }
  return m;
}

bool ActionAvailable(const ActionMenuState& m, int choice) {
  switch (choice) {
    case 1: return m.hasSpellPoints && m.canAct;
    case 2: return m.hasGold && m.partySize != 1;
    case 3:
      return !m.slot1Empty && m.partySize != 1 && m.held != m.equipped && !(m.partySize == 2 && m.otherSlot8Item);
    case 4:
    case 7: return !m.slot1Empty;
    case 5:
    case 6: return m.canAct && !m.slot1Empty;
    case 8: return m.canIdentify && m.canAct && !m.slot1Empty;
    default: return true;
  }
}

bool ActionRefused(const ActionMenuState& m, int choice) {
  if (choice == 8 && !m.canIdentify) return true;
  if (choice == 1 && !m.hasSpellPoints) return true;
  if ((choice == 1 || choice == 5 || choice == 6 || choice == 8) && !m.canAct) return true;
  if (choice == 2 && (m.partySize == 1 || !m.hasGold)) return true;
  if (choice == 3 && (m.partySize == 1 || m.held == m.equipped)) return true;
  if (choice == 3 && m.partySize == 2 && (m.otherSlot8Item || m.otherSlot8Flag)) return true;
  if (choice >= 3 && choice <= 7 && m.slot1Empty) return true;
  return false;
}

void DrawActionMenu(const ActionMenuState& m) {
  for (const Choice& ch : kChoices) {
    const bool available = ActionAvailable(m, ch.number);
    con::Color(available ? 6 : 2);
    if (available) {
      Button(ch.x1, ch.y1, ch.x2, ch.y2);
      if (ch.number == 5) Button(346, 395, 544, 412);
    }
    PrintAt(ch.col, ch.row, con::Sjis(ch.label));
    if (ch.number == 8) con::Color(6);
  }
  Button(582, 377, 617, 430);
  con::DrawText(574, 378, "0", 13);
  con::DrawText(584, 396, con::Sjis("戻る"), 13);
  con::DrawText(617, 414, "(B)", 13);
}

int ActionMenuClick(float x, float y) {
  int column = -1;
  if (8 < x && x < 146) column = 0;
  if (185 < x && x < 305) column = 1;
  if (345 < x && x < 545) column = 2;
  if (column >= 0) {
    if (376 < y && y < 395) return 1 + column;
    if (394 < y && y < 413) return 4 + column;
    if (y > 412) return 7 + column;
  }
  if (x > 581 && y > 376) return 0;
  return -1;
}

int ActionMenuKey(std::string_view key) {
  static constexpr const char kLetters[] = "SGTEUWDIL";
  if (key.size() == 1) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    for (int i = 0; i < 9; ++i)
      if (up == kLetters[i]) return i + 1;
  }
  return KeyValue(key);
}

}  // namespace game
