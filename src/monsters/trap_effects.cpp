// Every test of a trap evaluates all of its terms, draws included: a term
// that has already decided a test spares no draw. What a member costs still
// turns on how its tests fall: where a trap rolls each member's luck, one
// who passes draws once, and one struck draws again for what strikes him in
// the school traps, the thieves' and the hurt; the lost item, the lowered
// stat and the taken soul are drawn again until one fits.
#include "monsters/trap_effects.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"

namespace game {

using con::Ext;

namespace {

struct Party {
  Game& g;
  int Count() const { return PartySize(g); }
  int Slot(int p) const { return RosterSlotAt(g, p); }
  Ext Luck(int p) const { return g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Luck)); }
  float& Condition(int p) { return g.MemberStats(Slot(p), MemberStats::Condition); }
  double& HP(int p) { return g.MemberValues(Slot(p), MemberValues::HP); }
  Ext Abilities(int p) const { return AbilitiesOf(g, Slot(p)); }
};

void Hurt(Game& g, int slot, Ext amount) {
  double& hp = g.MemberValues(slot, MemberValues::HP);
  hp = con::Dbl(Ext(hp) - amount);
  TrapDeathCheck(g, slot);
}

// Kinds 6 and 7: the users of one school (its Ability) are paralysed, or
// petrified when they have no other skill.
void SchoolTrap(Party& party, int school) {
  for (int p = 1; p <= party.Count(); ++p) {
    const float c = party.Condition(p);
    const Ext a = party.Abilities(p);
    const Ext luck = party.Luck(p);
    // The luck roll is drawn for every member, whoever else passes.
    const bool lucky = luck > con::Rnd() * 100;
    const bool passed = IsGone(c) || !HasAbility(a, school) || lucky;
    if (passed) continue;
    bool other = false;
    for (int d : {Ability::Thief, Ability::Mage, Ability::Priest, Ability::Fighter})
      if (d != school && HasAbility(a, d)) other = true;
    // The second roll is drawn for every member struck, however many skills he has.
    const bool luckyAgain = 2 * luck > con::Rnd() * 100;
    const bool paralysed = other || luckyAgain;
    party.Condition(p) = paralysed ? Paralyse(c) : Petrify(c);
  }
}

void LoseItem(Game& g, int slot) {
  for (;;) {
    const int k = static_cast<int>(con::Int(con::Rnd() * 8 + 1));
    // The test of an empty slot draws for a full one too, and the test of an
    // equipped item for one that is not.
    const bool empty = SlotItem(g, slot, k) == 0;
    const bool passEmpty = con::Rnd() * 50 > 1;
    if (empty && passEmpty) continue;
    const bool equipped = SlotEquipped(g.MemberStats(slot, MemberStats::SlotFlagsColumn(k)));
    const bool passEquipped = con::Rnd() * 8 > 4;
    if (equipped && passEquipped) continue;
    RemoveItem(g, slot, k);
    return;
  }
}

bool AnyStatAtLeastTwo(Party& party) {
  for (int p = 1; p <= party.Count(); ++p)
    for (int s = 0; s < Stat::Count; ++s)
      if (StatOf(party.g.MemberStats(party.Slot(p), MemberStats::StatColumn(s))) >= 2) return true;
  return false;
}

}  // namespace


void TrapDeathCheck(Game& g, int slot) {
  double& hp = g.MemberValues(slot, MemberValues::HP);
  if (hp >= 1) return;
  hp = 0;
  // The dead, souls and the lost die no second time.
  float& condition = g.MemberStats(slot, MemberStats::Condition);
  if (AtLeastDead(condition)) return;
  condition = Cond::Dead;
  con::Locate(24, 10);
  con::Print(std::string(30, ' '));
  con::Locate(24, 10);
  con::Print(g.MemberNames[slot] + con::Sjis(" は死んだ"));
  TMWAIT(g);
}

