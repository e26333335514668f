// A monster's turn: whether it acts, an asleep monster's try to wake, and
// the hand-over to the action it chose for the round.
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/fight_arrays.h"
#include "game/party.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;

// Runs one monster's turn in the round. MonsterTurn turns the schedule's row and slot into a group
// and monster index, drops those that cannot act, spends a sleeper's turn on the wake roll, and
// otherwise unpacks the chosen action into a kind and a target before handing over.
void MonsterWakeRoll(Game& g, const MonsterTurnValues& t) {
  const Ext r = con::Rnd() * static_cast<Ext>(100);
  // Level 250 gives 2 * 2 + 40 = 44, a 44% chance. From level 3000 the sum reaches 100 and waking
  // is certain.
  if (2 * Int(static_cast<Ext>(g.MonsterGroupStats(t.g, MonsterGroupStats::Level)) / 100) + 40 > r)
    g.MonsterState(t.g, t.m, MonsterState::Status) = 0;
}

void MonsterTurn(Game& g, FightState& f) {
  MonsterTurnValues t;
  t.g = con::CInt(f.FightRow) - 1;
  t.m = con::CInt(f.FightSlot);
  if (g.MonsterId[t.g] < 0) return;
  if (g.MonsterState(t.g, t.m, MonsterState::HP) < 1 || g.MonsterState(t.g, t.m, MonsterState::Status) > 1) return;
  for (int row = 7; row <= 15; ++row) Blanks(12, row, 66);
  if (g.MonsterState(t.g, t.m, MonsterState::Status) == 1) {
    MonsterWakeRoll(g, t);
    return;
  }
  const float action = g.MonsterState(t.g, t.m, MonsterState::Action);
  t.p = ActionPosition(action);
  const int kind = ActionKind(action);
  // Only these two kinds are dropped for a target outside the party; calling and fleeing use
  // neither the position nor the roster slot.
  if ((t.p > PartySize(g) || t.p < 1) && (kind == MonsterAction::Melee || kind == MonsterAction::Gaze)) return;
  t.s = RosterSlotAt(g, t.p);
  switch (kind) {
    case MonsterAction::Melee: MonsterMelee(g, f, t); break;
    case MonsterAction::Spell: MonsterCastsSpell(g, f, t); break;
    case MonsterAction::Breath: MonsterBreathes(g, t); break;
    case MonsterAction::Call: MonsterCallsCompanions(g, t); break;
    case MonsterAction::Flee: MonsterFlees(g, t); break;
    case MonsterAction::Gaze: MonsterGazes(g, t); break;
    default: break;
  }
}

}  // namespace game
