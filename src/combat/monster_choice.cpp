// The monsters' choice of action: three candidates per standing monster,
// then one of them.
#include "combat/fight.h"
#include "combat/fight_util.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/fight_arrays.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "labyrinth/floor_map.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;

namespace {

namespace GS = MonsterGroupStats;
namespace MS = MonsterState;

// One of the three draws (s is 0, 1 or 2) that make up the shortlist of monster m in group k.
// ActionCandidates holds the actions in entries 0 to 2 and their spells in 3 to 5. Decide ends in
// Store on every path and uses the monster's own Action and SpellChoice as working space. The
// slots must run in order, because the repeat tests read the earlier entries.
struct Slot {
  Game& g;
  FightState& f;
  int k, m, s;

  float& State(int c) { return g.MonsterState(k, m, c); }
  float& Cand(int e) { return f.ActionCandidates(k, m, e); }
  float Stat(int c) const { return g.MonsterGroupStats(k, c); }
  int KindOf(int e) { return ActionKind(Cand(e)); }

  // Whether kind x may still be taken in this slot.
  bool NotYet(int x) {
    if (s == 0) return true;
    if (s == 1) return KindOf(0) != x;
    return KindOf(0) != x && KindOf(1) != x;
  }
  bool SpellNotRepeated(int spell) {
    if (s == 0) return true;
    if (s == 1) return KindOf(0) != MonsterAction::Spell || Cand(3) != spell;
    // Once either earlier slot is a spell, the new one must differ from both stored numbers.
    return (KindOf(0) != MonsterAction::Spell && KindOf(1) != MonsterAction::Spell) ||
           (Cand(3) != spell && Cand(4) != spell);
  }

  // No casts left at any level of either school.
  bool NoCastsLeft() {
    // Casts are packed as decimal digits, several levels to a column, so a column at zero has
    // nothing left at any of its levels.
    for (int school = 0; school < 2; ++school)
      for (int level : {1, 5})
        if (State(MS::SpellSlotsColumn(school, level)) != 0) return false;
    return true;
  }

  // SpellChoice is copied whatever the action is, replacing the number SpellSearch may have left
  // in entry 3 + s. A spell must therefore be put in SpellChoice before this call.
  void Store() {
    Cand(s) = State(MS::Action);
    Cand(3 + s) = State(MS::SpellChoice);
  }
  // Action must already hold the bare kind, because anything but Gaze is aimed as a spell.
  void DrawMemberTarget() {
    const int n = PartySize(g);
    int t;
    for (;;) {
      t = con::CInt(Int(con::Rnd() * n)) + 1;
      const bool gone = IsGone(ConditionAt(g, t));
      // About one draw in a hundred accepts a gone member, which also ends the loop when the whole
      // party is gone. The number is drawn even when unneeded; skipping it would shift the random
      // numbers that follow.
      const bool again = con::Rnd() * 100 > 1;
      if (!(gone && again)) break;
    }
    State(MS::Action) =
        AimedAction(t, State(MS::Action) == MonsterAction::Gaze ? MonsterAction::Gaze : MonsterAction::Spell);
    Store();
  }
  // Hands out positions 1 to 3 in rotation, or fewer when fewer members live: with two living the
  // targets run 1, 2, 1. The counter moves on even if the candidate is not chosen in the end.
  void MeleeCandidate() {
    State(MS::Action) = AimedAction(con::CInt(f.FightMeleeTargetNext), MonsterAction::Melee);
    f.FightMeleeTargetNext += 1;
    if (f.FightMeleeTargetNext > 3 || f.FightMeleeTargetNext > f.FightLivingMembers) f.FightMeleeTargetNext = 1;
    Store();
  }

