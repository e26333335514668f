// The window front end: SDL2, the 640 x 432 picture scaled to the window
// with its aspect kept; the run of the game in it. Keys and clicks come in
// through window_events.cpp, music goes out through window_sound.cpp.
#include <SDL.h>
#include <SDL_opengl.h>
#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "runtime/errors.h"
#include "runtime/shortage.h"
#include "frontend/front_ends.h"
#include "console/front_end_input.h"
#include "outlet/outlet.h"
#include "console/front_end_screen.h"
#include "program/start_shortage.h"
#include "frontend/sdl_screen.h"
#include "frontend/software_gl.h"
#include "frontend/window_backend.h"

namespace con {
namespace detail {
namespace {

// Presents outside a wait come at most this often (ms), so a game that draws
// and checks messages in a loop does not spend its time on the screen.
constexpr Uint64 kPresentGapMs = 15;

}  // namespace

WindowBackend* openWindow = nullptr;
Uint32 lastWindowId = 0;

// SDL's OpenGL renderers leave their context current.
std::string OpenGlName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0 ||
      !SDL_GL_GetCurrentContext())
    return "";
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

namespace {

// Whether a folder holds an entry that the filter takes.
bool AnyEntry(const char* folder, int (*filter)(const dirent*)) {
  dirent** entries = nullptr;
  const int n = scandir(folder, &entries, filter, nullptr);
  for (int i = 0; i < n; ++i) std::free(entries[i]);
  std::free(entries);
  return n > 0;
}

// Whether the machine has a device to render on, without which an OpenGL
// can only draw on the processor. A look at /dev costs next to nothing
// beside a renderer, which loads the whole driver to tell the same.
bool RenderDevice() {
  return AnyEntry("/dev/dri", [](const dirent* e) { return std::strncmp(e->d_name, "renderD", 7) == 0 ? 1 : 0; }) ||
         AnyEntry("/dev", [](const dirent* e) { return std::strcmp(e->d_name, "nvidiactl") == 0 ? 1 : 0; });
}

// SDL's pick of a renderer for the window, but SDL's own software renderer
// where that pick is an OpenGL that draws on the processor (Mesa's llvmpipe,
// on a machine without a graphics driver): it draws the same pixels, while
// such an OpenGL compiles a shader inside a frame's present the first time
// a screen draws in a new way, tens of milliseconds on a key's answer. A
// renderer named in SDL_RENDER_DRIVER is kept whatever it is.
//
// Where the platform already tells that the OpenGL can only be one on the
// processor, the software renderer comes first: building the OpenGL one to
// read its name costs half a second of the processor at every start, and
// the driver, once loaded, stays. Elsewhere SDL's pick is built and its
// name read, as a display without direct rendering (a remote one, a virtual
// machine's) may still give the processor's OpenGL.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* alwaysSoftware = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  GlPlatform platform;
  platform.videoDriver = driver ? driver : "";
  platform.namedRenderer = named ? named : "";
  platform.alwaysSoftware = alwaysSoftware ? alwaysSoftware : "";
  platform.renderDevice = RenderDevice();
  if (!SoftwareAtOnce(platform)) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!platform.namedRenderer.empty() || !SoftwareOpenGl(OpenGlName(renderer))) return renderer;
    SDL_DestroyRenderer(renderer);
  }
  // The window's surface goes straight to the screen: left to itself, SDL
  // would first open an OpenGL of its own to ask whether to show the surface
  // through it, only to meet the same OpenGL on the processor.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

}  // namespace

bool SoftwareOpenGl(std::string_view glRenderer) {
  for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (glRenderer.find(software) != std::string_view::npos) return true;
  return false;
}

bool SoftwareAtOnce(const GlPlatform& platform) {
  if (!platform.namedRenderer.empty()) return false;
  // The drivers whose OpenGL is Mesa's, or a graphics card's reached through
  // the devices looked at; SDL's pick stays its own on any other.
  const std::string_view driver = platform.videoDriver;
  if (driver != "x11" && driver != "wayland" && driver != "offscreen") return false;
  // Mesa's own switch to its processor driver, read as Mesa reads it.
  const std::string_view set = platform.alwaysSoftware;
  for (std::string_view yes : {"1", "true", "yes", "y"})
    if (set.size() == yes.size() && ::strncasecmp(set.data(), yes.data(), yes.size()) == 0) return true;
  return !platform.renderDevice;
}

bool WindowBackend::Open(bool midiFirst) {
  // The sound font loads on a thread of its own while the window opens and
  // the game starts, so the first scene's music is ready when it is asked
  // for; with music off it is not loaded at all.
  if (midiFirst) mixer_.Preload();
  int scale = 1;
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= kWidth * 2 + 64 && usable.h >= kHeight * 2 + 96)
    scale = 2;
  window_ = SDL_CreateWindow("vorlanis", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth * scale,
                             kHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window_) return Fail("cannot open the window");
  lastWindowId = SDL_GetWindowID(window_);
  SDL_SetWindowMinimumSize(window_, kWidth / 2, kHeight / 2);
  renderer_ = CreateRenderer(window_);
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
  // those pushed from other threads, so a watch on them wakes the wait. On
  // an X display the window waits on the display's connection itself
  // (window_x11.cpp): what other threads push (the game pushes nothing)
  // waits for its next wake-up.
  const char* driver = SDL_GetCurrentVideoDriver();
  waitsOnEvents_ = !(driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0));
  onX11_ = OnX11(window_);
  if (!waitsOnEvents_) SDL_AddEventWatch(&WindowBackend::EventCame, this);
  watching_ = !waitsOnEvents_;
  SDL_ShowWindow(window_);
  SDL_StartTextInput();
  frames_ = 0;
  Present(true);
  return true;
}

