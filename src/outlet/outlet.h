#pragma once
// The one way out to the standard error, which never blocks the game. A
// standard error nobody reads (a pager that stopped, a paused terminal, a
// launcher's pipe) fills, and a write to it waits; from the audio thread that
// would freeze the game. So once the outlet is started, the file descriptor 2
// every library writes to is a pipe that a thread of the outlet, the reader,
// empties as fast as it is written, and the writer, the one thread that
// writes the real standard error until the last words (after them,
// libraries write it themselves where it is 2 again, below), passes the
// lines on. A line that finds no room is dropped and counted; the counts
// are summed and said in one line at most once a second, and the last count
// at the end at once. A library's line is said once for each music file
// read, however often it comes.
//
// Every end (the stop, a line said after it, exit() or quick_exit() from
// anywhere, abort, a failed assert, std::terminate, a fault, a signal left at
// its default, which ends the process, sent to any thread, the outlet's own
// among them) only waits for the writer to pass on what the outlet holds and
// what the pipe held as the end began: those lines come before anything a
// library writes on 2 while 2 stays the pipe, by what a signal handler may do
// where the end is a signal's, and whole whatever signal comes meanwhile. The
// end then comes as it would have. However slowly the terminal takes, an end
// waits the stall at most from its start (a quit's stop and its exit one end,
// but for a stop that passed everything on within it, after which what comes
// has a stall of its own at the exit), and a tenth of it more
// (kCountGraceParts) for the writer to say, as the terminal takes it, the count
// of what it gave up (none where the terminal took nothing for the whole stall,
// which has no room for it). Lines said after the stop side by side share the
// stall of the first of them, from its saying. While the game runs, the writer
// waits on the terminal as long as it takes nothing. None of its writes changes
// a description another process shares: on the description the game shares with
// whoever started it (a terminal or a pipe of another user's), it writes once
// poll says there is room, and a write that the terminal stops taking meanwhile
// (a Ctrl-S typed between the look and the write) is cut by a timer aimed at
// the writer at the end's bound, or a stall on, whose signal is the last
// real-time one, where nobody had it at the start (without it, where the
// process may have no timer, such a write holds the writer alone, which no end
// waits for past its bound, and the writer's own last words write nothing
// there).
// 2 and its copies stay the outlet's pipe, read to the process's end, so
// that nothing written there waits for good; after the stop too, so that a
// library's later lines come after those the outlet held, and no line is
// cut by the terminal. Only the last words give 2 back to the terminal,
// where its description never waits (the outlet's own, a file) or the
// process ends with them. A library then writes the terminal itself: a line
// it wrote on 2 as they gave 2 back, which the writer passes on, may come
// after the lines it writes straight there later, and a line of its may be
// cut where the terminal, full, took only part of it (its write there never
// waits, and the writer cannot see it), so a line said then, on the
// outlet's own description, begins with a newline of its own.
// SIGKILL, _exit(), a stack overflow on a thread a library started (which
// has no stack of its own for the handler) and a fault of a thread of the
// game's own while it holds one of the outlet's locks (which holds back
// every signal, and no fault can be held back) leave no last words, and
// what reaches the pipe in the process's very last moment, after every
// handler, may be lost with it.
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

// The outlet's times.
struct OutletTimes {
  // The most an end waits for the writer, from its start, before what is
  // left is dropped and counted.
  std::chrono::milliseconds stall;
  // The shortest time between two lines that say how many were dropped,
  // while the game runs: the end says the last count at once.
  std::chrono::milliseconds droppedEvery;
  // How long the pipe says nothing before an end takes every write begun on
  // it for ended, where one may still be under way as 2 leaves it (the pipe
  // was speaking then); a library writing on a copy of the old 2 without
  // pause keeps it no longer.
  std::chrono::milliseconds quiet{100};
};
inline constexpr OutletTimes kOutletTimes{std::chrono::seconds(1), std::chrono::seconds(1)};
// How long past the stall an end waits for the writer to say the count of
// what it gave up, as a part of the stall.
inline constexpr int kCountGraceParts = 10;

// Moves the standard error behind the outlet. Once a process; nothing when the
// standard error is closed, or no pipe or thread can be had (every line then
// goes straight to it, as before the start).
void StartOutlet();
// The end of the game's lines: returns once the writer has passed on the
// lines the outlet holds and those the pipe holds then, with the count of
// the lines dropped, if any, or once the stall has passed, what is left
// then dropped and counted. 2 stays the pipe.
void StopOutlet();

// One line of the game's (without its newline). Never waits while the
// outlet runs; after the stop it waits for the writer to pass it on, the
// stall from its saying at most (shared with the lines said beside it);
// before the start (and in the test program, which never starts the outlet
// in its own process) it is written straight to the standard error, and
// waits as any such write does.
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
