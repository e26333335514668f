#pragma once
// The one way out to the standard error, which never blocks the game. A
// standard error nobody reads (a pager that stopped, a paused terminal, a
// launcher's pipe) fills, and a write to it waits; from the audio thread that
// would freeze the game. So once the outlet is started, the file descriptor 2
// every library writes to is a pipe that a thread of the outlet empties as
// fast as it is written, and a drain, the one thread that waits on the real
// standard error, passes the lines on. A line that finds no room is dropped
// and counted; the counts are summed and said in one line at most once a
// second. A library's line is said once for each music file read, however
// often it comes.
//
// Whatever way the process ends that leaves it a moment (a return, exit()
// or quick_exit() from anywhere, abort, a failed assert, std::terminate, a
// fault, a signal left at its default, which ends it), what the outlet
// holds and what the runtime writes last reach the real standard error,
// each line once and in order, by what a signal handler may do, and whole
// whatever signal comes meanwhile; the standard error is then the real one
// again, and the end comes as it would have. At every end the lines the
// outlet holds come before anything a library writes later. No write of
// the outlet's waits on the standard error longer than the stall, whoever
// owns it, and none changes a description another process shares. On the
// description the game shares with whoever started it (a terminal or a
// pipe of another user's), the outlet writes once poll says there is room;
// a write that the terminal stops taking meanwhile (a Ctrl-S typed between
// the look and the write, another program writing the same terminal) is
// cut short by SIGURG, which the outlet takes for that where nobody else
// has it (its default is to be ignored; the game has no socket that would
// send it). SIGKILL,
// _exit() and a stack overflow on a thread a library started (which has no
// stack of its own for the handler) leave no last words.
//
// The sound engine and the front ends say their lines through it; the
// programs start and stop it through con::RunProgram (program/program.h).
// The test program never does in its own process, so that its standard error
// stays its own; a child it starts may.
#include <chrono>
#include <cstddef>
#include <string_view>

namespace con::detail {

// Lines waiting for the terminal; past them a line is dropped and counted.
inline constexpr size_t kOutletWaitingLines = 1024;
// Distinct library lines remembered for one file; past them a line not yet
// said is dropped and counted.
inline constexpr size_t kOutletRememberedLines = 1024;
// A line is cut into lines of this length at most (its newline aside): one
// that never ends costs the outlet no more than this.
inline constexpr size_t kOutletLineBytes = 1024;

// The outlet's two times.
struct OutletTimes {
  // How long the end waits on a terminal that takes nothing before it gives
  // up on what is left; the end's wait for the outlet's threads to hold
  // still as well.
  std::chrono::milliseconds stall;
  // The shortest time between two lines that say how many were dropped.
  std::chrono::milliseconds droppedEvery;
};
inline constexpr OutletTimes kOutletTimes{std::chrono::seconds(1), std::chrono::seconds(1)};

// Moves the standard error behind the outlet. Once a process; nothing when the
// standard error is closed, or no pipe or thread can be had (every line then
// goes straight to it, as before the start).
void StartOutlet();
// Passes on what is left, with the count of the lines dropped, if any: the
// lines the outlet holds, then, with the real standard error back on 2
// (what is written later, a sanitizer's report at exit among it, goes
// straight there), what the libraries wrote meanwhile, to the end of every
// write begun on the pipe before (a tenth of the stall with nothing said,
// or the stall, at most, where someone keeps a copy of the old 2). The
// pipe's reading end stays open to the process's end: a write to it never
// ends the game by a SIGPIPE, and what reaches it later the exit passes on.
// Returns once that is done or once the terminal has taken nothing for the
// stall (and a tenth of it more, where a write of the drain's was held
// inside it); what is left then is dropped and counted, and no later write
// waits on that terminal until it takes something again.
void StopOutlet();

// One line of the game's own (without its newline). Never waits while the
// outlet runs; after the stop it is written straight to the standard error,
// waiting no longer than the stall; before the start (and in the test
// program, which never starts the outlet in its own process) it is written
// straight there, and waits as any such write does.
void Say(std::string_view line);

// A new music file is being read: the library lines said so far may be said
// again, once, about it.
void OutletNewFile();

// Called first by every thread the game starts: until it ends, the thread
// has a stack of its own for the last words, so that one whose stack has
// overflowed still says them. A thread that has one already (a sanitizer's
// runtime gives each thread one) keeps it.
void UseOwnSignalStack();

// The window's: SDL makes SIGINT and SIGTERM a quit of the window only where
// it finds them at their default, and puts the default back as it quits. So
// the window hands them back to the default just before SDL starts, and the
// outlet takes them again once SDL has quit; nothing where the outlet never
// took them.
void LendQuitSignals();
void TakeBackQuitSignals();

}  // namespace con::detail
