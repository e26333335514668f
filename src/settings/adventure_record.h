#pragma once
// The adventure record screen of the camp: the roster's totals, and the way
// to the ranking file, the bestiary and the play record.
#include "game/game.h"
#include "settings/ranking_file.h"

namespace game {

// The totals of the whole roster, the shop's stock and the defeated monsters.
RecordTotals ComputeRecordTotals(const Game& g);

// The camp's record screen; returns when left (the camp restarts).
void AdventureRecordScreen(Game& g);

}  // namespace game
