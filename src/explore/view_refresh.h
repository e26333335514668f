#pragma once
// The one redraw of the walk screen (RedrawView, with the routines of the
// walk): the check of the deepest floor reached, then the view or the dark
// view, the party rows and the hit-point bars as the screen mode asks.
#include "explore/walk_state.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// The walk screen without the check.
void RefreshView(Game& g, WalkState& w);
// The hit-point bars beside the party rows (screen modes 1 and 5).
void DrawHitPointBars(Game& g);

// The deepest-floor check, then the whole walk screen.
void RedrawView(Game& g, WalkState& w);

}  // namespace game
