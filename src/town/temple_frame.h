#pragma once
// What the castle, the temple and the hotel draw and ask alike: the framed
// screen in the facility's colour, its name as a centred title, the question
// who enters, and the wait for one key or click.
#include <string>

#include "game/game.h"

namespace game::hall {

// Clears the window and leaves a border of `colour` 20 pixels wide around black.
void Frame(int colour);
// NameSlots(slot) on `row` from column 38 - INT(length / 2), in the current colour.
void Title(const Game& g, int slot, int row = 2);
// "誰が入りますか ?" and the member chooser; the chosen party position or 0.
int AskWhoEnters(Game& g);
// Roster slot of party position p.
int SlotAt(const Game& g, int position);
int PartySize(const Game& g);

// Waits for a key or a click: clears the last click and listens, then reads
// one key per hundredth of a second. Returns the key; after a click it
// returns "" (a key read in the same pass is dropped) with the click in
// GameState MouseX / MouseY. A key switches the click event off.
std::string WaitKeyOrClick(Game& g);
inline bool Clicked(const Game& g) { return g.GameState[GameState::MouseClicked] != 0; }

}  // namespace game::hall
