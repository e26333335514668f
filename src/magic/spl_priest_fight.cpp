// The priest spells of a fight: damage, the hold, death, silence and the
// lowering of the monsters' spell nullification.
#include <optional>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/message_pause.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "magic/spl_cast.h"
#include "magic/spl_fight_common.h"

namespace game {

using con::Ext;
using namespace spl_fight;

namespace {

// Carries out the priest's fight spells against either side. The spell code decides the side:
// above 180 or 190, depending on the effect, the party's members are the target, and otherwise the
// monsters; LowerSpellResistance works on monsters alone. Hold, death and silence test resistance
// before they change anything. The member tests leave their results in k.resist and k.levelTerm,
// so each must be read after the call that fills it and before the next member overwrites it.
SplEnd PriestDamageMonsters(Game& g, SplCast& k) {
  const Ext sides = SpellField(g, k.s, SpellTable::Power);
  const int count = con::CInt(SpellField(g, k.s, SpellTable::Count));
  DamageAimedMonsters(g, k, RowBlank::EachMonster, [&](int grp, int m) -> std::optional<float> {
    if (sides != 99) return con::Sng(Roll(count, sides) * k.n);
    // The power of 99 leaves a monster a few hit points; in the guardian fight
    // it ends the spell instead.
    if (g.GameState[GameState::GuardianFight] == 1) return std::nullopt;
    const float hp = g.MonsterState(grp, m, MonsterState::HP);
    // The draw from 1 to count is what should remain, so the damage is the rest: 50 hit points and
    // a draw of 5 give 45. If the draw exceeds the hit points, as 5 does with 3, the damage
    // becomes 2 and one point remains.
    Ext v = Ext(hp) - (con::Int(Ext(con::Rnd()) * count) + 1);
    if (v < 0) v = Ext(hp) - 1;
    return con::Sng(v);
  });
  return SplEnd::Finish;
}

SplEnd PriestDamageMembers(Game& g, SplCast& k) {
  const Ext sides = SpellField(g, k.s, SpellTable::Power);
  const int count = con::CInt(SpellField(g, k.s, SpellTable::Count));
  EachAimedMember(g, k, OutOfReach, [&](int p, int r) {
    double& hp = g.MemberValues(r, MemberValues::HP);
    Ext d;
    // As with monsters, 99 leaves between 1 and count hit points, and neither the equipment nor a
    // factor plays a part.
    if (sides == 99) {
      d = Ext(hp) - (con::Int(Ext(con::Rnd()) * count) + 1);
      if (d < 0) d = Ext(hp) - 1;
    } else {
      d = Roll(count, sides) * k.m;
      EquipmentResistance(g, k);
      // Resisting equipment does not stop the damage but cuts it to two thirds, rounded down: 10
      // becomes 6.
      if (Chance(k.resist)) d = con::Int(d * 2 / 3);
      if (d > hp) d = hp;
    }
    // Unlike the mage's, the priest's damage is held to the hit points before
    // it is said, and the new hit points show only after the pause.
    const double dealt = SayMemberDamage(g, r, d);
    hp = con::Dbl(Ext(hp) - dealt);
    TMWAIT(g);
    if (hp < 1) ReportMemberDied(g, p, r);
    RedrawMemberHP(g, k);
  });
  return SplEnd::Finish;
}

// The three tests that a member of the party faces against a monster's
// spell: its equipment, then its own chance (capped, then scaled).
bool MemberResists(Game& g, SplCast& k, Ext cap, Ext base, Ext factor = 1) {
  EquipmentResistance(g, k);
  // Equipment that resists settles the matter, and the level test is not made.
  if (Chance(k.resist)) return true;
  MemberLevelResistance(g, k);
  // The cap applies before the factor and the base, so the base is added in full. The hold passes
  // 60 and 30, for at most 90; silence passes 40 and 30, for at most 70.
  return Chance(Capped(k.levelTerm, cap) * factor + base);
}

}  // namespace

SplEnd PriestDamageEffect(Game& g, SplCast& k) {
  // The limit here is 190, while the hold and the death spell change sides above 180.
  return SpellCodeNow(g) > 190 ? PriestDamageMembers(g, k) : PriestDamageMonsters(g, k);
}

SplEnd PriestParalysisEffect(Game& g, SplCast& k) {
  if (SpellCodeNow(g) > 180) {
    const int size = PartySize(g);
    for (int p = 1; p <= size; ++p) {
      const int r = RosterSlotAt(g, p);
      if (OutOfReach(g.MemberStats(r, MemberStats::Condition))) continue;
      if (SpellField(g, k.s, SpellTable::Target) == 1 && p != k.t) continue;
      k.target = p;
      ClearSpellMessageLine();
      con::Color(3);
      if (MemberResists(g, k, 60, 30)) {
        ReportMemberResisted(g, k);
        continue;
      }
      float& w = g.MemberStats(r, MemberStats::Condition);
      // The condition is rounded to a whole number before the paralysis is put in.
      w = Paralyse(static_cast<float>(con::CInt(w)));
      con::Print(g.MemberNames[r] + con::Sjis(" は麻痺してしまった"));
      TMWAIT(g);
    }
    return SplEnd::Finish;
  }
  EachAimedMonster(g, k, [&](int grp, int m) {
    bool resisted = Nullifies(g, grp, m);
    if (!resisted) {
      const bool flagged = g.MonsterGroupStats(grp, MonsterGroupStats::SleepResistFlag) > 9999;
      // A flagged monster resists in 19 cases out of 20. The draw stands before the flag, so it is
      // made for unflagged monsters as well; swapping the two would change which random numbers
      // the later tests get.
      resisted = Ext(con::Rnd()) * 20 > 1 && flagged;
    }
    // The level test is reached only when both earlier ones have failed, so one success is enough
    // to resist.
    if (!resisted) resisted = ResistsByLevel(g, k, 2, 25, 25);
    if (resisted) {
      ReportMonsterResisted(g, k);
    } else {
      HoldMonster(g, grp, m, 1);
      con::Print(ShownGroupName(g, grp) + con::Sjis(" は"));
      PrintAt(26, 11, con::Sjis("麻痺してしまった"));
    }
  });
  return SplEnd::Finish;
}

SplEnd PriestDeathEffect(Game& g, SplCast& k) {
  // In the guardian fight the spell ends here for both sides, before any target is looked at.
  if (g.GameState[GameState::GuardianFight] == 1) return SplEnd::Finish;
  if (SpellCodeNow(g) > 180) {
    EachAimedMember(g, k, OutOfReach, [&](int p, int r) {
      bool resisted = false;
      EquipmentResistance(g, k);
      if (Chance(k.resist)) {
        resisted = true;
      } else {
        MemberLevelResistance(g, k);
        const bool chance = Chance(Capped(k.levelTerm, 50) + 40);
        // The chance, at most 50 + 40 = 90, is drawn first, and the stone is asked only if that
        // draw fails.
        resisted = chance || StoneWardsSpells(g);
      }
      if (resisted) {
        ReportMemberResisted(g, k);
        return;
      }
      // The death goes by party place, but the hit points go by roster slot and are set to zero
      // separately.
      MemberDies(g, p);
      g.MemberValues(r, MemberValues::HP) = 0;
      con::Print(g.MemberNames[r] + con::Sjis(" は倒れた"));
      TMWAIT(g);
    });
      return SplEnd::Finish;
  }
  EachAimedMonster(
      g, k,
      [&](int grp, int m) {
        // Nullification comes first, and the level test is made only if it fails.
        if (Nullifies(g, grp, m) || ResistsByLevel(g, k, 4, 13, 43)) {
          ReportMonsterResisted(g, k);
        } else {
          con::Print(ShownGroupName(g, grp) + con::Sjis(" は倒れた"));
          MonsterFalls(g, k, grp, m);
        }
      },
      true);
  return SplEnd::Finish;
}

SplEnd PriestSilenceEffect(Game& g, SplCast& k) {
  if (SpellCodeNow(g) > 190) {
    EachAimedMember(g, k, OutOfReach, [&](int p, int r) {
      if (MemberResists(g, k, 40, 30)) {
        ReportMemberResisted(g, k);
        return;
      }
      // A member's silence is kept in the combat row of its place, whereas a monster's is put into
      // its Seals word below.
      g.PartyCombat(p - 1, PartyCombat::Silenced) = 1;
      con::Print(g.MemberNames[r] + con::Sjis(" は呪文を封じられた"));
      TMWAIT(g);
    });
    return SplEnd::Finish;
  }
  EachAimedMonster(g, k, [&](int grp, int m) {
    if (Nullifies(g, grp, m) || ResistsByLevel(g, k, 2, 10, 20)) {
      ReportMonsterResisted(g, k);
    } else {
      con::Print(ShownGroupName(g, grp) + con::Sjis(" は"));
      PrintAt(26, 11, con::Sjis("呪文を封じられた"));
      float& seals = g.MonsterState(grp, m, MonsterState::Seals);
      seals = WithSpellsSealed(seals);
    }
  });
  return SplEnd::Finish;
}

SplEnd LowerSpellResistance(Game& g, SplCast& k) {
  for (int grp = 0; grp < kMonsterGroups; ++grp) {
    if (!GroupVisited(g, k, grp)) continue;
    for (int m = 0; m < kMonstersPerGroup; ++m) {
      // No resistance test is made: any standing monster that is aimed at loses the points.
      if (!MonsterStanding(g, grp, m) || !MonsterAimedAt(g, k, m)) continue;
      ClearSpellMessageLine();
      con::Print(ShownGroupName(g, grp) + con::Sjis(" は"));
      PrintAt(26, 11, con::Sjis("呪文抵抗力を減らされた"));
      float& nullify = g.MonsterState(grp, m, MonsterState::Nullify);
      nullify = con::Sng(Ext(nullify) - 45);
      // The value stops at zero, so repeated casts take 60 to 15 and then to 0.
      if (nullify < 0) nullify = 0;
      TMWAIT(g);
    }
  }
  return SplEnd::Finish;
}

}  // namespace game
