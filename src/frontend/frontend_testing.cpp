/*
 * Lets tests look into the open window and drive it. The readings go through one struct that
 * reaches the window backend's members, and the public functions that need the open window check
 * its pointer first, answering false, zero or an empty string when there is none. The input
 * functions fill a zeroed SDL event, stamp it with the window's id and push it on SDL's queue, so
 * true means the event was queued, not that the game has handled it.
 */
#include "frontend/frontend_testing.h"

#include <SDL.h>

#include <cstring>
#include <utility>

#include "frontend/window_backend.h"
#include "sound/sound_testing.h"

namespace con {
namespace detail {

// What the tests read of the open window, and the window they send events
// to.
struct WindowReadings {
  static SDL_Window* Handle(const WindowBackend& w) { return w.window_; }
  static Mixer& Sound(WindowBackend& w) { return w.mixer_; }
  static int Frames(const WindowBackend& w) { return w.frames_; }
  static int64_t Wakeups(const WindowBackend& w) { return w.wakeups_; }
  static int64_t IdlePasses(const WindowBackend& w) { return w.idlePasses_; }
  // The frame as the window shows it, read back from the renderer.
  static bool ReadFrame(WindowBackend& w, std::vector<uint32_t>& rgb, int& width, int& height) {
    if (!w.renderer_) return false;
    // Draws afresh before reading, because SDL leaves the contents of the back buffer undefined
    // after a present.
    w.Render();
    if (SDL_GetRendererOutputSize(w.renderer_, &width, &height) != 0) return false;
    rgb.assign(static_cast<size_t>(width) * height, 0);
    // The row length is given in bytes: a frame 640 wide takes 2560, with no padding between rows.
    if (SDL_RenderReadPixels(w.renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, rgb.data(), width * 4) != 0) return false;
    // Clears the alpha byte, so 0xFF102030 becomes 0x102030.
    for (uint32_t& p : rgb) p &= 0xFFFFFF;
    SDL_RenderPresent(w.renderer_);
    return true;
  }
};

}  // namespace detail

namespace testing {
namespace {

using detail::openWindow;
using detail::WindowReadings;

// The open window's number for an event sent to it.
Uint32 OpenWindowId() { return SDL_GetWindowID(WindowReadings::Handle(*openWindow)); }

}  // namespace

// With no window open the outputs keep their old values; a read that fails later may already have
// changed them.
bool WindowFrame(std::vector<uint32_t>& rgb, int& width, int& height) {
  return openWindow && WindowReadings::ReadFrame(*openWindow, rgb, width, height);
}

std::string WindowMusicSounding() { return openWindow ? MixerSounding(WindowReadings::Sound(*openWindow)) : ""; }

double WindowMusicSoundingSeconds() {
  return openWindow ? MixerSoundingSeconds(WindowReadings::Sound(*openWindow)) : 0;
}

uint64_t WindowMusicRenderedFrames() { return openWindow ? WindowReadings::Sound(*openWindow).RenderedFrames() : 0; }

int64_t WindowSoundPasses() { return openWindow ? WindowReadings::Sound(*openWindow).Passes() : 0; }

int WindowFramesPresented() { return openWindow ? WindowReadings::Frames(*openWindow) : 0; }

int64_t WindowSleeps() { return openWindow ? WindowReadings::Wakeups(*openWindow) : 0; }

int64_t WindowIdlePasses() { return openWindow ? WindowReadings::IdlePasses(*openWindow) : 0; }

void SetWindowSleepHook(std::function<void(bool forInput)> hook) { detail::sleepHook = std::move(hook); }

bool WindowOnScreen() {
  // Looks the window up by its remembered id, not through openWindow, so that a window already
  // destroyed gives null here instead of a stale pointer.
  SDL_Window* w = detail::lastWindowId != 0 ? SDL_GetWindowFromID(detail::lastWindowId) : nullptr;
  return w != nullptr && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) != 0;
}

std::string WindowRenderer() {
  if (!openWindow) return "";
  SDL_Renderer* renderer = SDL_GetRenderer(WindowReadings::Handle(*openWindow));
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "";
  const std::string gl = detail::OpenGlName(renderer);
  return gl.empty() ? info.name : std::string(info.name) + ": " + gl;
}

bool WindowPosition(int& x, int& y) {
  if (!openWindow) return false;
  SDL_GetWindowPosition(WindowReadings::Handle(*openWindow), &x, &y);
  return true;
}

bool WindowResize(int width, int height) {
  if (!openWindow) return false;
  // Goes through SDL's own resize instead of a made-up event; SDL_SetWindowSize reports nothing,
  // so true means only that it was asked for.
  SDL_SetWindowSize(WindowReadings::Handle(*openWindow), width, height);
  return true;
}

bool WindowLeftPress(int x, int y) {
  if (!openWindow) return false;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = OpenWindowId();
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return SDL_PushEvent(&e) == 1;
}

bool WindowText(const std::string& utf8) {
  // SDL's text field holds 32 bytes with its closing zero, so at most 31 fit, say ten kana of
  // three bytes each. The zeroed event supplies the terminator that memcpy leaves out.
  if (!openWindow || utf8.size() >= sizeof(SDL_TextInputEvent::text)) return false;
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = OpenWindowId();
  std::memcpy(e.text.text, utf8.data(), utf8.size());
  return SDL_PushEvent(&e) == 1;
}

bool WindowKey(const std::string& name) {
  // Names are matched exactly, capitals included: "Enter" is found, "enter" is not.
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
  if (!openWindow) return false;
  for (const auto& k : kKeys) {
    if (name != k.name) continue;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = OpenWindowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k.sym;
    // Derived from the key code through the current layout, so that the two fields agree.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k.sym);
    e.key.keysym.mod = k.mod;
    return SDL_PushEvent(&e) == 1;
  }
  return false;
}

bool WindowCloseButton() {
  if (!openWindow) return false;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = OpenWindowId();
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  return SDL_PushEvent(&e) == 1;
}

}  // namespace testing
}  // namespace con
