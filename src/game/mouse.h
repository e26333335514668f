#pragma once
#include <string>

#include "game/game.h"

namespace game {

// The click handler: while a screen has the click event on, a left click
// switches the event off, leaves its pixel in GameState MouseX / MouseY and
// sets MouseClicked to 1.
void MouseClickHandler(Game& g, int x, int y);
// Hands MouseClickHandler to the console for the whole run.
void InstallMouseClickHandler(Game& g);

// The start of every key-or-click wait: forget the last click, listen for the next.
void ArmClick(Game& g);

// The wait of a key-or-click question: arm the click, then poll the keys every
// hundredth of a second until a key or a click comes. Returns the key, or ""
// after a click (GameState MouseX / MouseY hold it; a key read in the same
// pass is dropped). A key switches the click event off. With stir, each pass
// also draws a random number that is thrown away.
std::string KeyOrClick(Game& g, bool stir = false);

}  // namespace game
