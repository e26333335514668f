// Pictures loaded from bitmap files, and the window saved as PNG.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/bitmap.h"
#include "common/test_folder.h"
#include "frontend/bitmap_fakes.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "common/png_pixels.h"

namespace {

namespace fs = std::filesystem;

int PictureAt(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

void Put16(std::string& s, uint16_t v) { s.append({static_cast<char>(v), static_cast<char>(v >> 8)}); }
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

fs::path Scratch(const std::string& name) { return testing_support::OwnFolder() / name; }

// A 24-bit bitmap file of rows given top first as 0xRRGGBB.
void WriteBmp(const fs::path& path, const std::vector<std::vector<uint32_t>>& rows) {
  std::vector<uint32_t> rgb;
  for (const auto& row : rows) rgb.insert(rgb.end(), row.begin(), row.end());
  std::ofstream(path, std::ios::binary) << app::Bitmap24(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), rgb);
}

int LoadErrorOf(const std::string& file) {
  try {
    con::LoadPicture(file);
  } catch (const con::RuntimeError& e) {
    return e.number;
  }
  return 0;
}

TEST(Picture, LoadErrors) {
  EXPECT_EQ(LoadErrorOf(Scratch("nothing-here.bmp").string()), 63);
  std::ofstream(Scratch("broken.bmp"), std::ios::binary) << "BM this is no bitmap";
  EXPECT_EQ(LoadErrorOf(Scratch("broken.bmp").string()), 75);
  EXPECT_EQ(LoadErrorOf(Scratch("").string()), 75);  // a folder
}

TEST(Picture, DrawnStretchedInEitherCornerOrder) {
  // Red, green / blue, white: colours of the palette stay exact.
  WriteBmp(Scratch("quad.bmp"), {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}});
  con::LoadPicture(Scratch("quad.bmp").string());
  for (bool reversed : {false, true}) {
    con::Cls();
    if (reversed)
      con::DrawPicture(19, 29, 10, 20);
    else
      con::DrawPicture(10, 20, 19, 29);
    for (int y = 20; y < 30; ++y)
      for (int x = 10; x < 20; ++x) {
        const int expected = y < 25 ? (x < 15 ? 5 : 9) : (x < 15 ? 3 : 15);
        ASSERT_EQ(PictureAt(x, y), expected) << x << "," << y;
      }
    EXPECT_EQ(PictureAt(9, 20), 0);
    EXPECT_EQ(PictureAt(20, 29), 0);
    // The picture is part of the drawing plane: blanks printed over it keep it.
    con::Locate(1, 1);
    con::Print("  ");
    EXPECT_EQ(PictureAt(10, 20), 5);
  }
}

uint32_t RgbAt(int x, int y) { return con::PixelsRgb()[y * con::kWidth + x]; }

TEST(Picture, DrawnInItsOwnColoursOnScreenInTheStoredPictureAndInTheScreenshot) {
  // Colours between the drawing colours, and one a hair off white.
  const uint32_t tl = 0x404040, tr = 0x123456, bl = 0xFEFEFE, br = 0xA0522D;
  WriteBmp(Scratch("own.bmp"), {{tl, tr}, {bl, br}});
  con::LoadPicture(Scratch("own.bmp").string());
  con::Cls();
  con::DrawPicture(0, 36, 99, 135);
  auto check = [&](int top, const char* when) {
    for (int y = top; y < top + 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const uint32_t want = y < top + 50 ? (x < 50 ? tl : tr) : (x < 50 ? bl : br);
        ASSERT_EQ(RgbAt(x, y), want) << x << "," << y << " " << when;
      }
  };
  check(36, "as drawn");
  // Blanks printed over it bring its own colours back from the stored picture.
  con::Locate(0, 2);
  con::Print("            ");
  check(36, "under printed blanks");
  // As a drawing colour it reads as the nearest one.
  EXPECT_EQ(PictureAt(0, 36), 0);
  EXPECT_EQ(PictureAt(99, 36), 2);
  EXPECT_EQ(PictureAt(0, 135), 15);
  // A scroll moves it with the stored picture, one text row up.
  con::Locate(0, 23);
  con::PrintLn("");
  check(18, "scrolled");
  con::Locate(0, 1);
  con::Print("  ");
  check(18, "scrolled, under printed blanks");
  const fs::path shot = Scratch("own.png");
  con::SavePng(shot.string());
  int w = 0, h = 0;
  std::vector<uint32_t> png;
  ASSERT_TRUE(testing_support::ReadPngRgb(shot.string(), w, h, png));
  ASSERT_EQ(w, con::kWidth);
  ASSERT_EQ(h, con::kHeight);
  EXPECT_TRUE(std::equal(png.begin(), png.end(), con::PixelsRgb())) << "the screenshot is the window";
  EXPECT_EQ(png[50 * con::kWidth + 60], tr);
}

