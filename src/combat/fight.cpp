// FIGHT: the entry, the order of the phases and the one exit.
#include "combat/fight.h"

#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/numeric.h"
#include "game/fight_arrays.h"
#include "game/monster_group.h"
#include "game/party_combat.h"
#include "monsters/fight_exit.h"

namespace game {

using namespace fight;

// Besides clearing what an earlier fight may have left, this finds the highest level in the party
// for FightEntryLevel. Party positions run from 1, and with no members the level stays 0.
void FightEntry(Game& g, FightState& f) {
  f.FightPictureState = 0;
  con::ClearGraphics();
  Blanks(0, 0, 79);
  for (int k = 0; k < kMonsterGroups; ++k)
    for (int m = 0; m < kMonstersPerGroup; ++m) g.MonsterState(k, m, MonsterState::HP) = 0;
  f.FightEntryLevel = 0;
  const int n = PartySize(g);
  for (int p = 1; p <= n; ++p) {
    const double level = g.MemberValues(RosterSlotAt(g, p), MemberValues::Level);
    if (level > f.FightEntryLevel) f.FightEntryLevel = level;
  }
}

namespace {

// Rounds until one of the ways out; each returns here to leave by FightExit.
void Rounds(Game& g, FightState& f) {
  // The entry has already set the scene for the first round, so RoundStart is run only from the
  // second on.
  for (bool first = true;; first = false) {
    if (!first) RoundStart(g, f);
    FightMusic(g);
    GroupLines(g, f);
    RoundSquare(g, f);
    RollInitiative(g, f);
    // A party caught unaware makes CommandPhase return Monsters, and the && then skips
    // FleeAttempt; the monsters still choose and act.
    if (CommandPhase(g, f) == CommandPhaseEnd::Done && FleeAttempt(g, f) == FightGo::Exit) return;
    MonsterActionChoice(g, f);
    if (InitiativeSchedule(g, f) == FightGo::Exit) return;
    if (ScheduleDone(g, f) == FightGo::Exit) return;
  }
}

}  // namespace

void FIGHT(Game& g, float encounterKind) {
  FightState f{};
  f.FightEncounterKind = encounterKind;
  try {
    FightEntry(g, f);
    EncounterOpening(g, f);
    if (g.GameState[GameState::MadMember] <= 0) MonsterLevelRoll(g, f);
    EncounterPictures(g, f);
    GroupGeneration(g, f);
    FightStateReset(g, f);
    EncounterKindAdjust(g, f);
    FirstGroupCount(g, f);
    FightFrame(g, f);
    // Exit here means a negotiation that succeeded: the lair is cleared and no round is fought.
    // Both branches then meet at CCHEC3 and FightExit.
    if (SurpriseAndNegotiation(g, f) == FightGo::Exit)
      ClearFightLair(g, f);
    else
      Rounds(g, f);
    CCHEC3(g);
    FightExit(g, f);
  } catch (const con::RuntimeError& e) {
    // The rethrow passes the same error to the caller should the handler return; CCHEC3 and
    // FightExit are not reached on this path.
    FightErrorHandler(g, f, e);
    throw;
  }
}

}  // namespace game
