#pragma once
// The font's file and the makers of the screen's text and pictures that
// UseSdlScreen (sdl_screen.h) hands the console. Internal to frontend/.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "console/front_end_screen.h"

namespace con::detail {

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

}  // namespace con::detail