TEST(Picture, AFillStopsAtItsBoundingColourAndCrossesAPictureThatOnlyComesNear) {
  // A white box with a near-white picture inside: the fill covers the picture.
  WriteBmp(Scratch("nearwhite.bmp"), {{0xFEFEFE}});
  con::LoadPicture(Scratch("nearwhite.bmp").string());
  con::Cls();
  con::Box(10, 10, 60, 60, 15);
  con::DrawPicture(20, 11, 24, 59);  // a wall across the box, but not white
  con::Box(70, 10, 90, 30, 15);
  con::DrawPicture(75, 15, 85, 25);
  con::Paint(12, 12, 12, 15);
  EXPECT_EQ(RgbAt(22, 30), con::PaletteRgb(12)) << "the near-white picture is filled over";
  EXPECT_EQ(RgbAt(50, 50), con::PaletteRgb(12)) << "beyond the picture";
  EXPECT_EQ(RgbAt(10, 10), con::PaletteRgb(15)) << "the bounding box stays";
  EXPECT_EQ(RgbAt(61, 30), 0u) << "outside the box";
  EXPECT_EQ(RgbAt(80, 20), 0xFEFEFEu) << "the other box is not reached";
}

// A header is checked before anything is allocated for its pixels.
TEST(Picture, HeadersClaimingMorePixelsThanTheFileHoldsAreRefused) {
  auto header = [](int32_t w, int32_t h, int dataBytes) {
    std::string s = "BM";
    Put32(s, 54 + dataBytes);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, static_cast<uint32_t>(w));
    Put32(s, static_cast<uint32_t>(h));
    Put16(s, 1);
    Put16(s, 24);
    for (int i = 0; i < 6; ++i) Put32(s, 0);
    s.append(static_cast<size_t>(dataBytes), '\x7f');
    return s;
  };
  struct Case { const char* what; std::string bytes; int error; };
  const Case cases[] = {
      {"92 bytes for 1024 x 9044736", header(1024, 9044736, 38), 75},
      {"a row short", header(4, 3, 12 * 2), 75},
      // No picture is larger than the window it is drawn in.
      {"641 wide", header(641, 1, (641 * 3 + 3) / 4 * 4), 75},
      {"433 high, rows top first", header(1, -433, 4 * 433), 75},
      {"4096 x 4096", header(4096, 4096, 4096 * 3 * 4096), 75},
      {"640 wide", header(640, 1, 640 * 3), 0},
      {"432 high", header(1, 432, 4 * 432), 0},
      {"432 high, rows top first", header(1, -432, 4 * 432), 0},
      {"rows top first", header(4, -3, 12 * 3), 0},
  };
  for (const auto& c : cases) {
    std::ofstream(Scratch("header.bmp"), std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(LoadErrorOf(Scratch("header.bmp").string()), c.error) << c.what;
  }
  con::FreePicture();
}

TEST(Picture, AFailedLoadKeepsThePreviousPicture) {
  WriteBmp(Scratch("one.bmp"), {{0xFFFF00}});
  con::LoadPicture(Scratch("one.bmp").string());
  EXPECT_EQ(LoadErrorOf(Scratch("nothing-here.bmp").string()), 63);
  con::Cls();
  con::DrawPicture(0, 0, 3, 3);
  EXPECT_EQ(PictureAt(3, 3), 13);
  con::FreePicture();
  con::Cls();
  con::DrawPicture(0, 0, 3, 3);
  EXPECT_EQ(PictureAt(3, 3), 0);
}

