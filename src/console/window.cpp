// The window front end: SDL2, the 640 x 432 picture scaled to the window
// with its aspect kept, keys and clicks into the console, music through
// SDL2_mixer and FluidSynth.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "console/cp932.h"
#include "console/errors.h"
#include "console/frontend.h"
#include "console/input_internal.h"
#include "console/mixer.h"
#include "console/screen_internal.h"
#include "console/testing.h"

namespace con {
namespace detail {
namespace {

// Presents outside a wait come at most this often (ms), so a game that draws
// and checks messages in a loop does not spend its time on the screen.
constexpr Uint64 kPresentGapMs = 15;
// A game polling without waits sleeps a millisecond at most this often (ms).
constexpr Uint64 kBreathGapMs = 15;
// The longest a wait sleeps before it looks at its clock again (ms): events
// wake it, so this only bounds a wake-up that went astray.
constexpr Uint64 kLongestSleepMs = 1000;

// A test's look at each sleep as it begins (testing::SetWindowSleepHook).
std::function<void(bool)> sleepHook;

size_t Utf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

class WindowBackend final : public Backend {
 public:
  bool Open() {
    int scale = 1;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= kWidth * 2 + 64 && usable.h >= kHeight * 2 + 96)
      scale = 2;
    window_ = SDL_CreateWindow("vorlanis", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth * scale,
                               kHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) return Fail("cannot open the window");
    SDL_SetWindowMinimumSize(window_, kWidth / 2, kHeight / 2);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return Fail("cannot draw into the window");
    // At the top-left corner of the desktop, frame included. Only after the
    // renderer: an OpenGL renderer makes the window anew, back in the middle.
    int top = 0, left = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr);
    SDL_SetWindowPosition(window_, usable.x + left, usable.y + top);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (!texture_) return Fail("cannot make the window's picture");
    // The drivers without a display (offscreen, dummy) cannot wait for an
    // event: SDL would poll them every millisecond. Their only events are
    // those pushed from other threads, so a watch on them wakes the wait.
    const char* driver = SDL_GetCurrentVideoDriver();
    waitsOnEvents_ = !(driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0));
    if (!waitsOnEvents_) SDL_AddEventWatch(&WindowBackend::EventCame, this);
    watching_ = !waitsOnEvents_;
    // The sound font loads beside the title and the town, so the first
    // scene's music is ready when it is asked for.
    mixer_.Preload();
    SDL_ShowWindow(window_);
    SDL_StartTextInput();
    frames_ = 0;
    Present(true);
    return true;
  }

  void Close() {
    mixer_.Shutdown();
    if (watching_) SDL_DelEventWatch(&WindowBackend::EventCame, this);
    watching_ = false;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  void Pump(Check kind) override {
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

  void Sleep(int hundredths) override {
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

  int SleepForInput(int most) override {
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

  void Breathe() override {
    Events();
    Present(false);
  }

  ClockReading Now() override {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return ReadingOf(tm, static_cast<int>(ms / 10));
  }

  void Beep() override { mixer_.Beep(); }
  void Music(std::string_view command) override { mixer_.Command(command); }

  void ShowCaret(int col, int row) override {
    if (col == caretCol_ && row == caretRow_) return;
    caretCol_ = col;
    caretRow_ = row;
    dirty_ = true;
  }

  // The frame as the window shows it, read back from the renderer.
  bool ReadFrame(std::vector<uint32_t>& rgb, int& w, int& h) {
    if (!renderer_) return false;
    Render();
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    rgb.assign(static_cast<size_t>(w) * h, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, rgb.data(), w * 4) != 0) return false;
    for (uint32_t& p : rgb) p &= 0xFFFFFF;
    SDL_RenderPresent(renderer_);
    return true;
  }

  int Frames() const { return frames_; }
  int64_t Wakeups() const { return wakeups_; }
  int64_t IdlePasses() const { return idlePasses_; }
  std::string MusicSounding() { return mixer_.MidiSounding(); }
  double MusicSoundingSeconds() { return mixer_.MidiSoundingSeconds(); }
  SDL_Window* Handle() const { return window_; }

 private:
  bool Fail(const char* what) {
    std::cerr << "vorlanis: " << what << ": " << SDL_GetError() << "\n";
    Close();
    return false;
  }

  // Where the picture lies in a w x h area: as large as fits, centred.
  static SDL_Rect Fit(int w, int h) {
    double scale = std::min(static_cast<double>(w) / kWidth, static_cast<double>(h) / kHeight);
    SDL_Rect r;
    r.w = std::max(1, static_cast<int>(kWidth * scale + 0.5));
    r.h = std::max(1, static_cast<int>(kHeight * scale + 0.5));
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
  }

  // Sleeps until `end` (SDL ticks), showing the picture and taking in the
  // events on each wake-up; a wait for input ends as soon as input comes.
  void SleepUntil(Uint64 end, bool forInput) {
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
      if (waitsOnEvents_) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(span));
      } else {
        std::unique_lock<std::mutex> lock(eventMutex_);
        eventCame_.wait_for(lock, std::chrono::milliseconds(span), [&] { return eventSerial_.load() != seen; });
      }
    }
  }

