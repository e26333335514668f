#pragma once
// Labelled routines that one subsystem calls in another (the procedures are
// in procedures.h, the places the dispatcher enters in facility_stubs.h).
// Each is defined in its owner's files; until it is, a weak stand-in in
// routine_standins.cpp keeps the game whole. One line each, in subsystem
// order; add yours in your subsystem's section.
#include "game/game.h"
#include "game/where.h"
#include "combat/fight_state.h"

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
// ---- Magic -------------------------------------------------------------------------------
// Action 1 of the character sheet: a cast by the member on the sheet (roster
// slot GameState CurrentMember, party row `sheetMemberRow`). Draws the sheet
// again as it needs; true when CHARA is to end at once (the party moved).
bool CastSpellFromSheet(Game& g, int sheetMemberRow);
// ---- Character sheet and items ---------------------------------------------------------
// ---- Training ground -----------------------------------------------------------------
// ---- Town facilities -------------------------------------------------------------------
// ---- Settings, sound, help and records ---------------------------------------------
// The options menu "どれを変更しますか ?": returns when "0  戻る" is chosen; the
// caller draws its own screen again.
void OptionsMenu(Game& g);
void SetMessageTime(Game& g);  // the message-time screen of the main routine
// The camp's item 9: the adventure record screen; returns when "0  戻る" is
// chosen, and the camp starts its menu again.
void AdventureRecordScreen(Game& g);

}  // namespace game
