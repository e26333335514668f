#pragma once
// What the fight spells of both schools share: the dice and chances, the
// damage dealt to a monster and its fall, and the round over the monsters a
// spell is aimed at.
#include <optional>

#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "console/console.h"
#include "runtime/random.h"
#include "game/message_pause.h"
#include "game/monster_group.h"
#include "game/rare_items.h"
#include "magic/spl_cast.h"

namespace game::spl_fight {

using con::Ext;

// `dice` throws of 1..sides.
inline Ext Roll(int dice, Ext sides) {
  Ext sum = 0;
  for (int i = 0; i < dice; ++i) sum += con::Int(Ext(con::Rnd()) * sides) + 1;
  return sum;
}

inline bool Chance(Ext percent, Ext scale = 100) { return percent > Ext(con::Rnd()) * scale; }

inline Ext Capped(Ext v, Ext cap) { return v > cap ? cap : v; }

// The monster's spell nullification stops the spell.
inline bool Nullifies(const Game& g, int group, int monster, Ext scale = 100) {
  return Chance(g.MonsterState(group, monster, MonsterState::Nullify), scale);
}

// A held monster's status rises to `status` (1 asleep, 2 paralysed or
// stoned) and never falls: a spell that puts to sleep wakes no stone.
inline void HoldMonster(Game& g, int group, int monster, int status) {
  float& now = g.MonsterState(group, monster, MonsterState::Status);
  if (now < status) now = static_cast<float>(status);
}

// A monster its nullification let through still resists by its level:
// times * (the level term, at most cap) + plus percent.
inline bool ResistsByLevel(Game& g, SplCast& k, Ext times, Ext cap, Ext plus) {
  MonsterLevelResistance(g, k);
  return Chance(times * Capped(k.levelTerm, cap) + plus);
}

// A monster of group k.target felled by the member's spell.
inline void MonsterFalls(Game& g, SplCast& k, int group, int monster) {
  g.MonsterState(group, monster, MonsterState::HP) = 0;
  k.target = group;
  CountMonsterKill(g, k);
}

// d damage to a monster, reported under its name: it falls when d reaches
// its hit points.
inline void DamageMonster(Game& g, SplCast& k, int group, int monster, float d) {
  PrintAt(26, 11, con::NumSingle(d) + con::Sjis(" のダメージ"));
  float& hp = g.MonsterState(group, monster, MonsterState::HP);
  if (d < hp) {
    hp = con::Sng(Ext(hp) - d);
  } else {
    PrintAt(24, 13, ShownGroupName(g, group) + con::Sjis(" は倒れた"));
    MonsterFalls(g, k, group, monster);
  }
}

// Where a damage spell on the monsters blanks text row 12 from column 24,
// so that the line it prints there shows nothing of the one before: the
// mage's spells 45 cells as each group they reach begins, the priest's 40
// cells before each monster.
enum class RowBlank { EachGroup, EachMonster };

// A damage spell's round over the standing monsters it is aimed at, group by
// group: a monster that its nullification does not stop takes
// dealt(group, monster) under its name, then comes the message pause and the
// message area is cleared. Where dealt gives nothing the spell ends there,
// without the pause.
template <class Dealt>
void DamageAimedMonsters(Game& g, SplCast& k, RowBlank blank, Dealt dealt) {
  for (int grp = 0; grp < kMonsterGroups; ++grp) {
    if (!GroupVisited(g, k, grp)) continue;
    if (blank == RowBlank::EachGroup) Blanks(24, 12, 45);
    for (int m = 0; m < kMonstersPerGroup; ++m) {
      if (!MonsterStanding(g, grp, m) || !MonsterAimedAt(g, k, m)) continue;
      k.target = grp;
      if (blank == RowBlank::EachMonster) Blanks(24, 12, 40);
      ClearSpellMessageLine();
      if (Nullifies(g, grp, m)) {
        ReportMonsterResisted(g, k);
      } else {
        const std::optional<float> d = dealt(grp, m);
        if (!d) return;
        PrintAt(24, 9, ShownGroupName(g, grp) + con::Sjis(" は "));
        DamageMonster(g, k, grp, m, *d);
      }
      TMWAIT(g);
      ClearSpellMessageArea(g);
    }
  }
}

// Each standing monster the spell is aimed at, group by group: the group
// becomes k.target, the message line is cleared, hit(group, monster) runs,
// then the message pause (and with clearArea the message area is cleared).
template <class Hit>
void EachAimedMonster(Game& g, SplCast& k, Hit hit, bool clearArea = false) {
  for (int grp = 0; grp < kMonsterGroups; ++grp) {
    if (!GroupVisited(g, k, grp)) continue;
    for (int m = 0; m < kMonstersPerGroup; ++m) {
      if (!MonsterStanding(g, grp, m) || !MonsterAimedAt(g, k, m)) continue;
      k.target = grp;
      ClearSpellMessageLine();
      hit(grp, m);
      TMWAIT(g);
      if (clearArea) ClearSpellMessageArea(g);
    }
  }
}

// Each member of the party the spell is aimed at whose condition the spell
// reaches (`passedBy` false): the member becomes k.target, the message line
// is cleared and the colour set to 3, then hit(position, roster slot) runs.
template <class Hit>
void EachAimedMember(Game& g, SplCast& k, bool (*passedBy)(float), Hit hit) {
  const int size = PartySize(g);
  for (int p = 1; p <= size; ++p) {
    const int r = RosterSlotAt(g, p);
    if (passedBy(g.MemberStats(r, MemberStats::Condition)) || !PositionAimedAt(g, k, p)) continue;
    k.target = p;
    ClearSpellMessageLine();
    con::Color(3);
    hit(p, r);
  }
}

// The miracle stone's effect that wards off spells: a spell on the party
// does a tenth of its damage and kills nobody outright.
inline bool StoneWardsSpells(const Game& g) { return StonePowerNow(g) == StonePower::Shield; }

// Damage d of a spell to member r, a tenth of it under the warding stone,
// said on the message line: what the member takes.
inline double SayMemberDamage(Game& g, int r, Ext d) {
  if (StoneWardsSpells(g)) d = con::Int(d / 10);
  const double dealt = con::Dbl(d);
  con::Print(g.MemberNames[r] + con::Sjis(" は ") + con::NumDouble(dealt) + con::Sjis(" のダメージ"));
  return dealt;
}

// Member r at position p killed by a spell, said on its own line.
inline void ReportMemberDied(Game& g, int p, int r) {
  MemberDies(g, p);
  Blanks(24, 12, 30);
  con::Color(3);
  PrintAt(24, 12, g.MemberNames[r] + con::Sjis(" は死んだ"));
  TMWAIT(g);
}

}  // namespace game::spl_fight
