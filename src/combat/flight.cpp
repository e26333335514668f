// The party's flight: one attempt for the whole party after the commands.
#include "combat/fight.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/fight_arrays.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "labyrinth/floor_group_file.h"
#include "labyrinth/flread.h"

namespace game {

using namespace fight;
using con::Ext;

namespace {

// Tests run from the outright refusals to the outright success, and only then member by member.
// The order also fixes how many random numbers are drawn.
bool Escapes(Game& g, FightState& f) {
  const Ext first = con::Rnd();
  // One attempt in twenty fails whatever the party's values. The number is drawn before the bonus
  // floor is looked at, so it is used up there too.
  if (first * 20 > 19 || g.GameState[GameState::BonusFloor] > 0) return false;
  for (int k = 0; k < kMonsterGroups; ++k)
    if (g.MonsterId[k] >= 0 && FlagSet(g.MonsterGroupStats(k, MonsterGroupStats::NoFlightFlag))) return false;
  const Ext second = con::Rnd();
  // FightSurprise 1 gets the party away at once, as does one draw in ten, but neither overrides a
  // group marked against flight.
  if (f.FightSurprise == 1 || second * 10 > 9) return true;
  const Ext w = g.GameState[GameState::Affliction] == 2 ? 5 : 0;
  for (int p = 1; p <= PartySize(g); ++p) {
    const Ext agility = static_cast<Ext>(g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Agility))) -
                        2 * static_cast<Ext>(f.FightSwamp) - w;
    const Ext luck = static_cast<Ext>(g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Luck))) - w;
    const Ext r1 = con::Rnd(), r2 = con::Rnd();
    // A member holds the whole party back only by failing both tests. With agility 18 and luck 9
    // after deductions, the tests fail in 1/2 and 3/4 of cases, so together in 3/8.
    if (agility < r1 * 36 && luck < r2 * 36) return false;
  }
  return true;
}

}  // namespace

FightGo FleeAttempt(Game& g, FightState& f) {
  for (int row = 6; row <= 11; ++row) Blanks(12, row, 56);
  f.FightFleeFailed = 0;
  bool asked = false;
  // One member's flee command is enough to commit the whole party to the attempt.
  for (int p = 1; p <= PartySize(g) && !asked; ++p)
    asked = CommandKind(g, p - 1) == MemberCommand::Flee;
  if (!asked) return FightGo::On;

  if (!Escapes(g, f)) {
    f.FightFleeFailed = 1;
    // Failure costs all six slots their commands, including those of members who chose something
    // else.
    for (int s = 0; s < 6; ++s) g.PartyCombat(s, PartyCombat::Command) = 0;
    return FightGo::On;
  }

  const float floor = g.PartyState[PartyState::Floor], position = g.PartyState[PartyState::Position];
  const float back = g.PartyState[PartyState::PreviousFloor];
  const bool otherFloor = back != floor;
  if (otherFloor) {
    // This must come before FightFloor is changed below, while it still names the floor being
    // left.
    g.GameState[GameState::LeftFloor] = f.FightFloor;
    // Into another group the floor build below writes the group left.
    if (FloorGroupOf(con::CInt(back)) == FloorGroupOf(con::CInt(f.FightFloor))) MWRIT(g);
  }
  // Current and previous places change over, which is why both old values were saved first.
  // Fleeing from floor 3 back to 2 leaves Floor 2 and PreviousFloor 3.
  g.PartyState[PartyState::Floor] = g.PartyState[PartyState::PreviousFloor];
  g.PartyState[PartyState::Position] = g.PartyState[PartyState::PreviousPosition];
  g.PartyState[PartyState::PreviousFloor] = floor;
  g.PartyState[PartyState::PreviousPosition] = position;
  f.FightFloor = g.PartyState[PartyState::Floor];
  for (int p = 1; p <= PartySize(g); ++p) {
    float& w = ConditionAt(g, p);
    if (CountsAlive(w)) w = CureSleep(w);
  }
  Blanks(27, 8, 20);
  Blanks(29, 11, 20);
  // The walk goes on from the map of the floor fled to, not the fight's.
  if (otherFloor) FLREAD(g);
  g.GameState[GameState::SpellCode] = 0;
  // Fleeing clears no lair: the square fled to was never fought for.
  SettleDrainedLevels(g, f);
  return FightGo::Exit;
}

}  // namespace game
