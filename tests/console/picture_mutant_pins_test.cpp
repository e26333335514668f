// Pictures at their edges: the old core header of 16-bit sizes loads, a
// picture drawn over the whole window reaches its last column and row, and
// one a single pixel wide or high is still drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "console/errors.h"

namespace picture_mutant_pins {

int At(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

void Put16(std::string& s, uint16_t v) { s.append({static_cast<char>(v), static_cast<char>(v >> 8)}); }
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

// A 2 x 2 bitmap with the 12-byte core header: rows bottom first, blue,
// green, red a pixel, each row padded to 4 bytes.
std::string CoreBitmap() {
  std::string s = "BM";
  const uint32_t offset = 14 + 12, data = 2 * 8;
  Put32(s, offset + data);
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 12);
  Put16(s, 2);   // width
  Put16(s, 2);   // height
  Put16(s, 1);   // planes
  Put16(s, 24);  // bits
  const char bottom[8] = {'\x00', '\x00', '\xFF', '\x00', '\xFF', '\x00', 0, 0};  // red, green
  const char top[8] = {'\xFF', '\x00', '\x00', '\xFF', '\xFF', '\xFF', 0, 0};     // blue, white
  s.append(bottom, 8);
  s.append(top, 8);
  return s;
}

class PictureEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    con::Cls();
    con::ClearGraphics();
    const std::string file = testing_support::OwnFile("core.bmp");
    std::ofstream(file, std::ios::binary) << CoreBitmap();
    con::LoadPicture(file);
  }
  void TearDown() override { con::FreePicture(); }
};

TEST_F(PictureEdges, TheCoreHeaderLoadsWithItsColours) {
  con::DrawPicture(0, 0, 1, 1);
  EXPECT_EQ(At(0, 0), 3);   // blue
  EXPECT_EQ(At(1, 0), 15);  // white
  EXPECT_EQ(At(0, 1), 5);   // red
  EXPECT_EQ(At(1, 1), 9);   // green
}

TEST_F(PictureEdges, DrawnToTheWindowsLastColumnAndRowAndAtOnePixel) {
  struct Case {
    int x1, y1, x2, y2;
    int x, y, colour;
  };
  const Case cases[] = {
      {0, 0, con::kWidth - 1, con::kHeight - 1, con::kWidth - 1, con::kHeight - 1, 9},
      {0, 0, con::kWidth + 99, con::kHeight + 99, con::kWidth - 1, con::kHeight - 1, 9},
      {5, 5, 5, 10, 5, 5, 15},    // one column: the picture's middle, its right column
      {5, 5, 5, 10, 5, 10, 9},
      {5, 5, 10, 5, 5, 5, 5},     // one row: its middle, the bottom row
      {5, 5, 10, 5, 10, 5, 9},
  };
  for (const Case& c : cases) {
    con::ClearGraphics();
    con::DrawPicture(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(At(c.x, c.y), c.colour) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

// A bitmap of a few pixels with the header, palette and pixel bytes given:
// `core` picks the old 12-byte header (3-byte palette entries), else the
// 40-byte one (4-byte entries, and three masks after it for bit fields).
struct Header {
  bool core;
  int width, height, bits, compression, colours, dataBytes;
};

std::string Craft(const Header& h) {
  const uint32_t infoSize = h.core ? 12 : 40;
  const uint32_t masks = h.compression == 3 || h.compression == 6 ? 12 : 0;
  const uint32_t offset = 14 + infoSize + masks + h.colours * (h.core ? 3 : 4);
  std::string s = "BM";
  Put32(s, offset + h.dataBytes);
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, infoSize);
  if (h.core) {
    Put16(s, static_cast<uint16_t>(h.width));
    Put16(s, static_cast<uint16_t>(h.height));
    Put16(s, 1);
    Put16(s, static_cast<uint16_t>(h.bits));
  } else {
    Put32(s, static_cast<uint32_t>(h.width));
    Put32(s, static_cast<uint32_t>(h.height));
    Put16(s, 1);
    Put16(s, static_cast<uint16_t>(h.bits));
    Put32(s, static_cast<uint32_t>(h.compression));
    Put32(s, static_cast<uint32_t>(h.dataBytes));
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, static_cast<uint32_t>(h.colours));
    Put32(s, 0);
    if (h.bits == 16 && masks) {
      Put32(s, 0x7C00), Put32(s, 0x03E0), Put32(s, 0x001F);
    } else if (masks) {
      Put32(s, 0xFF0000), Put32(s, 0x00FF00), Put32(s, 0x0000FF);
    }
  }
  for (int c = 0; c < h.colours; ++c) {  // white first, then black
    const char v = c ? '\x00' : '\xFF';
    s.append(h.core ? 3 : 4, v);
    if (!h.core) s.back() = 0;
  }
  s.append(static_cast<size_t>(h.dataBytes), '\x80');
  return s;
}

int LoadErrorOf(const std::string& file) {
  try {
    con::LoadPicture(file);
  } catch (const con::RuntimeError& e) {
    return e.number;
  }
  return 0;
}

// Every row, the last one too, must be in the file with its padding to four
// bytes, whatever the header's form or depth; an unreadable picture is 75.
TEST(PictureHeaders, EveryRowWithItsPaddingMustBeInTheFile) {
  struct Case {
    const char* what;
    Header h;
    int error;
  };
  const Case cases[] = {
      {"1 bit, 1 x 1, padded", {false, 1, 1, 1, 0, 2, 4}, 0},
      {"1 bit, 1 x 1, its padding missing", {false, 1, 1, 1, 0, 2, 1}, 75},
      {"1 bit, 2 x 2, the last padding missing", {false, 2, 2, 1, 0, 2, 5}, 75},
      {"1 bit, 40 x 1, padded", {false, 40, 1, 1, 0, 2, 8}, 0},
      {"1 bit, 40 x 1, its padding missing", {false, 40, 1, 1, 0, 2, 5}, 75},
      {"core, 1 bit, 1 x 1, padded", {true, 1, 1, 1, 0, 2, 4}, 0},
      {"core, 1 bit, 1 x 1, its padding missing", {true, 1, 1, 1, 0, 2, 1}, 75},
      {"16 bit fields, 1 x 1, padded", {false, 1, 1, 16, 3, 0, 4}, 0},
      {"16 bit fields, 1 x 1, its padding missing", {false, 1, 1, 16, 3, 0, 2}, 75},
      {"32 bit fields, 1 x 1", {false, 1, 1, 32, 3, 0, 4}, 0},
      {"32 bit alpha fields, 1 x 1", {false, 1, 1, 32, 6, 0, 4}, 0},
      {"16 bit alpha fields, its padding missing", {false, 1, 1, 16, 6, 0, 2}, 75},
      {"0 wide, no pixels", {false, 0, 1, 24, 0, 0, 0}, 75},
      {"0 high, no pixels", {false, 1, 0, 24, 0, 0, 0}, 75},
      {"run-length, no pixels", {false, 1, 1, 8, 1, 2, 0}, 75},
  };
  for (const Case& c : cases) {
    const std::string file = testing_support::OwnFile("crafted.bmp");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << Craft(c.h);
    EXPECT_EQ(LoadErrorOf(file), c.error) << c.what;
  }
  con::FreePicture();
}

}  // namespace picture_mutant_pins
