// The spells that work on the party's own members: healing, curing and
// raising, the armour class spells with the party protection, and the stat
// spell.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "magic/spl_cast.h"

namespace game {

using con::Ext;

namespace {

// Applies spells to the party's own members: hit points, conditions, armour class and stats. Each
// spell walks the party places, turns a place into a roster slot, skips members that Chosen
// refuses, then changes the record and prints a result line. A Target of 3 or more chooses
// everyone, a lower one only roster slot k.t. The two indexes must not be mixed: MemberStats and
// MemberValues go by roster slot, PartyCombat by place minus one. Members lost in a failed raising
// are dropped only after that loop, since dropping shifts the places.
bool Chosen(const Game& g, const SplCast& k, int roster) {
  return SpellField(g, k.s, SpellTable::Target) >= 3 || roster == k.t;
}

// The result line of a cast on members, cleared, cursor at its start.
void FreshResultLine(const Game& g) {
  LocateSpellMessage(g);
  con::Print(std::string(50, ' '));
  LocateSpellMessage(g);
}

// Codes 1 to 6 of the cure: the ailment tested and the word left after it.
bool Cure(int code, float& word) {
  // If the ailment is absent the word stays untouched and the result is false, which makes the
  // caller pass on without a recovery message.
  const float w = word;
  switch (code) {
    case 2:
      if (!ParalysisDigitSet(w)) return false;
      word = CureParalysis(w);
      break;
    case 3:
      if (!StoneDigitSet(w)) return false;
      word = CurePetrify(w);
      break;
    case 4:
      if (!SleepDigitSet(w)) return false;
      word = CureSleep(w);
      break;
    case 5:
      if (!ParalysisDigitSet(w) && !SleepDigitSet(w)) return false;
      word = CureSleepAndParalysis(w);
      break;
    case 6:
      // CureAndRaise has already skipped members that IsGone accepts, so this reset to normal
      // cannot serve as a raising.
      if (!AboveNormal(w)) return false;
      word = Cond::Normal;
      break;
    default:  // 1 and every code outside 1 to 9: poison
      if (!PoisonDigitSet(w)) return false;
      word = CurePoison(w);
      break;
  }
  return true;
}

}  // namespace

SplEnd HealMembers(Game& g, SplCast& k) {
  const int size = PartySize(g);
  const Ext sides = SpellField(g, k.s, SpellTable::Power);
  for (int p = 1; p <= size; ++p) {
    const int r = RosterSlotAt(g, p);
    if (!Chosen(g, k, r)) continue;
    if (BeyondHealing(g.MemberStats(r, MemberStats::Condition))) continue;
    double& hp = g.MemberValues(r, MemberValues::HP);
    const Ext missing = Ext(g.MemberValues(r, MemberValues::MaxHP)) - hp;
    double amount = 0;
    // A Power of 99 is not a die size: it heals all that is missing, up to 1000 before the factor.
    if (sides == 99) {
      amount = con::Dbl(missing > 1000 ? 1000 : missing);
    } else {
      const int dice = con::CInt(SpellField(g, k.s, SpellTable::Count));
      // Each die gives 1 to sides, as the random number stays below 1.
      for (int i = 0; i < dice; ++i) amount = con::Dbl(amount + con::Int(con::Rnd() * sides + 1));
    }
    amount = con::Dbl(Ext(amount) * k.n);
    // The cap comes after the factor, so hit points never pass the maximum and the message gives
    // the true gain. Rolls of 5 and 3 with a factor of 2 make 16, but a member missing 10 gains
    // 10.
    if (amount > missing) amount = con::Dbl(missing);
    hp = con::Dbl(Ext(hp) + amount);
    FreshResultLine(g);
    con::Color(5);
    con::Print(g.MemberNames[r] + con::Sjis(" は HP が ") + con::NumDouble(amount) + con::Sjis(" だけ回復した"));
    k.target = p;
    RedrawMemberHP(g, k);
    TMWAIT(g);
  }
  return SplEnd::Finish;
}

SplEnd CureAndRaise(Game& g, SplCast& k) {
  const int size = PartySize(g);
  const bool fight = SpellCodeNow(g) >= 100;
  int code = con::CInt(SpellField(g, k.s, SpellTable::Power));
  // Any code outside 1 to 9 is treated as the poison cure.
  if (code < 1 || code > 9) code = 1;
  for (int p = 1; p <= size; ++p) {
    const int r = RosterSlotAt(g, p);
    if (!Chosen(g, k, r)) continue;
    LocateSpellMessage(g);
    con::Print(std::string(50, ' '));
    if (fight) {
      con::Locate(24, 10);
      if (code > 7) continue;  // raising does nothing in a fight
    } else {
      con::Locate(24, 16);
    }
    float& w = g.MemberStats(r, MemberStats::Condition);
    // Codes 1 to 7 pass over members who are gone; only the raising codes 8 and 9 may act on them.
    if (IsGone(w) && code < 8) continue;
    if (code <= 6) {
      if (!Cure(code, w)) continue;
    } else if (code == 7) {
      w = Cond::Normal;
      double& hp = g.MemberValues(r, MemberValues::HP);
      const Ext most = g.MemberValues(r, MemberValues::MaxHP);
      Ext d = most - hp;
      // The limit of 10000 applies before the factor, and the result is then held again to what is
      // missing.
      if (d > 10000) d = 10000;
      d = d * k.n;
      if (d > most - hp) d = most - hp;
      hp = con::Dbl(Ext(hp) + d);
    } else {
      // Code 8 accepts only the exact Dead condition. Code 9 accepts Dead up to Soul, so nothing
      // can bring back a Lost member.
      if (code == 8 ? w != Cond::Dead : (!AtLeastDead(w) || w > Cond::Soul)) continue;
      const Ext faith = StatOf(g.MemberStats(k.caster, MemberStats::StatColumn(Stat::Faith)));
      const Ext health = StatOf(g.MemberStats(r, MemberStats::StatColumn(Stat::Health)));
      // The caster's faith counts double and the target's health once, against a draw from 0 to
      // just under 70. Faith 18 and health 15 make 51, which succeeds in about 73 of 100 casts;
      // faith below 2 always fails.
      const Ext x = Ext(con::Rnd()) * 70;
      const bool ok = code == 8 ? (faith > 1 && 2 * faith + health > x) : !(faith < 2 || 2 * faith + health < x);
      if (!ok) {
        con::Color(3);
        con::Print(g.MemberNames[r] + con::Sjis(" は復活に失敗した !"));
        TMWAIT(g);
        // A failure moves the member down one step, from Dead to Soul or from Soul to Lost. After
        // a failed code 8 the member is therefore out of reach of code 8, and only code 9 can
        // still try.
        if (w == Cond::Soul) {
          w = Cond::Lost;
        } else if (w == Cond::Dead) {
          w = Cond::Soul;
        }
        continue;
      }
      w = Cond::Normal;
      g.MemberValues(r, MemberValues::HP) = 1;
      // Being raised costs a point of health, unless only 1 or less is left. The packed stat and
      // the effective stat in PartyCombat are lowered together so that they stay in step.
      if (health > 1) {
        float& field = g.MemberStats(r, MemberStats::StatColumn(Stat::Health));
        field = WithStat(field, StatOf(field) - 1);
        g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Health)) -= 1;
      }
    }
    con::Color(5);
    con::Print(g.MemberNames[r] + con::Sjis(" は回復した"));
    k.target = p;
    RedrawMemberHP(g, k);
    TMWAIT(g);
  }
  // This waits until the loop has ended, because removing a member changes both the party size and
  // who stands at each later place.
  DropLostMembers(g);
  return SplEnd::Finish;
}

