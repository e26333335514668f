// The key buffer, the click event, waits, the clock and the break key.
#include <cstdio>
#include <deque>
#include <utility>

#include "console/backend.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/front_end_input.h"
#include "console/input_internal.h"
#include "console/screen_internal.h"

namespace con {
namespace {

using detail::Backend;

using detail::InputState;
InputState& S() { return detail::TheInput(); }

void Break();

void RunPendingClick() {
  InputState& s = S();
  if (!s.clickPending) return;
  s.clickPending = false;
  if (!s.clickOn) return;
  s.clickOn = false;
  s.taken = true;
  s.takenVersion = detail::P().version;
  if (s.clickHandler) s.clickHandler(s.clickX, s.clickY);
}

// Window messages, then what they asked for: the end of the program, a
// recorded click, the break.
void MessageCheck(Backend::Check kind) {
  detail::Current().Pump(kind);
  InputState& s = S();
  if (s.closed) throw ProgramEnd{0};
  RunPendingClick();
  if (s.breakPending && !s.inBreak) Break();
}

// The break: tell the player, wait for any key, end the program.
void Break() {
  InputState& s = S();
  s.breakPending = false;
  s.inBreak = true;
  s.keys.clear();
  s.clickOn = false;
  s.clickPending = false;
  detail::Current().ShowCaret(-1, -1);  // a typed line it broke into is over
  if (CursorCol() != 0) PrintLn();
  PrintLn(Sjis("中断しました"));
  Print(Sjis("任意のキーを押してください"));
  try {
    for (;;) {
      // Any key ends it, Delete or Ctrl+C as well.
      if (detail::NextKey() >= 0 || s.breakPending) break;
      WaitForInput();
    }
  } catch (const ProgramEnd&) {
    // Closing the window here ends the run as the break does, so that the
    // play log still gets its end line.
  }
  s.inBreak = false;
  throw ProgramEnd{0, true};
}

bool Push(const int* codes, size_t n) {
  InputState& s = S();
  if (s.keys.size() + n > detail::kKeyBufferBytes) {
    Beep();
    return false;
  }
  s.keys.insert(s.keys.end(), codes, codes + n);
  s.readEmpty = false;
  return true;
}

}  // namespace

namespace detail {

bool TypeChar(std::string_view bytes) {
  int codes[4];
  size_t n = 0;
  for (unsigned char c : bytes) {
    if (n < 4) codes[n++] = c;
  }
  return n > 0 && Push(codes, n);
}

bool TypeKey(int code) { return Push(&code, 1); }

void PressLeft(int x, int y) {
  InputState& s = S();
  // The first click counts until it is handed over; a click while the event
  // is off is nobody's.
  if (!s.clickOn || s.clickPending) return;
  s.clickPending = true;
  s.clickX = x;
  s.clickY = y;
}

void PressBreak() { S().breakPending = true; }
void CloseWindow() { S().closed = true; }
bool WindowClosed() { return S().closed; }

namespace {
// A wait for input: the game read the buffer empty and then waited, with
// nothing drawn in between. A loop that reads the buffer without waiting
// (reading on while it finds keys, or reading and going on to draw) is not one.
bool WaitsAfterEmptyRead(const InputState& s) {
  return s.readEmpty && s.keys.empty() && s.waitedSinceEmptyRead && detail::P().version == s.emptyReadVersion;
}
}  // namespace

bool AwaitingKey() { return WaitsAfterEmptyRead(S()); }

bool AwaitingClick() {
  const InputState& s = S();
  return s.keys.empty() && (WaitsAfterEmptyRead(s) || (s.clickOn && s.eventsWithoutRead >= 2));
}

void EventDelivered() {
  S().readEmpty = false;
  S().eventsWithoutRead = 0;
}

bool InputJustTaken() {
  const InputState& s = S();
  return s.taken && P().version == s.takenVersion;
}

// The break wakes a wait for input as a key would.
bool InputWaiting() { return !S().keys.empty() || S().clickPending || S().breakPending; }

InputState& TheInput() {
  static InputState state;
  return state;
}

void ResetInput() { S() = InputState{}; }

int NextKey() {
  InputState& s = S();
  bool poll = s.readEmpty && s.keys.empty() && !s.waitedSinceEmptyRead;
  MessageCheck(poll ? Backend::Check::Poll : Backend::Check::Read);
  s.eventsWithoutRead = 0;
  if (s.keys.empty()) {
    s.readEmpty = true;
    s.waitedSinceEmptyRead = false;
    s.emptyReadVersion = P().version;
    return -1;
  }
  int k = s.keys.front();
  s.keys.pop_front();
  s.taken = true;
  s.takenVersion = P().version;
  return k;
}

void IdleStep() { WaitForInput(); }

}  // namespace detail

std::string Inkey() {
  for (;;) {
    int k = detail::NextKey();
    if (k < 0) return {};
    if (k < 0x100) return std::string(1, static_cast<char>(k));
    // Delete, Home and the like are for the typed line only.
  }
}

void ClearKeys() { S().keys.clear(); }

void SetClickHandler(std::function<void(int x, int y)> handler) { S().clickHandler = std::move(handler); }

void ClickEvent(bool on) {
  InputState& s = S();
  s.clickOn = on;
  if (!on) s.clickPending = false;
}

void DoEvents() {
  InputState& s = S();
  ++s.eventsWithoutRead;
  s.waitedSinceEmptyRead = true;
  MessageCheck(Backend::Check::Events);
}

void Wait(int hundredths) {
  InputState& s = S();
  s.waitedSinceEmptyRead = true;
  if (hundredths > 0) detail::Current().Sleep(hundredths);
  s.taken = false;
  MessageCheck(Backend::Check::WaitEnd);
}

int WaitForInput(int most) {
  InputState& s = S();
  s.waitedSinceEmptyRead = true;
  const int passed = detail::Current().SleepForInput(most);
  s.taken = false;
  MessageCheck(Backend::Check::WaitEnd);
  return passed;
}

void Breathe() { detail::Current().Breathe(); }

std::string Date() {
  detail::ClockReading t = detail::Current().Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", t.year % 100, t.month, t.day);
  return buf;
}

std::string Time() {
  detail::ClockReading t = detail::Current().Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

namespace {
int TimeTextDigits(std::string_view part) {
  int v = 0;
  for (char c : part)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return v;
}
}  // namespace

int SecondsOf(std::string_view time) { return TimeTextDigits(time.substr(time.size() >= 2 ? time.size() - 2 : 0)); }
int MinutesOf(std::string_view time) { return time.size() < 5 ? 0 : TimeTextDigits(time.substr(3, 2)); }
int ClockSeconds() { return SecondsOf(Time()); }

double Timer() {
  detail::ClockReading t = detail::Current().Now();
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.hundredths / 100.0;
}

void Beep() {
  ++S().beeps;
  detail::Current().Beep();
}

}  // namespace con
