#pragma once
// The sound settings.
#include "game/game.h"

namespace game {

// The sound settings (format, set, folder, music off); opens no music and leaves the screen cleared.
void WAVC(Game& g);

}  // namespace game