// A sample of everything the screen draws, saved for a look with the eyes.
TEST(SampleScreen, DrawsAndSavesAsPng) {
  con::Color(7);
  con::Cls();
  con::Box(0, 0, 639, 431, 15);
  for (int c = 0; c < 16; ++c) {
    con::BoxFill(8 + c * 39, 8, 8 + c * 39 + 34, 40, c);
    con::Box(8 + c * 39, 8, 8 + c * 39 + 34, 40, 15);
  }
  // A button as the screens draw them.
  con::Box(16, 56, 215, 91, 15);
  con::BoxFill(17, 57, 214, 90, 1);
  con::DrawText(24, 65, con::Sjis("１）冒険に出る"), 13);
  con::Line(230, 56, 330, 91, 14);
  con::Line(330, 56, 230, 91, 14);
  con::Box(340, 56, 420, 91, 11);
  con::Paint(380, 70, 10, 11);
  con::Polygon({{440, 56}, {520, 56}, {480, 91}}, 12, true);
  con::DrawText(16, 104, con::Sjis("迷宮"), 13, 1, 1);
  con::DrawText(56, 104, con::Sjis("迷宮"), 13, 2, 1);
  con::DrawText(130, 104, con::Sjis("迷宮"), 11, 2, 2);
  con::DrawText(204, 104, con::Sjis("迷宮"), 9, 3, 3);
  con::DrawText(310, 104, con::Sjis("迷宮"), 5, 4, 2);
  con::DrawText(450, 104, con::Sjis("魔"), 15, 4, 4);
  con::DrawText(16, 180, con::Sjis("Vorlanis ｶﾀｶﾅ"), 14, 2, 2);
  const char* colours[8] = {"黒", "青", "赤", "紫", "緑", "水色", "黄色", "白"};
  con::Locate(2, 13);
  for (int t = 1; t < 8; ++t) {
    con::Color(t);
    con::Print(con::Sjis(colours[t]));
    con::Print(" ");
  }
  con::Color(7);
  con::Locate(2, 15);
  con::Print(con::Sjis("体力 健康 知識 信仰 敏捷 器用 幸運 魅力  ＨＰ 1234/5678  Ｇ Ｎ Ｅ"));
  con::Locate(2, 16);
  con::Print("The quick brown fox jumps over the lazy dog. 0123456789 !\"#$%&'()*+,-./:;<=>?@[]^_`{|}~");
  con::Locate(2, 19);
  con::Color(6);
  con::Print(con::Sjis("   Hit Any Key   "));
  con::Color(3);
  con::Print(con::Sjis("ＤＡＴＡが違います"));
  // Scrolled once, so the moved picture is part of what is pinned below.
  con::Locate(0, 23);
  con::PrintLn("scrolled");

  const fs::path file = testing_support::ScreenFile("sample_screen.png");
  con::SavePng(file.string());
  const std::string png = testing_support::ReadWholeFile(file);
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) | (static_cast<unsigned char>(png[at + 2]) << 8) |
           static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 640u);
  EXPECT_EQ(be32(20), 432u);
  // The same picture gives the same bytes.
  const fs::path again = Scratch("sample_again.png");
  con::SavePng(again.string());
  EXPECT_EQ(testing_support::ReadWholeFile(again), png);
  // A screen in the drawing colours alone gives the very pixels it gave while
  // the window could hold nothing else.
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(file.string(), width, height, rgb));
  uint64_t hash = 1469598103934665603ull;
  for (uint32_t c : rgb) hash = (hash ^ c) * 1099511628211ull;
  EXPECT_EQ(hash, 0xdef4ed6e1f655e0full);
}

// The game's own look at a bitmap's header, before SDL is given the file:
// with SDL's loader taking whatever it is handed, what the game refuses shows
// as a file that never reached it.

