#pragma once
// The names of a generated monster.
#include "game/game.h"

namespace game {

// Names monster id GameState MonsterIdArg into GroupNames row MonsterGroupArg (full name, species).
void MNAME(Game& g);

}  // namespace game
