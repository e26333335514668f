/*
 * Works out the resist terms of a spell and does the bookkeeping and screen work around its
 * effect. The routines share the caller's SplFrame: target and caster go in, resist and levelTerm
 * come out. For a member the target is a party position that RosterSlotAt must turn into a roster
 * slot; for monsters it indexes the group directly. PassWallStep leaves through EndSpellCast,
 * which clears the multipliers and the message lines.
 */
#include "magic/cast_shared.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/using.h"
#include "game/items.h"
#include "game/member_caps.h"
#include "game/message_pause.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/screen_text.h"

namespace game {

namespace {

using con::Ext;

bool InFight(const Game& g) { return g.GameState[GameState::SpellCode] > 90; }

}  // namespace

// The term is the low three decimal digits of the packed LeftFloor column: 7012 gives 12.
int MemberLevelTerm(const Game& g, int rosterSlot) {
  return static_cast<int>(con::Mod(g.MemberStats(rosterSlot, MemberStats::LeftFloor), 1000));
}

void EquipmentResistance(Game& g, SplFrame& f) {
  const int m = RosterSlotAt(g, f.target);
  Ext r = 0;
  for (int slot = 1; slot <= 8; ++slot) {
    r += SpellResistancePercent(ItemPropsOf(SlotItem(g, m, slot)));
  }
  // The items are capped before the bonus is added: items of 90 count as 80, and a bonus of 20
  // then makes 100, cut to 95.
  if (r > 80) r = 80;
  if (CanAct(g.MemberStats(m, MemberStats::Condition))) {
    r += g.PartyCombat(f.target - 1, PartyCombat::SpellResistance);
    if (r > 95) r = 95;
  }
  f.resist = con::Sng(r);
}

void MonsterLevelResistance(Game& g, SplFrame& f) {
  const Ext hundreds = con::Int(Ext(g.MonsterGroupStats(f.target, MonsterGroupStats::Level)) / 100);
  // A level of 1250 gives 12 hundreds, so a caster's term of 10 leaves 24 - 10 = 14, while a term
  // of 30 would give -6 and is stored as 0.
  Ext t = 2 * hundreds - MemberLevelTerm(g, f.caster);
  if (t < 0) t = 0;
  f.levelTerm = con::Sng(t);
}

void MemberLevelResistance(Game& g, SplFrame& f) {
  const int m = RosterSlotAt(g, f.target);
  const Ext agility = StatOf(g.MemberStats(m, MemberStats::StatColumn(Stat::Agility)));
  const Ext hundreds = con::Int(Ext(g.MonsterGroupStats(f.caster, MonsterGroupStats::Level)) / 100);
  // Here the member's own term is the doubled one. With a term of 10, 12 hundreds and agility 14
  // it is (20 - 12) * 3 + 4 * 2 = 32; agility below 10 lowers it.
  Ext t = (2 * Ext(MemberLevelTerm(g, m)) - hundreds) * 3 + (agility - 10) * 2;
  if (t < 0) t = 0;
  f.levelTerm = con::Sng(t);
}

void ReportMonsterResisted(Game& g, const SplFrame& f) {
  con::PrintLn(ShownGroupName(g, f.target) + con::Sjis(" は呪文に抵抗した"));
}

void ReportMemberResisted(Game& g, const SplFrame& f) {
  con::PrintLn(g.MemberNames[RosterSlotAt(g, f.target)] + con::Sjis(" は呪文に抵抗した"));
  TMWAIT(g);
}

void ClearSpellMessageLine() {
  con::Locate(24, 9);
  con::Color(5);
  con::PrintLn(std::string(45, ' '));
  con::Locate(24, 9);
}

void LocateSpellMessage(const Game& g) {
  if (InFight(g)) {
    con::Locate(24, 9);
  } else {
    con::Locate(24, 16);
  }
}

void ClearSpellMessageArea(const Game& g) {
  if (!InFight(g)) return;
  for (int row = 7; row <= 15; ++row) Blanks(9, row, 70);
}

void RedrawMemberHP(Game& g, const SplFrame& f) {
  if (g.GameState[GameState::SpellCode] < 100) return;
  con::Locate(45, 17 + f.target);
  con::Color(6);
  con::Print(con::Using("#########", {g.MemberValues(RosterSlotAt(g, f.target), MemberValues::HP)}));
}

void CountMonsterKill(Game& g, const SplFrame& f) {
  CountKill(g, f.caster);
  double& pool = g.GameValues[GameValues::FightExperience];
  // The experience of one monster is split over two columns: Exp 500 with ExpHigh 2 adds 20500.
  pool = con::Dbl(Ext(pool) + g.MonsterGroupStats(f.target, MonsterGroupStats::Exp) +
                  10000 * Ext(g.MonsterGroupStats(f.target, MonsterGroupStats::ExpHigh)));
  g.GroupLevel[f.target] = con::Sng(Ext(g.GroupLevel[f.target]) + 1);
  float& alive = g.GroupAlive[f.target];
  alive = con::Sng(Ext(alive) - 1);
  if (alive < 1) alive = 0;
}

void PassWallStep(Game& g, SplFrame& f) {
  if (g.GameState[GameState::BonusFloor] <= 0) {
    float& p = g.PartyState[PartyState::Position];
    p = StepPosition(p);
  }
  EndSpellCast(g, f);
}

void EndSpellCast(Game& g, SplFrame& f) {
  // casterSlot means something only for a casting member; without the test, a monster's cast with
  // the slot still 0 would clear the multiplier of the first party member.
  if (f.memberCast) g.PartyCombat(f.casterSlot, PartyCombat::Multiplier) = 0;
  g.GameState[GameState::PowerMultiplier] = 0;
  if (InFight(g)) {
    ClearSpellMessageArea(g);
  } else {
    Blanks(19, 14, 50);
    Blanks(19, 16, 50);
  }
}

}  // namespace game