// A 16 x 16 picture of 8 bits a pixel with the 40-byte header and `data`
// bytes after it: a plain one would need 256.
std::string Bitmap(uint32_t compression, uint32_t offset, int data) {
  std::string s = "BM";
  Put32(s, 54 + data);
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, 16);
  Put32(s, 16);
  s += std::string("\x01\x00\x08\x00", 4);  // planes, bits
  Put32(s, compression);
  for (int i = 0; i < 5; ++i) Put32(s, 0);
  s.append(static_cast<size_t>(data), '\x01');
  return s;
}

// Which of the loader's outcomes the game gives: 0 loaded, else its error.
int LoadOutcome(const std::string& bytes, int& reached) {
  const std::string file = testing_support::OwnFile("check.bmp");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  bitmap_fakes::PassBitmaps pass;
  int error = 0;
  try {
    con::LoadPicture(file);
  } catch (const con::RuntimeError& e) {
    error = e.number;
  }
  reached = pass.reached();
  con::FreePicture();
  return error;
}

// Only the uncompressed forms (none, bit fields, alpha bit fields) promise
// all their rows; an embedded picture may hold fewer bytes. The run-length
// forms are walked to their end (below): ten bytes of runs of one that never
// end are no picture.
TEST(BitmapCheck, OnlyTheUncompressedFormsMustHoldEveryRow) {
  const struct {
    uint32_t compression;
    bool refused;
  } cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, true}, {7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("compression " + std::to_string(c.compression));
    int reached = -1;
    EXPECT_EQ(LoadOutcome(Bitmap(c.compression, 54, 10), reached), c.refused ? 75 : 0);
    EXPECT_EQ(reached, c.refused ? 0 : 1);
  }
}

// The pixels may start at the file's very end (an embedded picture with
// nothing after its header), never past it.
TEST(BitmapCheck, ThePixelsStartAtTheFilesEndAtMost) {
  const struct {
    uint32_t offset;
    int error;
  } cases[] = {{63, 0}, {64, 0}, {65, 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset));
    int reached = -1;
    EXPECT_EQ(LoadOutcome(Bitmap(4, c.offset, 10), reached), c.error);
    EXPECT_EQ(reached, c.error ? 0 : 1);
  }
}

// Pictures at their edges: the old core header of 16-bit sizes loads, a
// picture drawn over the whole window reaches its last column and row, and
// one a single pixel wide or high is still drawn.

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
  EXPECT_EQ(PictureAt(0, 0), 3);   // blue
  EXPECT_EQ(PictureAt(1, 0), 15);  // white
  EXPECT_EQ(PictureAt(0, 1), 5);   // red
  EXPECT_EQ(PictureAt(1, 1), 9);   // green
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
    EXPECT_EQ(PictureAt(c.x, c.y), c.colour) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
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

// A run-length picture of 4 x 2 with two colours (0 white, 1 black) and the
// pixel bytes given; RLE4 when `fourBits`.
std::string RunLength(bool fourBits, const std::string& stream, int width = 4, int height = 2) {
  std::string s = Craft({false, width, height, fourBits ? 4 : 8, fourBits ? 2 : 1, 2, 0});
  return s + stream;
}

