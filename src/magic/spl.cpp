// SPL: the one procedure through which every spell takes effect. The frame
// decodes the call, refuses or announces the cast, works out a monster's
// power and hands the cast to the one effect block of its school and type.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/labyrinth_state.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "magic/spells.h"
#include "magic/spl_cast.h"

namespace game {

using con::Ext;

// Turns the cast request held in GameState into one spell effect. SPL either shows a requested map
// or lets Cast unpack SpellCode and CasterTarget into an SplCast, announce the cast, test for
// sealed floors and silence, and pick an effect block by school and effect type. That one SplCast
// is handed by reference from step to step, so caster, target and multipliers must be set before
// the dispatch. The SplEnd that comes back decides whether EndSpellCast still has to run.
bool GroupVisited(const Game& g, const SplCast& k, int group) {
  if (g.MonsterId[group] < 0) return false;
  // k.t packs group and monster, so 23 names monster 3 of group 2 and the division leaves the
  // group. Target 3 takes every group that exists.
  return SpellField(g, k.s, SpellTable::Target) == 3 || group == k.t / 10;
}

bool MonsterStanding(const Game& g, int group, int monster) {
  return g.MonsterState(group, monster, MonsterState::HP) >= 1;
}

// Only the monster digit is compared, so GroupVisited must have accepted the group first;
// otherwise 23 would also match monster 3 of group 1.
bool MonsterAimedAt(const Game& g, const SplCast& k, int monster) {
  return SpellField(g, k.s, SpellTable::Target) != 1 || monster == k.t % 10;
}

// Here k.t is a plain party position counted from 1, not the packed group and monster. The mad
// member is left out even when aimed at.
bool PositionAimedAt(const Game& g, const SplCast& k, int position) {
  if (SpellField(g, k.s, SpellTable::Target) == 1 && position != k.t) return false;
  return position != MadPosition(g);
}

// The steps change with the level: 45 gives 2, 99 gives 4, 100 gives 6, 999 gives 66 and 1000
// gives 70. The cap of 999 is reached at level 19580.
int MonsterPowerOfLevel(float level) {
  const Ext v = level;
  Ext m;
  if (v < 100) {
    m = con::Int(v / 30) + 1;
  } else if (v < 1000) {
    m = con::Int(v / 15);
  } else {
    m = con::Int((v - 1000) / 20) + 70;
  }
  if (m > 999) m = 999;
  return static_cast<int>(m);
}

// Changes the condition only; hit points are the caller's business, and DamageMembers has already
// lowered them by then.
void MemberDies(Game& g, int position) {
  ConditionAt(g, position) = Cond::Dead;
}

namespace {

// Confusion: mage spells of type 17 and the priest identify are never cast,
// any other mage spell one time in five. The draw is made for every spell
// past the first two tests.
bool RefusedUnderConfusion(const SplCast& k) {
  if (k.e == 17 && k.s > 30) return true;
  if (k.e == 13 && k.s < 31) return true;
  // The draw stands left of the school test, so a priest spell uses up a random number too;
  // swapping the two would shift all later draws.
  return con::Rnd() * Ext(50) >= 40 && k.s > 30;
}

// The power of a casting monster's damage spell.
void WorkOutMonsterPower(Game& g, SplCast& k) {
  // Any other spell returns with k.m still 0 and no multiplier text. Mage type 9 deals no damage
  // but belongs here, since RaiseArmourClass multiplies by k.m.
  const bool damage = (k.s > 30 && ((k.e >= 1 && k.e <= 4) || k.e == 9)) || (k.s <= 30 && k.e == 6);
  if (!damage) return;
  Ext m;
  if (g.GameState[GameState::GuardianFight] == 1) {
    const int school = SpellSchool(k.s);
    const int level = SpellLevel(g, k.s);
    // A reference, so the points spent below are taken from the casting group's own store.
    float& points = g.MonsterSpellPoints(k.caster, school, level - 1);
    m = points;
    const int mirror = con::CInt(g.GameState[GameState::MirrorMember0 + k.caster]);
    // The mirrored member's maximum at this spell level limits the multiplier to 1, 10 or 100.
    // With 60 points and a maximum of 45 the cast uses 10 and leaves 50; with a maximum of 120 it
    // uses all 60.
    const Ext most = g.MemberStats(mirror, PointsMaxColumn(school, level));
    if (most < 10 && m > 1) m = 1;
    if (most < 100 && m > 10) m = 10;
    if (m > 100) m = 100;
    points = con::Sng(Ext(points) - m);
  } else {
    m = MonsterPowerOfLevel(g.MonsterGroupStats(k.caster, MonsterGroupStats::Level));
  }
  if (m > 999) m = 999;
  k.m = static_cast<int>(m);
  if (k.m > 1) k.multText = " X" + con::StrSingle(static_cast<float>(k.m));
}

SplEnd PriestSide(Game& g, SplCast& k) {
  // Types 5 to 11 work only in a fight. Outside one the cast ends here, after its announcement,
  // and still passes through the common end.
  if (k.e > 4 && k.e < 12 && SpellCodeNow(g) < 90) return SplEnd::Finish;
  switch (k.e) {
    case 1: return HealMembers(g, k);
    case 2: return CureAndRaise(g, k);
    case 3: return LowerArmourClass(g, k);
    case 4: return RaiseAttribute(g, k);
    case 6: return PriestDamageEffect(g, k);
    case 8: return PriestParalysisEffect(g, k);
    case 9: return PriestDeathEffect(g, k);
    case 10: return PriestSilenceEffect(g, k);
    case 12: return LowerSpellResistance(g, k);
    case 13: return StartIdentify(g, k);
    case 14: return ReturnToTown(g, k);
    case 16: return StartLight(g, k);
    default: return SplEnd::Finish;
  }
}

SplEnd MageSide(Game& g, SplCast& k) {
  const float code = SpellCodeNow(g);
  // Outside a fight only type 11 and types from 14 up get past this line.
  if (code < 90 && k.e < 14 && k.e != 11) return SplEnd::Finish;
  if (k.e <= 4) return MageDamageEffect(g, k);
  switch (k.e) {
    case 5: return AnnihilateEffect(g, k);
    case 6: return MageDeathEffect(g, k);
    case 7: return InflictCondition(g, k);
    case 8: return SealAbilities(g, k);
    case 9: return RaiseArmourClass(g, k);
    case 10: return LowerArmourClass(g, k);
    case 11: return RaiseAttribute(g, k);
    case 13: return RaiseSpellResistance(g, k);
    case 14: return TeleportEffect(g, k);
    default: break;
  }
  // Teleport has already returned above, so it may be cast in a fight; the map display and the
  // step through a wall may not.
  if (k.e < 14 || code > 80) return SplEnd::Finish;
  if (k.e == 17) return MapDisplay(g, k);
  if (k.e == 19) {
    PassWallStep(g, k);  // ends the cast itself
    // Leave keeps SPL from calling EndSpellCast a second time.
    return SplEnd::Leave;
  }
  return SplEnd::Finish;
}

// "<name> は <spell> を唱えた" on the cast's first message line.
void ShowMemberCast(const Game& g, int caster, int spell, const std::string& multText) {
  con::Locate(24, SpellCodeNow(g) > 90 ? 7 : 14);
  con::Color(5);
  con::Print(g.MemberNames[caster] + con::Sjis(" は ") + g.SpellNames[spell] + multText + con::Sjis(" を唱えた"));
}

// The frame up to the dispatch; false when the cast was refused.
bool AnnounceMember(Game& g, SplCast& k) {
  // Confusion is tested before the cast line is printed, so a refused spell is never shown as
  // cast.
  if (g.GameState[GameState::Affliction] == 3 && RefusedUnderConfusion(k)) {
    ShowCastRefused(g, k.caster);
    return false;
  }
  if (k.n > 1) k.multText = " X" + con::StrSingle(k.n);
  if (FloorSealsSpells(g)) {
    // ShowSpellLost prints the cast line itself, which is why this comes before ShowMemberCast.
    ShowSpellLost(g, k.caster, k.s, k.n);
    return false;
  }
  ShowMemberCast(g, k.caster, k.s, k.multText);
  return true;
}

bool AnnounceMonster(Game& g, SplCast& k) {
  // Must come first, because it fills the multiplier text printed below. In the guardian fight the
  // points are therefore spent even if the floor then swallows the spell.
  WorkOutMonsterPower(g, k);
  con::Locate(24, 7);
  con::Color(3);
  con::Print(ShownGroupName(g, k.caster) + con::Sjis(" は "));
  PrintAt(26, 9, g.SpellNames[k.s] + k.multText + con::Sjis(" を唱えた"));
  if (FloorSealsSpells(g)) {
    TMWAIT(g);
    PrintAt(24, 11, con::Sjis("しかし呪文は失われている"));
    TMWAIT(g);
    ClearSpellMessageArea(g);
    return false;
  }
  return true;
}

// Silence in a fight: a monster whose spells are sealed, a member silenced.
bool Silenced(Game& g, const SplCast& k) {
  const float code = SpellCodeNow(g);
  if (code < 100) return false;
  if (code >= 200) {
    // The seal belongs to the single monster, so both its group and its place in the group are
    // needed.
    if (!SpellsSealed(g.MonsterState(k.caster, k.monsterIndex, MonsterState::Seals))) return false;
    con::Color(3);
    PrintAt(24, 11, con::Sjis("しかし呪文は封じられている"));
    TMWAIT(g);
    return true;
  }
  // Position 0 means that the caster was not found in the party; testing it first avoids row -1 of
  // the combat table.
  if (k.casterPos == 0 || g.PartyCombat(k.casterPos - 1, PartyCombat::Silenced) <= 0) return false;
  con::Color(5);
  PrintAt(24, 11, con::Sjis("しかし呪文は声にならない"));
  TMWAIT(g);
  ClearSpellMessageArea(g);
  return true;
}

SplEnd Cast(Game& g, SplCast& k) {
  // The raised value is written back as well, since AnnihilateEffect later counts down the
  // GameState multiplier and not k.n.
  if (g.GameState[GameState::PowerMultiplier] < 1) g.GameState[GameState::PowerMultiplier] = 1;
  k.n = g.GameState[GameState::PowerMultiplier];
  const float code = SpellCodeNow(g);
  if (code > 90) ClearSpellMessageArea(g);
  const Ext target = g.GameState[GameState::CasterTarget];
  // The hundreds of the code tell who casts and the rest is the spell: 135 and 235 are both spell
  // 35.
  k.s = static_cast<int>(con::Mod(code, 100));
  k.e = con::CInt(SpellField(g, k.s, SpellTable::Effect));
  // For a member, target 512 is roster slot 5 aiming at 12, monster 2 of group 1. For a monster,
  // 3102 is monster 3 of group 1 aiming at party position 2.
  k.t = static_cast<int>(con::Mod(target, 100));
  if (code < 200) {
    k.caster = static_cast<int>(con::Int(target / 100));
  } else {
    k.caster = static_cast<int>(con::Mod(con::Int(target / 100), 10));
  }
  k.monsterIndex = static_cast<int>(con::Int(target / 1000));
  if (code <= 180) {
    // A member who is not in the party (no caller sends one) casts without a
    // position: no silence test and no multiplier record to clear.
    for (int p = 1; p <= PartySize(g); ++p) {
      if (RosterSlotAt(g, p) == k.caster) {
        k.casterPos = p;
        // The combat table counts from 0, party positions from 1.
        k.casterSlot = p - 1;
        k.memberCast = true;
        break;
      }
    }
  }
  if (code > 199) {
    if (!AnnounceMonster(g, k)) return SplEnd::Finish;
  } else if (!AnnounceMember(g, k)) {
    return SplEnd::Finish;
  }
  TMWAIT(g);
  // Tested after the announcement and its pause, so the player first reads the cast and then why
  // it fails.
  if (Silenced(g, k)) return SplEnd::Finish;
  return k.s > 30 ? MageSide(g, k) : PriestSide(g, k);
}

}  // namespace

void ShowCastRefused(Game& g, int caster) {
  // Row and column depend on SpellCode, so it must still hold the refused cast when this is
  // called.
  const bool fight = SpellCodeNow(g) > 90;
  con::Color(5);
  PrintAt(fight ? 24 : 28, fight ? 7 : 18, g.MemberNames[caster] + con::Sjis(" は 呪文を"));
  PrintAt(fight ? 24 : 28, fight ? 10 : 20, con::Sjis("唱えることができない"));
  TMWAIT(g);
  ClearSpellMessageArea(g);
}

void ShowSpellLost(Game& g, int caster, int spell, float n) {
  if (caster >= 0) {
    // The suffix is built from n because no SplCast is passed in; 1 or less adds nothing.
    ShowMemberCast(g, caster, spell, n > 1 ? " X" + con::StrSingle(n) : std::string());
    TMWAIT(g);
  }
  PrintAt(24, 10, con::Sjis("しかし呪文は失われている"));
  TMWAIT(g);
  ClearSpellMessageArea(g);
}

void SPL(Game& g) {
  SplCast k;
  // A map request takes precedence over SpellCode, and then nothing of the cast is decoded: k
  // keeps its starting values.
  const SplEnd end = g.GameState[GameState::MapRequest] > 0 ? MapRequestDisplay(g, k) : Cast(g, k);
  if (end == SplEnd::Finish) EndSpellCast(g, k);
}

}  // namespace game
