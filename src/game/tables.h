#pragma once
// The fixed tables of the game, filled once at start-up.
#include "game/game.h"

namespace game {

// Condition, direction, alignment, sound, stat, monster-name and item-name
// words, and the default music path for a save file that carries none.
// Reads g.LoadedFileVersion (the version as the save file was read).
void FillNameTables(Game& g);

// ClassTable, ExpFactor, SpellTable and RaceStats. Draws the title with
// progress value 3 through g.TitleHook partway through.
void FillRuleTables(Game& g);

}  // namespace game
