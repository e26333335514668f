#pragma once
// The wait of the town's menus: forget the last click and listen for the
// next, then poll the keys every hundredth of a second until a key or a click
// comes. A click wins over a key read in the same pass, which is dropped.
#include <string>

#include "game/game.h"

namespace game {

struct TownInput {
  bool click;       // true: GameState MouseX / MouseY hold the click
  std::string key;  // the key read, when not a click
};

// A key ends the wait with the click event switched off.
TownInput WaitKeyOrClick(Game& g);

}  // namespace game
