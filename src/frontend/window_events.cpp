// What comes into the window: keys, text, clicks and the close button,
// taken from SDL's events into the console; the waits, which sleep until
// one comes; and the wall clock.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "console/front_end_input.h"
#include "frontend/window_backend.h"

namespace con {
namespace detail {
namespace {

// A game polling without waits sleeps a millisecond at most this often (ms).
constexpr Uint64 kBreathGapMs = 15;
// The longest a wait sleeps before it looks at its clock again (ms): events
// wake it, so this only bounds a wake-up that went astray.
constexpr Uint64 kLongestSleepMs = 1000;

size_t Utf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::function<void(bool)> sleepHook;

void WindowBackend::Pump(Check kind) {
  if (kind == Check::Poll) {
    // A game polling the keyboard in a loop gets a breath now and then; a
    // breath at every poll would make long work (level after level at the
    // castle) wait on the system's sleeps.
    const Uint64 now = SDL_GetTicks64();
    if (now - lastBreath_ >= kBreathGapMs) {
      SDL_Delay(1);
      lastBreath_ = SDL_GetTicks64();
    }
  }
  Events();
  Present(kind == Check::WaitEnd);
}

void WindowBackend::Sleep(int hundredths) {
  // The wait that closes an input loop (a key or click was just taken and
  // nothing drawn since) would only hold back the answer.
  if (InputJustTaken()) {
    Events();
    return;
  }
  // A wait for input ends as soon as a key or click comes; a pause after a
  // message keeps its length.
  const bool forInput = AwaitingKey() || AwaitingClick();
  SleepUntil(SDL_GetTicks64() + static_cast<Uint64>(hundredths) * 10, forInput);
}

int WindowBackend::SleepForInput(int most) {
  if (InputJustTaken() || !(AwaitingKey() || AwaitingClick())) {
    Sleep(1);
    ++idlePasses_;
    return 1;
  }
  const Uint64 start = SDL_GetTicks64();
  SleepUntil(most > 0 ? start + static_cast<Uint64>(most) * 10 : UINT64_MAX, true);
  // A poll pass takes a hundredth; the passes the time held, whole.
  const Uint64 passed = (SDL_GetTicks64() - start) / 10;
  int n = static_cast<int>(std::clamp<Uint64>(passed, 1, INT_MAX));
  if (most > 0) n = std::min(n, most);
  idlePasses_ += n;
  return n;
}

void WindowBackend::Breathe() {
  Events();
  Present(false);
}

ClockReading WindowBackend::Now() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return ReadingOf(tm, static_cast<int>(ms / 10));
}

void WindowBackend::SleepUntil(Uint64 end, bool forInput) {
  for (;;) {
    const uint64_t seen = eventSerial_.load();
    Events();
    Present(true);
    if (WindowClosed() || (forInput && InputWaiting())) return;
    const Uint64 now = SDL_GetTicks64();
    if (now >= end) return;
    const Uint64 span = std::min<Uint64>(end - now, kLongestSleepMs);
    ++wakeups_;
    if (sleepHook) sleepHook(forInput);
    if (onX11_) {
      WaitOnX11(window_, static_cast<int>(span));
    } else if (waitsOnEvents_) {
      SDL_WaitEventTimeout(nullptr, static_cast<int>(span));
    } else {
      std::unique_lock<std::mutex> lock(eventMutex_);
      eventCame_.wait_for(lock, std::chrono::milliseconds(span), [&] { return eventSerial_.load() != seen; });
    }
  }
}

int SDLCALL WindowBackend::EventCame(void* self, SDL_Event* e) {
  // SDL marks each poll of its queue with an event of its own.
  if (e->type == SDL_POLLSENTINEL) return 0;
  auto* w = static_cast<WindowBackend*>(self);
  {
    std::lock_guard<std::mutex> lock(w->eventMutex_);
    ++w->eventSerial_;
  }
  w->eventCame_.notify_all();
  return 0;
}

void WindowBackend::Events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        CloseWindow();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) CloseWindow();
        dirty_ = true;  // exposed, resized, restored: paint again
        break;
      case SDL_TEXTINPUT:
        Text(e.text.text);
        break;
      case SDL_KEYDOWN:
        Key(e.key.keysym);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) Click(e.button.x, e.button.y);
        break;
      default:
        break;
    }
  }
  // What the render thread found is said here, on the game's thread, which
  // keeps what has been said: the render thread writes nothing.
  mixer_.SayFindings();
}

void WindowBackend::Text(const char* utf8) {
  if (SDL_GetModState() & KMOD_CTRL) return;
  size_t n = std::strlen(utf8);
  for (size_t i = 0; i < n;) {
    size_t len = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), n - i);
    TypeChar(Sjis(std::string_view(utf8 + i, len)));
    i += len;
  }
}

void WindowBackend::Key(const SDL_Keysym& k) {
  if ((k.mod & KMOD_CTRL) && k.sym == SDLK_c) {
    PressBreak();
    return;
  }
  int code = -1;
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: code = 13; break;
    case SDLK_ESCAPE: code = 27; break;
    case SDLK_BACKSPACE: code = 8; break;
    case SDLK_TAB: code = 9; break;
    case SDLK_RIGHT: code = 28; break;
    case SDLK_LEFT: code = 29; break;
    case SDLK_UP: code = 30; break;
    case SDLK_DOWN: code = 31; break;
    case SDLK_DELETE: code = kKeyDelete; break;
    case SDLK_HOME: code = kKeyHome; break;
    case SDLK_END: code = kKeyEnd; break;
    case SDLK_INSERT: code = kKeyInsert; break;
    case SDLK_PAGEUP: code = kKeyPageUp; break;
    case SDLK_PAGEDOWN: code = kKeyPageDown; break;
    default: break;
  }
  if (!(k.mod & KMOD_NUM)) {
    // The keypad without Num Lock is the arrows and the editing keys.
    switch (k.sym) {
      case SDLK_KP_6: code = 28; break;
      case SDLK_KP_4: code = 29; break;
      case SDLK_KP_8: code = 30; break;
      case SDLK_KP_2: code = 31; break;
      case SDLK_KP_7: code = kKeyHome; break;
      case SDLK_KP_1: code = kKeyEnd; break;
      case SDLK_KP_9: code = kKeyPageUp; break;
      case SDLK_KP_3: code = kKeyPageDown; break;
      case SDLK_KP_0: code = kKeyInsert; break;
      case SDLK_KP_PERIOD: code = kKeyDelete; break;
      default: break;
    }
  }
  if (code >= 0) TypeKey(code);
}

void WindowBackend::Click(int x, int y) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_Rect r = Fit(w, h);
  if (x < r.x || y < r.y || x >= r.x + r.w || y >= r.y + r.h) return;  // on the bars
  PressLeft((x - r.x) * kWidth / r.w, (y - r.y) * kHeight / r.h);
}

}  // namespace detail

}  // namespace con
