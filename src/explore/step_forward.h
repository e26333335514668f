#pragma once
// One step of the party on the wrapping 20 x 20 grid, with the wall test
// ahead and the upkeep of a step (StepForward, StepThrough, ClearEventBox are
// declared with the walk's routines).
#include "explore/walk_state.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// Wipes the question box and the message rows 8 to 13.
void ClearEventBox(Game& g);
// The forward step and walk-on: StepHead, or ReadCommand when refused.
Where StepForward(Game& g, WalkState& w);
// The door command: StepHead, or ReadCommand.
Where StepThrough(Game& g, WalkState& w);

}  // namespace game
