// The mage spells of a fight: fire, cold and explosion with their
// resistances, the annihilations, the death spell, sleep and its kin, the
// sealing of abilities, the weakening of armour and the members' spell
// resistance.
#include <optional>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/items.h"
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

constexpr int kFire = 1, kCold = 2, kBlast = 3;

// Adds 1 before cutting, so the result is never 0: 10 becomes 6 and 1 stays 1.
Ext Half(Ext d) { return con::Int(d / 2 + 1); }
// A fifth more and a tenth more, taken on whole numbers so that no rounding
// of 1.2 or 1.1 cuts a whole result short.
Ext FifthMore(Ext d) { return con::Int(d * 6 / 5); }
// Below 10 the cut takes the whole gain: 9 stays 9, while 25 becomes 27.
Ext TenthMore(Ext d) { return con::Int(d * 11 / 10); }
// Unlike Half this can reach 0: 10 becomes 6 and 1 becomes 0.
Ext TwoThirds(Ext d) { return con::Int(d * 2 / 3); }

SplEnd DamageMonsters(Game& g, SplCast& k) {
  const Ext sides = SpellField(g, k.s, SpellTable::Power);
  const int count = con::CInt(SpellField(g, k.s, SpellTable::Count));
  DamageAimedMonsters(g, k, RowBlank::EachGroup, [&](int grp, int) -> std::optional<float> {
    // Both flags belong to the group, so all its monsters react alike; 10000 and above counts as
    // proof.
    const bool fireProof = g.MonsterGroupStats(grp, MonsterGroupStats::FireResistFlag) > 9999;
    const bool coldProof = g.MonsterGroupStats(grp, MonsterGroupStats::ColdResistFlag) > 9999;
    // The sum of the throws is multiplied, not the number of throws: a roll of 11 with multiplier
    // 4 gives 44.
    Ext d = con::Sng(Roll(count, sides) * k.n);
    // The adjustments chain in this order. Fire of 40 on a group proof against both becomes 21,
    // then 25. A blast is halved only when both flags are set, and type 4 passes unchanged.
    if (k.e == kFire && fireProof) d = con::Sng(Half(d));
    if (k.e == kCold && coldProof) d = con::Sng(Half(d));
    if (k.e == kFire && coldProof) d = con::Sng(FifthMore(d));
    if (k.e == kCold && fireProof) d = con::Sng(FifthMore(d));
    if (k.e == kBlast && fireProof && coldProof) d = con::Sng(Half(d));
    return con::Sng(d);
  });
  return SplEnd::Finish;
}

// The fire and cold digits of the items that member r wears, in slot order.
Ext Protected(Game& g, int r, int element, Ext d) {
  // Each worn item acts on the result of the one before: fire of 100 against two fire items falls
  // to 66, then 44. An item with both digits gives 66, then 72.
  for (int slot = 1; slot <= 8; ++slot) {
    if (!SlotEquipped(g.MemberStats(r, MemberStats::SlotFlagsColumn(slot)))) continue;
    const Ext digits = ItemPropsOf(SlotItem(g, r, slot))[ItemProps::Protection];
    const bool fire = Resists(digits, ResistDigit::Fire);
    const bool cold = Resists(digits, ResistDigit::Cold);
    if (element == kFire && fire) d = TwoThirds(d);
    if (element == kCold && fire) d = TenthMore(d);
    if (element == kFire && cold) d = TenthMore(d);
    if (element == kCold && cold) d = TwoThirds(d);
  }
  return d;
}

SplEnd DamageMembers(Game& g, SplCast& k) {
  const Ext sides = SpellField(g, k.s, SpellTable::Power);
  const int count = con::CInt(SpellField(g, k.s, SpellTable::Count));
  EachAimedMember(g, k, OutOfReach, [&](int p, int r) {
    Ext d = con::Dbl(Roll(count, sides) * k.m);
    // Run anew for each member, because k.resist is read for this member's roll right below.
    EquipmentResistance(g, k);
    // The general resistance and the item digits exclude each other: a successful roll gives two
    // thirds and the items are not looked at.
    if (Chance(k.resist)) {
      d = TwoThirds(d);
    } else {
      d = Protected(g, r, k.e, d);
    }
    // The warding stone may cut the damage to a tenth, so the returned amount must be subtracted,
    // not d: 85 becomes 8.
    const double dealt = SayMemberDamage(g, r, d);
    double& hp = g.MemberValues(r, MemberValues::HP);
    hp = dealt > hp ? 0 : con::Dbl(Ext(hp) - dealt);
    RedrawMemberHP(g, k);
    TMWAIT(g);
    // Less than one hit point counts as death, matching the test by which a monster stands.
    if (hp < 1) ReportMemberDied(g, p, r);
  });
  return SplEnd::Finish;
}

}  // namespace

