#pragma once
// The end of a party that can no longer act (PartyWipedOut, with the walk's
// routines): every member dead where the party stood, the party dissolved,
// the game saved, the town.
#include "explore/walk_state.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// The members' fate and the party's end, without the screens: every member
// below 20000 dead, then the party left where it stands.
void LeaveWipedOutParty(Game& g, WalkState& w);
// Each member left on the party's floor and position word, and the floor
// group's visited squares written (unless map recording is off).
void LeaveMembersHere(Game& g);
// The end of a party that stays in the labyrinth: each member left on the
// party's floor and position word, the group's visited squares written, the
// labyrinth state cleared and the party dissolved.
void LeavePartyWhereItStands(Game& g);
// The party dissolved: its words up to the identify spell and the moving
// columns of its combat rows cleared.
void DissolveParty(Game& g);
// The game saved, the walking music closed and the town's green screen:
// the way back to town of a party that is no more. A save that cannot be
// made is said and left out; the town goes on from the game in memory.
Where SaveAndGoToTown(Game& g);

Where PartyWipedOut(Game& g, WalkState& w);

}  // namespace game
