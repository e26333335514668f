#pragma once
// What the player sees when a floor-group file cannot be read or written: the
// disk message and a wait for a key or a click, after which the step is tried
// again. The game never halts on a floor-group file.
#include <functional>

#include "game/game.h"

namespace game {

// Shows the message for `error` and waits until the player is ready.
void FloorFileRetryPrompt(Game& g, int error);

// Tests put their own prompt in place (an empty function puts the screen back).
void SetFloorFileRetryPrompt(std::function<void(Game&, int)> prompt);

// Shows the prompt that is in place (the screen's, or a test's) for `error`.
void AskFloorFileRetry(Game& g, int error);

// Runs `step` until it succeeds, with the prompt between tries.
void WithFloorFileRetry(Game& g, const std::function<void()>& step);

}  // namespace game
