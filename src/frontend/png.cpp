// The window's picture as a PNG file (8-bit RGB, no time stamp, so the same
// picture always gives the same bytes).
#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "console/console.h"

namespace con {

namespace {

// libpng's errors come back here by longjmp; the file is opened and closed
// by the caller, out of the jump's reach (a local the jump may have
// clobbered is never read after it).
bool WritePicture(FILE* f) {
  std::vector<png_byte> row(kWidth * 3);
  const uint32_t* pixels = PixelsRgb();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // The pictures are flat colours and lines: the quickest deflate without
  // row filters keeps them small, and the golden runs write one at every
  // wait, where the default setting took half of the runner's time.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t rgb = pixels[y * kWidth + x];
      row[x * 3] = static_cast<png_byte>(rgb >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(rgb >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(rgb);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void SavePng(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  const bool written = WritePicture(f);
  if (std::fclose(f) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

}  // namespace con
