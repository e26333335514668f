// A monster picture drawn stretched into the treasure chest's 250 x 180
// rectangle, the largest a fight draws; it should take well under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/bitmap.h"
#include "console/console.h"
#include "frontend/sdl_screen.h"

static void BM_DrawPictureStretched(benchmark::State& state) {
  // A 96 x 96 picture of many colours, as the shipped ones are.
  std::vector<uint32_t> rgb(96 * 96);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  const std::string bmp = app::Bitmap24(96, 96, rgb);
  const std::string file = (std::filesystem::temp_directory_path() / "vorlanis-bench-picture.bmp").string();
  std::ofstream(file, std::ios::binary) << bmp;
  con::UseSdlScreen();
  con::LoadPicture(file);
  for (auto _ : state) {
    con::DrawPicture(195, 80, 195 + 249, 80 + 179);
    benchmark::DoNotOptimize(con::PixelsRgb());
  }
  con::FreePicture();
  std::filesystem::remove(file);
}
BENCHMARK(BM_DrawPictureStretched)->Unit(benchmark::kMicrosecond);
