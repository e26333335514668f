#pragma once
// What the console needs from a front end: a window with an SDL event queue,
// or the headless runner with its script and virtual clock. Internal to
// console/; the game sees only console.h.
#include <cstdint>
#include <string_view>

namespace con::detail {

struct ClockReading {
  int year = 2026, month = 1, day = 1;
  int hour = 12, minute = 0, second = 0;
  int hundredths = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // A message check; what the game is doing when it makes it.
  enum class Check {
    Read,     // a keyboard read
    Poll,     // a keyboard read that found nothing again, with no wait since
    Events,   // DoEvents
    WaitEnd,  // the end of a wait (the clock has already moved)
  };
  virtual void Pump(Check kind) = 0;
  // Let n hundredths of a second pass, checking messages on the way; returns
  // early when the window is closed.
  virtual void Sleep(int hundredths) = 0;
  virtual ClockReading Now() = 0;
  virtual void Beep() = 0;
  virtual void Music(std::string_view command) = 0;
  // The typed line's cursor cell, (-1, -1) when no line is being read.
  virtual void ShowCaret(int /*col*/, int /*row*/) {}
};

// The front end in charge; without one, a headless runner with an empty
// script (the window closes at the first wait for input).
Backend& Current();
// Install a front end (nullptr: back to the default). Not owned.
void Install(Backend* backend);

}  // namespace con::detail