void WindowBackend::Close() {
  if (watching_) SDL_DelEventWatch(&WindowBackend::EventCame, this);
  watching_ = false;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  // Only once the window is gone: the sound's shutdown waits for the
  // render thread (within a bound) and for the device to close, a
  // tenth of a second and more after the player has asked to leave.
  mixer_.Shutdown();
}

void WindowBackend::ShowCaret(int col, int row) {
  if (col == caretCol_ && row == caretRow_) return;
  caretCol_ = col;
  caretRow_ = row;
  dirty_ = true;
}

bool WindowBackend::Fail(const char* what) {
  const std::string line = std::string("vorlanis: ") + what + ": " + SDL_GetError();
  Close();
  // A driver short of descriptors or memory says only that it found none.
  ThrowIfShort(0);
  Say(line);
  return false;
}

SDL_Rect WindowBackend::Fit(int w, int h) {
  double scale = std::min(static_cast<double>(w) / kWidth, static_cast<double>(h) / kHeight);
  SDL_Rect r;
  r.w = std::max(1, static_cast<int>(kWidth * scale + 0.5));
  r.h = std::max(1, static_cast<int>(kHeight * scale + 0.5));
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

void WindowBackend::Present(bool now) {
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

void WindowBackend::Render() {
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

}  // namespace detail

namespace {

// Whether the environment variable holds something.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

// Said on standard error, in the terminal's UTF-8, when there is no desktop
// to open the window on.
void SayNoDisplay() {
  for (const char* line :
       {"vorlanis: no graphical display: neither DISPLAY nor WAYLAND_DISPLAY names one that can be opened.",
        "vorlanis: The game opens a window and needs a graphical desktop (X11 or Wayland);",
        "vorlanis: start it from a terminal on the desktop.",
        "vorlanis: 表示できる画面がありません（DISPLAY も WAYLAND_DISPLAY も、開ける画面を指していません）。",
        "vorlanis: このゲームはウィンドウを開くので、グラフィカルなデスクトップ（X11 または Wayland）が必要です。",
        "vorlanis: デスクトップの端末から起動してください。"})
    detail::Say(line);
}

// The address space the window's start takes beyond what the program holds
// as it begins: SDL and its drivers, the sound font read into FluidSynth, the
// threads' stacks, some 50 MB. Short of it, FluidSynth and GLib end the
// process where an allocation fails instead of failing, so the room is
// looked for first.
constexpr size_t kStartRoom = size_t{64} << 20;

// SDL falls back to its invisible drivers when no desktop answers; a player
// would then wait on a window nobody sees. They serve only whoever names them
// in SDL_VIDEODRIVER (the tests do).
bool InvisibleDriver(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

int RunWindow(int, char**, const std::function<int()>& gameMain, const std::function<bool()>& midiFirst) {
  // Started from ssh or a text console: said before anything else is done,
  // the play log included.
  const bool driverNamed = EnvSet("SDL_VIDEODRIVER");
  if (!driverNamed && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
    SayNoDisplay();
    return 1;
  }
  NeedRoom(kStartRoom);
  UseSdlScreen();
  try {
    OpenFont();
  } catch (const std::runtime_error& e) {
    detail::Say(e.what());
    return 1;
  }
  // SIGINT and SIGTERM are SDL's while it runs, which makes them a quit.
  detail::LendQuitSignals();
  struct TakeBack {
    ~TakeBack() { detail::TakeBackQuitSignals(); }
  } takeBack;
  // A display that cannot be reached for want of a descriptor looks to SDL
  // like no display at all, and the error it keeps says nothing of either.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const std::string error = SDL_GetError();
    ThrowIfShort(0);
    detail::Say("vorlanis: cannot start SDL: " + error);
    return 1;
  }
  if (!driverNamed && InvisibleDriver(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    ThrowIfShort(0);
    SayNoDisplay();
    return 1;
  }
  detail::WindowBackend window;
  if (!window.Open(midiFirst && midiFirst())) {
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
  detail::GameBegins();
  try {
    rc = gameMain();
  } catch (const ProgramEnd& e) {
    rc = e.exitCode;
  } catch (const RuntimeError& e) {
    detail::Say(std::string("vorlanis: unhandled ") + e.what());
    rc = 1;
  } catch (const std::exception& e) {
    detail::Say(std::string("vorlanis: ") + e.what());
    rc = 1;
  }
  // The window goes first, as the player has asked to leave: the glyphs'
  // thread may be in the middle of one, and the sound takes a while to shut.
  detail::openWindow = nullptr;
  window.Close();
  detail::StopGlyphWarmUp();
  detail::Install(nullptr);
  detail::ResetInput();
  SDL_Quit();
  return rc;
}

}  // namespace con
