// Action 1 of the character sheet: a spell cast outside a fight, from the
// choice of the spell to the payment, the cast, the miracles and the memory
// spell's map displays.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "game/choices.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/spell_exit.h"
#include "labyrinth/floor_map.h"
#include "magic/sheet_cast.h"
#include "magic/spell_rules.h"
#include "magic/spells.h"

namespace game {

namespace magic {

namespace {

using con::Ext;

constexpr int kMemorySpell = 59;

void ClearMultipliers(Game& g, const SheetCast& c) {
  g.PartyCombat(c.slot, PartyCombat::Multiplier) = 0;
  g.GameState[GameState::PowerMultiplier] = 0;
}

void ShowNoEffectHere(Game& g) {
  Blanks(0, 14, 80);
  con::Color(3);
  PrintAt(25, 15, con::Sjis("この場所では効果がない"));
  TMWAIT(g);
}

SheetStep AfterCast(Game& g, const SheetCast& c) {
  const int m = con::CInt(g.GameState[GameState::CurrentMember]);
  if (g.SpellTable(c.spell, SpellTable::Flags) >= 20000) Forget(g, m, c.spell);
  if (g.SpellTable(c.spell, SpellTable::Effect) == 14 &&
      (SpellExitOf(g) == SpellExit::ChosenSquare || g.PartyState[PartyState::Floor] == 0)) {
    return SheetStep::End;
  }
  return SheetStep::SheetMenu;
}

// The memory spell stores map displays and offers one at once.
SheetStep MemoryRoute(Game& g, const SheetCast& c) {
  float& uses = g.GameState[GameState::MemoryUses];
  Ext more = Ext(uses) + 5 * Ext(g.GameState[GameState::PowerMultiplier]);
  if (more > 999) more = 999;
  uses = con::Sng(more);
  con::BoxFill(1, 235, 639, 431, 0);
  Blanks(0, 14, 79);
  Blanks(0, 15, 79);
  con::Color(7);
  PrintAt(23, 15, con::Sjis("この場ですぐ使用しますか ?"));
  DrawChoices(kSmallYesNo);
  char answer = 0;
  while (answer == 0) answer = YesNoAnswer(g, kSmallYesNo, KeyOrClick(g));
  const bool yes = answer == 'Y';
  if (yes) {
    if (g.GameState[GameState::Affliction] != 3) {
      g.GameState[GameState::MapRequest] = 2;
      SPL(g);
    } else {
      con::Color(3);
      PrintAt(23, 15, con::Sjis("  呪文は唱えられなかった  "));
      con::Wait(100);
    }
  }
  ClearMultipliers(g, c);
  return SheetStep::SheetMenu;
}

}  // namespace

SheetStep SheetCastSpell(Game& g, SheetCast& c) {
  ClearActionArea(1);
  g.GameState[GameState::PowerMultiplier] =
      static_cast<float>(con::Mod(g.PartyCombat(c.slot, PartyCombat::Multiplier), 1000));
  g.GameState[GameState::SpellCode] = static_cast<float>(c.spell);
  g.GameState[GameState::CasterSlot] = static_cast<float>(c.slot);
  SPU(g, con::CInt(g.GameState[GameState::CurrentMember]), c.spell, g.GameState[GameState::PowerMultiplier], c.slot);
  if (g.PartyState[PartyState::Floor] > 0 && OnSpellSealSquare(g)) {
    // Paid like any spell the seal takes, and said so.
    ShowSpellLost(g, con::CInt(g.GameState[GameState::CurrentMember]), c.spell,
                  g.GameState[GameState::PowerMultiplier]);
    ClearMultipliers(g, c);
    return AfterCast(g, c);
  }
  if (c.spell == kMemorySpell) return MemoryRoute(g, c);
  SPL(g);
  return AfterCast(g, c);
}

SheetStep SheetCastMiracle(Game& g, SheetCast& c) {
  for (int row = 14; row <= 22; ++row) Blanks(0, row, 80);
  g.GameState[GameState::MiracleSpell] = static_cast<float>(c.spell);
  MRCH(g);
  const bool sealed = g.PartyState[PartyState::Floor] > 0 && OnSpellSealSquare(g);
  const bool idle = sealed || MiracleIdleOutsideFight(g, con::CInt(g.GameState[GameState::CellOrMiracle]));
  // A miracle the player picked that would do nothing here is turned down
  // before the point and the level are paid. One whose code came by chance
  // is paid first, so that casting again cannot draw a better code for free.
  const bool picked = g.SpellTable(c.spell, SpellTable::Target) >= 3;
  if (idle && picked) {
    ShowNoEffectHere(g);
    return SheetStep::SheetMenu;
  }
  g.GameState[GameState::PowerMultiplier] = 1;
  g.GameState[GameState::CasterSlot] = static_cast<float>(c.slot);
  g.GameState[GameState::SpellCode] = static_cast<float>(c.spell);
  SPU(g, con::CInt(g.GameState[GameState::CurrentMember]), c.spell, g.GameState[GameState::PowerMultiplier], c.slot);
  if (idle) {
    ShowNoEffectHere(g);
    return AfterCast(g, c);
  }
  WorkMiracle(g, 0);
  return AfterCast(g, c);
}

}  // namespace magic

}  // namespace game
