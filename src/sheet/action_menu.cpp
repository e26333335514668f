/*
 * Gathers what the current member and the party allow into an ActionMenuState, which two tests
 * then read: ActionAvailable decides how DrawActionMenu shows an action, ActionRefused whether a
 * choice is turned down. The table kActions feeds the drawing, the keys and ActionMenuChoices, so
 * a changed row reaches all three. The state is a snapshot, to be read again once items, gold or
 * condition have changed.
 */
#include "sheet/action_menu.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/choices.h"
#include "game/packed.h"
#include "game/party.h"

namespace game {

namespace {

// The bottom row and the back button answer everything below them, the back
// button everything to its right as well.
constexpr Choice kActions[] = {
    {.box = {9, 377, 145, 394}, .label = "1 呪文を唱える    (S)", .col = 0, .row = 21, .keys = "Ss", .value = 1},
    {.box = {186, 377, 304, 394}, .label = "2 金を渡す      (G)", .col = 22, .row = 21, .keys = "Gg", .value = 2},
    {.box = {346, 377, 544, 394}, .label = "3 アイテムを渡す          (T)", .col = 42, .row = 21, .keys = "Tt",
     .value = 3},
    {.box = {9, 395, 145, 412}, .label = "4 アイテムの装備  (E)", .col = 0, .row = 22, .keys = "Ee", .value = 4},
    {.box = {186, 395, 304, 412}, .label = "5 アイテムを使う(U) 6 アイテムの特殊能力を使う(W)", .col = 22, .row = 22,
     .keys = "Uu", .value = 5},
    // Labelled with 5, and drawn with it.
    {.box = {346, 395, 544, 412}, .keys = "Ww", .value = 6},
    {.box = {9, 413, 145, 430}, .label = "7 アイテムを捨てる(D)", .col = 0, .row = 23, .keys = "Dd", .value = 7,
     .hit = {9, 413, 145, kOpenEdge}},
    {.box = {186, 413, 304, 430}, .label = "8 アイテムの鑑別(I)", .col = 22, .row = 23, .keys = "Ii", .value = 8,
     .hit = {186, 413, 304, kOpenEdge}},
    {.box = {346, 413, 544, 430}, .label = "9 キャラクターの特徴を見る(L)", .col = 42, .row = 23, .keys = "Ll",
     .value = 9, .hit = {346, 413, 544, kOpenEdge}},
    {.box = {582, 377, 617, 430}, .keys = "Bb", .value = 0, .hit = {582, 377, kOpenEdge, kOpenEdge}},
};
// Both are taken by position, so a row added or moved in the table must move these indexes too.
const Choice& kSpecialPower = kActions[5];
const Choice& kBack = kActions[9];

}  // namespace

ActionMenuState ReadActionMenuState(Game& g, const CharaLocals& c) {
  ActionMenuState m;
  const int s = con::CInt(g.GameState[GameState::CurrentMember]);
  m.partySize = PartySize(g);
  m.canAct = CanAct(g.MemberStats(s, MemberStats::Condition));
  m.hasSpellPoints =
      g.MemberStats(s, MemberStats::PriestPointsMax) != 0 || g.MemberStats(s, MemberStats::MagePointsMax) != 0;
  m.hasGold = g.MemberValues(s, MemberValues::Gold) != 0;
  // Item number 0 alone does not make the slot empty; flags left in it still count as contents.
  m.slot1Empty = SlotItem(g, s, 1) == 0 && !HasFlags(SlotFlags(g, s, 1));
  for (int n = 1; n <= 8; ++n) {
    const float flags = SlotFlags(g, s, n);
    // A slot with item 0 is held too if its identified digit is set. Equipped slots are counted
    // only among held ones, so equal counts mean nothing is left unequipped, 0 and 0 included.
    if (SlotItem(g, s, n) > 0 || IdentifiedDigitNotZero(flags)) {
      ++m.held;
      if (EquippedDigitAboveZero(flags)) ++m.equipped;
    }
  }
  const con::Ext abilities = AbilitiesOf(g, s);
  m.canIdentify = HasAbility(abilities, Ability::Mage) && HasAbility(abilities, Ability::Priest);
  if (m.partySize == 2) {
    // Rows count from 0 and party places from 1: row 0 gives place 2, row 1 gives place 1.
    const int other = RosterSlotAt(g, 2 - c.sheetMemberRow);
    m.otherSlot8Item = SlotItem(g, other, 8) > 0;
    m.otherSlot8Flag = IdentifiedDigitNotZero(SlotFlags(g, other, 8));
  }
  return m;
}

bool ActionAvailable(const ActionMenuState& m, int choice) {
  switch (choice) {
    case 1: return m.hasSpellPoints && m.canAct;
    case 2: return m.hasGold && m.partySize != 1;
    case 3:
      // Giving needs an unequipped item: 4 held and 4 equipped closes it, 4 and 3 leaves it open.
      return !m.slot1Empty && m.partySize != 1 && m.held != m.equipped && !(m.partySize == 2 && m.otherSlot8Item);
    case 4:
    case 7: return !m.slot1Empty;
    case 5:
    case 6: return m.canAct && !m.slot1Empty;
    case 8: return m.canIdentify && m.canAct && !m.slot1Empty;
    default: return true;
  }
}

// Choices 9 and 0 match no test here, so they are never refused.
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
  for (const Choice& ch : kActions) {
    if (&ch == &kSpecialPower || &ch == &kBack) continue;
    const bool available = ActionAvailable(m, ch.value);
    con::Color(available ? 6 : 2);
    if (available) {
      DrawButton(ch);
      // One test serves both buttons because ActionAvailable has the same condition for 5 and 6;
      // if they come to differ, this must be split.
      if (ch.value == 5) DrawButton(kSpecialPower);
    }
    PrintAt(ch.col, ch.row, con::Sjis(ch.label));
    if (ch.value == 8) con::Color(6);
  }
  DrawButton(kBack);
  con::DrawText(574, 378, "0", 13);
  con::DrawText(584, 396, con::Sjis("戻る"), 13);
  con::DrawText(617, 414, "(B)", 13);
}

ChoiceTable ActionMenuChoices() { return kActions; }

// Digits equal the table's values, so "7" and "d" both give 7. A result of 0 may be the back
// button or an unknown key.
int ActionMenuKey(std::string_view key) {
  // The letters in either case; any other key is read as a number, 0 when it
  // names no action.
  return ChoiceOfKey(kActions, key, KeyDigit(key));
}

}  // namespace game