  // Scores a spell for the comparison with breath. An effect with no branch here scores 0 and is
  // never picked, since a pick must beat a best that starts at 0. Damage grows with the monster's
  // level, or with the points in a guardian fight: power 8, count 3 and factor 3 at level 150 give
  // 8 * 3 * 3 * 10 = 720.
  int32_t SpellValue(int spell, Ext points) {
    auto row = [&](int field) { return g.SpellTable(spell, field); };
    const int effect = con::CInt(row(SpellTable::Effect));
    const Ext factor = row(SpellTable::Target) == 1 ? 1 : 3;
    const Ext power = row(SpellTable::Power), count = row(SpellTable::Count);
    const bool guardian = g.GameState[GameState::GuardianFight] == 1;
    const Ext level = Stat(GS::Level);
    const Ext scale = level > 1000 ? 100 : level > 100 ? 10 : 1;
    Ext v = 0;
    if (spell <= 30) {
      if (effect == 6) {
        if (power == 99) v = 80 * factor;
        else if (guardian) v = power * count * factor * points;
        else v = power * count * factor * scale;
      } else if (effect == 8) {
        v = 10 * factor;
      } else if (effect == 9) {
        v = 12 * factor;
      } else if (effect == 10) {
        if (guardian) {
          const Ext r1 = con::Rnd(), r2 = con::Rnd();
          v = Int(r1 * 500 + r2 * 500 + 1000) * factor;
        } else {
          // Four party members able to cast give 24 * factor; none gives 0, which rules the spell
          // out.
          v = static_cast<Ext>(f.FightCasterCount) * 6 * factor;
        }
      }
    } else if (effect >= 1 && effect <= 3) {
      v = guardian ? power * count * factor * points : power * count * factor * scale;
    } else if (effect == 7) {
      v = (20 + power) * factor;
    } else if (effect == 9) {
      v = 8 * factor;
    }
    return con::StoreLong(v);
  }

  // Leaves the best spell in entry 3 + s and its score in FightBestSpellValue. If none qualifies,
  // the entry keeps the 0 it was filled with. Ties go to the lower spell number.
  void SpellSearch() {
    f.FightBestSpellValue = 0;
    if (f.FightSurprise == 2 || FightSquareCode(g, f) == SquareCode::SpellSeal) return;
    const bool guardian = g.GameState[GameState::GuardianFight] == 1;
    const Ext magic = Stat(GS::MagicCode);
    for (int spell = 1; spell <= 60; ++spell) {
      auto row = [&](int field) { return g.SpellTable(spell, field); };
      if (con::Mod(row(SpellTable::Flags), 10) == 0) continue;
      const int level = SpellLevel(g, spell);
      const int school = SpellSchool(spell);
      Ext points = 0;
      if (guardian) {
        points = g.MonsterSpellPoints(k, school, level - 1);
        if (points < 1) continue;
        if (points > 100) points = 100;
        const int copied = con::CInt(g.GameState[GameState::MirrorMember0 + k]);
        const float most = g.MemberStats(copied, PointsMaxColumn(school, level));
        // Points are cut to the size of the copied member's maximum: 40 points count as 10 under a
        // maximum of 50, and as 1 under a maximum of 7.
        if (most < 100 && points > 10) points = 10;
        if (most < 10 && points > 1) points = 1;
      }
      const int effect = con::CInt(row(SpellTable::Effect));
      if (school == 0) {
        if (effect < 5 || effect > 10 || level > MagicPriestLevel(magic)) continue;
      } else if (effect == 4 || effect == 5 || effect == 6 || effect == 8 || effect > 9 ||
                 level > MagicMageLevel(magic)) {
        continue;
      }
      if (!guardian) {
        if (CastsLeft(State(MS::SpellSlotsColumn(school, level)), level) < 1) continue;
      }
      const int32_t value = SpellValue(spell, points);
      // A repeated spell does not raise the best score, so a weaker new one can still win.
      if (value > f.FightBestSpellValue && SpellNotRepeated(spell)) {
        Cand(3 + s) = static_cast<float>(spell);
        f.FightBestSpellValue = value;
      }
    }
  }

  // Estimates from the first attack's figures alone. Two dice of 8 sides, bonus 3 and 4 attacks
  // make (4 * 2 + 3) * 4 / 2 = 22; with the stone flag the weight is 2 and the result 44.
  int32_t MeleeValue() {
    Ext v = con::StoreLong(con::Mod(Stat(GS::AttackSides(1)), 1000) / 2);
    v = v * con::Mod(Stat(GS::AttackDice(1)), 1000);
    v = v + con::Mod(Stat(GS::AttackBonus(1)), 1000);
    v = Int(v * MagicAttacks(Stat(GS::MagicCode)) / 2);
    int weight = 1;
    if (FlagSet(Stat(GS::StoneFlag))) ++weight;
    if (FlagSet(Stat(GS::CriticalFlag))) ++weight;
    if (Stat(GS::Drain) > 0) weight += 2;
    return con::StoreLong(v * weight);
  }