void DropLostMembers(Game& g) {
  // After a removal another member stands at place p and the count is smaller, so the search
  // starts again from place 1 until a full pass finds nobody lost.
  for (bool again = true; again;) {
    again = false;
    const int n = PartySize(g);
    for (int p = 1; p <= n; ++p) {
      const int r = RosterSlotAt(g, p);
      if (g.MemberStats(r, MemberStats::Condition) < Cond::Lost) continue;
      g.MemberValues(r, MemberValues::Level) = 0;
      g.MemberStats(r, MemberStats::LeftFloor) = 0;
      g.MemberStats(r, MemberStats::LeftPosition) = 0;
      g.MemberStats(r, MemberStats::LevelPieces) = 0;
      g.MemberStats(r, MemberStats::LevelPieces + 1) = 0;
      // The roster slot and the combat row of each later place move down together. In a party of 4
      // with place 2 lost, 3 moves to 2 and 4 to 3, then place 4 is cleared and the count becomes
      // 3.
      for (int q = p; q <= n - 1; ++q) {
        g.PartyState[PartyState::Members + q - 1] = g.PartyState[PartyState::Members + q];
        for (int col = 0; col < PartyCombat::MovingColumns; ++col) g.PartyCombat(q - 1, col) = g.PartyCombat(q, col);
      }
      g.PartyState[PartyState::Members + n - 1] = 0;
      for (int col = 0; col < PartyCombat::MovingColumns; ++col) g.PartyCombat(n - 1, col) = 0;
      g.PartyState[PartyState::Count] = static_cast<float>(n - 1);
      again = true;
      break;
    }
  }
}

