#pragma once
// The energy-drain square, and two small pieces of the walk beside it.
#include "explore/walk_state.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// Takes the event box and position digits away: ReadCommand.
Where CloseEventBox(Game& g, WalkState& w);
// A dizzy party may turn at random.
void DizzyTurn(Game& g);
Where EnergyDrain(Game& g);

}  // namespace game
