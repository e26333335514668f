#pragma once
// Changing floors, and the floor-group files of the squares the party has seen.
#include "game/game.h"

namespace game {

// The floor change: builds floor PartyState.Floor into FloorMap, with the file
// work of the groups left and entered (callers set GameState.LeftFloor,
// ArrivalSquare, TeleportBuild, BonusFloor, LeavingBonus, ViewingOtherFloor).
void FLREAD(Game& g);

// Builds floor `floor` as FLREAD does into `into`, and leaves the current
// floor, and every record the floor generator keeps of it, as they were (for
// a look at another floor).
void BuildFloorAside(Game& g, float floor, decltype(Game::FloorMap)& into);

// Writes the group of floor GameState.LeftFloor (the group VisitedMap holds)
// as its floor-group file; VisitedMap keeps its plain values.
void MWRIT(Game& g);

// The return to town: writes the group VisitedMap holds, clears the party's
// labyrinth state and takes every member who is not fit out of the party.
void KIKAN(Game& g);

// The party in town: no member is left in the labyrinth any more, a member who
// is only poisoned is cured, and every member who is still not fit leaves the
// party (the others keep their marching order).
void KeepFitMembers(Game& g);

// The check value of the deepest floor reached.
float DeepestCheckOf(float deepest);

}  // namespace game