SplEnd MageDamageEffect(Game& g, SplCast& k) {
  return SpellCodeNow(g) > 190 ? DamageMembers(g, k) : DamageMonsters(g, k);
}

SplEnd AnnihilateEffect(Game& g, SplCast& k) {
  if (g.GameState[GameState::GuardianFight] == 1) return SplEnd::Finish;
  // Rule 1 strikes one monster type, rule 2 goes by level, and rule 3 lets nothing resist but uses
  // up the multiplier. The Count field holds the type for rule 1.
  const int rule = con::CInt(SpellField(g, k.s, SpellTable::Power));
  const Ext undead = SpellField(g, k.s, SpellTable::Count);
  for (int grp = 0; grp < kMonsterGroups; ++grp) {
    if (!GroupVisited(g, k, grp)) continue;
    // Under rule 3 the price of a monster rises by 2 within a group: 1, 3, 5 and so on, starting
    // over at 1 in the next group. A multiplier of 9 pays for three monsters of one group.
    int cost = 1;
    for (int m = 0; m < kMonstersPerGroup; ++m) {
      if (!MonsterStanding(g, grp, m)) continue;
      k.target = grp;
      bool resisted = false;
      if (rule != 3) {
        if (!MonsterAimedAt(g, k, m)) continue;
        ClearSpellMessageLine();
        if (rule == 1) {
          // The scale of 200 halves the chance: a nullification of 60 stops the spell 30 times in
          // 100.
          resisted = Nullifies(g, grp, m, 200) ||
                     MonsterTypeOf(g.MonsterGroupStats(grp, MonsterGroupStats::TypeCode)) != undead;
        } else if (rule == 2) {
          // The highest level struck is 8 at multiplier 1 and 18 at multiplier 3; one level more
          // resists.
          resisted = g.MonsterGroupStats(grp, MonsterGroupStats::Level) > (8 + Ext(k.n) * 5) - 5;
        }
      }
      if (resisted) {
        ReportMonsterResisted(g, k);
      } else {
        g.MonsterState(grp, m, MonsterState::HP) = 0;
        PrintAt(24, 11, ShownGroupName(g, grp) + con::Sjis(" は消滅した"));
        if (rule == 3) {
          float& n = g.GameState[GameState::PowerMultiplier];
          n = con::Sng(Ext(n) - cost);
          cost += 2;
        }
        CountMonsterKill(g, k);
      }
      TMWAIT(g);
      // Checked with the risen price before the next group resets it, so a remainder too small for
      // the next step ends the spell even if other groups stand.
      if (rule == 3 && Ext(g.GameState[GameState::PowerMultiplier]) - cost < 0) return SplEnd::Finish;
    }
  }
  return SplEnd::Finish;
}

SplEnd MageDeathEffect(Game& g, SplCast& k) {
  if (g.GameState[GameState::GuardianFight] == 1) return SplEnd::Finish;
  const Ext immune = SpellField(g, k.s, SpellTable::Power);
  EachAimedMonster(g, k, [&](int grp, int m) {
    // The type test comes first and needs no draw. The level then resists with 3 times the level
    // term plus 30 percent: a term of 10 gives 60, and the cap of 20 holds it at 90.
    if (MonsterTypeOf(g.MonsterGroupStats(grp, MonsterGroupStats::TypeCode)) == immune ||
        Nullifies(g, grp, m) || ResistsByLevel(g, k, 3, 20, 30)) {
      ReportMonsterResisted(g, k);
    } else {
      con::Print(ShownGroupName(g, grp) + con::Sjis(" は倒れた"));
      MonsterFalls(g, k, grp, m);
    }
  });
  return SplEnd::Finish;
}

