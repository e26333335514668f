// SDL_LoadBMP_RW defined in the test program, so that the game's call binds
// here before SDL's; it forwards to SDL unless a test has switched it over.
#include "frontend/bitmap_fakes.h"

#include <atomic>
#include <cstdint>

#include "common/next_definition.h"

struct SDL_RWops;
struct SDL_Surface;

extern "C" int SDL_RWclose(SDL_RWops* context);
extern "C" SDL_Surface* SDL_CreateRGBSurfaceWithFormat(uint32_t flags, int width, int height, int depth,
                                                       uint32_t format);

namespace bitmap_fakes {
namespace {

std::atomic<bool> passing{false};
std::atomic<int> loads{0};

constexpr uint32_t kRgb888 = 0x16161804;  // SDL_PIXELFORMAT_RGB888

}  // namespace

PassBitmaps::PassBitmaps() {
  loads.store(0);
  passing.store(true);
}
PassBitmaps::~PassBitmaps() { passing.store(false); }
int PassBitmaps::reached() const { return loads.load(); }

}  // namespace bitmap_fakes

extern "C" SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* src, int freesrc) {
  if (!bitmap_fakes::passing.load()) {
    using Load = SDL_Surface* (*)(SDL_RWops*, int);
    static const auto real = testing_support::NextDefinition<Load>("SDL_LoadBMP_RW");
    return real(src, freesrc);
  }
  ++bitmap_fakes::loads;
  if (freesrc && src) SDL_RWclose(src);
  return SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, bitmap_fakes::kRgb888);
}
