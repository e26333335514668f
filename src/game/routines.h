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
// ---- Monsters and treasure ---------------------------------------------------------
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

}  // namespace game
