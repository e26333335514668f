#pragma once
// The party panel, as far as the town needs it, until the panels land.
#include "game/game.h"

namespace game {

// One party member a row from text row GameState PanelPos: name, alignment,
// class, armour class, hit points with the regeneration mark, maximum hit
// points; leaves the text colour at 6.
void HYOJI(Game& g);

}  // namespace game
