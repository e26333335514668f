#pragma once
// FIGHT: one whole fight, from the encounter to the return to the walk.
//
// Its phases follow one another as in the game: the entry, the set-up
// (opening, monster level, pictures, groups, starting state, surprise and
// negotiation), then round after round the opening, the command entry, the
// flight, the monsters' choices and the schedule, until one of the ways out
// reaches CCHEC3 and FightExit. The routines that run inside the
// fight (fight_turns.h, melee.h) share the FightState of the call.
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "game/choices.h"
#include "game/fight_state.h"
#include "game/game.h"

namespace game {

// ---- Entry and exit ---------------------------------------------------------------
void FightEntry(Game& g, FightState& f);

// ---- Set-up -------------------------------------------------------------------------
// Stirring, announcement, encounter music, resets.
void EncounterOpening(Game& g, FightState& f);
// FightLevelCap and FightMonsterLevel from the floor (not in a duel).
void MonsterLevelRoll(Game& g, FightState& f);
void EncounterPictures(Game& g, FightState& f);
void GroupGeneration(Game& g, FightState& f);
void FightStateReset(Game& g, FightState& f);
void EncounterKindAdjust(Game& g, FightState& f);
void FirstGroupCount(Game& g, FightState& f);
void FightFrame(Game& g, FightState& f);
// Surprise and negotiation, then the other groups; On, or Exit after a
// negotiation that succeeded.
FightGo SurpriseAndNegotiation(Game& g, FightState& f);
// Whether a member able to act carries an item marked against monster type t.
bool AmbushGuarded(Game& g, int monsterType);

// ---- The round --------------------------------------------------------------------
void RoundStart(Game& g, FightState& f);
void FightMusic(Game& g);
void GroupLines(Game& g, FightState& f);
void RoundSquare(Game& g, FightState& f);
// The round's schedule runs its tick down from here, so an initiative is held
// to it: one above would never come to act.
inline constexpr int kMostInitiative = 300;
// The party's row of the schedule (row 0 of ActionOrder) is as wide as a
// monster group's row, wider than the largest party: the schedule walks every
// slot of it, and those past the party's members stand idle.
inline constexpr int kPartyScheduleSlots = 9;
void RollInitiative(Game& g, FightState& f);
// The command phase: Monsters when the party was caught unaware (no command,
// no flight), else Done.
enum class CommandPhaseEnd { Done, Monsters };
CommandPhaseEnd CommandPhase(Game& g, FightState& f);
// Flight: On (the round goes on) or Exit (the party got away; the drained
// levels are settled already, and no lair or fixed fight is cleared).
FightGo FleeAttempt(Game& g, FightState& f);
void MonsterActionChoice(Game& g, FightState& f);
FightGo InitiativeSchedule(Game& g, FightState& f);

// ---- Tests' seam: the command entry's pieces, which tests reach directly -------
// The menu's choice for a key: 1..8, 9 start over ("0"), -1 ignored; any
// other key gives the default command (0 here).
int CommandKeyChoice(const std::string& key);
// The menu's entries: 1..8, 9 start over ("0"), 0 default (a click beside
// the menu); a click on none is -1.
ChoiceTable CommandChoices();
// Which entries 1..6 the member at party position p may take (bit k for entry k).
int CommandEntriesOpen(Game& g, FightState& f, int p);
// The confirmation: 0 start over, 1 accept, 8 back one, -1 ask again; its
// keys are the yes/no keys with Enter and "1" for yes and "*" for no, and
// "B", "-" and "8" for back.
int ConfirmKeyAnswer(const std::string& key);
ChoiceTable ConfirmChoices();
// The group question's buttons for G groups, valued 1..G by their digits
// (Enter for the first).
std::vector<Choice> GroupChoices(int groups);
// The fight's multiplier buttons for a caster whose bound is `bound`
// (MultiplierChoices in its place).
std::vector<Choice> FightMultiplierChoices(int bound);
// The largest multiplier a caster may choose for spell s (1: no question
// asked, 0: the spell is not multiplied).
int MultiplierBound(Game& g, int rosterSlot, int spell, int target);

// The party's square of the round (the bonus labyrinth's own square inside it).
int FightSquareCode(Game& g, FightState& f);

// A whole fight of an Encounter kind (game/fight_state.h) up to the chest;
// afterwards SpellExitOf says where a spell sent the party.
void FIGHT(Game& g, float encounterKind);
// After tick 1: the extra attacks, the end-of-round upkeep and checks, and on a victory the
// experience, bestiary marks, chest, drained levels and lair. On: the next round opens at
// RoundStart. Exit: the fight is over (defeat, duel, victory done); FIGHT ends with CCHEC3 and
// FightExit.
FightGo ScheduleDone(Game& g, FightState& f);
// After a victory or a successful flight: the drained levels, the marching order and party
// rows. FIGHT ends with CCHEC3 and FightExit.
void SettleDrainedLevels(Game& g, FightState& f);
// The fixed-fight square and the lairs of the party's square cleared. FIGHT ends with CCHEC3
// and FightExit.
void ClearFightLair(Game& g, FightState& f);
// A runtime error that no picture routine took: the main error handler's stop.
void FightErrorHandler(Game& g, FightState& f, const con::RuntimeError& e);

}  // namespace game
