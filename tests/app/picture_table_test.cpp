// The picture tool on a table of its own: a tiny atlas written here, a tile
// that is the one the table was made for, one that is not, a rectangle that
// leaves the atlas, and an atlas that is not installed.
#include "app/picture_table.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A 4 x 3 atlas whose every byte differs, so that a tile cut a pixel off or
// read in another order has another CRC.
std::vector<uint8_t> AtlasBytes() {
  std::vector<uint8_t> rgba(4 * 3 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(7 + i * 5);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // opaque, as the pictures are shown on black
  return rgba;
}

void WriteAtlas(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::vector<uint8_t> rgba = AtlasBytes();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 4;
  image.height = 3;
  image.format = PNG_FORMAT_RGBA;
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr));
}

// The CRC-32 of the 2 x 2 tile at 1 1: rows 1 and 2, pixels 1 and 2.
std::string TileCrcHex() {
  const std::vector<uint8_t> rgba = AtlasBytes();
  uLong crc = crc32(0L, Z_NULL, 0);
  for (int y = 1; y <= 2; ++y) crc = crc32(crc, &rgba[(y * 4 + 1) * 4], 2 * 4);
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08lx", crc);
  return hex;
}

struct Case {
  const char* name;
  std::string row;                     // the table's picture line
  bool made;                           // the picture is made
  std::vector<std::string> told;       // what the fault names, in this order
};

TEST(PictureTable, ChecksEachTileAgainstItsCrcAndTellsWhatToInstall) {
  const std::string crc = TileCrcHex();
  const std::string wrong = crc == "00000000" ? "00000001" : "00000000";
  const std::vector<Case> cases = {
      {"the tile the table was made for", "T.BMP pkg/atlas.png 1 1 2 2  4 4 2  " + crc, true, {}},
      {"a tile moved by another version",
       "T.BMP pkg/atlas.png 1 1 2 2  4 4 2  " + wrong,
       false,
       {"table.txt:3: T.BMP", crc, wrong, "the table was made for tiny-tiles 1:2.3-4"}},
      {"a rectangle outside its atlas", "T.BMP pkg/atlas.png 3 1 2 2  4 4 2  " + crc, false,
       {"table.txt:3: T.BMP", "3 1 2 2", "lies outside", "(4 x 3)", "made for tiny-tiles 1:2.3-4"}},
      {"an atlas that is not installed", "T.BMP pkg/other.png 1 1 2 2  4 4 2  " + crc, false,
       {"table.txt:3: T.BMP", "pkg/other.png", "apt-get install tiny-tiles"}},
  };
  WriteAtlas(fs::current_path() / "share/pkg/atlas.png");
  fs::create_directories("out");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("out/T.BMP");
    std::ofstream("table.txt") << "# a table of one picture\npackage tiny-tiles 1:2.3-4 pkg/\n" << c.row << "\n";
    std::ostringstream err;
    const int made = pictures::MakePictures("table.txt", "share", "out", err);
    EXPECT_EQ(made, c.made ? 1 : -1) << err.str();
    EXPECT_EQ(fs::exists("out/T.BMP"), c.made);
    size_t at = 0;
    for (const std::string& word : c.told) {
      at = err.str().find(word, at);
      EXPECT_NE(at, std::string::npos) << "'" << word << "' in: " << err.str();
      if (at == std::string::npos) break;
    }
  }
}