// A run-length picture expands within its header's size: its codes are
// walked before SDL reads them, and a run or a move past its row or its last
// row, or codes that do not end where the picture's size bounds them, make
// it no picture; one that fits loads with its pixels in place.
TEST(BitmapCheck, RunLengthPicturesExpandWithinTheirSize) {
  const std::string end("\x00\x01", 2), eol("\x00\x00", 2);
  // Moves of nothing: a 4 x 2 picture's codes may take 38 bytes at most.
  std::string idle;
  for (int i = 0; i < 10; ++i) idle += std::string("\x00\x02\x00\x00", 4);
  struct Pixel {
    int x, y;
    uint32_t rgb;
  };
  const uint32_t white = 0xFFFFFF, black = 0;
  const struct {
    const char* what;
    std::string bytes;
    int error;
    std::vector<Pixel> pixels;  // of the picture drawn at 4 x 2
  } cases[] = {
      {"rows of runs, the bottom first",
       RunLength(false, std::string("\x04\x01", 2) + eol + std::string("\x02\x00\x02\x01", 4) + end), 0,
       {{0, 1, black}, {0, 0, white}, {3, 0, black}}},
      {"four bits, a run of two in turn and indexes as they stand",
       RunLength(true, std::string("\x04\x01", 2) + eol + std::string("\x00\x04\x00\x11", 4) + end), 0,
       {{0, 1, white}, {1, 1, black}, {0, 0, white}, {3, 0, black}}},
      {"three indexes padded", RunLength(false, std::string("\x00\x03\x01\x01\x01\x00", 6) + end), 0,
       {{2, 1, black}, {3, 1, white}}},
      {"moves of nothing within the bound", RunLength(false, idle.substr(8) + end), 0, {{0, 0, white}}},
      {"moves of nothing beyond it", RunLength(false, idle + end), 75, {}},
      {"a run past its row", RunLength(false, std::string("\x05\x01", 2) + end), 75, {}},
      {"four bits, a run past its row", RunLength(true, std::string("\x05\x11", 2) + end), 75, {}},
      {"indexes past their row", RunLength(false, std::string("\x00\x05\x01\x01\x01\x01\x01\x00", 8) + end), 75, {}},
      {"a run past the last row", RunLength(false, eol + eol + std::string("\x01\x01", 2) + end), 75, {}},
      {"a row end past the last row", RunLength(false, eol + eol + eol + end), 75, {}},
      {"a move past its row", RunLength(false, std::string("\x00\x02\x05\x00", 4) + end), 75, {}},
      {"a move past the last row", RunLength(false, std::string("\x00\x02\x00\x03", 4) + end), 75, {}},
      {"no end", RunLength(false, std::string("\x04\x01", 2) + eol), 75, {}},
      {"indexes cut short", RunLength(false, std::string("\x00\x04\x01", 3)), 75, {}},
      {"four bits a pixel called eight", RunLength(false, end).replace(28, 1, 1, '\x04'), 75, {}},
      {"4096 x 4096 from 37 KB", RunLength(false, std::string(37000, '\x00'), 4096, 4096), 75, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = testing_support::OwnFile("runs.bmp");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    ASSERT_EQ(LoadErrorOf(file), c.error);
    if (c.error) continue;
    con::Cls();
    con::DrawPicture(0, 0, 3, 1);
    for (const Pixel& p : c.pixels) EXPECT_EQ(RgbAt(p.x, p.y), p.rgb) << p.x << "," << p.y;
  }
  con::FreePicture();
}

// A picture whose memory cannot be had is one that cannot be read, and the
// one loaded before stays.
TEST(Picture, ALoadThatCannotGetItsMemoryIsNoPicture) {
  WriteBmp(Scratch("small.bmp"), {{0xFFFF00}});
  WriteBmp(Scratch("large.bmp"), std::vector<std::vector<uint32_t>>(432, std::vector<uint32_t>(640, 0xFF0000)));
  con::LoadPicture(Scratch("small.bmp").string());
  SDL_malloc_func mallocs;
  SDL_calloc_func callocs;
  SDL_realloc_func reallocs;
  SDL_free_func frees;
  SDL_GetMemoryFunctions(&mallocs, &callocs, &reallocs, &frees);
  // Every block of SDL's larger than a row of the window is refused.
  static SDL_malloc_func realMalloc;
  static SDL_calloc_func realCalloc;
  static SDL_realloc_func realRealloc;
  realMalloc = mallocs, realCalloc = callocs, realRealloc = reallocs;
  constexpr size_t kMost = 4 * 640;
  SDL_SetMemoryFunctions([](size_t n) { return n > kMost ? nullptr : realMalloc(n); },
                         [](size_t k, size_t n) { return k * n > kMost ? nullptr : realCalloc(k, n); },
                         [](void* p, size_t n) { return n > kMost ? nullptr : realRealloc(p, n); }, frees);
  const int error = LoadErrorOf(Scratch("large.bmp").string());
  SDL_SetMemoryFunctions(mallocs, callocs, reallocs, frees);
  EXPECT_EQ(error, 7);
  con::Cls();
  con::DrawPicture(0, 0, 3, 3);
  EXPECT_EQ(RgbAt(3, 3), 0xFFFF00u);
  con::FreePicture();
}

}  // namespace
