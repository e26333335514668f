#pragma once
// The party panels: the status panel (one row per member from the text row
// in GameState PanelPos), its position numbers, the two-row panel at the top
// of the screen and the boxed panel that the pub shows. Each rebuilds the
// party's combat table first, so the armour class follows the equipment,
// and leaves text colour 6.
#include "game/game.h"

namespace game {

// The status panel: rows PanelPos .. PanelPos + party size - 1, columns 3 to 78.
void HYOJI(Game& g);
// Two rows per member from the top of the screen, with levels and spell points.
void HYOJI5(Game& g);
// Clears the screen and draws one box per member: record, stats, spell points.
void HYOJI6(Game& g);

// The condition cells of a member's row in the labyrinth: the name at column
// `col` (a second name three columns further on, after "毒"), and the "－" of
// a poisoned member that is not petrified at column 68.
void PrintConditionCells(const Game& g, float condition, int col, int row);

// The entry of ConditionNames (1 to 8) that the roster's and the temple's
// character lists show for a condition word: one name each, so poison gives
// way to stone and paralysis, and sleep shows as sound.
int ListedCondition(float condition);

}  // namespace game
