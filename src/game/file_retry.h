#pragma once
// The prompt of a write that failed: the disk message and a wait until the
// player is ready, after which the write is tried again. A write that has
// failed more than once may also be given up, so that a file that cannot be
// written now (a full or read-only disk, a folder of its name) never keeps
// the player where he is.
#include <string>

#include "game/game.h"

namespace game {

// The offer to give the write up: two lines (UTF-8) under the ready prompt;
// "N" or a click on the first line takes it. `goingOn` is the line (UTF-8)
// said under the file's name when the write fails for good (a folder in its
// place, a size limit, a refused check): how the game goes on without it;
// nullptr says nothing more.
struct RetryOffer {
  const char* lines[2];
  const char* goingOn;
};

// The offer of a write that can be left out without harm to the game: it
// goes on as though the write had never been asked for.
inline constexpr RetryOffer kGoOnWithoutWriting = {
    {"Ｎ を押すか この行をクリックすると 記録せずに先へ進みます", nullptr}, nullptr};

// The row of the offer's first line, under the ready prompt and above the
// party rows; a write that failed for good says how the game goes on there.
inline constexpr int kOfferRow = 16;

// A disk that is not ready, full or write-protected: trouble the player can
// mend before the write is tried again.
bool DiskTrouble(int error);
// The message (CP932) for such trouble; "" for an error that is none.
std::string DiskMessage(int error);

// "NAME に書き込めませんでした（前のままです）": every write replaces its
// file whole or not at all.
std::string UnwrittenText(const std::string& name);

// Prints `text` (CP932) at (col, row) on a black strip, whatever the screen
// drew under it; col < 0 centres it on the row. Returns the column.
int PrintOnBlack(int col, int row, const std::string& text);

// Shows the message for `error` and waits until the player is ready, then
// blanks what it drew. A disk that is not ready, full or write-protected has
// its disk message; any other failure is said in words with the name of the
// file (`name`), in a row of its own above the ready prompt. With an offer,
// returns true when the player takes it; false for another try.
bool FileRetryPrompt(Game& g, int error, const std::string& name, const RetryOffer* offer = nullptr);

}  // namespace game
