#pragma once
// The prompt of a write that failed: the disk message and a wait until the
// player is ready, after which the write is tried again. A write that has
// failed more than once may also be given up, so that a file that cannot be
// written now (a full or read-only disk, a folder of its name) never keeps
// the player where he is.
#include "game/game.h"

namespace game {

// The offer to give the write up: two lines (UTF-8) under the ready prompt;
// "N" or a click on the first line takes it.
struct RetryOffer {
  const char* lines[2];
};

// The offer of a write that can be left out without harm to the game: it
// goes on as though the write had never been asked for.
inline constexpr RetryOffer kGoOnWithoutWriting = {
    {"Ｎ を押すか この行をクリックすると 記録せずに先へ進みます", nullptr}};

// Shows the message for `error` (a disk message, or the number in a row of
// its own) and waits until the player is ready, then blanks what it drew.
// With an offer, returns true when the player takes it; false for another try.
bool FileRetryPrompt(Game& g, int error, const RetryOffer* offer = nullptr);

}  // namespace game
