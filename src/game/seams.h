#pragma once
// Routines that other branches are building, declared here until they land.
// Each declaration goes away (for the real header) when its branch is
// merged; the placeholder bodies live in seams.cpp.
#include "game/game.h"

namespace game {

// ---- Party combat table -----------------------------------------------------------------
void CCHEC3(Game& g);
void CCHEC5(Game& g);

// ---- Party panel (stand-in body in panel_stand_in.cpp) ----------------------------------
void HYOJI(Game& g);

}  // namespace game
