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

}  // namespace picture_mutant_pins
