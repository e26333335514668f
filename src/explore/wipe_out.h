#pragma once
// The end of a party that can no longer act (PartyWipedOut, with the walk's
// routines): every member dead where the party stood, the party dissolved,
// the game saved, the town.
#include "game/game.h"
#include "game/routines.h"

namespace game {

// The members' fate and the party's end, without the screens: every member
// below 20000 dead, each left on the party's floor and position word, the
// party and its combat rows cleared.
void LeaveWipedOutParty(Game& g);

}  // namespace game
