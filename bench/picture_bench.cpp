// A monster picture drawn stretched into the treasure chest's 250 x 180
// rectangle, the largest a fight draws; it should take well under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"

static void BM_DrawPictureStretched(benchmark::State& state) {
  // A 96 x 96 picture of many colours, as the shipped ones are.
  const int w = 96, h = 96, stride = w * 3;
  std::string bmp = "BM";
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<char>(v >> (8 * i)));
  };
  put(54 + stride * h, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(w, 4);
  put(h, 4);
  put(1, 2);
  put(24, 2);
  for (int i = 0; i < 6; ++i) put(0, 4);
  for (int i = 0; i < w * h; ++i) put(static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF, 3);
  const std::string file = (std::filesystem::temp_directory_path() / "vorlanis-bench-picture.bmp").string();
  std::ofstream(file, std::ios::binary) << bmp;
  con::LoadPicture(file);
  for (auto _ : state) {
    con::DrawPicture(195, 80, 195 + 249, 80 + 179);
    benchmark::DoNotOptimize(con::PixelsRgb());
  }
  con::FreePicture();
  std::filesystem::remove(file);
}
BENCHMARK(BM_DrawPictureStretched)->Unit(benchmark::kMicrosecond);