SplEnd InflictCondition(Game& g, SplCast& k) {
  const int power = con::CInt(SpellField(g, k.s, SpellTable::Power));
  if (SpellCodeNow(g) > 180) {
    EachAimedMember(g, k, IsGone, [&](int, int r) {
      EquipmentResistance(g, k);
      bool resisted = Chance(k.resist);
      if (!resisted) {
        MemberLevelResistance(g, k);
        // A level term of 20 resists 60 times in 100; the cap of 55 leaves the spell at least 5.
        resisted = Chance(Capped(k.levelTerm, 55) + 40);
      }
      if (!resisted) {
        int kind = power;
        // Against members, power 4 draws between sleep and paralysis only, never stone.
        if (power == 4) kind = static_cast<int>(con::Int(Ext(con::Rnd()) * 2)) + 1;
        float& w = g.MemberStats(r, MemberStats::Condition);
        const float v = static_cast<float>(con::CInt(w));
        const char* text = nullptr;
        if (kind == 1) {
          w = PutToSleep(v);
          text = " は眠ってしまった";
        } else if (kind == 2) {
          w = Paralyse(v);
          text = " は麻痺してしまった";
        } else if (kind == 3) {
          w = Petrify(v);
          text = " は石化してしまった";
        }
        if (text != nullptr) {
          con::Print(g.MemberNames[r] + con::Sjis(text));
          TMWAIT(g);
          // Leaves only this member's turn: the resistance report below is skipped and the walk
          // goes on with the next member. A kind without a text falls through to that report.
          return;
        }
      }
      ReportMemberResisted(g, k);
    });
    return SplEnd::Finish;
  }
  const Ext strength = SpellField(g, k.s, SpellTable::Count);
  for (int grp = 0; grp < kMonsterGroups; ++grp) {
    if (!GroupVisited(g, k, grp)) continue;
    for (int m = 0; m < kMonstersPerGroup; ++m) {
      if (!MonsterStanding(g, grp, m)) continue;
      ClearSpellMessageLine();
      if (!MonsterAimedAt(g, k, m)) continue;
      k.target = grp;
      bool resisted = Nullifies(g, grp, m);
      int kind = 0;
      if (!resisted) {
        // Powers 1 to 3 fix the kind; 4 draws from sleep and paralysis, 5 from all three.
        kind = power < 4 ? power : static_cast<int>(con::Int(Ext(con::Rnd()) * (power - 2))) + 1;
        // The sleep flag can be tested only once the kind is drawn, as it does not help against
        // paralysis or stone.
        resisted = kind == 1 && g.MonsterGroupStats(grp, MonsterGroupStats::SleepResistFlag) >= 10000;
      }
      if (!resisted) {
        MonsterLevelResistance(g, k);
        // The spell takes hold when the product beats a draw up to 1000. Strength 50 and a level
        // term of 8 make 600, or 60 percent; the cap of 18 keeps the factor at 2 or more, here 10
        // percent.
        resisted = (20 - Capped(k.levelTerm, 18)) * strength < Ext(con::Rnd()) * 1000;
      }
      if (resisted) {
        ReportMonsterResisted(g, k);
      } else {
        PrintAt(24, 9, ShownGroupName(g, grp) + con::Sjis(" は"));
        // Paralysis and stone share status 2 and differ only in the message. A monster already at
        // 2 stays there when put to sleep.
        HoldMonster(g, grp, m, kind == 1 ? 1 : 2);
        if (kind == 1) {
          PrintAt(26, 11, con::Sjis("眠ってしまった"));
        } else if (kind == 2) {
          PrintAt(26, 11, con::Sjis("麻痺してしまった"));
        } else {
          PrintAt(26, 11, con::Sjis("石化してしまった"));
        }
      }
      TMWAIT(g);
    }
  }
  return SplEnd::Finish;
}

