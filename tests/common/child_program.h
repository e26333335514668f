#pragma once
// The running test run again by a fresh copy of the test program, for a test
// that must see a whole process of the game's: how it ends, what it says on
// its standard streams, what it does at its very end, with limits or a
// standard error of its own. And the game played in the window by such a
// copy, as the program itself plays it (its outlet between the game and the
// standard error).
//
// A copy, not a fork that plays on: the game starts threads, and a child of
// a process with threads (this one has the watchdog's) may do nothing of the
// kind, under the sanitizers least of all, until it runs a program anew.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Where a standard stream of a copy goes.
enum class CopyStream {
  Quiet,      // /dev/null: the copy's own report of its test is not the test's
  Inherited,  // where this process's goes
  Closed,     // nowhere, as a launcher's `2>&-` leaves it
  Kept,       // a file, read back once the copy has ended (CopyEnd::said)
};

struct CopyStart {
  // What the copy finds in CopysPart: which of the test's runs it makes.
  std::string part;
  // "NAME=value" each, in place of this process's NAME in the copy's
  // environment (GoogleTest's own settings are left out of it).
  std::vector<std::string> environment;
  CopyStream output = CopyStream::Quiet;
  CopyStream error = CopyStream::Kept;
  // A descriptor the copy keeps under its number, closed here once the copy
  // has it (or has failed to start); -1: none. Every other descriptor of
  // this process is the copy's only where it was opened without
  // close-on-exec.
  int handed = -1;
  // The copy's limit on its stack (soft and hard, as a shell's `ulimit -s`
  // sets it), set before it starts: the system and the C library read it
  // then for the program's stack and its threads'. 0: this process's.
  size_t stackBytes = 0;
};

struct CopyEnd {
  pid_t pid = -1;
  int status = -1;    // as waitpid gives it; -1 where no copy started
  std::string said;   // what the copy wrote to its Kept streams
};

// Starts a fresh copy of this program that runs only the running test, runs
// `meanwhile` here (not where the copy failed to start), and waits for the
// copy's end. A copy outlives no test program (the watchdog's end is its
// end too) and starts no copy of its own.
CopyEnd RunFreshCopy(const CopyStart& start, const std::function<void()>& meanwhile = {});

// In a copy started by RunFreshCopy, its part; nullptr in the test itself.
const char* CopysPart();

// Ends a copy from inside its test with `code`, what it wrote flushed and
// the test's folder taken away, which the copy's test never reaches the end
// of to take.
[[noreturn]] void EndCopy(int code);

// Runs `game` in the window under SDL's offscreen video driver and its
// dummy sound driver: no display and no sound device needed.
int RunInWindow(const std::function<int()>& game);

// What the game in a copy (RunProgramInChild) found, and how the copy
// ended: its exit code, or -1.
struct ChildRun {
  std::string found;
  int exit = -1;
};

// The copy's side of RunProgramInChild, called at the start of the test: in
// the copy, runs `game` in the window as the program runs it, through
// con::RunProgram (whose outlet stands between the game and the standard
// error), and ends the copy without returning; in the test itself, returns
// at once. `game` writes what it finds into its argument as it goes; the
// copy hands that back once its window has closed, and then waits for the
// test's word before its outlet stops and passes on what it holds.
void ChildSide(const std::function<int(std::string&)>& game);

// Starts a copy that plays its ChildSide, with this process's standard
// error (or none, with `standardErrorClosed`); `between` runs once the copy
// has handed back what it found, before the copy's outlet stops.
ChildRun RunProgramInChild(const std::function<void()>& between, bool standardErrorClosed = false);

}  // namespace testing_support
