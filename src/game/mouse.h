#pragma once
#include <string>
#include <string_view>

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
// hundredth of a second until a key or a click comes. Returns the key read
// last; when GameState MouseClicked is set afterwards the wait ended on a
// click (MouseX / MouseY hold it) and the key is to be dropped, otherwise the
// click event has been switched off. With stir, each pass also draws a random
// number that is thrown away.
std::string PollKeyOrClick(Game& g, bool stir = false);
// The same, giving "" after a click.
std::string KeyOrClick(Game& g, bool stir = false);
// The character sheet's choice loop: like KeyOrClick, but the click is looked
// at right after each read and the hundredth's wait comes only while nothing
// has come.
std::string ReadKeyOrClick(Game& g);

// A key's digit: 0 to 9 for the digit its first character is, 0 for any other
// key (a full-width digit included).
int KeyDigit(std::string_view key);

}  // namespace game