SplEnd SealAbilities(Game& g, SplCast& k) {
  const int code = con::CInt(SpellField(g, k.s, SpellTable::Power));
  // Codes 1 to 3 seal one ability each, 4 to 6 a pair, and 7 all three; a code above 7 seals
  // breath and gaze but not touch.
  const bool touch = code == 1 || code == 4 || code == 5 || code == 7;
  const bool breath = code == 2 || code == 4 || code == 6 || code >= 7;
  const bool gaze = code == 3 || code == 5 || code >= 6;
  EachAimedMonster(g, k, [&](int grp, int m) {
    if (Nullifies(g, grp, m) || ResistsByLevel(g, k, 2, 20, 30)) {
      ReportMonsterResisted(g, k);
    } else {
      float& seals = g.MonsterState(grp, m, MonsterState::Seals);
      // Starts from the seals already in place, so those of earlier spells add up.
      Ext s = con::CInt(seals);
      if (touch) s = WithTouchSealed(s);
      if (breath) s = WithBreathSealed(s);
      if (gaze) s = WithGazeSealed(s);
      seals = con::Sng(s);
      con::Print(ShownGroupName(g, grp) + con::Sjis(" は"));
      PrintAt(26, 11, con::Sjis("特殊能力を封じられた"));
    }
  });
  return SplEnd::Finish;
}

SplEnd RaiseArmourClass(Game& g, SplCast& k) {
  const Ext power = SpellField(g, k.s, SpellTable::Power);
  if (SpellCodeNow(g) > 190) {
    const int size = PartySize(g);
    for (int p = 1; p <= size; ++p) {
      // No condition is tested here, unlike in EachAimedMember, so members in any condition are
      // reached.
      if (!PositionAimedAt(g, k, p)) continue;
      const int r = RosterSlotAt(g, p);
      k.target = p;
      ClearSpellMessageLine();
      con::Color(3);
      EquipmentResistance(g, k);
      // On a scale of 400 a resistance of 80 stops the spell only 20 times in 100.
      if (Chance(k.resist, 400)) {
        ReportMemberResisted(g, k);
        continue;
      }
      con::Print(g.MemberNames[r] + con::Sjis(" はＡＣを上昇させられた"));
      TMWAIT(g);
      float& ac = g.PartyCombat(p - 1, PartyCombat::ArmourClass);
      Ext to = con::Dbl(Ext(ac) + power * k.m);
      if (to > 10000) to = 10000;
      ac = con::Sng(con::Int(to));
    }
    return SplEnd::Finish;
  }
  const Ext n = k.n;
  // The step grows in jumps with the multiplier. With power 2 it is 2 at multiplier 1, 100 at 5
  // and 4000 at 20.
  const Ext step = con::Dbl(n == 1 ? power : (n < 11 ? power * n * 10 : power * n * 100));
  EachAimedMonster(g, k, [&](int grp, int m) {
    if (Nullifies(g, grp, m, 500)) {
      ReportMonsterResisted(g, k);
    } else {
      con::Print(ShownGroupName(g, grp) + con::Sjis(" は"));
      PrintAt(26, 11, con::Sjis("ＡＣを上昇させられた"));
      float& armour = g.MonsterState(grp, m, MonsterState::Armour);
      Ext to = con::Dbl(Ext(armour) + step);
      // Repeated casts add up, so the sum is held at 32000; members are held at 10000 above.
      if (to > 32000) to = 32000;
      armour = con::Sng(to);
    }
  });
  return SplEnd::Finish;
}

SplEnd RaiseSpellResistance(Game& g, SplCast& k) {
  const int size = PartySize(g);
  for (int p = 1; p <= size; ++p) {
    const int r = RosterSlotAt(g, p);
    // For this spell k.t is a roster slot, not a party position as in a monster's cast, so it is
    // compared with r.
    if (SpellField(g, k.s, SpellTable::Target) < 3 && r != k.t) continue;
    if (p == MadPosition(g)) continue;
    ClearSpellMessageLine();
    con::Print(g.MemberNames[r] + con::Sjis(" は呪文への抵抗力が増した"));
    TMWAIT(g);
    float& bonus = g.PartyCombat(p - 1, PartyCombat::SpellResistance);
    // Each cast adds 20 until the bonus reaches 80: from 0 the fourth cast is the last that
    // counts.
    if (bonus < 80) bonus += 20;
  }
  return SplEnd::Finish;
}

}  // namespace game
