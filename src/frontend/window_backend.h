#pragma once
// The window front end, in three parts: the window itself, opened, drawn
// and closed, and the run of the game in it (window.cpp); what comes into
// it, keys, text, clicks and the close button, and the waits that sleep
// until they come (window_events.cpp); its music and beep (window_sound.cpp).
// Internal to frontend/.
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "sound/mixer.h"

namespace con::detail {

class WindowBackend final : public Backend {
 public:
  // With midiFirst the synthesizer begins to load before the window opens.
  bool Open(bool midiFirst);
  void Close();

  void Pump(Check kind) override;
  void Sleep(int hundredths) override;
  int SleepForInput(int most) override;
  void Breathe() override;
  ClockReading Now() override;
  void Beep() override;
  void Music(std::string_view command) override;
  void ExpectMidi() override;
  void ShowCaret(int col, int row) override;

 private:
  // Tests' seam: what the tests read of the window and drive it by
  // (frontend_testing.h).
  friend struct WindowReadings;

  bool Fail(const char* what);

  // Where the picture lies in a w x h area: as large as fits, centred.
  static SDL_Rect Fit(int w, int h);

  // Sleeps until `end` (SDL ticks), showing the picture and taking in the
  // events on each wake-up; a wait for input ends as soon as input comes.
  void SleepUntil(Uint64 end, bool forInput);

  // The event watch of the drivers without a display (any thread).
  static int SDLCALL EventCame(void* self, SDL_Event* e);

  void Events();
  void Text(const char* utf8);
  void Key(const SDL_Keysym& k);
  void Click(int x, int y);
  void Present(bool now);
  void Render();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Mixer mixer_;
  uint64_t shownVersion_ = 0;
  Uint64 lastPresent_ = 0;
  Uint64 lastBreath_ = 0;
  bool waitsOnEvents_ = true;
  bool onX11_ = false;
  bool watching_ = false;
  std::mutex eventMutex_;
  std::condition_variable eventCame_;
  std::atomic<uint64_t> eventSerial_{0};
  // Tests' seam: the waits' sleeps and the poll passes its waits for input
  // gave back, which only the tests read.
  int64_t wakeups_ = 0;
  int64_t idlePasses_ = 0;
  bool dirty_ = true;
  int frames_ = 0;
  int caretCol_ = -1, caretRow_ = -1;
};

// Whether SDL shows the window on an X display; then WaitOnX11 is its wait
// (window_x11.cpp).
bool OnX11(SDL_Window* window);
// Sleeps until the window's X display has something for the program, a
// signal comes, or `ms` pass.
void WaitOnX11(SDL_Window* window, int ms);

// Tests' seam: the window the game runs in now, and SDL's number for the
// window opened last, which outlives it, for the tests' readings
// (frontend_testing.h).
// Null and 0 while none is.
extern WindowBackend* openWindow;
extern Uint32 lastWindowId;
// Tests' seam: called on the game's thread each time the window is about to
// sleep, its events taken in, where input ends the sleep or not: empty but
// where a test types from it (frontend_testing.h).
extern std::function<void(bool forInput)> sleepHook;

// The name of the OpenGL a renderer draws with (GL_RENDERER), "" when it
// draws with none.
std::string OpenGlName(SDL_Renderer* renderer);

}  // namespace con::detail
