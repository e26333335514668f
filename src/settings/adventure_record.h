#pragma once
// The adventure record screen of the camp: the roster's totals, and the way
// to the ranking file, the bestiary and the play record.
#include "game/game.h"
#include "settings/ranking_file.h"

namespace game {

// The record's own cap on its gold total. The roster's gold and the shop's
// takings together may pass every member's cap and the shop's; the total
// stops at the widest whole number a double prints digit for digit (15
// digits), as the screen and the ranking file show it.
inline constexpr double kRecordGoldCap = 999999999999999.0;

// The totals of the whole roster, the shop's stock and the defeated monsters.
RecordTotals ComputeRecordTotals(const Game& g);

// The camp's record screen; returns when left (the camp restarts).
void AdventureRecordScreen(Game& g);

}  // namespace game
