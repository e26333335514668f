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

// Whether the game, started now, plays MIDI music in the town it opens in:
// the save file's sound settings, read and checked as start-up reads them,
// and the town's own search for its music file. False for a save that
// start-up would refuse. Reads the save file, before the game has opened a
// file of its own, and changes nothing else.
bool StartsWithMidiMusic();

}  // namespace game