  // The event watch of the drivers without a display (any thread).
  static int SDLCALL EventCame(void* self, SDL_Event* e) {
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

  void Events() {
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
  }

  void Text(const char* utf8) {
    if (SDL_GetModState() & KMOD_CTRL) return;
    size_t n = std::strlen(utf8);
    for (size_t i = 0; i < n;) {
      size_t len = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), n - i);
      TypeChar(Sjis(std::string_view(utf8 + i, len)));
      i += len;
    }
  }

  void Key(const SDL_Keysym& k) {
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

  void Click(int x, int y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_Rect r = Fit(w, h);
    if (x < r.x || y < r.y || x >= r.x + r.w || y >= r.y + r.h) return;  // on the bars
    PressLeft((x - r.x) * kWidth / r.w, (y - r.y) * kHeight / r.h);
  }

  void Present(bool now) {
    uint64_t version = ScreenVersion();
    if (!dirty_ && frames_ > 0 && version == shownVersion_) return;
    Uint64 t = SDL_GetTicks64();
    if (!now && frames_ > 0 && t - lastPresent_ < kPresentGapMs) return;
    shownVersion_ = version;
    dirty_ = false;
    lastPresent_ = t;
    Render();
    SDL_RenderPresent(renderer_);
    ++frames_;
  }

  void Render() {
    void* raw = nullptr;
    int pitch = 0;
    const uint32_t* src = PixelsRgb();
    if (src && SDL_LockTexture(texture_, nullptr, &raw, &pitch) == 0) {
      for (int y = 0; y < kHeight; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(raw) + static_cast<ptrdiff_t>(y) * pitch);
        const uint32_t* s = src + static_cast<size_t>(y) * kWidth;
        for (int x = 0; x < kWidth; ++x) row[x] = 0xFF000000u | s[x];
      }
      SDL_UnlockTexture(texture_);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect dst = Fit(w, h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    if (caretCol_ >= 0 && caretRow_ >= 0) {
      // The typed line's cursor: a bar under its cell.
      SDL_Rect bar;
      bar.x = dst.x + caretCol_ * kCellW * dst.w / kWidth;
      bar.w = std::max(1, kCellW * dst.w / kWidth);
      bar.y = dst.y + (caretRow_ * kCellH + kCellH - 2) * dst.h / kHeight;
      bar.h = std::max(1, 2 * dst.h / kHeight);
      SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
      SDL_RenderFillRect(renderer_, &bar);
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Mixer mixer_;
  uint64_t shownVersion_ = 0;
  Uint64 lastPresent_ = 0;
  Uint64 lastBreath_ = 0;
  bool waitsOnEvents_ = true;
  bool watching_ = false;
  std::mutex eventMutex_;
  std::condition_variable eventCame_;
  std::atomic<uint64_t> eventSerial_{0};
  int64_t wakeups_ = 0;
  int64_t idlePasses_ = 0;
  bool dirty_ = true;
  int frames_ = 0;
  int caretCol_ = -1, caretRow_ = -1;
};

WindowBackend* openWindow = nullptr;

}  // namespace
}  // namespace detail

bool testing::WindowFrame(std::vector<uint32_t>& rgb, int& width, int& height) {
  return detail::openWindow && detail::openWindow->ReadFrame(rgb, width, height);
}

std::string testing::WindowMusicSounding() { return detail::openWindow ? detail::openWindow->MusicSounding() : ""; }

double testing::WindowMusicSoundingSeconds() {
  return detail::openWindow ? detail::openWindow->MusicSoundingSeconds() : 0;
}

int testing::WindowFramesPresented() { return detail::openWindow ? detail::openWindow->Frames() : 0; }

int64_t testing::WindowSleeps() { return detail::openWindow ? detail::openWindow->Wakeups() : 0; }

void testing::SetWindowSleepHook(std::function<void(bool forInput)> hook) { detail::sleepHook = std::move(hook); }

int64_t testing::WindowIdlePasses() { return detail::openWindow ? detail::openWindow->IdlePasses() : 0; }

bool testing::WindowPosition(int& x, int& y) {
  if (!detail::openWindow) return false;
  SDL_GetWindowPosition(detail::openWindow->Handle(), &x, &y);
  return true;
}

bool testing::WindowResize(int width, int height) {
  if (!detail::openWindow) return false;
  SDL_SetWindowSize(detail::openWindow->Handle(), width, height);
  return true;
}

bool testing::WindowLeftPress(int x, int y) {
  if (!detail::openWindow) return false;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = SDL_GetWindowID(detail::openWindow->Handle());
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return SDL_PushEvent(&e) == 1;
}

bool testing::WindowText(const std::string& utf8) {
  if (!detail::openWindow || utf8.size() >= sizeof(SDL_TextInputEvent::text)) return false;
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(detail::openWindow->Handle());
  std::memcpy(e.text.text, utf8.data(), utf8.size());
  return SDL_PushEvent(&e) == 1;
}

bool testing::WindowKey(const std::string& name) {
  static const struct {
    const char* name;
    SDL_Keycode sym;
    Uint16 mod;
  } kKeys[] = {
      {"Enter", SDLK_RETURN, 0},  {"Esc", SDLK_ESCAPE, 0},        {"Tab", SDLK_TAB, 0},
      {"Right", SDLK_RIGHT, 0},   {"Left", SDLK_LEFT, 0},         {"Up", SDLK_UP, 0},
      {"Down", SDLK_DOWN, 0},     {"Backspace", SDLK_BACKSPACE, 0}, {"Delete", SDLK_DELETE, 0},
      {"Insert", SDLK_INSERT, 0}, {"Home", SDLK_HOME, 0},         {"End", SDLK_END, 0},
      {"PageUp", SDLK_PAGEUP, 0}, {"PageDown", SDLK_PAGEDOWN, 0}, {"Ctrl+C", SDLK_c, KMOD_LCTRL},
  };
  if (!detail::openWindow) return false;
  for (const auto& k : kKeys) {
    if (name != k.name) continue;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(detail::openWindow->Handle());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k.sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k.sym);
    e.key.keysym.mod = k.mod;
    return SDL_PushEvent(&e) == 1;
  }
  return false;
}