// Each bound of a tile's rectangle, canvas and scale at its edge and one
// past it. A wrong CRC in every row: a rectangle that passes the checks is
// then refused for its CRC, one that does not for what is wrong with it.
TEST(PictureTable, ChecksTheRectangleCanvasAndScaleAtTheirEdges) {
  struct Edge {
    const char* row;    // after the file's name
    const char* fault;  // what the fault says
  };
  const char* const kCrc = "has CRC-32";
  const Edge cases[] = {
      {"pkg/atlas.png 0 0 4 3  4 3 1", kCrc},  // the whole atlas, on a canvas its size
      {"pkg/atlas.png 3 2 1 1  1 1 16", kCrc},  // the last pixel; the largest scale
      {"pkg/atlas.png 0 0 0 1  4 4 1", "lies outside"},
      {"pkg/atlas.png 0 0 1 0  4 4 1", "lies outside"},
      {"pkg/atlas.png -1 0 1 1  4 4 1", "lies outside"},
      {"pkg/atlas.png 0 -1 1 1  4 4 1", "lies outside"},
      {"pkg/atlas.png 1 0 4 1  4 4 1", "lies outside"},
      {"pkg/atlas.png 0 1 1 3  4 4 1", "lies outside"},
      {"pkg/atlas.png 0 0 4 3  3 3 1", "larger than its canvas"},
      {"pkg/atlas.png 0 0 4 3  4 2 1", "larger than its canvas"},
      {"pkg/atlas.png 0 0 1 1  1 1 0", "the scale is not 1 to 16"},
      {"pkg/atlas.png 0 0 1 1  1 1 17", "the scale is not 1 to 16"},
      // An atlas is a sprite of ours by its name's ".txt"; a name that is
      // no more than that is a PNG's.
      {"a.txt 0 0 1 1  1 1 1", kCrc},
      {".txt 0 0 1 1  1 1 1", "cannot be read as a PNG"},
  };
  WriteAtlas(fs::current_path() / "share/pkg/atlas.png");
  std::ofstream("a.txt") << "a ff8000\na\n";
  fs::create_directories("out");
  for (const Edge& c : cases) {
    SCOPED_TRACE(c.row);
    std::ofstream("table.txt") << "T.BMP " << c.row << "  00000000\n";
    std::ostringstream err;
    EXPECT_EQ(pictures::MakePictures("table.txt", "share", "out", err), -1);
    EXPECT_NE(err.str().find(c.fault), std::string::npos) << err.str();
  }
}

// Each way the run can stop before its pictures are made: the tool says -1
// (its main turns that into its exit status) and tells what it met.
TEST(PictureTable, EveryFaultOfTheRunStopsItAndIsTold) {
  struct Fault {
    const char* name;
    const char* table;  // the table's text; null: no table at all
    const char* out;    // the folder the pictures go to
    const char* told;
  };
  const std::string good = "T.BMP pkg/atlas.png 1 1 2 2  4 4 2  " + TileCrcHex() + "\n";
  const Fault cases[] = {
      {"no table", nullptr, "out", "nothing.txt: cannot be read"},
      {"a package line short of its prefix", "package tiny-tiles 1:2.3-4\n", "out",
       "table.txt:1: expected: package name version path-prefix"},
      {"a sprite that is not there", "T.BMP gone.txt 0 0 1 1  1 1 1  00000000\n", "out", "gone.txt cannot be read"},
      {"a sprite whose second row is short", "T.BMP ragged.txt 0 0 1 1  1 1 1  00000000\n", "out",
       "ragged.txt: row 2 is not as wide as the first"},
      {"a folder that is not there for the picture", good.c_str(), "nowhere", "nowhere/T.BMP: cannot be written"},
  };
  WriteAtlas(fs::current_path() / "share/pkg/atlas.png");
  std::ofstream("ragged.txt") << "a ff8000\naa\na\n";
  fs::create_directories("out");
  for (const Fault& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("table.txt");
    if (c.table) std::ofstream("table.txt") << c.table;
    std::ostringstream err;
    EXPECT_EQ(pictures::MakePictures(c.table ? "table.txt" : "nothing.txt", "share", c.out, err), -1);
    EXPECT_NE(err.str().find(c.told), std::string::npos) << err.str();
  }
}

