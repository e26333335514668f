// Makes the pictures that come with the game: each is a tile cut from a tile
// atlas (PNG), centred on a black canvas, enlarged by a whole factor with no
// smoothing and written as a 24-bit bitmap under the game's name for it.
//
//   vorlanis-pictures TABLE ATLAS-FOLDER OUT-FOLDER
//
// TABLE has one picture a line ("#" starts a comment):
//   file atlas x y w h canvas-w canvas-h scale
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/bitmap.h"

namespace {

struct Atlas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

bool ReadAtlas(const std::string& path, Atlas& atlas) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  atlas.width = static_cast<int>(image.width);
  atlas.height = static_cast<int>(image.height);
  atlas.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, atlas.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

struct Row {
  std::string file, atlas;
  int x = 0, y = 0, w = 0, h = 0, canvasW = 0, canvasH = 0, scale = 0;
};

std::string Check(const Row& r, const Atlas& a) {
  if (r.w < 1 || r.h < 1 || r.x < 0 || r.y < 0 || r.x + r.w > a.width || r.y + r.h > a.height)
    return "the tile's rectangle lies outside the atlas";
  if (r.w > r.canvasW || r.h > r.canvasH) return "the tile is larger than its canvas";
  if (r.scale < 1 || r.scale > 16) return "the scale is not 1 to 16";
  return "";
}

std::vector<uint32_t> Picture(const Row& r, const Atlas& a) {
  const int w = r.canvasW * r.scale, h = r.canvasH * r.scale;
  std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0);
  const int left = (r.canvasW - r.w) / 2, top = (r.canvasH - r.h) / 2;
  for (int ty = 0; ty < r.h; ++ty)
    for (int tx = 0; tx < r.w; ++tx) {
      const uint8_t* p = &a.rgba[(static_cast<size_t>(r.y + ty) * a.width + r.x + tx) * 4];
      // Over black: what shows through is the colour times its coverage.
      uint32_t c = 0;
      for (int k = 0; k < 3; ++k) c = (c << 8) | static_cast<uint32_t>(p[k] * p[3] / 255);
      for (int sy = 0; sy < r.scale; ++sy)
        for (int sx = 0; sx < r.scale; ++sx)
          out[static_cast<size_t>((top + ty) * r.scale + sy) * w + (left + tx) * r.scale + sx] = c;
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vorlanis-pictures TABLE ATLAS-FOLDER OUT-FOLDER\n";
    return 2;
  }
  const std::filesystem::path atlases = argv[2], out = argv[3];
  std::ifstream table(argv[1]);
  if (!table) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::map<std::string, Atlas> loaded;
  std::string line;
  int lineNo = 0, made = 0;
  while (std::getline(table, line)) {
    ++lineNo;
    line = line.substr(0, line.find('#'));
    std::istringstream in(line);
    Row r;
    if (!(in >> r.file)) continue;
    const auto where = std::string(argv[1]) + ":" + std::to_string(lineNo) + ": ";
    if (!(in >> r.atlas >> r.x >> r.y >> r.w >> r.h >> r.canvasW >> r.canvasH >> r.scale)) {
      std::cerr << where << "expected: file atlas x y w h canvas-w canvas-h scale\n";
      return 1;
    }
    auto it = loaded.find(r.atlas);
    if (it == loaded.end()) {
      Atlas a;
      const std::string path = (atlases / r.atlas).string();
      if (!ReadAtlas(path, a)) {
        std::cerr << where << path << " cannot be read as a PNG (is crawl-tiles-data installed?)\n";
        return 1;
      }
      it = loaded.emplace(r.atlas, std::move(a)).first;
    }
    if (const std::string fault = Check(r, it->second); !fault.empty()) {
      std::cerr << where << fault << "\n";
      return 1;
    }
    const std::string bmp = app::Bitmap24(r.canvasW * r.scale, r.canvasH * r.scale, Picture(r, it->second));
    std::ofstream file(out / r.file, std::ios::binary);
    if (!(file << bmp) || !file.flush()) {
      std::cerr << (out / r.file).string() << ": cannot be written\n";
      return 1;
    }
    ++made;
  }
  std::cout << made << " pictures made in " << out.string() << "\n";
  return 0;
}
