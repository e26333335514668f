#pragma once
// The one way out to the standard error, which never blocks the game. A
// standard error nobody reads (a pager that stopped, a paused terminal, a
// launcher's pipe) fills, and a write to it waits; from the audio thread that
// would freeze the game. So once the outlet is started, the file descriptor 2
// every library writes to is a pipe that a thread of the outlet empties as
// fast as it is written, and a drain, the one thread that waits on the real
// standard error while the game runs, passes the lines on. A line that finds
// no room is dropped and counted; the counts are summed and said in one line
// at most once a second, and the last count at the end at once. A library's
// line is said once for each music file read, however often it comes.
//
// Whatever way the process ends that leaves it a moment (a return, exit()
// or quick_exit() from anywhere, abort, a failed assert, std::terminate, a
// fault, a signal left at its default, which ends it), what the outlet
// holds and what the runtime writes last reach the real standard error
// (unless it takes nothing for the stall), each line once and in order, by
// what a signal handler may do, and whole whatever signal comes meanwhile;
// the end then comes as it would have. At every end the lines the outlet
// holds come before anything a library writes later. While the game runs,
// only the drain waits on the standard error, for as long as it takes
// nothing, and in a wait that hears the stop; from the stop on, and in the
// last words, the outlet waits on a terminal that takes nothing until it
// has taken nothing for the stall, whoever owns it. None of its writes
// changes a description another process shares. On the description the
// game shares with whoever started it (a terminal or a pipe of another
// user's), the outlet writes once poll says there is room, and by one
// thread of its own alone: a write that the terminal stops taking
// meanwhile (a Ctrl-S typed between the look and the write, another
// program writing the same terminal) holds that thread, which nobody waits
// for past the stall, and which the end leaves behind. The outlet borrows
// no signal and no timer for it. Nor does anything written on 2, or on a
// copy of it, after the stop or the last words wait for good: 2 and its
// copies stay the outlet's pipe to the process's end (but where the
// outlet's description of the terminal, which never waits, is 2 again),
// and the reader passes on what reaches it, dropping and counting what a
// terminal that takes nothing would not take. SIGKILL, _exit() and a stack
// overflow on a thread a library started (which has no stack of its own
// for the handler) leave no last words, and what reaches the pipe in the
// process's very last moment, after every handler, may be lost with it.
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
  // up on what is left, and how long the stop reads what the pipe held
  // where a library floods it; the end's wait for the outlet's threads to
  // hold still as well.
  std::chrono::milliseconds stall;
  // The shortest time between two lines that say how many were dropped,
  // while the game runs: the end says the last count at once.
  std::chrono::milliseconds droppedEvery;
};
inline constexpr OutletTimes kOutletTimes{std::chrono::seconds(1), std::chrono::seconds(1)};
// How long the pipe says nothing at the stop before every write begun on it
// is taken for ended, as a part of the stall: a tenth of it.
inline constexpr int kPipeQuietParts = 10;

// Moves the standard error behind the outlet. Once a process; nothing when the
// standard error is closed, or no pipe or thread can be had (every line then
// goes straight to it, as before the start).
void StartOutlet();
// Passes on what is left, with the count of the lines dropped, if any: the
// lines the outlet holds, and those the pipe holds then (read until it is
// found empty, for the stall at most where a library floods it). Returns
// once they are said. A terminal that has taken nothing for the stall is
// given up on: what is left for it is dropped and counted, and no later
// write of the outlet's waits on it until it takes something again. From
// then on the reader passes on what reaches the pipe as it comes, to the
// process's end: a write there, on 2 or on any copy of it, never waits for
// good, nor ends the game by a SIGPIPE. The outlet's description of the
// terminal, which never waits, and a file are the standard error again;
// the shell's description of a pipe, a terminal device or a socket, which
// would wait, never is: 2 stays the pipe.
void StopOutlet();

// One line of the game's own (without its newline). Never waits while the
// outlet runs; after the stop it is written to the terminal by the outlet's
// description of it, waiting on one that takes nothing until it has taken
// nothing for the stall; before the start (and in the test program, which
// never starts the outlet in its own process) it is written straight to
// the standard error, and waits as any such write does.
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
