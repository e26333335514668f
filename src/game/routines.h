#pragma once
// Labelled routines that one subsystem calls in another (the procedures are
// in procedures.h, the places the dispatcher enters in facilities.h). Each
// is defined in its owner's files.
#include "combat/fight_state.h"
#include "console/errors.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// ---- Start-up, game data and town hub --------------------------------------------
// ---- Labyrinth exploration -----------------------------------------------------------
// The walk's points (Where::StepHead, Where::ReadCommand, ...) are named in
// where.h; a routine that the walk jumps to returns the point it goes on at.
void RedrawView(Game& g);      // the deepest-floor check, then the whole walk screen
void ClearEventBox(Game& g);   // wipes the question box and the message rows 8 to 13
Where CloseEventBox(Game& g);  // takes the event box and position digits away: ReadCommand
Where StepForward(Game& g);    // the forward step and walk-on: StepHead, or ReadCommand when refused
Where StepThrough(Game& g);    // the door command: StepHead, or ReadCommand
void DizzyTurn(Game& g);       // a dizzy party may turn at random
Where LairEncounter(Game& g);
Where RandomEncounter(Game& g);
Where StartFight(Game& g);     // FIGHT and everything after it
Where EnergyDrain(Game& g);
Where BottomOfLabyrinth(Game& g);
Where PartyWipedOut(Game& g);
// The camp: ResumeAfterCamp when the party walks on, otherwise where the game goes.
Where CampMenu(Game& g);
// ---- Monsters and treasure ---------------------------------------------------------
// Which party member acts: one button per member and "0  戻る"; leaves the
// position (1..n) or 0 in f.FightChoice, and f.FightChoiceByKey.
void PickMember(Game& g, FightState& f);
// The treasure chest after a won fight: its menu, traps, prizes and gold;
// returns through ChestEnd (monsters/chest_rewards.h).
void TreasureChest(Game& g, FightState& f);
// ---- Combat ----------------------------------------------------------------------------
// Routines of FIGHT (combat/fight.h runs the phases that call them).
// The picture of group f.FightGroupIndex in its corner; leaves f.FightPictureState 0.
void ShowGroupPicture(Game& g, FightState& f);
// TCH, then the four group pictures again unless pictures are off.
void ChangeFightMessageTime(Game& g, FightState& f);
// One melee attack: attacker's party slot f.FightSlot, roster slot f.FightAttacker, target in
// PartyCombat Target of that row, f.FightMeleeDamage 0, text colour 5; ends with TMWAIT, colour 6
// and the attacker's command 0.
void PrepareWeaponAttack(Game& g, FightState& f);
// The rest of that attack, where its blows hand over. After a hit of `hitDamage` with the
// weapon's slay digit for the target's type: a marked hit counts twice, then it joins
// f.FightMeleeDamage (the next blow follows).
void MeleeOutcomeHit(Game& g, FightState& f, int32_t hitDamage, int slayDigit);
// After the last blow: the report of `blows` and `hits`, the damage, a fall; ends the attack.
void MeleeOutcome(Game& g, FightState& f, int blows, int hits);
// A critical blow: the monster falls with its credit; ends the attack.
void MeleeOutcomeFall(Game& g, FightState& f);
// A member's spell, dispel or item in the schedule (party slot f.FightSlot, message rows cleared);
// sets the command to 0. Exit when a spell moved the party (GameState SpellCode 2000 or 2500).
FightGo MemberNonMeleeAction(Game& g, FightState& f);
// The turn of monster f.FightSlot of group f.FightRow - 1, whose initiative equals f.FightTick.
void MonsterTurn(Game& g, FightState& f);
// After tick 1: the extra attacks, the end-of-round upkeep and checks, and on a victory the
// experience, bestiary marks, chest, drained levels and lair. On: the next round opens at
// RoundStart. Exit: the fight is over (defeat, duel, victory done); FIGHT ends with CCHEC3 and
// FightExit.
FightGo ScheduleDone(Game& g, FightState& f);
// After a successful flight: the drained levels, the marching order and party rows, then
// ClearFightLair unless the guardian fight. FIGHT ends with CCHEC3 and FightExit.
void SettleDrainedLevels(Game& g, FightState& f);
// The fixed-fight square and the lairs of the party's square cleared. FIGHT ends with CCHEC3
// and FightExit.
void ClearFightLair(Game& g, FightState& f);
// A runtime error that no picture routine took: shown, then the program ends.
void FightErrorHandler(Game& g, FightState& f, const con::RuntimeError& e);
// ---- Magic -------------------------------------------------------------------------------
// Action 1 of the character sheet: a cast by the member on the sheet (roster
// slot GameState CurrentMember, party row `sheetMemberRow`). Draws the sheet
// again as it needs; true when CHARA is to end at once (the party moved).
bool CastSpellFromSheet(Game& g, int sheetMemberRow);
// The checks that a spell passes before a member may cast it, however it was
// chosen (the list, a typed name, in a fight or on the sheet): the member
// knows it and has a point left at its level; a spell that costs levels asks
// for the level at which the member's class gains that spell level, and for
// a level to give.
bool SpellCastableBy(const Game& g, int rosterSlot, int spell);
// False only for a spell that costs levels and a caster of level 1, who has
// none to give (checked again when a fight's cast comes, as drained levels
// may have brought the caster down since the spell was chosen).
bool LevelCostPayable(const Game& g, int rosterSlot, int spell);
// A member's cast that does not come about: "<name> は 呪文を" and
// "唱えることができない", the message pause, then (in a fight: GameState
// SpellCode above 90) the fight's message rows blanked.
void ShowCastRefused(Game& g, int caster);
// A member's spell swallowed by a seal: the cast line (not when `caster` is
// below 0, for a cast already shown), "しかし呪文は失われている", each with
// the message pause, then as above.
void ShowSpellLost(Game& g, int caster, int spell, float n);
// A miracle that can do nothing outside a fight where the party stands:
// codes 1, 2 and 6 (monsters and a fight's armour) anywhere, 8 and 9 (the
// ways up and home) in town.
bool MiracleIdleOutsideFight(const Game& g, int code);
// ---- Character sheet and items ---------------------------------------------------------
// ---- Training ground -----------------------------------------------------------------
// ---- Town facilities -------------------------------------------------------------------
// ---- Settings, sound, help and records ---------------------------------------------
// The options menu "どれを変更しますか ?": returns when "0  戻る" is chosen; the
// caller draws its own screen again.
void OptionsMenu(Game& g);
void SetMessageTime(Game& g);  // the message-time screen of the main routine
void AdventureRecordScreen(Game& g);  // the camp's record screen; returns when left (the camp restarts)

}  // namespace game
