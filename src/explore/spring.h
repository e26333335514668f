#pragma once
#include "game/game.h"

namespace game {

// The member (1 to n) a click on the spring's buttons picks; 0 the back
// button; -1 nothing.
int SpringMemberOfClick(int n, float x, float y);
// The spring of `kind` (1 to 4) on roster slot `slot`.
void SpringEffect(Game& g, int kind, int slot);

}  // namespace game
