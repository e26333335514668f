#pragma once
// The picture tool's work, kept apart from its main so that a test can run it
// on a table and atlases of its own: read the table of pictures, cut each
// tile from its atlas (a PNG of a Debian package, or a sprite of ours drawn
// in text), make sure it is the very tile the table was made for, and write
// the pictures as 24-bit bitmaps.
//
// The table has one picture a line ("#" starts a comment):
//   file atlas x y w h canvas-w canvas-h scale crc
// The atlas is a PNG's path under the shared folder (/usr/share), or the name
// of a sprite of ours (ending in ".txt") in the table's own folder. The crc is
// the CRC-32, in hexadecimal, of the tile's RGBA rows as libpng's simplified
// reader gives them. Lines
//   package name version path-prefix
// say which Debian package, at which version, the atlases under a prefix come
// from, so that a fault can tell what to install.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace pictures {

// An image as rows of RGBA bytes, top row first.
struct Atlas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

struct Row {
  int line = 0;
  std::string file, atlas;
  int x = 0, y = 0, w = 0, h = 0, canvasW = 0, canvasH = 0, scale = 0;
  uint32_t crc = 0;
};

struct Package {
  std::string name, version, prefix;
};

struct Table {
  std::vector<Package> packages;
  std::vector<Row> rows;
};

// Reads the table; on a fault, returns false with the line and what is wrong.
bool ReadTable(std::istream& in, const std::string& tableName, Table& table, std::string& fault);

bool ReadPng(const std::string& path, Atlas& atlas);

// A sprite of ours: lines "c RRGGBB" give the colour of a character ("." is
// always see-through), then the rows of pixels, one character each; a line
// that starts with "#" is a comment.
bool ReadSprite(std::istream& in, Atlas& atlas, std::string& fault);

// The CRC-32 of a rectangle's RGBA rows; the rectangle lies inside the atlas.
uint32_t TileCrc(const Atlas& atlas, int x, int y, int w, int h);

// The tile centred on its black canvas, enlarged by the scale: 0xRRGGBB.
std::vector<uint32_t> Picture(const Row& row, const Atlas& atlas);

// Makes every picture of the table in the out folder. Atlas paths are taken
// under the shared folder, sprites next to the table. Returns the number of
// pictures made, or -1 after telling the fault on err.
int MakePictures(const std::filesystem::path& tablePath, const std::filesystem::path& shared,
                 const std::filesystem::path& out, std::ostream& err);

}  // namespace pictures
