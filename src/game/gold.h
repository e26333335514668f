#pragma once
// Pooling the party's gold and sharing it out evenly.
#include "game/game.h"

namespace game {

// Every member gets the party's total divided by the party size, rounded
// down; the units left over go one each to the members at the head of the
// marching order. Every member counts, whatever the condition.
void GDD(Game& g);

}  // namespace game
