#pragma once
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

}  // namespace game
