#pragma once
// What the player sees when a floor-group file cannot be read or written: the
// disk message and a wait for a key or a click, after which the step is tried
// again. Once a retried write has failed too, the player may also go on
// without recording the group, so that a file that can never be written (a
// folder of its name, a failing disk) does not keep the party where it is.
// The game never halts on a floor-group file.
#include <functional>
#include <string>

#include "game/game.h"

namespace game {

// Shows the message for `error` about the group file `name` and waits until
// the player is ready. With `mayGoOn` it also offers to go on without
// recording; returns true when the player takes that offer, false for
// another try.
bool FloorFileRetryPrompt(Game& g, int error, const std::string& name, bool mayGoOn = false);

// Tests' seam: the tests put their own prompt in place (an empty function
// puts the screen back).
void SetFloorFileRetryPrompt(std::function<bool(Game&, int error, bool mayGoOn)> prompt);

// Shows the prompt that is in place (the screen's, or a test's) for `error`;
// true when the player goes on without the file (only ever with `mayGoOn`).
bool AskFloorFileRetry(Game& g, int error, const std::string& name, bool mayGoOn = false);

// Writes the group file `name` with `step` until it succeeds, with the
// prompt between tries; from the second failure on the player may give the
// write up instead.
void WithFloorFileRetry(Game& g, const std::string& name, const std::function<void()>& step);

}  // namespace game
