#include "town/choice_wait.h"

#include "console/console.h"
#include "game/mouse.h"

namespace game {

TownInput WaitKeyOrClick(Game& g) {
  ArmClick(g);
  std::string key;
  do {
    key = con::Inkey();
    con::Wait(1);
  } while (key.empty() && g.GameState[GameState::MouseClicked] == 0);
  if (g.GameState[GameState::MouseClicked] != 0) return {true, {}};
  con::ClickEvent(false);
  return {false, key};
}

}  // namespace game
