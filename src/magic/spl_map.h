#pragma once
// The pieces of the map display that hand the screen over to one another.
#include "magic/spl_cast.h"

namespace game {

// The map of the current floor, the bonus floor, or the viewed floor
// (GameState ViewingOtherFloor 1); ends in the position text and the close.
SplEnd DrawFloorMap(Game& g, SplCast& k);
// The text block of the floor, the square and the facing from base (c, r).
void ShowPartyPosition(Game& g, const SplCast& k, int c, int r);
// The detail offer or the closing wait, the cleared screen and the way out.
SplEnd CloseMapDisplay(Game& g, SplCast& k);
// The floor input of the map of another floor.
SplEnd AskViewedFloor(Game& g, SplCast& k);
// The detail offer: true when the marks were drawn (the closing wait
// follows), false for the answer no (the display ends at once).
bool MapDetailView(Game& g, SplCast& k);
// The visited digit of square (x, y) in the record that the map shows.
int VisitedDigit(const Game& g, const SplCast& k, int x, int y);

}  // namespace game
