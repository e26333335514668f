#pragma once
// The pub's roster screen and what the pub reads back from its screens.
//
// HYOJI4 clears the window and shows, in a green frame on the left, the
// characters waiting in town who could join the party (the k-th on text row
// k) and, in a cyan frame on the right, the party in marching order (position
// i on text row 2i + 4). It leaves text colour 4, or 6 when the party is empty.
#include <string_view>
#include <vector>

#include "game/choices.h"
#include "game/game.h"

namespace game {

// Draws the pub's two lists: who waits in town to join, and the party in marching order.
void HYOJI4(Game& g);

// Whether roster slot s could join the party: a character in town without
// any affliction that is not in the party already.
bool WaitsInTown(const Game& g, int slot);

// Looking at a member from the pub over the boxes of HYOJI6: the key "0" or
// a click below the boxes goes back (0); a digit 1..n or a click in the band
// of box p chooses position p.
std::vector<Choice> PubLookChoices(int partySize);

// The pub's prompt and back button under HYOJI6, then the wait for one of
// the choices above. Returns the chosen position, or 0 to go back.
int PubLookChoice(Game& g);

}  // namespace game
