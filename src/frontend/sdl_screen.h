#pragma once
// The screen's text made through SDL2_ttf and its pictures read through
// SDL. The front ends use it; a program or a test that draws text or loads a
// picture without a front end calls UseSdlScreen first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "console/front_end_screen.h"

namespace con {

// Hands the console the makers below (detail::SetScreenMakers).
void UseSdlScreen();
// Find and open the text font now (it is otherwise opened at the first text
// drawn), so a missing font stops the program at start with a message that
// names the file: throws std::runtime_error.
void OpenFont();

namespace detail {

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

// A character's ink in a cell of (16 or 8) * scale by 18 * scale pixels.
Glyph RenderCell(uint32_t codePoint, bool wide, int scale);
// A bitmap file's pixels (ScreenMakers::readBitmap).
void ReadBitmap(std::FILE* file, Bitmap& out);

}  // namespace detail
}  // namespace con
