#pragma once
#include "game/game.h"
#include "game/where.h"

namespace game {

// The start of the program: handlers, the play log's start line, the
// name-table and save files with their checks (a failed check ends the
// program on the bad-data screen), the random table, the clock seed, the
// fixed tables, the roster and the settings, under a title that rises as
// loading goes on. Returns where the game goes first: the town.
Where StartUp(Game& g);

}  // namespace game