  void Finish() {
    const Ext melee = MeleeValue();
    if (g.GameState[GameState::GuardianFight] > 0 || g.GameState[GameState::MadMember] > 0) f.FightBreathValue = 0;
    const Ext breath = f.FightBreathValue, best = f.FightBestSpellValue;
    const Ext pass = con::Rnd();
    // Melee worth more than one and a half times the breath makes the monster pass the breath over
    // in about six draws of ten.
    if (!((2 * melee > 3 * breath && pass * 10 > 4) || breath < 1)) {
      const Ext take = con::Rnd();
      // With breath 40 and best spell 100, 80 does not beat 100 but 200 does, so the breath is
      // taken on half the draws, or at once at full hit points.
      if ((2 * breath > best || (5 * breath > best && (take * 10 > 5 || State(MS::HP) == State(MS::MaxHP)))) &&
          NotYet(MonsterAction::Breath)) {
        State(MS::Action) = MonsterAction::Breath;
        Store();
        return;
      }
    }
    const float spell = Cand(3 + s);
    const Ext whim = con::Rnd();
    // Without a spell the slot becomes melee even if an earlier one already is; with a spell,
    // melee still comes up about once in fifteen draws.
    if (spell == 0 || (whim * 15 < 1 && NotYet(MonsterAction::Melee))) {
      MeleeCandidate();
      return;
    }
    State(MS::Action) = MonsterAction::Spell;
    State(MS::SpellChoice) = spell;
    if (g.SpellTable(con::CInt(spell), SpellTable::Target) > 1) {
      Store();
      return;
    }
    DrawMemberTarget();
  }

  // Tries gaze, call and flight first, each at most once per shortlist, and then weighs breath,
  // spells and melee. A breather at full hit points, or on one draw in ten, goes straight to the
  // weighing. Otherwise a monster with no casts left takes melee without its breath being
  // considered.
  void Decide() {
    f.FightBreathValue = 0;
    const Ext magic = Stat(GS::MagicCode);
    bool search = false;
    if (MagicBreath(magic) > 0) {
      f.FightBreathValue = con::StoreLong(State(MS::HP));
      const Ext roll = con::Rnd();
      search = f.FightBreathValue >= State(MS::MaxHP) || roll * 10 > 9;
    }
    if (!search) {
      const Ext gaze = con::Rnd();
      if (FlagSet(Stat(GS::GazeFlag)) && gaze * 10 > 2 && NotYet(MonsterAction::Gaze)) {
        State(MS::Action) = MonsterAction::Gaze;
        DrawMemberTarget();
        return;
      }
      const Ext call = con::Rnd();
      const float alive = g.GroupAlive[k];
      // The fewer stand, the likelier the call: with 1 alive the roll must pass 4 of 14, with 5
      // alive 8 of 14.
      if (alive < 6 && CallFlagSet(Stat(GS::CallFlag)) && call * 14 > alive + 3 &&
          NotYet(MonsterAction::Call)) {
        State(MS::Action) = MonsterAction::Call;
        Store();
        return;
      }
      // Widened to double, 0.2f lies slightly above a fifth, so 2 hit points out of 10 already
      // count as weak.
      const bool weak = static_cast<double>(State(MS::HP)) < static_cast<double>(State(MS::MaxHP)) * static_cast<double>(0.2f);
      if ((weak || static_cast<Ext>(f.FightTopLevel) / static_cast<Ext>(Stat(GS::Level)) > 2) &&
          FlagSet(Stat(GS::FleeFlag)) && NotYet(MonsterAction::Flee)) {
        State(MS::Action) = MonsterAction::Flee;
        Store();
        return;
      }
      if (NoCastsLeft()) {
        MeleeCandidate();
        return;
      }
    }
    SpellSearch();
    Finish();
  }
};

// Effect codes are read differently up to spell 30 and above it. The 0 of an empty entry is
// refused before the table is read.
bool DamageSpell(const Game& g, int spell) {
  if (spell < 1 || spell > 60) return false;
  const float effect = g.SpellTable(spell, SpellTable::Effect);
  return spell <= 30 ? effect == 6 : effect <= 3;
}

Ext SpellPower(const Game& g, int spell) {
  const Ext factor = g.SpellTable(spell, SpellTable::Target) == 1 ? 1 : 3;
  return static_cast<Ext>(g.SpellTable(spell, SpellTable::Power)) * g.SpellTable(spell, SpellTable::Count) * factor;
}

// For group 0 a pass takes slot 0 in about 65 draws of 100 and slot 1 in 76 of 100 of the rest.
// Outside a guardian fight, when slot 0's damage spell is stronger than that of the later slot
// being considered, the choice starts over nine times in ten. The result overwrites the working
// values Decide left in the monster's state.
void FinalActionChoice(Game& g, FightState& f, int k, int m) {
  auto casts = [&](int e) { return ActionKind(f.ActionCandidates(k, m, e)) == MonsterAction::Spell; };
  auto spell = [&](int e) { return con::CInt(f.ActionCandidates(k, m, 3 + e)); };
  const bool guardian = g.GameState[GameState::GuardianFight] == 1;
  const bool c0 = casts(0), c1 = casts(1), c2 = casts(2);
  const int s0 = spell(0), s1 = spell(1), s2 = spell(2);
  int chosen = 2;
  for (bool fromSlot1 = false;;) {
    if (!fromSlot1) {
      if (con::Rnd() * 100 > 35 + 3 * k) {
        chosen = 0;
        break;
      }
      const Ext r = con::Rnd();
      if (r * 10 <= 9 && c0 && c1 && DamageSpell(g, s1) && !guardian && DamageSpell(g, s0) &&
          SpellPower(g, s0) > SpellPower(g, s1))
        continue;
    }
    fromSlot1 = false;
    if (con::Rnd() * 100 > 24 + k) {
      chosen = 1;
      break;
    }
    const Ext r = con::Rnd();
    if (!guardian && r * 10 <= 9 && c0 && c2 && DamageSpell(g, s2) && DamageSpell(g, s0)) {
      if (SpellPower(g, s0) > SpellPower(g, s2)) continue;
      const Ext again = con::Rnd();
      if (again * 10 <= 9 && c1 && DamageSpell(g, s1) && SpellPower(g, s1) > SpellPower(g, s2)) {
        // Returns to the roll for slot 1 without giving slot 0 another chance.
        fromSlot1 = true;
        continue;
      }
    }
    chosen = 2;
    break;
  }
  g.MonsterState(k, m, MS::Action) = f.ActionCandidates(k, m, chosen);
  g.MonsterState(k, m, MS::SpellChoice) = f.ActionCandidates(k, m, 3 + chosen);
}

}  // namespace

