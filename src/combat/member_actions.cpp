// A member's turn other than melee: a spell or miracle, an item's spell, the
// dispel of undead; and the two routines the turns share, the miracle's
// announcement and a member's death.
#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/fight_arrays.h"
#include "game/items.h"
#include "game/message_pause.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/spell_exit.h"
#include "game/upkeep.h"
#include "labyrinth/floor_map.h"
#include "magic/spells.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;
using con::Mod;

namespace {

constexpr int kMiracleEffect = 15;

bool PartyMoved(const Game& g) {
  const SpellExit exit = SpellExitOf(g);
  return exit == SpellExit::RandomSquare || exit == SpellExit::Town;
}

void LowerPanelFrame() {
  con::Box(0, 320, 639, 431, 15);
  con::Line(1, 376, 638, 376, 14);
}

int SlotOfMember(const Game& g, int roster, int fallback) {
  for (int p = 1; p <= PartySize(g); ++p)
    if (RosterSlotAt(g, p) == roster) return p - 1;
  return fallback;
}

}  // namespace

FightGo MemberNonMeleeAction(Game& g, FightState& f) {
  const int kind = CommandKind(g, con::CInt(f.FightSlot));
  if (kind == MemberCommand::Spell) return CastSpellAction(g, f);
  if (kind == MemberCommand::Item) return UseItemAction(g, f);
  DispelAction(g, f);
  return FightGo::On;
}

FightGo CastSpellAction(Game& g, FightState& f) {
  int slot = con::CInt(f.FightSlot);
  const int roster = RosterSlotAt(g, slot + 1);
  const int spell = con::CInt(g.PartyCombat(slot, PartyCombat::Spell));
  if (!LevelCostPayable(g, roster, spell)) {
    // Drained down to level 1 since the spell was chosen: no level to pay
    // with, so the spell is not cast and nothing is spent.
    g.GameState[GameState::SpellCode] = static_cast<float>(spell + 100);
    ShowCastRefused(g, roster);
    g.PartyCombat(slot, PartyCombat::Command) = 0;
    return FightGo::On;
  }
  const bool miracle = g.SpellTable(spell, SpellTable::Effect) == kMiracleEffect;
  if (miracle) {
    ShowSpellCast(g, f);
    // The party rows may have been reordered under the caster: keep to its own row.
    slot = SlotOfMember(g, roster, slot);
    f.FightSlot = static_cast<float>(slot);
  }
  g.GameState[GameState::CurrentMember] = static_cast<float>(roster);
  g.GameState[GameState::SpellCode] = static_cast<float>(spell);
  g.GameState[GameState::PowerMultiplier] =
      static_cast<float>(Mod(con::CInt(g.PartyCombat(slot, PartyCombat::Multiplier)), 1000));
  g.GameState[GameState::CasterSlot] = static_cast<float>(slot);
  SPU(g, roster, spell, g.GameState[GameState::PowerMultiplier], slot);
  if (FightSquareCode(g, f) == SquareCode::SpellSeal) {
    // The square swallows the spell, points and all; a miracle's cast has
    // been shown already.
    g.GameState[GameState::SpellCode] = static_cast<float>(spell + 100);
    ShowSpellLost(g, miracle ? -1 : roster, spell, g.GameState[GameState::PowerMultiplier]);
  } else {
    g.GameState[GameState::CasterTarget] =
        con::Sng(static_cast<Ext>(roster) * 100 + g.PartyCombat(slot, PartyCombat::Target));
    if (miracle) {
      WorkMiracle(g, 0);
      LowerPanelFrame();
    } else {
      // A sealed floor is shown by the cast itself: the cast line, then the loss.
      g.GameState[GameState::SpellCode] = static_cast<float>(spell + 100);
      SPL(g);
    }
  }
  if (PartyMoved(g)) return FightGo::Exit;
  g.PartyCombat(SlotOfMember(g, roster, slot), PartyCombat::Command) = 0;
  return FightGo::On;
}

int ItemCastMultiplier(float itemNumber) {
  static constexpr int kPlain[] = {1, 5, 6, 10, 12, 16, 18, 20, 22, 23, 30, 31, 39, 40, 43, 45, 46, 48, 49};
  const ItemFields f = DecodeItemNumber(itemNumber);
  for (int k : kPlain)
    if (k == f.scrollIndex) return 1;
  return 1 << (f.index / 1000);
}

