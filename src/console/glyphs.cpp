// The glyphs of the text: made once from the front end's rendering of a
// character in its cell (detail::ScreenMakers), and stamped into a plane.
//
// A magnified character is rendered at the magnified size (the smaller of the
// two magnifications) and only stretched along the other axis, so large
// titles keep clean strokes instead of blown-up pixels.
//
// The plain-size glyphs of every character of the game's own text are made
// on a thread of their own from the start, so no screen waits for the font;
// one asked for before that thread reaches it is made on the spot.
#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "runtime/cp932.h"
#include "outlet/outlet.h"
#include "console/screen_internal.h"

namespace con {

namespace {

detail::ScreenMakers& MakersHeld() {
  static detail::ScreenMakers makers;
  return makers;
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

}  // namespace

// Set again with the same makers (each front end's start does), it writes
// nothing, so a glyph thread that reads them meanwhile reads them whole.
void detail::SetScreenMakers(const ScreenMakers& makers) {
  ScreenMakers& held = MakersHeld();
  if (held.renderCell != makers.renderCell) held.renderCell = makers.renderCell;
  if (held.readBitmap != makers.readBitmap) held.readBitmap = makers.readBitmap;
}

const detail::ScreenMakers& detail::Makers() { return MakersHeld(); }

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
  detail::Glyph base = detail::Makers().renderCell(cp, wide, scale);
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

void detail::StartGlyphWarmUp() {
  Plain();  // made before the thread's own state, so it outlives the thread at exit
  WarmUp& w = Warm();
  if (w.thread.joinable()) return;
  // Converted here first, on the game's thread: a conversion the system
  // refuses (no descriptor for iconv's module) is said by the start, and the
  // thread finds the text made.
  Sjis(kGameCharacters);
  w.thread = std::thread([&w] {
    detail::UseOwnSignalStack();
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
