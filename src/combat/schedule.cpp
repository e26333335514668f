// The round's schedule: the tick runs from 300 down to 1 and every member
// and monster whose initiative has come acts.
#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "combat/melee.h"
#include "console/console.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/fight_arrays.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party_combat.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;

namespace {

// Party slot s at tick t: On after its action (or none), Exit when a spell
// moved the party away.
FightGo PartySlot(Game& g, FightState& f, int s, int t) {
  // Slots run from 0 here, while ConditionAt and RosterSlotAt take the party position counted from
  // 1, hence the s + 1 below.
  if (s > PartySize(g) - 1) return FightGo::On;
  if (g.ActionOrder(0, s) < t) return FightGo::On;
  const int kind = CommandKind(g, s);
  // The range test relies on the command values from Fight to Item being consecutive; a kind
  // outside them has no action in the schedule.
  if (kind < MemberCommand::Fight || kind > MemberCommand::Item) return FightGo::On;
  if (!CanAct(ConditionAt(g, s + 1))) return FightGo::On;
  for (int row = 7; row <= 15; ++row) Blanks(12, row, 66);
  if (kind != MemberCommand::Fight) return MemberNonMeleeAction(g, f);
  // Only slots 0 to 2 can strike with a weapon; a Fight command further back passes without
  // effect.
  if (s > 2) return FightGo::On;
  // The target packs group * 10 + monster, so 23 is monster 3 of group 2. If that monster has
  // already fallen, the blow is dropped and no other target is sought.
  const int target = con::CInt(g.PartyCombat(s, PartyCombat::Target));
  if (g.MonsterState(target / 10, target % 10, MonsterState::HP) < 1) return FightGo::On;
  f.FightMeleeDamage = 0;
  con::Color(5);
  f.FightAttacker = static_cast<float>(RosterSlotAt(g, s + 1));
  PrepareWeaponAttack(g, f);
  return FightGo::On;
}

}  // namespace

FightGo InitiativeSchedule(Game& g, FightState& f) {
  const int n = PartySize(g);
  if (g.GameState[GameState::Affliction] == 2) {
    for (int s = 0; s < n; ++s) {
      if (CommandKind(g, s) != MemberCommand::Fight) continue;
      // A quarter of the initiative is lost, plus a random part below another quarter: 40 gives q
      // = 10 and a further loss of 0 to 9, leaving 21 to 30. Below 4, q is 0 and nothing changes.
      const Ext q = Int(static_cast<Ext>(g.ActionOrder(0, s)) / 4);
      const Ext loss = Int(con::Rnd() * q);
      g.ActionOrder(0, s) = con::Sng(g.ActionOrder(0, s) - loss - q);
    }
    // The last tick is 1, so a lower number would never come up.
    for (int s = 0; s < kPartyScheduleSlots; ++s)
      if (g.ActionOrder(0, s) < 1) g.ActionOrder(0, s) = 1;
  }
  if (f.FightSwamp != 0) {
    for (int s = 0; s < n; ++s) {
      const int kind = CommandKind(g, s);
      if (kind == MemberCommand::Fight || kind == MemberCommand::Item)
        g.ActionOrder(0, s) = con::Sng(g.ActionOrder(0, s) - 3 - Int(con::Rnd() * 3));
    }
  }
  // The group sizes are copied before anyone acts, so column 0 keeps the count the round began
  // with whatever falls during it.
  for (int k = 0; k < kMonsterGroups; ++k) {
    g.GroupRoundSize(k, 0) = g.GroupAlive[k];
    g.GroupRoundSize(k, 1) = 0;
  }
  for (int t = kMostInitiative; t >= 1; --t) {
    f.FightTick = static_cast<float>(t);
    con::Color(7);
    // The number shown is a third of the tick, rounded down, so 300 shows as 100 and it changes
    // every third tick.
    PrintAt(60, 6, con::NumExpr(Int(static_cast<Ext>(t) / 3)));
    // Row 0 is the party's, row k + 1 monster group k's.
    for (int row = 0; row <= kMonsterGroups; ++row) {
      // After a failed flight the party loses the whole round and only the monster rows are
      // walked.
      if (row == 0 && f.FightFleeFailed == 1) continue;
      f.FightRow = static_cast<float>(row);
      const int slots = row == 0 ? kPartyScheduleSlots : kMonstersPerGroup;
      for (int s = 0; s < slots; ++s) {
        f.FightSlot = static_cast<float>(s);
        if (row == 0) {
          // Exit ends the round at once: later slots, rows and ticks are not run.
          if (PartySlot(g, f, s, t) == FightGo::Exit) return FightGo::Exit;
        } else if (g.ActionOrder(row, s) == t) {
          // MonsterTurn gets no row or slot as arguments; FightRow and FightSlot must be set
          // before the call. On equal ticks the party's row comes first, then the groups in order.
          MonsterTurn(g, f);
        }
      }
    }
  }
  return FightGo::On;
}

}  // namespace game
