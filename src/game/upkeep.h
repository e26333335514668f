#pragma once
// Party upkeep that every step and fight round runs.
//
//   CCHEC   the hit points of one step: rings given and taken, poison, the
//           bound by the maximum, death below 0; then the hit-point cells of
//           the party rows 18 to 23 while they are on the screen.
//   CCHEC2  drops the lost from the party (and from MarchOrder), puts those
//           able to act in front and the dead last, each group in its order,
//           and draws the party rows 18 to 23 with a hit-point bar at the
//           left edge (unless GameState ScreenMode is 2; 5 draws once and
//           becomes 2).
#include "runtime/numeric.h"
#include "game/game.h"

namespace game {

// One step's hit-point changes for every member, then the hit points on the party rows.
void CCHEC(Game& g);
// Puts the party in order (the lost out, the fit first, the dead last) and draws its rows.
void CCHEC2(Game& g);

// The right end (x) of the hit-point bar of a living member: 2 for no hit
// points up to 22 for a full maximum; never past 22, and 2 when the maximum
// is 0 or less.
int HitPointBarEnd(double hp, double maxHp);

}  // namespace game
