#pragma once
// A 24-bit bitmap file's bytes (the BMP format the game's pictures come in):
// w x h pixels given top row first as 0xRRGGBB, written bottom row first,
// each row padded to four bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

inline std::string Bitmap24(int w, int h, const std::vector<uint32_t>& rgb) {
  auto put = [](std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  };
  const int stride = (w * 3 + 3) / 4 * 4;
  std::string s = "BM";
  put(s, static_cast<uint32_t>(54 + stride * h), 4);
  put(s, 0, 4);
  put(s, 54, 4);
  put(s, 40, 4);
  put(s, static_cast<uint32_t>(w), 4);
  put(s, static_cast<uint32_t>(h), 4);
  put(s, 1, 2);
  put(s, 24, 2);
  put(s, 0, 4);
  put(s, static_cast<uint32_t>(stride * h), 4);
  put(s, 2835, 4);  // 72 dots an inch
  put(s, 2835, 4);
  put(s, 0, 4);
  put(s, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    const size_t start = s.size();
    for (int x = 0; x < w; ++x) put(s, rgb[static_cast<size_t>(y) * w + x], 3);
    s.resize(start + stride, '\0');
  }
  return s;
}

}  // namespace app
