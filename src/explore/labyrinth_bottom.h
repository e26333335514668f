#pragma once
// The bottom square of floor 30000 (BottomOfLabyrinth, with the walk's
// routines): the congratulation, and the renewal that starts the next
// labyrinth at the next start of the program.
#include "explore/walk_state.h"
#include "game/game.h"
#include "game/save_file.h"
#include "game/where.h"

namespace game {

// Sets the units digit of global row 18, which BottomFlag reads.
void SetBottomFlag(Game& g, int flag);
// Every character back to a fresh state, the party back in town with only
// its fit members, the basic shop stock, an empty record of defeated
// monsters, the next labyrinth (without saving).
void RenewRoster(Game& g);

Where BottomOfLabyrinth(Game& g, WalkState& w);

}  // namespace game
