/*
 * Turns a text table into BMP files, one for each row, by cutting a tile from an atlas, centring
 * it on a canvas and enlarging it. MakePictures parses the whole table first and then takes the
 * rows in order: it loads the row's atlas or reuses it, checks the rectangle and the CRC of the
 * tile's pixels, and writes the picture. Both atlas readers produce the same packed RGBA bytes,
 * which TileCrc and Picture index directly. The first fault ends the run.
 */
#include "app/picture_table.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "app/bitmap.h"

namespace pictures {

namespace {

// The ending alone decides, and its case counts: a name that does not end in .txt is read as a
// PNG.
bool IsSprite(const std::string& atlas) {
  return atlas.size() > 4 && atlas.compare(atlas.size() - 4, 4, ".txt") == 0;
}

// Eight digits, padded with zeros and in lower case, are the form ReadTable demands, so a CRC from
// a message can go into the table as it is.
std::string Hex(uint32_t v) {
  char s[9];
  std::snprintf(s, sizeof s, "%08x", v);
  return s;
}

// The first package in table order whose prefix fits wins, so a narrower prefix has to stand
// before a wider one. The pointer leads into the table's own vector.
const Package* PackageOf(const Table& table, const std::string& atlas) {
  for (const Package& p : table.packages)
    if (atlas.compare(0, p.prefix.size(), p.prefix) == 0) return &p;
  return nullptr;
}

// Returns an empty string for a good row. TileCrc and Picture index the pixels with no bounds
// check of their own, so this has to come before them.
std::string Check(const Row& r, const Atlas& a, const std::string& path) {
  if (r.w < 1 || r.h < 1 || r.x < 0 || r.y < 0 || r.x + r.w > a.width || r.y + r.h > a.height)
    return "the tile's rectangle " + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) +
           " " + std::to_string(r.h) + " lies outside " + path + " (" + std::to_string(a.width) +
           " x " + std::to_string(a.height) + ")";
  // A larger tile would give Picture a negative margin: 20 wide on a canvas of 16 starts at -2.
  if (r.w > r.canvasW || r.h > r.canvasH) return "the tile is larger than its canvas";
  if (r.scale < 1 || r.scale > 16) return "the scale is not 1 to 16";
  return "";
}

}  // namespace

bool ReadTable(std::istream& in, const std::string& tableName, Table& table, std::string& fault) {
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // A '#' anywhere starts a comment, so no name in the table can contain one. Without it, find
    // gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    const std::string where = tableName + ":" + std::to_string(lineNo) + ": ";
    if (first == "package") {
      Package p;
      if (!(words >> p.name >> p.version >> p.prefix)) {
        fault = where + "expected: package name version path-prefix";
        return false;
      }
      table.packages.push_back(p);
      continue;
    }
    Row r;
    r.line = lineNo;
    r.file = first;
    std::string crc, extra;
    // The CRC is read as a word, not a number, so that its exact form can be checked; after that
    // stoul cannot throw. An eleventh word is a fault too.
    if (!(words >> r.atlas >> r.x >> r.y >> r.w >> r.h >> r.canvasW >> r.canvasH >> r.scale >> crc) ||
        (words >> extra) || crc.size() != 8 || crc.find_first_not_of("0123456789abcdef") != std::string::npos) {
      fault = where + "expected: file atlas x y w h canvas-w canvas-h scale crc (8 hexadecimal digits)";
      return false;
    }
    r.crc = static_cast<uint32_t>(std::stoul(crc, nullptr, 16));
    table.rows.push_back(r);
  }
  return true;
}

bool ReadPng(const std::string& path, Atlas& atlas) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer's size from it.
  image.format = PNG_FORMAT_RGBA;
  atlas.width = static_cast<int>(image.width);
  atlas.height = static_cast<int>(image.height);
  atlas.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without padding, as the width * 4 steps in TileCrc and
  // Picture expect.
  if (!png_image_finish_read(&image, nullptr, atlas.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

bool ReadSprite(std::istream& in, Atlas& atlas, std::string& fault) {
  std::map<char, uint32_t> colours;  // 0xRRGGBBAA
  colours['.'] = 0;
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // A colour line is a character, a space and six hexadecimal digits, and counts as one only
    // before the first row of pixels. After that, a line of the same form is a row.
    if (rows.empty() && line.size() == 8 && line[1] == ' ' &&
        line.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos) {
      // The line "r ff8000" gives 0xff8000ff: the colour moved up a byte, with full coverage below
      // it. Only '.' starts out transparent.
      colours[line[0]] = static_cast<uint32_t>(std::stoul(line.substr(2), nullptr, 16)) << 8 | 0xff;
      continue;
    }
    if (!rows.empty() && line.size() != rows[0].size()) {
      fault = "row " + std::to_string(rows.size() + 1) + " is not as wide as the first";
      return false;
    }
    rows.push_back(line);
  }
  if (rows.empty()) {
    fault = "no rows of pixels";
    return false;
  }
  atlas.width = static_cast<int>(rows[0].size());
  atlas.height = static_cast<int>(rows.size());
  atlas.rgba.clear();
  for (size_t y = 0; y < rows.size(); ++y)
    for (char c : rows[y]) {
      const auto it = colours.find(c);
      if (it == colours.end()) {
        fault = "row " + std::to_string(y + 1) + " uses '" + std::string(1, c) + "', which has no colour";
        return false;
      }
      // Taking the highest byte first stores red, green, blue, alpha, the order ReadPng delivers.
      for (int k = 3; k >= 0; --k) atlas.rgba.push_back(static_cast<uint8_t>(it->second >> (8 * k)));
    }
  return true;
}

// Runs one CRC through the tile's rows only, alpha included, so a change elsewhere in the atlas
// does not matter.
uint32_t TileCrc(const Atlas& a, int x, int y, int w, int h) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (int r = y; r < y + h; ++r)
    crc = crc32(crc, &a.rgba[(static_cast<size_t>(r) * a.width + x) * 4], static_cast<uInt>(w) * 4);
  return static_cast<uint32_t>(crc);
}

