// The text font: IPA Mincho through SDL2_ttf, rendered without smoothing so
// every pixel is one of the 16 colours, fitted to the 8 x 18 text cell.
//
// A magnified character is rendered from the font at the magnified size (the
// smaller of the two magnifications) and only stretched along the other
// axis, so large titles keep clean strokes instead of blown-up pixels.
//
// The font file is mapped into memory once. The plain-size glyphs of every
// character of the game's own text are made on a thread of their own from
// the start, so no screen waits for the font; one asked for before that
// thread reaches it is made on the spot. The font objects are one thread's
// at a time.
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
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

#include "console/cp932.h"
#include "console/screen_internal.h"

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
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0) {
    const size_t size = static_cast<size_t>(st.st_size);
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) bytes.data = {static_cast<const char*>(p), FontUnmap{size}};
  }
  if (fd >= 0) ::close(fd);
  if (!bytes.data) throw std::runtime_error("vorlanis: cannot read the text font " + path);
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
  if (!f) throw std::runtime_error("vorlanis: cannot open the text font " + file + ": " + TTF_GetError());
  TTF_SetFontHinting(f, TTF_HINTING_MONO);
  TTF_SetFontKerning(f, 0);
  fonts.emplace(scale, std::unique_ptr<TTF_Font, FontCloser>(f));
  return f;
}

uint32_t FirstCodePoint(const std::string& utf8) {
  if (utf8.empty()) return '?';
  auto b = [&](size_t i) { return i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : 0u; };
  unsigned c = b(0);
  if (c < 0x80) return c;
  if ((c & 0xE0) == 0xC0) return ((c & 0x1F) << 6) | (b(1) & 0x3F);
  if ((c & 0xF0) == 0xE0) return ((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return ((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// The character in a cell of (16 or 8) * scale by 18 * scale pixels.
detail::Glyph RenderCell(uint32_t cp, bool wide, int scale) {
  detail::Glyph g;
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

}  // namespace

void detail::Stamp(uint32_t* plane, int x, int y, const Glyph& g, uint8_t c) {
  const uint32_t rgb = kPalette[c & 15];
  const bool inside = x >= 0 && y >= 0 && x + g.width <= kWidth && y + g.height <= kHeight;
  for (const Glyph::Run& r : g.runs) {
    const int py = y + r.y;
    int x1 = x + r.x1, x2 = x + r.x2;
    if (!inside) {
      if (py < 0 || py >= kHeight) continue;
      x1 = std::max(x1, 0);
      x2 = std::min(x2, kWidth);
      if (x1 >= x2) continue;
    }
    uint32_t* row = plane + static_cast<size_t>(py) * kWidth;
    std::fill(row + x1, row + x2, rgb);
  }
}

namespace {

detail::Glyph MakeGlyph(std::string_view ch, int magX, int magY) {
  bool wide = ch.size() >= 2;
  uint32_t cp = FirstCodePoint(ToUtf8(ch));
  int scale = std::min(magX, magY);
  detail::Glyph base = RenderCell(cp, wide, scale);
  detail::Glyph g;
  g.width = (wide ? 16 : 8) * magX;
  g.height = 18 * magY;
  if (g.width == base.width && g.height == base.height) {
    g = std::move(base);
  } else {
    // Stretch along the longer magnification, nearest pixel.
    g.mask.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
      int sy = y * base.height / g.height;
      for (int x = 0; x < g.width; ++x) {
        int sx = x * base.width / g.width;
        g.mask[y * g.width + x] = base.mask[sy * base.width + sx];
      }
    }
  }
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width;) {
      if (!g.mask[y * g.width + x]) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < g.width && g.mask[y * g.width + x]) ++x;
      g.runs.push_back({static_cast<int16_t>(y), static_cast<int16_t>(from), static_cast<int16_t>(x)});
    }
  return g;
}

// The plain size, which every printed character takes, in a table by the
// character's code: one byte, or lead byte and trail byte. A glyph once in
// its slot stays there for the run; the warm-up thread and the game's fill
// the slots, whichever comes first.
struct PlainGlyphs {
  std::array<std::atomic<const detail::Glyph*>, 0x10000> slots{};
  ~PlainGlyphs() {
    for (auto& s : slots) delete s.load();
  }
};

PlainGlyphs& Plain() {
  static PlainGlyphs table;
  return table;
}

bool PlainSized(std::string_view ch) { return ch.size() == 1 || (ch.size() == 2 && ch[0] != 0); }

const detail::Glyph& PlainGlyph(std::string_view ch) {
  const unsigned code = ch.size() == 1 ? static_cast<unsigned char>(ch[0])
                                       : static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1]);
  std::atomic<const detail::Glyph*>& slot = Plain().slots[code];
  if (const detail::Glyph* g = slot.load(std::memory_order_acquire)) return *g;
  auto made = std::make_unique<detail::Glyph>(MakeGlyph(ch, 1, 1));
  const detail::Glyph* expected = nullptr;
  if (slot.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) return *made.release();
  return *expected;  // the other thread's, the same pixels
}

// The thread that makes the game's glyphs ahead of their first use.
struct WarmUp {
  std::thread thread;
  std::atomic<bool> stop{false};
  ~WarmUp() { Stop(); }
  void Stop() {
    stop = true;
    if (thread.joinable()) thread.join();
    stop = false;
  }
};

WarmUp& Warm() {
  static WarmUp w;
  return w;
}

}  // namespace

const detail::Glyph& detail::GlyphOf(std::string_view ch, int magX, int magY) {
  if (magX == 1 && magY == 1 && PlainSized(ch)) return PlainGlyph(ch);
  static std::map<std::tuple<std::string, int, int>, Glyph> cache;
  auto key = std::make_tuple(std::string(ch), magX, magY);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  return cache.emplace(std::move(key), MakeGlyph(ch, magX, magY)).first->second;
}

void OpenFont() {
  std::lock_guard<std::mutex> lock(FontMutex());
  FontAt(1);
}

void detail::StartGlyphWarmUp() {
  Plain();  // made before the thread's own state, so it outlives the thread at exit
  WarmUp& w = Warm();
  if (w.thread.joinable()) return;
  w.thread = std::thread([&w] {
    // The printable single bytes, then the game's own characters.
    std::vector<std::string> chars;
    for (int b = 0x21; b < 0x7F; ++b) chars.emplace_back(1, static_cast<char>(b));
    for (int b = 0xA1; b < 0xE0; ++b) chars.emplace_back(1, static_cast<char>(b));
    const std::string& text = Sjis(kGameCharacters);
    for (size_t i = 0; i < text.size();) {
      const size_t n = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
      chars.push_back(text.substr(i, n));
      i += n;
    }
    try {
      for (const std::string& c : chars) {
        if (w.stop) return;
        PlainGlyph(c);
      }
    } catch (const std::exception&) {
      // A font that fails here fails again where the game draws, and says so there.
    }
  });
}

void detail::StopGlyphWarmUp() { Warm().Stop(); }

}  // namespace con