bool testing::WindowCloseButton() {
  if (!detail::openWindow) return false;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(detail::openWindow->Handle());
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  return SDL_PushEvent(&e) == 1;
}

namespace {

// Whether the environment variable holds something.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

// Said on standard error, in the terminal's UTF-8, when there is no desktop
// to open the window on.
void SayNoDisplay() {
  std::cerr << "vorlanis: no graphical display: neither DISPLAY nor WAYLAND_DISPLAY names one that can be opened.\n"
               "vorlanis: The game opens a window and needs a graphical desktop (X11 or Wayland);\n"
               "vorlanis: start it from a terminal on the desktop.\n"
               "vorlanis: 表示できる画面がありません（DISPLAY も WAYLAND_DISPLAY も、開ける画面を指していません）。\n"
               "vorlanis: このゲームはウィンドウを開くので、グラフィカルなデスクトップ（X11 または Wayland）が必要です。\n"
               "vorlanis: デスクトップの端末から起動してください。\n";
}

// SDL falls back to its invisible drivers when no desktop answers; a player
// would then wait on a window nobody sees. They serve only whoever names them
// in SDL_VIDEODRIVER (the tests do).
bool InvisibleDriver(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

int RunWindow(int, char**, const std::function<int()>& gameMain) {
  // Started from ssh or a text console: said before anything else is done,
  // the play log included.
  const bool driverNamed = EnvSet("SDL_VIDEODRIVER");
  if (!driverNamed && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
    SayNoDisplay();
    return 1;
  }
  try {
    OpenFont();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "vorlanis: cannot start SDL: " << SDL_GetError() << "\n";
    return 1;
  }
  if (!driverNamed && InvisibleDriver(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    SayNoDisplay();
    return 1;
  }
  detail::WindowBackend window;
  if (!window.Open()) {
    SDL_Quit();
    return 1;
  }
  detail::openWindow = &window;
  detail::IgnoreFileSizeSignal();
  detail::Install(&window);
  detail::ResetInput();
  // The first frame is up: the glyphs of the game's text are made beside it.
  detail::StartGlyphWarmUp();
  int rc = 0;
  try {
    rc = gameMain();
  } catch (const ProgramEnd& e) {
    rc = e.exitCode;
  } catch (const RuntimeError& e) {
    std::cerr << "vorlanis: unhandled " << e.what() << "\n";
    rc = 1;
  } catch (const std::exception& e) {
    std::cerr << "vorlanis: " << e.what() << "\n";
    rc = 1;
  }
  detail::StopGlyphWarmUp();
  detail::Install(nullptr);
  detail::ResetInput();
  detail::openWindow = nullptr;
  window.Close();
  SDL_Quit();
  return rc;
}

}  // namespace con
