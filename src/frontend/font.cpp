// The text font: IPA Mincho through SDL2_ttf, rendered without smoothing so
// every pixel is one of the 16 colours, fitted to the 8 x 18 text cell
// (console/glyphs.cpp makes and keeps the glyphs from it).
//
// The font file is mapped into memory once. The font objects are one
// thread's at a time.
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "runtime/cp932.h"
#include "runtime/shortage.h"
#include "console/front_end_screen.h"
#include "frontend/sdl_screen.h"
#include "frontend/sdl_screen_internal.h"

namespace con {

// Debian's place for the font first, then whatever fontconfig knows.
std::string detail::FindFontFile() {
  static const char* const kKnown[] = {
      "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
      "/usr/share/fonts/truetype/ipafont-mincho/ipam.ttf",
  };
  for (const char* path : kKnown) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  // fc-match always answers with some font; take it only when it is IPA Mincho.
  std::string answer;
  if (FILE* pipe = popen("fc-match -f '%{family}|%{file}' IPAMincho 2>/dev/null", "r")) {
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) answer.append(buf, n);
    pclose(pipe);
  }
  auto bar = answer.find('|');
  if (bar != std::string::npos && answer.substr(0, bar).find("IPA") != std::string::npos) {
    std::string file = answer.substr(bar + 1);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  throw std::runtime_error(std::string("vorlanis: the text font is missing: ") + kKnown[0] +
                           " (install the package fonts-ipafont-mincho)");
}

void detail::FontUnmap::operator()(const char* p) const { ::munmap(const_cast<char*>(p), size); }

detail::FontBytes detail::MapFontFile(const std::string& path) {
  // Mapped, not read: the glyphs are made from the file's pages in place,
  // and only from those they need. Copied into memory of its own, a byte at
  // a time or in one read alike, the 8 MB held up the start by tens of
  // milliseconds, fresh memory costing as much as the copy.
  FontBytes bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0) {
    const size_t size = static_cast<size_t>(st.st_size);
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) bytes.data = {static_cast<const char*>(p), FontUnmap{size}};
    else error = errno;
  }
  if (fd >= 0) ::close(fd);
  if (!bytes.data) {
    ThrowIfShort(error);
    throw std::runtime_error("vorlanis: cannot read the text font " + path);
  }
  return bytes;
}

namespace {

struct FontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// Held while a font object is opened or renders.
std::mutex& FontMutex() {
  static std::mutex m;
  return m;
}

// The font at a pixel size of 16 * scale (a full-width character's width),
// read from the font file's bytes mapped into memory. FontMutex is held.
TTF_Font* FontAt(int scale) {
  static std::string file;
  static detail::FontBytes bytes;
  static std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts;
  auto it = fonts.find(scale);
  if (it != fonts.end()) return it->second.get();
  if (file.empty()) {
    const std::string path = detail::FindFontFile();
    detail::FontBytes read = detail::MapFontFile(path);
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("vorlanis: SDL_ttf: ") + TTF_GetError());
    bytes = std::move(read);
    file = path;
  }
  // The bytes stay for the whole run: every size reads its glyphs from them.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data.get(), static_cast<int>(bytes.size()));
  TTF_Font* f = source ? TTF_OpenFontRW(source, 1, 16 * scale) : nullptr;
  if (!f) {
    // FreeType short of memory says so only in its own words.
    ThrowIfShort(0);
    throw std::runtime_error("vorlanis: cannot open the text font " + file + ": " + TTF_GetError());
  }
  TTF_SetFontHinting(f, TTF_HINTING_MONO);
  TTF_SetFontKerning(f, 0);
  fonts.emplace(scale, std::unique_ptr<TTF_Font, FontCloser>(f));
  return f;
}

}  // namespace

detail::Glyph detail::RenderCell(uint32_t cp, bool wide, int scale) {
  Glyph g;
  g.width = (wide ? 16 : 8) * scale;
  g.height = 18 * scale;
  g.mask.assign(static_cast<size_t>(g.width) * g.height, 0);
  if (cp <= 0x20 || cp == 0x3000) return g;  // blanks and control bytes leave no ink
  SDL_Surface* s = nullptr;
  {
    std::lock_guard<std::mutex> lock(FontMutex());
    s = TTF_RenderGlyph32_Solid(FontAt(scale), cp, SDL_Color{255, 255, 255, 255});
  }
  if (!s) return g;
  // The font's line is one em high with the ink of a full-width character
  // about an eighth of an em below its top: set at the cell's top, the ink
  // sits in the middle of the taller cell with room below for descenders.
  // The glyph's advance is centred in the cell's width.
  const int top = 0;
  int left = (g.width - s->w) / 2;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    int ty = top + y;
    if (ty < 0 || ty >= g.height) continue;
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      int tx = left + x;
      if (tx < 0 || tx >= g.width) continue;
      if (row[x] != 0) g.mask[ty * g.width + tx] = 1;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return g;
}


void OpenFont() {
  std::lock_guard<std::mutex> lock(FontMutex());
  FontAt(1);
}

void UseSdlScreen() { detail::SetScreenMakers({detail::RenderCell, detail::ReadBitmap}); }

}  // namespace con
