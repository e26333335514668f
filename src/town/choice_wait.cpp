/*
 * Turns the wait for input into one TownInput value.
 */
#include "town/choice_wait.h"

#include "game/mouse.h"

namespace game {

TownInput WaitKeyOrClick(Game& g) {
  // The wait must finish first: braces evaluate left to right, so inlining this call would read
  // MouseClicked too early.
  std::string key = KeyOrClick(g);
  return {g.GameState[GameState::MouseClicked] != 0, std::move(key)};
}

}  // namespace game