// Returns 0xRRGGBB pixels, black around the tile. An odd margin leaves the extra pixel at the
// right or bottom: a tile 13 wide on a canvas of 16 has 1 pixel to its left and 2 to its right.
std::vector<uint32_t> Picture(const Row& r, const Atlas& a) {
  const int w = r.canvasW * r.scale, h = r.canvasH * r.scale;
  std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0);
  const int left = (r.canvasW - r.w) / 2, top = (r.canvasH - r.h) / 2;
  for (int ty = 0; ty < r.h; ++ty)
    for (int tx = 0; tx < r.w; ++tx) {
      const uint8_t* p = &a.rgba[(static_cast<size_t>(r.y + ty) * a.width + r.x + tx) * 4];
      // Over black: what shows through is the colour times its coverage.
      uint32_t c = 0;
      // A channel of 200 with an alpha of 128 becomes 200 * 128 / 255 = 100.
      for (int k = 0; k < 3; ++k) c = (c << 8) | static_cast<uint32_t>(p[k] * p[3] / 255);
      for (int sy = 0; sy < r.scale; ++sy)
        for (int sx = 0; sx < r.scale; ++sx)
          out[static_cast<size_t>((top + ty) * r.scale + sy) * w + (left + tx) * r.scale + sx] = c;
    }
  return out;
}

// Returns the number of pictures written, or -1 at the first fault with the reason in err.
// Pictures written before the fault stay in the folder.
int MakePictures(const std::filesystem::path& tablePath, const std::filesystem::path& shared,
                 const std::filesystem::path& out, std::ostream& err) {
  const std::string tableName = tablePath.string();
  std::ifstream tableFile(tablePath);
  if (!tableFile) {
    err << tableName << ": cannot be read\n";
    return -1;
  }
  Table table;
  std::string fault;
  if (!ReadTable(tableFile, tableName, table, fault)) {
    err << fault << "\n";
    return -1;
  }
  // Keeps each atlas for the whole run under its name in the table, so rows that share one decode
  // it once.
  std::map<std::string, Atlas> loaded;
  int made = 0;
  for (const Row& r : table.rows) {
    const std::string where = tableName + ":" + std::to_string(r.line) + ": " + r.file + ": ";
    const bool sprite = IsSprite(r.atlas);
    // A sprite's path starts at the table's own folder, a PNG's at the shared one.
    const std::string path = ((sprite ? tablePath.parent_path() : shared) / r.atlas).string();
    const Package* package = sprite ? nullptr : PackageOf(table, r.atlas);
    auto it = loaded.find(r.atlas);
    if (it == loaded.end()) {
      Atlas a;
      if (sprite) {
        std::ifstream in(path);
        if (!in) {
          err << where << path << " cannot be read\n";
          return -1;
        }
        if (!ReadSprite(in, a, fault)) {
          err << path << ": " << fault << "\n";
          return -1;
        }
      } else if (!ReadPng(path, a)) {
        err << where << path << " cannot be read as a PNG";
        if (package) err << ": install " << package->name << " (apt-get install " << package->name << ")";
        err << "\n";
        return -1;
      }
      it = loaded.emplace(r.atlas, std::move(a)).first;
    }
    if (const std::string bad = Check(r, it->second, path); !bad.empty()) {
      err << where << bad;
      if (package) err << " (the table was made for " << package->name << " " << package->version << ")";
      err << "\n";
      return -1;
    }
    if (const uint32_t crc = TileCrc(it->second, r.x, r.y, r.w, r.h); crc != r.crc) {
      err << where << "the tile in " << path << " has CRC-32 " << Hex(crc) << ", the table expects " << Hex(r.crc);
      if (sprite)
        err << ": the sprite was changed, and the table needs its new CRC\n";
      else if (package)
        err << ": the table was made for " << package->name << " " << package->version
            << "; the version installed has moved or changed the tile\n";
      else
        err << "\n";
      return -1;
    }
    const std::string bmp = app::Bitmap24(r.canvasW * r.scale, r.canvasH * r.scale, Picture(r, it->second));
    std::ofstream file(out / r.file, std::ios::binary);
    // The flush brings out a write error, such as a full disk, while it can still be reported; the
    // destructor would swallow it.
    if (!(file << bmp) || !file.flush()) {
      err << (out / r.file).string() << ": cannot be written\n";
      return -1;
    }
    ++made;
  }
  return made;
}

}  // namespace pictures
