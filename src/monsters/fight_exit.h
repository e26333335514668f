#pragma once
#include "game/fight_state.h"
#include "game/game.h"

namespace game {

// The closing sequence of every fight, after the party upkeep CCHEC3: the
// members' maximum hit points on the panel column, the fight's bonuses
// (PartyCombat columns 24 to 34) cleared, the fight music closed, the screen
// cleared, the per-group tables released. FIGHT returns right after it.
void FightExit(Game& g, FightState& f);

}  // namespace game
