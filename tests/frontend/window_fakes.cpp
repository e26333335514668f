// The window's SDL calls, answered here when a test asks for it and by SDL
// otherwise: the test program's own definitions come before the shared
// library's, so the game's calls reach these, which pass them on to SDL's
// (the next definition of the name) unless their part is switched on.
#include "frontend/window_fakes.h"

#include <dirent.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/next_definition.h"

namespace window_fakes {

Fakes& F() {
  static Fakes* fakes = new Fakes;  // never destroyed: SDL may be called at exit
  return *fakes;
}

namespace {

void Clear() {
  F().clock = false;
  static_cast<Settings&>(F()) = Settings{};
}

bool ClockHere() { return F().clock && std::this_thread::get_id() == F().clockThread; }

template <typename Fn>
Fn Next(Fn, const char* name) {
  return testing_support::NextDefinition<Fn>(name);
}

// SDL's own definition of the function it is used in.
#define SDL_OWN(name) static const auto own = window_fakes::Next(&::name, #name);

const unsigned char* FakeGetString(unsigned /*name*/) {
  return reinterpret_cast<const unsigned char*>(F().glName);
}

int fakeContext = 0;

}  // namespace

Scope::Scope() { Clear(); }
Scope::~Scope() { Clear(); }

void StartClock(Uint64 ticks) {
  F().ticks = ticks;
  F().clockThread = std::this_thread::get_id();
  F().clock = true;
}

void StartClocks(Uint64 ticks, time_t seconds, long nanoseconds) {
  F().wall.tv_sec = seconds;
  F().wall.tv_nsec = nanoseconds;
  F().wallClock = true;
  StartClock(ticks);
}

}  // namespace window_fakes

using window_fakes::F;

extern "C" {

Uint64 SDL_GetTicks64(void) {
  SDL_OWN(SDL_GetTicks64);
  return window_fakes::ClockHere() ? F().ticks : own();
}

void SDL_Delay(Uint32 ms) {
  SDL_OWN(SDL_Delay);
  if (!window_fakes::ClockHere()) return own(ms);
  F().delays.push_back(ms);
  F().ticks += ms;
}

// Not SDL's, but the C library's: the window reads the time of day through
// std::chrono::system_clock, which asks for it here.
int clock_gettime(clockid_t id, struct timespec* ts) noexcept {
  static const auto own = testing_support::NextDefinition<int (*)(clockid_t, struct timespec*)>("clock_gettime");
  if (id != CLOCK_REALTIME || !window_fakes::ClockHere() || !F().wallClock) return own(id, ts);
  *ts = F().wall;
  return 0;
}

// Not SDL's either: the window lists /dev for the devices it could render on.
// The entries come unsorted (the window asks for no order).
int scandir(const char* folder, struct dirent*** entries, int (*filter)(const struct dirent*),
            int (*order)(const struct dirent**, const struct dirent**)) {
  static const auto own = testing_support::NextDefinition<decltype(&scandir)>("scandir");
  if (!F().devices) return own(folder, entries, filter, order);
  const std::string prefix = std::string(folder) + "/";
  bool found = false;
  std::vector<dirent*> taken;
  for (const std::string& path : *F().devices) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    found = true;
    const std::string name = path.substr(prefix.size());
    if (name.find('/') != std::string::npos) continue;
    auto* e = static_cast<dirent*>(std::calloc(1, sizeof(dirent)));
    std::strncpy(e->d_name, name.c_str(), sizeof e->d_name - 1);
    if (filter && filter(e) == 0) {
      std::free(e);
      continue;
    }
    taken.push_back(e);
  }
  if (!found) {
    errno = ENOENT;
    return -1;
  }
  *entries = static_cast<dirent**>(std::malloc(sizeof(dirent*) * (taken.empty() ? 1 : taken.size())));
  std::copy(taken.begin(), taken.end(), *entries);
  return static_cast<int>(taken.size());
}

int SDL_Init(Uint32 flags) {
  SDL_OWN(SDL_Init);
  if (!F().failInit) return own(flags);
  SDL_SetError("no video here");
  return -1;
}

int SDL_GetDisplayUsableBounds(int display, SDL_Rect* rect) {
  SDL_OWN(SDL_GetDisplayUsableBounds);
  if (!F().display) return own(display, rect);
  *rect = F().usable;
  return 0;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  SDL_OWN(SDL_CreateWindow);
  if (F().record) F().windows.emplace_back(w, h);
  if (F().failWindow) {
    SDL_SetError("no window here");
    return nullptr;
  }
  return own(title, x, y, w, h, flags);
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  SDL_OWN(SDL_CreateRenderer);
  const int call = F().renderersAsked++;
  if (F().record) F().renderers.emplace_back(index, flags);
  for (int failing : F().failRenderers)
    if (failing == call) {
      SDL_SetError("no renderer here");
      return nullptr;
    }
  return own(window, index, flags);
}

int SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
  SDL_OWN(SDL_GetRendererInfo);
  const int rc = own(renderer, info);
  if (rc == 0 && F().rendererName) info->name = F().rendererName;
  return rc;
}

SDL_GLContext SDL_GL_GetCurrentContext(void) {
  SDL_OWN(SDL_GL_GetCurrentContext);
  return F().glName ? &window_fakes::fakeContext : own();
}

void* SDL_GL_GetProcAddress(const char* proc) {
  SDL_OWN(SDL_GL_GetProcAddress);
  if (F().glName && std::strcmp(proc, "glGetString") == 0)
    return reinterpret_cast<void*>(&window_fakes::FakeGetString);
  return own(proc);
}

int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
  SDL_OWN(SDL_GetRendererOutputSize);
  if (!F().outputSize) return own(renderer, w, h);
  if (w) *w = F().outputW;
  if (h) *h = F().outputH;
  return 0;
}

int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
  SDL_OWN(SDL_LockTexture);
  if (!F().lock) return own(texture, rect, pixels, pitch);
  F().locked = true;
  *pixels = F().pixels.data();
  *pitch = F().pitch;
  return 0;
}

void SDL_UnlockTexture(SDL_Texture* texture) {
  SDL_OWN(SDL_UnlockTexture);
  if (F().locked) {
    F().locked = false;
    return;
  }
  own(texture);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
  SDL_OWN(SDL_RenderCopy);
  if (F().record && dst) F().copies.push_back(*dst);
  return own(renderer, texture, src, dst);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  SDL_OWN(SDL_RenderFillRect);
  if (F().record && rect) F().fills.push_back(*rect);
  return own(renderer, rect);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  SDL_OWN(SDL_SetRenderDrawColor);
  if (F().record) F().colours.push_back({r, g, b, a});
  return own(renderer, r, g, b, a);
}

}  // extern "C"

#undef SDL_OWN
