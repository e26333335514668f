#pragma once
// What console/ offers a front end for the screen: the glyphs it makes of
// the front end's text rendering, and the makers a front end installs for
// what needs a library the console does not know.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace con::detail {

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
// A bitmap's pixels as 0xRRGGBB, row-major.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
};

// What a front end brings the screen through a library the console does not
// know: a character's ink in a cell of (16 or 8) * scale by 18 * scale
// pixels, and a bitmap file's pixels. Set before the first text is drawn or
// picture loaded.
struct ScreenMakers {
  Glyph (*renderCell)(uint32_t codePoint, bool wide, int scale) = nullptr;
  // Takes the file, open at its start with its header checked, and closes
  // it; throws RuntimeError when the picture cannot be read.
  void (*readBitmap)(std::FILE* file, Bitmap& out) = nullptr;
};
void SetScreenMakers(const ScreenMakers& makers);

// Starts making the plain-size glyphs of the printable single bytes and of
// the game's own characters on a thread of their own (once); Stop ends it
// early.
void StartGlyphWarmUp();
void StopGlyphWarmUp();

}  // namespace con::detail