void TrapEffect(Game& g, FightState& f) {
  Party party{g};
  const int n = party.Count();
  const int handler = con::CInt(f.ChestMember);
  switch (con::CInt(f.ChestTrap)) {
    case TrapKind::HandlerPoisoned:
      // Poison on a member who is well or poisoned already; a sleeper, the
      // paralysed, the petrified and the dead keep their state.
      if (CanAct(party.Condition(handler))) party.Condition(handler) = Poison(party.Condition(handler));
      break;
    case TrapKind::HandlerHurt: {
      const Ext a = con::Rnd() * 15, b = con::Rnd() * 15, c = con::Rnd() * 15;
      Hurt(g, party.Slot(handler), con::Int(a + b + c + 3));
      break;
    }
    case TrapKind::PartyGrazed:
      // A tenth of the level's count of ten-thousands as the last save wrote it:
      // for any level below 100,000 nothing, and the death check alone runs.
      for (int p = 1; p <= n; ++p)
        Hurt(g, party.Slot(p), con::Int(Ext(g.MemberStats(party.Slot(p), MemberStats::LevelPieces + 1)) / 10));
      break;
    case TrapKind::SomePoisoned:
      for (int p = 1; p <= n; ++p) {
        if (3 * party.Luck(p) > con::Rnd() * 100) continue;
        // The dead, souls and the lost have no poisoned form: they stay as they are.
        if (!AtLeastDead(party.Condition(p))) party.Condition(p) = Poison(party.Condition(p));
      }
      break;
    case TrapKind::SomeHurt:
      for (int p = 1; p <= n; ++p) {
        if (3 * party.Luck(p) > con::Rnd() * 100) continue;
        const Ext maxHp = g.MemberValues(party.Slot(p), MemberValues::MaxHP);
        Hurt(g, party.Slot(p), con::Int(maxHp / 5 + con::Rnd() * 3));
      }
      break;
    case TrapKind::MagesStruck:
      SchoolTrap(party, Ability::Mage);
      break;
    case TrapKind::PriestsStruck:
      SchoolTrap(party, Ability::Priest);
      break;
    case TrapKind::ThievesStruck:
      for (int p = 1; p <= n; ++p) {
        const float c = party.Condition(p);
        const bool lucky = 2 * party.Luck(p) > con::Rnd() * 100;
        const bool passed = StoneOrWorse(c) || !HasAbility(party.Abilities(p), Ability::Thief) || lucky;
        if (passed) continue;
        party.Condition(p) = con::Rnd() * 9 > 3 ? Paralyse(c) : Petrify(c);
      }
      break;
    case TrapKind::ItemsLost:
      for (int p = 1; p <= n; ++p) {
        if (7 * party.Luck(p) > con::Rnd() * 200) continue;
        LoseItem(g, party.Slot(p));
      }
      break;
    case TrapKind::PointsDrained:
      for (int p = 1; p <= n; ++p) {
        if (3 * party.Luck(p) > con::Rnd() * 100) continue;
        for (int L = 1; L <= 8; ++L)
          for (int column : {PointsNowColumn(0, L), PointsNowColumn(1, L)}) {
            float& points = g.MemberStats(party.Slot(p), column);
            if (points > 0) points = con::Sng(Ext(points) - 1);
          }
      }
      break;
    case TrapKind::StatLowered: {
      // A party whose every stat is below 2 has none to lower: the trap does nothing.
      if (!AnyStatAtLeastTwo(party)) break;
      for (;;) {
        const int m = static_cast<int>(con::Int(con::Rnd() * n + 1));
        const int s = static_cast<int>(con::Int(con::Rnd() * Stat::Count));
        float& field = g.MemberStats(party.Slot(m), MemberStats::StatColumn(s));
        if (StatOf(field) < 2) continue;
        field = WithStat(field, StatOf(field) - 1);
        g.GameState[GameState::CurrentMember] = static_cast<float>(party.Slot(m));
        break;
      }
      break;
    }
    case TrapKind::SoulTaken: {
      // Only the living can lose their soul.
      bool someoneLeft = false;
      for (int p = 1; p <= n; ++p)
        if (!AtLeastDead(party.Condition(p))) someoneLeft = true;
      if (!someoneLeft) break;  // never so while a member handles the chest
      int m;
      do m = static_cast<int>(con::Int(con::Rnd() * n + 1));
      while (AtLeastDead(party.Condition(m)));
      party.Condition(m) = Cond::Soul;
      party.HP(m) = 0;
      con::Locate(24, 10);
      con::Print(g.MemberNames[party.Slot(m)] + con::Sjis(" は霊魂になった"));
      TMWAIT(g);
      break;
    }
    default:
      break;  // the unused kinds are never drawn
  }
}

}  // namespace game
