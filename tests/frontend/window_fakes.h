#pragma once
// Stand-ins for the SDL calls the window makes about its clock, display,
// renderer and picture, and for its look at the machine's devices, so the window's tests can set what SDL answers and
// see what the window asks of it. Each part is off, SDL itself answering,
// until a test switches it on; a Scope switches everything off again.
#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace window_fakes {

struct Settings {
  // The clock (while Fakes::clock is on): SDL_GetTicks64 reads `ticks` and
  // SDL_Delay adds to it instead of sleeping, on the thread that switched it
  // on (the game's); other threads, the sound's among them, keep SDL's.
  std::thread::id clockThread;
  Uint64 ticks = 0;
  std::vector<Uint32> delays;
  // The system's clock (CLOCK_REALTIME, which std::chrono::system_clock
  // reads), on the same thread while the clock is on and `wallClock` is
  // set: it stands still at `wall`, so the time of day is the test's.
  bool wallClock = false;
  timespec wall{};

  // SDL_Init fails.
  bool failInit = false;
  // The display's usable area, when set.
  bool display = false;
  SDL_Rect usable{0, 0, 0, 0};
  // SDL_CreateWindow fails.
  bool failWindow = false;
  // The renderers SDL_CreateRenderer is asked for, by their calls' numbers
  // from 0: those listed in failRenderers give none.
  std::vector<int> failRenderers;
  int renderersAsked = 0;
  // The devices of the machine, by their paths ("/dev/dri/renderD128"),
  // when set: scandir lists a folder's among them, and finds no folder
  // that holds none.
  std::optional<std::vector<std::string>> devices;
  // SDL_GetRendererInfo's name and the OpenGL's own (GL_RENDERER), when set;
  // an OpenGL name also makes a context current.
  const char* rendererName = nullptr;
  const char* glName = nullptr;
  // The renderer's output size, when set.
  bool outputSize = false;
  int outputW = 0, outputH = 0;
  // SDL_LockTexture hands out `pixels` with `pitch` bytes a row.
  bool lock = false;
  std::vector<uint32_t> pixels;
  int pitch = 0;
  bool locked = false;

  // What the window asked for, while `record` is on.
  bool record = false;
  std::vector<std::pair<int, int>> windows;       // sizes of the windows made
  std::vector<std::pair<int, Uint32>> renderers;  // index and flags of each renderer asked for
  std::vector<SDL_Rect> copies, fills;            // destinations of copies and fills
  std::vector<std::array<int, 4>> colours;        // draw colours, r g b a
};

struct Fakes : Settings {
  std::atomic<bool> clock{false};
};

Fakes& F();

// Everything off and forgotten, at its start and at its end.
class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

// The clock on, at `ticks`, for the calling thread.
void StartClock(Uint64 ticks);
// The clock on as StartClock does, and the system's clock standing at
// `seconds` since the epoch and `nanoseconds` more, for the calling thread.
void StartClocks(Uint64 ticks, time_t seconds, long nanoseconds);

}  // namespace window_fakes
