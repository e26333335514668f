#pragma once
// The screen's text made through SDL2_ttf and its pictures read through
// SDL. The front ends use it; a program or a test that draws text or loads a
// picture without a front end calls UseSdlScreen first.
#include <cstdint>
#include <cstdio>

#include "console/front_end_screen.h"

namespace con {

// Hands the console the makers below (detail::SetScreenMakers).
void UseSdlScreen();

namespace detail {

// A character's ink in a cell of (16 or 8) * scale by 18 * scale pixels.
Glyph RenderCell(uint32_t codePoint, bool wide, int scale);
// A bitmap file's pixels (ScreenMakers::readBitmap).
void ReadBitmap(std::FILE* file, Bitmap& out);

}  // namespace detail
}  // namespace con
