// Using an item: the list, the choice and its checks, and the cast of a
// scroll's spell in the member's name.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "runtime/using.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/panels.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/spell_exit.h"
#include "labyrinth/floor_map.h"
#include "magic/sheet_cast.h"
#include "magic/spells.h"
#include "sheet/actions.h"
#include "sheet/item_lines.h"
#include "sheet/item_powers.h"
#include "sheet/look.h"

namespace game {

using con::Ext;

namespace {

// The scroll indexes whose spells keep power 1 whatever the scroll's grade.
bool FixedPowerScroll(int k) {
  static constexpr int kFixed[] = {1, 5, 6, 10, 12, 16, 18, 20, 22, 23, 30, 31, 40, 43, 45, 46, 48, 49};
  for (const int f : kFixed)
    if (f == k) return true;
  return false;
}

// The party position the spell is cast on, 0 for going back.
int ItemSpellTarget(Game& g) {
  magic::ClearActionArea(1);
  const std::vector<Choice> choices = magic::SpellTargetChoices(PartySize(g));
  magic::DrawSpellTargetQuestion(g, choices);
  int result = -1;
  // An empty key means a click. A negative result is no choice, so the question waits on; 0 ends
  // it like a position does.
  while (result < 0) {
    const std::string key = ReadKeyOrClick(g);
    result = key.empty() ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                         : ChoiceOfKey(choices, key);
  }
  con::BoxFill(0, 246, 639, 431, 0);
  for (int row = 14; row <= 22; ++row) Blanks(0, row, 80);
  return result;
}

enum class CastNext { Restart, Menu, End };

// Works out caster and target, casts at the scroll's power, then rolls for using the scroll up.
// Restart is returned only before the cast, so going back from the target question costs nothing.
CastNext CastItemSpell(Game& g, CharaLocals& c, float item, int spell, float useValue) {
  con::BoxFill(128, 240, 639, 431, 0);
  for (int row = 10; row <= 22; ++row) Blanks(0, row, 80);
  Blanks(0, 23, 79);
  const Ext member = g.GameState[GameState::CurrentMember];
  const Ext e = g.SpellTable(spell, SpellTable::Effect);
  const Ext t = g.SpellTable(spell, SpellTable::Target);
  const bool mage = spell > 30;
  // CasterTarget is the caster's slot times 100 plus the target's slot: slot 12 casting on slot 5
  // gives 1205. Here the caster is also the target. This test must come first, as effects 13 to 17
  // would otherwise fall under e > 5 below and get a target part of 0.
  if (mage || (12 < e && e < 18) || (e < 4 && t == 1)) {
    g.GameState[GameState::CasterTarget] = con::Sng(member * 100 + member);
  } else if (e > 5 || t == 3) {
    g.GameState[GameState::CasterTarget] = con::Sng(member * 100);
  } else {
    const int position = ItemSpellTarget(g);
    if (position == 0) return CastNext::Restart;
    // One is taken off twice: positions count from 1, and so do the slots kept in Members.
    g.GameState[GameState::CasterTarget] =
        con::Sng(member * 100 + (static_cast<Ext>(g.PartyState[PartyState::Members + position - 1]) - 1));
  }
  for (int row = 14; row <= 19; ++row) Blanks(0, row, 80);
  con::BoxFill(13, 289, 630, 431, 0);
  g.PartyCombat(c.sheetMemberRow, PartyCombat::Multiplier) = con::Sng(member * 1000 + 1);

  g.GameState[GameState::PowerMultiplier] = static_cast<float>(ScrollPower(item));
  g.GameState[GameState::ItemCast] = 1;
  const bool sealed = g.PartyState[PartyState::Floor] != 0 && OnSpellSealSquare(g);
  if (sealed) {
    // The square swallows the spell, and says so; the scroll may be used up
    // all the same.
    ShowSpellLost(g, con::CInt(member), spell, g.GameState[GameState::PowerMultiplier]);
  } else {
    SPL(g);
  }
  // Power and ItemCast are put back at once, so that the scroll's settings don't carry over to a
  // later cast.
  g.GameState[GameState::PowerMultiplier] = 1;
  g.GameState[GameState::ItemCast] = 0;

  const Ext r = con::Rnd();
  // The chance is a percentage: at 25, a draw of 0.20 breaks the scroll and 0.30 spares it.
  if (UseUpChance(useValue) > r * 100) {
    BreakChosenItem(g, c);
    IHYJ(g);
  }
  if (SpellExitOf(g) == SpellExit::Town) return CastNext::End;
  LOOK(g);
  return CastNext::Menu;
}

}  // namespace

int ScrollPower(float item) {
  const ItemFields f = DecodeItemNumber(item);
  // The thousands of the index give the grade: index 2005 casts at power 3, unless the scroll is
  // of fixed power.
  return FixedPowerScroll(f.scrollIndex) ? 1 : f.index / 1000 + 1;
}

// Anywhere, spells up to 30 are refused with effects 4 to 12 and 17, and those above 30 with
// effects below 14. Town also refuses effects 3 to 17 of the first group and the whole second
// group, so effect 3 of the first works only in the labyrinth.
bool ItemSpellRefused(int spell, con::Ext e, bool town) {
  const bool mage = spell > 30;
  if (!mage && ((3 < e && e < 13) || e == 17)) return true;
  if (mage && e < 14) return true;
  if (!mage && 2 < e && e < 18 && town) return true;
  return mage && town;
}

// The outer loop redraws the list; the inner one repeats the question over a list still on the
// screen. A refused choice therefore uses continue, while a step that has cleared the list must
// leave or set restart.
SheetNext UseItem(Game& g, CharaLocals& c) {
  const int s = con::CInt(g.GameState[GameState::CurrentMember]);
  for (;;) {
    const bool powerMode = c.actionChoice == 6;
    for (int row = 10; row <= 20; ++row) Blanks(0, row, 80);
    ItemChoiceList(g, c);
    bool restart = false;
    while (!restart) {
      con::Color(7);
      PrintAt(21, 12, con::Sjis(powerMode ? "どのアイテムの特殊能力を使いますか ?" : "どのアイテムを使いますか ?"));
      const std::string key = ReadKeyOrClick(g);
      int n;
      if (key.empty()) {
        n = ChoiceOfClick(ItemListChoices(c.itemCount), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
        if (n < 0) continue;
      } else {
        n = KeyDigit(key);
        if (n > c.itemCount) continue;
      }
      if (n == 0) {
        LOOK(g);
        return SheetNext::Menu;
      }
      // The row number serves as the slot number, which holds only while no empty slot comes
      // before a filled one.
      c.chosenSlot = n;
      const float i = SlotItem(g, s, n);
      if (IsSpecialItem(i)) {
        if (powerMode) return SpecialItemPower(g, c);
        continue;
      }
      const ItemPropValues props = ItemPropsOf(i);
      // Bags and scrolls work unworn. A slot with number 0 passes without the message, as there is
      // nothing to equip.
      if (CategoryOf(props[ItemProps::ClassCode]) != ItemCategory::BagOrScroll && i > 0 &&
          !EquippedDigitNotZero(SlotFlags(g, s, n))) {
        con::Color(3);
        PrintAt(21, 12, con::Sjis("このアイテムは装備していないと使えません"));
        con::Wait(30);
        Blanks(21, 12, 42);
        con::Color(6);
        continue;
      }
      if (powerMode) {
        const PowerNext next = MiraclePower(g, c, props);
        // MiraclePower answers Prompt only before it clears the window, so the list is still
        // there.
        if (next == PowerNext::Prompt) continue;
        return next == PowerNext::End ? SheetNext::End : SheetNext::Menu;
      }
      const float useValue = props[ItemProps::SpellUse];
      const int spell = UseCode(useValue);
      if (spell == 0) continue;
      g.GameState[GameState::SpellCode] = static_cast<float>(spell);
      const Ext e = g.SpellTable(spell, SpellTable::Effect);
      // Miracles branch off before ItemSpellRefused, which would turn effect 15 away in town;
      // MiracleSpell makes its own check of the place, and reads the SpellCode set above.
      if (e == 15) return MiracleSpell(g, c, useValue) == PowerNext::End ? SheetNext::End : SheetNext::Menu;
      if (ItemSpellRefused(spell, e, g.PartyState[PartyState::Floor] < 1)) continue;
      switch (CastItemSpell(g, c, i, spell, useValue)) {
        case CastNext::Restart:
          c.actionChoice = 0;
          restart = true;
          break;
        case CastNext::Menu: return SheetNext::Menu;
        case CastNext::End: return SheetNext::End;
      }
    }
  }
}

}  // namespace game
