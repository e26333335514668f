// The bitmap reader the front ends install for the console's picture:
// SDL's loader, its pixels converted to 0xRRGGBB.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "runtime/errors.h"
#include "console/front_end_screen.h"
#include "frontend/sdl_screen_internal.h"

namespace con {

namespace {

// SDL tells the cause of a failure only as text, so this must be asked before another SDL call can
// replace the message.
bool OutOfMemory() { return std::strstr(SDL_GetError(), "memory") != nullptr; }

// RGB888, or null with SDL's error.
SDL_Surface* ReadRgb(std::FILE* f) {
  // SDL_TRUE hands the file to the stream, which closes it when freed; if no stream was made, the
  // file must be closed here.
  SDL_RWops* stream = SDL_RWFromFP(f, SDL_TRUE);
  if (!stream) {
    std::fclose(f);
    throw RuntimeError(err::OutOfMemory);
  }
  SDL_Surface* raw = SDL_LoadBMP_RW(stream, 1);
  if (!raw) throw RuntimeError(OutOfMemory() ? err::OutOfMemory : err::PathAccess);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(raw);
  if (!s) throw RuntimeError(err::OutOfMemory);
  return s;
}

}  // namespace

void detail::ReadBitmap(std::FILE* file, Bitmap& out) {
  SDL_Surface* s = ReadRgb(file);
  try {
    out.width = s->w;
    out.height = s->h;
    out.rgb.resize(static_cast<size_t>(s->w) * s->h);
  } catch (const std::bad_alloc&) {
    // The surface has no owner that frees it by itself, so a failed resize must release it before
    // the exception goes on.
    SDL_FreeSurface(s);
    throw;
  }
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows lie pitch bytes apart, which may be more than width * 4.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) out.rgb[static_cast<size_t>(y) * s->w + x] = row[x] & 0xFFFFFF;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
}

}  // namespace con
