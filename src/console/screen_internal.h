#pragma once
// What the screen's source files share: the palette, the two planes and the
// glyphs (a front end's half is front_end_screen.h). Internal to console/.
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/front_end_screen.h"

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

// The glyph of one CP932 character (one byte, or a lead and a trail byte)
// magnified magX x magY: 8*magX (16*magX when double-byte) by 18*magY.
const Glyph& GlyphOf(std::string_view cp932Char, int magX, int magY);

// The makers the front end in charge installed (SetScreenMakers).
const ScreenMakers& Makers();

// Ink the glyph's pixels into the plane at (x, y) in drawing colour c.
void Stamp(uint32_t* plane, int x, int y, const Glyph& g, uint8_t c);

// Every character of the game's own text that is not ASCII, as UTF-8, in
// CP932 order: the screens' and messages' literals and the game data's
// names. The glyph warm-up makes these ahead of their first use.
extern const char kGameCharacters[];

}  // namespace con::detail
