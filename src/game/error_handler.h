#pragma once
// The main error handler: the file work of start-up and saving and the play
// log. Disk trouble is reported and the failed step run again when the
// player is ready; so is a start-up file or the play log that cannot be used
// at all (a folder in its place, a size limit, for the play log a link that
// leads nowhere), named in words; a missing start-up file is waited for;
// the save file ending early goes on to its checks; anything else stops the
// game with its numbers on the screen.
#include <string>

#include "runtime/errors.h"
#include "game/file_retry.h"
#include "game/game.h"

namespace game {

// Numbers that locate the failing step of the main routine, shown beside
// an unexpected error.
namespace MainStep {
inline constexpr int PlayLogStart = 3;
inline constexpr int NameTable = 6;
inline constexpr int SaveFileRead = 7;
inline constexpr int TownSave = 22;
inline constexpr int EndGameLog = 23;
inline constexpr int Fight = 24;
inline constexpr int Screen = 100;  // + the screen's place in the dispatcher
}  // namespace MainStep

// How the main routine goes on after the handler.
enum class Recovery {
  Done,           // the step succeeded (RunMainStep only)
  Retry,          // run the failed step again
  CheckSaveFile,  // the save file ended early: go on with its checks
  Skipped,        // the write failed for good, was reported, and the game goes on (RunAskedWrite only)
  GivenUp,        // the player gave a failing write up (RunAskedWrite only)
};


// The exit status of a program that ends after an unexpected error.
inline constexpr int kErrorExitCode = 1;

// The game goes no further: what the screen shows stays until the player
// closes the window, and the program then ends with kErrorExitCode.
[[noreturn]] void HaltAfterError();

// The stop for an unexpected error: the music closed, the error's number and
// its step (its locator when it has one) shown at (60, 15), then the halt.
[[noreturn]] void StopOnError(Game& g, const con::RuntimeError& error, int step);

// The handler itself. `step` is the MainStep of the step that failed. Never
// returns for an unexpected error (it stays on its display until the window
// is closed) nor for a name-table file that ends early (RefuseNameTable).
Recovery HandleFileError(Game& g, const con::RuntimeError& error, int step);

// A name-table file the game cannot use: its name and `words` on row 12, the
// player's key or click, then the end.
[[noreturn]] void RefuseNameTable(Game& g, const std::string& words);

// A write that the player asked for failed for good (nothing to wait for):
// the file's name and that it stays as it was, on row 23, and `goingOn`
// (UTF-8; nullptr: nothing) on the offer's row, until a key or click.
void ReportUnwrittenFile(Game& g, const std::string& name, const char* goingOn);

// One failure of a write the player asked for (see RunAskedWrite); the file
// is closed. Returns Retry, Skipped or GivenUp.
Recovery AskedWriteFailed(Game& g, const con::RuntimeError& error, int step, int failures, const std::string& name,
                          const RetryOffer& offer);

// A write the player asked for or meets (the saves, the ranking file, the
// play log's end). Disk trouble is reported by the handler and the write run
// again when the player is ready; from its second failure on the prompt also
// makes `offer`, which gives the write up (GivenUp). Any other failure, which
// no wait can mend, is said in words over the screen, `name` left as it was,
// with the offer's line of how the game goes on (Skipped). Done when written.
template <typename F>
Recovery RunAskedWrite(Game& g, int step, const std::string& name, const RetryOffer& offer, F&& body) {
  for (int failures = 1;; ++failures) {
    try {
      body();
      return Recovery::Done;
    } catch (const con::RuntimeError& e) {
      const Recovery r = AskedWriteFailed(g, e, step, failures, name, offer);
      if (r != Recovery::Retry) return r;
    }
  }
}

// Runs one step of the main routine under the handler, again for as long as
// the handler asks; returns Done, or CheckSaveFile for the save file's read.
template <typename F>
Recovery RunMainStep(Game& g, int step, F&& body) {
  for (;;) {
    try {
      body();
      return Recovery::Done;
    } catch (const con::RuntimeError& e) {
      const Recovery r = HandleFileError(g, e, step);
      if (r != Recovery::Retry) return r;
    }
  }
}

}  // namespace game
