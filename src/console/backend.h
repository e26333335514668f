#pragma once
// What the console needs from a front end: a window with an SDL event queue,
// or the headless runner with its script and virtual clock. The face a
// front end implements (frontend/: the window and the headless runner) and
// console/ calls; the game's rules include of console/ only console.h and
// the files' headers (files.h, safe_file.h), never this one.
#include <cstdint>
#include <ctime>
#include <string_view>

namespace con::detail {

struct ClockReading {
  int year = 2026, month = 1, day = 1;
  int hour = 12, minute = 0, second = 0;
  int hundredths = 0;
};

// The reading of a broken-down calendar time and its hundredths.
inline ClockReading ReadingOf(const std::tm& tm, int hundredths) {
  ClockReading r;
  r.year = tm.tm_year + 1900;
  r.month = tm.tm_mon + 1;
  r.day = tm.tm_mday;
  r.hour = tm.tm_hour;
  r.minute = tm.tm_min;
  r.second = tm.tm_sec;
  r.hundredths = hundredths;
  return r;
}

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
  // A wait that only input, a closed window or `most` hundredths (0: none)
  // can end, where the game waits for input; returns the hundredths passed,
  // 1 at least. A front end that counts its time by the waits' hundredths
  // passes one, as Sleep(1).
  virtual int SleepForInput(int /*most*/) {
    Sleep(1);
    return 1;
  }
  virtual ClockReading Now() = 0;
  virtual void Beep() = 0;
  virtual void Music(std::string_view command) = 0;
  // MIDI music may come (con::ExpectMidiMusic); a front end without a
  // synthesizer has nothing to make ready.
  virtual void ExpectMidi() {}
  // Long work between message checks: take in the window's events (keys go
  // to the buffer, a close waits for the next check) and show the picture
  // now and then, so the window keeps answering.
  virtual void Breathe() {}
  // The typed line's cursor cell, (-1, -1) when no line is being read.
  virtual void ShowCaret(int /*col*/, int /*row*/) {}
};

// The front end in charge; without one, a run nobody attends on the virtual
// clock (the window closes at the first wait for input).
Backend& Current();
// Install a front end (nullptr: back to the default). Not owned.
void Install(Backend* backend);

// Every front end calls it before the game starts: a write past the
// process's file-size limit fails instead of ending the program.
void IgnoreFileSizeSignal();

}  // namespace con::detail