// Surprise 1 costs the monsters this round, while 2 only bars their spells. FightLivingMembers and
// FightTopLevel are read here, so they must be set beforehand. A monster with a status above 0
// keeps the action it already had.
void MonsterActionChoice(Game& g, FightState& f) {
  if (f.FightSurprise == 1) {
    f.FightSurprise = 0;
    for (int k = 0; k < kMonsterGroups; ++k)
      for (int m = 0; m < kMonstersPerGroup; ++m) g.MonsterState(k, m, MS::Action) = MonsterAction::Nothing;
    return;
  }
  int casters = 0;
  for (int p = 1; p <= PartySize(g); ++p) {
    const int r = RosterSlotAt(g, p);
    if ((g.MemberStats(r, MemberStats::MageKnownSpells) > 0 || g.MemberStats(r, MemberStats::PriestPointsMax) > 0) && g.PartyCombat(p - 1, PartyCombat::Silenced) == 0)
      ++casters;
  }
  f.FightCasterCount = static_cast<float>(casters);
  f.ActionCandidates.fill(0);
  for (int k = 0; k < kMonsterGroups; ++k) {
    if (g.MonsterId[k] < 0) continue;
    f.FightMeleeTargetNext = 1;
    for (int m = 0; m < kMonstersPerGroup; ++m) {
      if (g.MonsterState(k, m, MS::HP) < 1 || g.MonsterState(k, m, MS::Status) > 0) continue;
      for (int s = 0; s < 3; ++s) Slot{g, f, k, m, s}.Decide();
      FinalActionChoice(g, f, k, m);
    }
  }
  f.ActionCandidates.fill(0);
  // Cleared only after the last slot, because SpellSearch tests for the 2.
  if (f.FightSurprise == 2) f.FightSurprise = 0;
}

}  // namespace game
