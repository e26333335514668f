#pragma once
// The state of a new game: the first save file that comes with the game is
// written from it.
#include "game/game.h"

namespace game {

// An empty roster (every slot with the default features), no party, a modest
// starting stock in the shop, default settings and the default message time.
void NewGameState(Game& g);

}  // namespace game
