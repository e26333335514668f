#pragma once
// The names of a generated monster.
#include <string>

#include "game/game.h"

namespace game {

struct MonsterNames {
  std::string full;     // shown once the group is identified
  std::string species;  // shown while it is not
};
// The two names of monster id `id` in the current labyrinth.
MonsterNames MonsterNamesOf(const Game& g, int id);

// Names monster id GameState MonsterIdArg into GroupNames row MonsterGroupArg (full name, species).
void MNAME(Game& g);

}  // namespace game