SplEnd LowerArmourClass(Game& g, SplCast& k) {
  const float count = SpellField(g, k.s, SpellTable::Count);
  // With a spell code below 100, a Count under 2 has no effect; the lasting protection of Count 2
  // works at any code.
  if (SpellCodeNow(g) < 100 && count < 2) return SplEnd::Finish;
  Ext a = Ext(SpellField(g, k.s, SpellTable::Power)) * k.n;
  // The amount shares a word with the caster, who is stored in thousands, so it must stay below
  // 1000. Caster 3 with 12 is stored as 3012.
  if (a > 999) a = 999;
  const float amount = con::Sng(a);
  const int size = PartySize(g);
  for (int p = 1; p <= size; ++p) {
    const int r = RosterSlotAt(g, p);
    if (!Chosen(g, k, r)) continue;
    float& protection = g.MemberStats(r, MemberStats::ProtectionAC);
    // Protection does not add up: a member who already has as much or more is skipped, and a
    // stronger cast replaces the old value. With 4 in place, a cast of 6 reports a gain of 2.
    if (count == 2 && protection >= amount) continue;
    FreshResultLine(g);
    con::Color(5);
    if (count != 2) {
      float& ac = g.PartyCombat(p - 1, PartyCombat::ArmourClass);
      // Any other Count lowers the combat value itself, so repeated casts add up.
      ac = con::Sng(Ext(ac) - amount);
      con::Print(g.MemberNames[r] + con::Sjis(" は AC が ") + con::NumSingle(amount) + con::Sjis(" 低下した"));
      TMWAIT(g);
    } else {
      con::Print(con::Sjis("パーティーは AC が ") + con::NumExpr(Ext(amount) - protection) + con::Sjis(" 低下した"));
      protection = amount;
      g.PartyState[PartyState::ProtectionSpell] = con::Sng(Ext(k.caster) * 1000 + amount);
      if (p == 1) TMWAIT(g);
    }
  }
  return SplEnd::Finish;
}

SplEnd RaiseAttribute(Game& g, SplCast& k) {
  const int size = PartySize(g);
  const float power = SpellField(g, k.s, SpellTable::Power);
  const int count = con::CInt(SpellField(g, k.s, SpellTable::Count));
  // Count holds the number of the stat starting from 1, so it must be at least 1 here.
  const int stat = count - 1;
  for (int p = 1; p <= size; ++p) {
    const int r = RosterSlotAt(g, p);
    if (!Chosen(g, k, r)) continue;
    // The bonus and the effective stat rise by the same amount, so the effective value takes in
    // the bonus without being worked out again.
    g.PartyCombat(p - 1, PartyCombat::SpellStatBonusColumn(stat)) += power;
    g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(stat)) += power;
    // Agility also shifts the member's entry in the action order at once, by twice the power: a
    // power of 3 adds 6.
    if (stat == Stat::Agility) g.ActionOrder(0, p - 1) = con::Sng(Ext(g.ActionOrder(0, p - 1)) + 2 * Ext(power));
    FreshResultLine(g);
    con::Color(5);
    con::Print(g.MemberNames[r] + con::Sjis(" は ") + g.StatNames[stat] + con::Sjis("度が ") + con::NumSingle(power) +
               con::Sjis(" だけ増加した"));
    TMWAIT(g);
  }
  return SplEnd::Finish;
}

}  // namespace game
