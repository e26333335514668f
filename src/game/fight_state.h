#pragma once
// The working values of one call of FIGHT. Every phase of the fight and every
// routine that runs inside it (monster generation, the treasure chest, the
// group set-up) shares them; all are 0 when FIGHT is entered and nothing of
// them outlives the call.
#include <cstdint>

#include "game/arrays.h"

namespace game {

namespace GameState {
inline constexpr int FightEndFlag = 26;  // set to 0 by the fight and its exit
}  // namespace GameState

// The kinds of encounter the walk starts a fight with. The set-up settles a
// fixed fight as a lair's, and lowers a kind the party's levels do not
// reach (EncounterKindAdjust); the chest of a plain random fight may hold
// gold only.
namespace Encounter {
inline constexpr int Random = 1;        // a random encounter
inline constexpr int MarkedSquare = 2;  // a random encounter on a square with a lair mark
inline constexpr int Lair = 3;          // a lair, or the encounter square
inline constexpr int Fixed = 4;         // a fixed-fight square
}  // namespace Encounter

struct FightState {
  // ---- Fight-wide values --------------------------------------------------------
  double FightEntryLevel = 0;
  float FightFloor = 0;
  float FightEncounterKind = 0;   // an Encounter kind, 1..3 after the set-up
  float FightEncounterFileFound = 0;
  float FightPictureState = 0;
  float FightLevelCap = 0;
  float FightMonsterLevel = 0;    // the monster id GenerateMonster builds from
  double FightTopLevel = 0;
  float FightTopKnowledge = 0;
  float FightTopLuck = 0;
  float FightSquareX = 0, FightSquareY = 0;
  float FightSwamp = 0;
  float FightSurprise = 0;
  float FightLivingMembers = 0;
  float FightAbleMembers = 0;     // per round: able to act, for the command entry
  float FightFleeChosen = 0;
  float FightFleeMember = 0;
  float FightFleeFailed = 0;
  float FightEntryMember = 0;
  float FightChosenSpell = 0;
  // By roster slot: the item number the item command picked, so that its
  // turn can tell when a theft has moved another item into the slot.
  Arr<float, 20> FightChosenItem;
  float FightActiveMembers = 0;   // able members after the victory: the chest's gold divisor

  // ---- Handed to and from the routines inside the fight -------------------------
  float FightGroupIndex = 0;
  float FightSlot = 0;
  float FightAttacker = 0;
  int32_t FightMeleeDamage = 0;
  float FightTargetMember = 0;
  float FightAbilityGroup = 0, FightAbilityMonster = 0, FightAbilityColumn = 0, FightAbilityLevel = 0;
  float FightChoice = 0;          // the party position of the chest's member at work, 0 = back
  float FightChoiceByKey = 0;
  float FightPickMode = 0;

  // ---- Monster generation and the treasure chest ---------------------------------
  float AttackGrowth = 0;         // from the species row to the attack step of GenerateMonster
  float ChestTrap = 0;            // 0..14 the chest's trap kind, 15 none
  float ChestMember = 0;          // party position of the member handling the chest
  float ChestPrize = 0;           // 0..2
  float ChestItem = 0;            // the item number rolled for this prize
  float ChestReceiver = 0;        // party position receiving it
  float ChestItemSlot = 0;        // its free item slot 1..8
  float ChestPot = 0;             // the chest's gold before it is shared

  // ---- Per-group tables, from the set-up to FightExit ------------------------------
  bool GroupTablesHeld = false;
  Arr<float, 4> FightGroupIds;     // by set-up number: the id as generated, -1 none
  Arr<float, 4> FightGroupSeen;    // by set-up number: identified during the fight
  Arr<float, 4> FightGroupOrigin;  // by present position: its set-up number, -1 empty

  // ---- The rounds: opening, command entry, monsters' choice, schedule ----------------
  float FightSpeciesPicture = 0;   // the encounter's species picture number
  float FightMeleeTargetNext = 0;  // 1..3: the party slot the next monster melee aims at
  float FightCastSchool = 0;       // 0 priest, 1 mage: the school of the spell being targeted
  float FightListCount = 0;        // the spells the list shows while a spell is picked
  float FightTick = 0;             // the schedule's tick, 300 down to 1
  float FightRow = 0;              // the schedule's row: 0 the party, g + 1 group g
  float FightCasterCount = 0;      // members who could cast, for the monsters' spell values
  int32_t FightBreathValue = 0;    // the monsters' choice: breath and best spell of the slot
  int32_t FightBestSpellValue = 0;
  Arr3<float, 4, 9, 6> ActionCandidates;  // (group, monster, 0..2 actions, 3..5 spells)
};

// Where the fight goes after a routine that may end it: on with the round, or
// out through CCHEC3 and FightExit.
enum class FightGo { On, Exit };

}  // namespace game
