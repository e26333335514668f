#pragma once
// Labelled routines that one subsystem calls in another (the procedures are
// in procedures.h, the places the dispatcher enters in facility_stubs.h).
// Each is defined in its owner's files; until it is, a weak stand-in in
// routine_standins.cpp keeps the game whole. One line each, in subsystem
// order; add yours in your subsystem's section.
#include "game/game.h"
#include "game/where.h"

namespace game {

// ---- Start-up, game data and town hub --------------------------------------------
// ---- Labyrinth exploration -----------------------------------------------------------
// The walk's second half (src/explore/): steps, the view, fights, camp, exits.
WalkTo StepForward(Game& g);        // the forward and walk-on commands
WalkTo StepThrough(Game& g);        // the walk-through (door) command
void ClearEventBox(Game& g);        // a square event's question box and message rows
void RedrawView(Game& g);           // the deepest-floor check, then the walk screen
WalkTo LairEncounter(Game& g);
WalkTo RandomEncounter(Game& g);
WalkTo StartFight(Game& g);         // FIGHT and everything after it
WalkTo EnergyDrain(Game& g);        // trap square 47
void DizzyTurn(Game& g);
WalkTo CloseEventBox(Game& g);      // the mystery shop's and the spring's way back
WalkTo BottomOfLabyrinth(Game& g);  // square 50
WalkTo PartyWipedOut(Game& g);
WalkTo CampMenu(Game& g);           // Back when the party walks on
// ---- Monsters and treasure ---------------------------------------------------------
// ---- Combat ----------------------------------------------------------------------------
// ---- Magic -------------------------------------------------------------------------------
// ---- Character sheet and items ---------------------------------------------------------
// ---- Training ground -----------------------------------------------------------------
// ---- Town facilities -------------------------------------------------------------------
// ---- Settings, sound, help and records ---------------------------------------------
void OptionsMenu(Game& g);            // the options over the lower screen; returns when left
void AdventureRecordScreen(Game& g);  // the camp's record screen; returns when left (the camp restarts)

}  // namespace game