// The whole picture, pixel by pixel: the 2 x 2 tile at 1 0, each pixel a
// 2 x 2 block, in the middle of a 4 x 4 canvas on black.
TEST(PictureTable, TheWholePictureIsTheTileAndBlackAroundIt) {
  WriteAtlas(fs::current_path() / "share/pkg/atlas.png");
  pictures::Atlas atlas;
  ASSERT_TRUE(pictures::ReadPng("share/pkg/atlas.png", atlas));
  pictures::Row row;
  row.x = 1;
  row.y = 0;
  row.w = row.h = 2;
  row.canvasW = row.canvasH = 4;
  row.scale = 2;
  const char* const kPicture[] = {
      "........", "........", "..AABB..", "..AABB..", "..CCDD..", "..CCDD..", "........", "........",
  };
  const std::vector<uint8_t> rgba = AtlasBytes();
  auto rgb = [&](int x, int y) {
    const uint8_t* p = &rgba[(y * 4 + x) * 4];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  };
  const uint32_t colour[] = {rgb(1, 0), rgb(2, 0), rgb(1, 1), rgb(2, 1)};
  const std::vector<uint32_t> px = pictures::Picture(row, atlas);
  ASSERT_EQ(px.size(), 8u * 8u);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const char c = kPicture[y][x];
      EXPECT_EQ(px[y * 8 + x], c == '.' ? 0u : colour[c - 'A']) << "at " << x << " " << y;
    }
}

TEST(PictureTable, MakesTheTileCentredAndEnlargedOnBlack) {
  WriteAtlas(fs::current_path() / "share/pkg/atlas.png");
  pictures::Atlas atlas;
  ASSERT_TRUE(pictures::ReadPng("share/pkg/atlas.png", atlas));
  pictures::Row row;
  row.x = row.y = 1;
  row.w = row.h = 2;
  row.canvasW = row.canvasH = 4;
  row.scale = 2;
  const std::vector<uint32_t> px = pictures::Picture(row, atlas);
  ASSERT_EQ(px.size(), 8u * 8u);
  const std::vector<uint8_t> rgba = AtlasBytes();
  auto rgb = [&](int x, int y) {
    const uint8_t* p = &rgba[(y * 4 + x) * 4];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  };
  EXPECT_EQ(px[0], 0u) << "a black border round the tile";
  EXPECT_EQ(px[2 * 8 + 2], rgb(1, 1));
  EXPECT_EQ(px[3 * 8 + 3], rgb(1, 1)) << "each pixel a 2 x 2 block";
  EXPECT_EQ(px[5 * 8 + 5], rgb(2, 2));
  EXPECT_EQ(px[6 * 8 + 6], 0u);
}

TEST(PictureTable, ASpriteOfOursIsDrawnFromItsPaletteAndRows) {
  std::istringstream text("# a tiny sprite\na ff8000\nb 102030\n.ab\nba.\n");
  pictures::Atlas sprite;
  std::string fault;
  ASSERT_TRUE(pictures::ReadSprite(text, sprite, fault)) << fault;
  ASSERT_EQ(sprite.width, 3);
  ASSERT_EQ(sprite.height, 2);
  const std::vector<uint8_t> want = {0, 0, 0, 0, 0xff, 0x80, 0, 255, 0x10, 0x20, 0x30, 255,
                                     0x10, 0x20, 0x30, 255, 0xff, 0x80, 0, 255, 0, 0, 0, 0};
  EXPECT_EQ(sprite.rgba, want);
  std::istringstream unknown("a ff8000\naz\n");
  EXPECT_FALSE(pictures::ReadSprite(unknown, sprite, fault));
  EXPECT_NE(fault.find("row 1 uses 'z'"), std::string::npos) << fault;
  // A palette line is a character, a blank and six hexadecimal digits; one
  // that is not is a row of pixels.
  std::istringstream notPalette("a zf8000\n");
  EXPECT_FALSE(pictures::ReadSprite(notPalette, sprite, fault));
  EXPECT_NE(fault.find("row 1 uses 'a'"), std::string::npos) << fault;
}

}  // namespace