FightGo UseItemAction(Game& g, FightState& f) {
  const int slot = con::CInt(f.FightSlot);
  const int roster = RosterSlotAt(g, slot + 1);
  g.GameState[GameState::CurrentMember] = static_cast<float>(roster);
  const int k = CommandItemSlot(g, slot);
  const float item = SlotItem(g, roster, k);
  if (item != f.FightChosenItem[roster]) {
    // A thief took an item of this member earlier in the round and the items
    // behind it moved up: the slot no longer holds the chosen item, and
    // nothing the member never chose is used.
    g.PartyCombat(slot, PartyCombat::Command) = 0;
    return FightGo::On;
  }
  // The item may be used up before anything else, wherever it is used.
  if (UseUpChance(ItemPropsOf(item)[ItemProps::SpellUse]) > con::Rnd() * static_cast<Ext>(100)) {
    BreakItem(g, roster, k);
  }
  if (FightSquareCode(g, f) == SquareCode::SpellSeal) {
    // The square swallows the item's spell: said so, as a member's cast in
    // the fight, whatever cast came before.
    g.GameState[GameState::SpellCode] = con::Sng(static_cast<Ext>(g.PartyCombat(slot, PartyCombat::Spell)) + 100);
    ShowSpellLost(g, roster, con::CInt(g.PartyCombat(slot, PartyCombat::Spell)),
                  static_cast<float>(ItemCastMultiplier(item)));
    g.PartyCombat(slot, PartyCombat::Command) = 0;
    return FightGo::On;
  }
  {
    g.GameState[GameState::CasterTarget] =
        con::Sng(static_cast<Ext>(roster) * 100 + g.PartyCombat(slot, PartyCombat::Target));
    g.GameState[GameState::PowerMultiplier] =
        static_cast<float>(ItemCastMultiplier(item));
    g.GameState[GameState::SpellCode] = con::Sng(static_cast<Ext>(g.PartyCombat(slot, PartyCombat::Spell)) + 100);
    SPL(g);
    g.GameState[GameState::PowerMultiplier] = 1;
    if (PartyMoved(g)) return FightGo::Exit;
  }
  g.PartyCombat(slot, PartyCombat::Command) = 0;
  return FightGo::On;
}

void DispelAction(Game& g, FightState& f) {
  const int slot = con::CInt(f.FightSlot);
  const int roster = RosterSlotAt(g, slot + 1);
  con::Color(5);
  PrintAt(24, 7, g.MemberNames[roster] + con::Sjis(" は "));
  const int group = con::CInt(Int(static_cast<Ext>(g.PartyCombat(slot, PartyCombat::Target)) / 10));
  PrintAt(24, 9, ShownGroupName(g, group) + con::Sjis(" の 解呪を行った"));
  float count = 0;
  const bool undead = MonsterTypeOf(g.MonsterGroupStats(group, MonsterGroupStats::TypeCode)) == 9;
  if (undead && g.GroupAlive[group] >= 1 && g.GroupUnidentified[group] != 1) {
    const Ext faith = g.PartyCombat(slot, PartyCombat::EffectiveStatColumn(Stat::Faith));
    for (int m = 0; m < kMonstersPerGroup; ++m) {
      if (g.MonsterState(group, m, MonsterState::HP) < 1) continue;
      if (con::Rnd() * static_cast<Ext>(20) > 19) continue;
      Ext term = Int(static_cast<Ext>(g.MemberValues(roster, MemberValues::Level)) / 5);
      if (term > 3000) term = 3000;
      Ext margin = term + 5 - g.MonsterGroupStats(group, MonsterGroupStats::Level);
      if (margin < -10) margin = -10;
      if (margin + 2 * (faith - 10) < con::Rnd() * static_cast<Ext>(100)) continue;
      count += 1;
      g.MonsterState(group, m, MonsterState::HP) = 0;
      g.GroupAlive[group] = con::Sng(static_cast<Ext>(g.GroupAlive[group]) - 1);
    }
  }
  if (count > 0)
    PrintAt(26, 13, con::NumSingle(count) + con::Sjis(" 匹の ") + g.GroupNames(group, 0) + con::Sjis(" の呪いを解いた"));
  else
    PrintAt(30, 13, con::Sjis("しかし　効果は無かった"));
  TMWAIT(g);
  con::Color(6);
  g.PartyCombat(slot, PartyCombat::Command) = 0;
}

void ShowSpellCast(Game& g, FightState& f) {
  const int slot = con::CInt(f.FightSlot);
  const int spell = con::CInt(g.PartyCombat(slot, PartyCombat::Spell));
  con::Color(5);
  PrintAt(24, 8, g.MemberNames[RosterSlotAt(g, slot + 1)] + con::Sjis(" は ") + g.SpellNames[spell] + con::Sjis(" を唱えた"));
  TMWAIT(g);
  con::BoxFill(1, 209, 639, 430, 0);
  con::Color(6);
  g.GameState[GameState::MiracleSpell] = static_cast<float>(spell);
  MRCH(g);
  for (int row = 7; row <= 15; ++row) Blanks(12, row, 56);
  con::BoxFill(1, 209, 639, 430, 0);
  LowerPanelFrame();
  if (g.GameState[GameState::ScreenMode] == 2) g.GameState[GameState::ScreenMode] = 5;
  CCHEC2(g);
}

void FightMemberDies(Game& g, int rosterSlot) {
  g.MemberValues(rosterSlot, MemberValues::HP) = 0;
  g.MemberStats(rosterSlot, MemberStats::Condition) = Cond::Dead;
  Blanks(24, 13, 40);
  PrintAt(24, 13, g.MemberNames[rosterSlot] + con::Sjis(" は死んだ"));
  TMWAIT(g);
  TMWAIT(g);
}

void ClearEffectLine() {
  Blanks(24, 15, 45);
  con::Color(3);
  con::Locate(24, 15);
}

}  // namespace game
