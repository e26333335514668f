#pragma once
// The one way out to the standard error, which never blocks the game. A
// standard error nobody reads (a pager that stopped, a paused terminal, a
// launcher's pipe) fills, and a write to it waits; from the audio thread that
// would freeze the game. So once the outlet is started, the file descriptor 2
// every library writes to is a pipe that never blocks its writers, drained by
// a thread of the outlet into the real standard error: only that thread ever
// waits on the terminal. A line that finds no room is dropped and counted, and
// the count is said when the terminal takes lines again. A library's line is
// said once for each music file read, however often it comes. Internal to
// console/; the programs start and stop it through con::RunProgram
// (console/frontend.h). The test program never does in its own process, so
// that its standard error stays its own; a child it starts may.
#include <string_view>

namespace con::detail {

// Moves the standard error behind the outlet. Once a process; nothing when the
// standard error is closed or no pipe can be made (every line then goes
// straight to it, as before the start).
void StartOutlet();
// Puts the real standard error back on 2 (what is written later, a
// sanitizer's report at exit among it, goes straight there) and passes on
// what is left, with the count of the lines dropped, if any. Returns once that
// is done or as soon as the terminal takes nothing for a second: a drain that
// waits on it is left to the process's end.
void StopOutlet();

// One line of the game's own (without its newline). Never waits while the
// outlet runs; before the start and after the stop (and in the test
// program, which never starts it in its own process) it is written straight
// to the standard error, and waits as any such write does.
void Say(std::string_view line);

// A new music file is being read: the library lines said so far may be said
// again, once, about it.
void OutletNewFile();

// While one lives, whatever a library says on 2 is swallowed: the sound
// font's loader, whose failure the game says in a line of its own. Its bounds are ordered with the pipe's bytes, so a line written just
// before it is said and one written inside it is not.
class OutletQuiet {
 public:
  OutletQuiet();
  ~OutletQuiet();
  OutletQuiet(const OutletQuiet&) = delete;
  OutletQuiet& operator=(const OutletQuiet&) = delete;
};

}  // namespace con::detail
