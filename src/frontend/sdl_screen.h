#pragma once
// The screen's text made through SDL2_ttf. The front ends use it; a program
// or a test that draws text without a front end calls UseSdlScreen first.
#include <cstdint>

#include "console/screen_internal.h"

namespace con {

// Hands the console the maker below (detail::SetScreenMakers).
void UseSdlScreen();

namespace detail {

// A character's ink in a cell of (16 or 8) * scale by 18 * scale pixels.
Glyph RenderCell(uint32_t codePoint, bool wide, int scale);

}  // namespace detail
}  // namespace con
