#pragma once
// Pieces of the square events.
#include "game/game.h"

namespace game {

// A message that wants acknowledging: "Click Left Button" at (col, row) in
// the current text colour, then any key or click, whatever the message time.
void AcknowledgeWait(Game& g, int col, int row);

}  // namespace game
