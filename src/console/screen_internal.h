#pragma once
// What the screen's source files share: the two planes, the text grid and
// the glyph cache. Not for use outside src/console/.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace con::detail {

// The drawing colours 0..15 as 0xRRGGBB.
inline constexpr uint32_t kPalette[16] = {
    0x000000, 0x808080, 0x000080, 0x0000FF, 0x800000, 0xFF0000, 0x800080, 0xFF00FF,
    0x008000, 0x00FF00, 0x008080, 0x00FFFF, 0x808000, 0xFFFF00, 0xC0C0C0, 0xFFFFFF,
};

// The window picture (what is shown) and the stored picture (the drawing
// plane alone, from which printed cells are restored), 0xRRGGBB: shapes and
// text come in the 16 drawing colours, a bitmap in its own colours.
struct Planes {
  uint32_t window[kWidth * kHeight] = {};
  uint32_t stored[kWidth * kHeight] = {};
  uint64_t version = 0;
};
Planes& P();

// Both planes, clipped to the picture; no version bump (callers bump once).
inline void PutBothRgb(int x, int y, uint32_t rgb) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  P().window[y * kWidth + x] = rgb;
  P().stored[y * kWidth + x] = rgb;
}
// The same in drawing colour c (0..15).
inline void PutBoth(int x, int y, uint8_t c) { PutBothRgb(x, y, kPalette[c & 15]); }
inline void Touch() { ++P().version; }

// A drawing colour 0..15; anything else is an illegal function call.
void CheckDrawColour(int colour);

// The text font's file, and its bytes as they are on the disk, mapped into
// memory for as long as the FontBytes lives.
struct FontUnmap {
  size_t size = 0;
  void operator()(const char* p) const;
};
struct FontBytes {
  std::unique_ptr<const char, FontUnmap> data;
  size_t size() const { return data.get_deleter().size; }
};
std::string FindFontFile();
FontBytes MapFontFile(const std::string& path);

// One character of text as a mask of width x height pixels (1 = ink).
struct Glyph {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> mask;
  // The mask's ink as runs along its rows: pixels [x1, x2) of row y.
  struct Run {
    int16_t y, x1, x2;
  };
  std::vector<Run> runs;  // none for a blank or a control byte
};
// The glyph of one CP932 character (one byte, or a lead and a trail byte)
// magnified magX x magY: 8*magX (16*magX when double-byte) by 18*magY.
const Glyph& GlyphOf(std::string_view cp932Char, int magX, int magY);

// Ink the glyph's pixels into the plane at (x, y) in drawing colour c.
void Stamp(uint32_t* plane, int x, int y, const Glyph& g, uint8_t c);

// What a front end brings the screen through a library the console does not
// know: a character's ink in a cell of (16 or 8) * scale by 18 * scale
// pixels. Set before the first text is drawn.
struct ScreenMakers {
  Glyph (*renderCell)(uint32_t codePoint, bool wide, int scale) = nullptr;
};
void SetScreenMakers(const ScreenMakers& makers);
const ScreenMakers& Makers();

// Every character of the game's own text that is not ASCII, as UTF-8, in
// CP932 order: the screens' and messages' literals and the game data's
// names. The glyph warm-up makes these ahead of their first use.
extern const char kGameCharacters[];
// Starts making the plain-size glyphs of the printable single bytes and of
// kGameCharacters on a thread of their own (once); Stop ends it early.
void StartGlyphWarmUp();
void StopGlyphWarmUp();

}  // namespace con::detail
