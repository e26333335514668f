#pragma once
// The adventure record screen of the camp: the roster's totals, and the way
// to the ranking file, the bestiary and the play record.
#include <string_view>

#include "game/game.h"
#include "settings/ranking_file.h"

namespace game {

// The totals of the whole roster, the shop's stock and the defeated monsters.
RecordTotals ComputeRecordTotals(const Game& g);

// The choice a key or a click makes: 'R', 'M', 'T', 'E', or 0 for none.
char RecordChoiceOfKey(std::string_view key);
char RecordChoiceOfClick(int x, int y);

// The camp's record screen; returns when left (the camp restarts).
void AdventureRecordScreen(Game& g);

}  // namespace game
