#include "game/mouse.h"

#include "console/console.h"

namespace game {

void MouseClickHandler(Game& g, int x, int y) {
  con::ClickEvent(false);
  g.GameState[GameState::MouseX] = static_cast<float>(x);
  g.GameState[GameState::MouseY] = static_cast<float>(y);
  g.GameState[GameState::MouseClicked] = 1;
}

void InstallMouseClickHandler(Game& g) {
  con::SetClickHandler([&g](int x, int y) { MouseClickHandler(g, x, y); });
}

void ArmClick(Game& g) {
  g.GameState[GameState::MouseClicked] = 0;
  con::ClickEvent(true);
}

}  // namespace game
