/*
 * Waits for a key or a left click and reports which one came. ArmClick clears the old click and
 * turns the event on, the handler stores the pixel and turns it off, and the polling loops watch
 * MouseClicked. A wait that ends on a key turns the event off itself.
 */
#include "game/mouse.h"

#include "console/console.h"
#include "runtime/random.h"
#include "runtime/val.h"

namespace game {

void MouseClickHandler(Game& g, int x, int y) {
  con::ClickEvent(false);
  g.GameState[GameState::MouseX] = static_cast<float>(x);
  g.GameState[GameState::MouseY] = static_cast<float>(y);
  g.GameState[GameState::MouseClicked] = 1;
}

void InstallMouseClickHandler(Game& g) {
  // The handler keeps a reference to g, so g must outlive it.
  con::SetClickHandler([&g](int x, int y) { MouseClickHandler(g, x, y); });
}

void ArmClick(Game& g) {
  // Cleared before the event goes on, so that a new click is not wiped out.
  g.GameState[GameState::MouseClicked] = 0;
  con::ClickEvent(true);
}

std::string PollKeyOrClick(Game& g, bool stir) {
  ArmClick(g);
  std::string key;
  do {
    key = con::Inkey();
    // The window sleeps until input comes; each hundredth it slept is a pass
    // of the poll, with its stir.
    const int passes = con::WaitForInput();
    if (stir)
      for (int i = 0; i < passes; ++i) con::Rnd();
  } while (key.empty() && g.GameState[GameState::MouseClicked] == 0);
  if (g.GameState[GameState::MouseClicked] == 0) con::ClickEvent(false);
  return key;
}

std::string KeyOrClick(Game& g, bool stir) {
  std::string key = PollKeyOrClick(g, stir);
  if (g.GameState[GameState::MouseClicked] != 0) return {};
  return key;
}

std::string ReadKeyOrClick(Game& g) {
  ArmClick(g);
  for (;;) {
    std::string key = con::Inkey();
    // Tested before the key, so a click wins when both have come.
    if (g.GameState[GameState::MouseClicked] != 0) return {};
    if (!key.empty()) {
      con::ClickEvent(false);
      return key;
    }
    con::WaitForInput();
  }
}

int KeyDigit(std::string_view key) { return con::ValChar(key.substr(0, 1)); }

}  // namespace game
