#pragma once
// The walk's command input: the key that a click on the labyrinth screen
// stands for, and the command of a key.
#include <string>

#include "game/game.h"

namespace game {

// "" for a click in no zone (the bottom-right corner while no map use is left).
std::string ClickCommandKey(const Game& g, float x, float y);

enum class WalkCommand { None, Forward, Right, Left, Around, Door, Camp, Sheets, WalkOn, Map };
// The map keys count only while a map use is left and the party is not confused.
WalkCommand CommandOfKey(const Game& g, const std::string& key);

}  // namespace game
