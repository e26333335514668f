#include "game/title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "console/console.h"
#include "frontend/front_ends.h"

namespace game {
namespace {

// The box that the pixels of one colour take up: x0, y0, x1, y1 (x0 = -1: none).
struct Extent {
  int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
};

Extent Of(int colour) {
  Extent e;
  const uint8_t* p = con::Pixels();
  for (int y = 0; y < 432; ++y)
    for (int x = 0; x < 640; ++x)
      if (p[y * 640 + x] == colour) {
        if (e.x0 < 0 || x < e.x0) e.x0 = x;
        if (e.x1 < x) e.x1 = x;
        if (e.y0 < 0) e.y0 = y;
        e.y1 = y;
      }
  return e;
}

// Each line of the title in its own colour: left edge at or right of its x,
// and inside the band of text rows that starts at its y.
TEST(TitleScreen, LinesSitAtTheirOffsetsFromTheProgressHeight) {
  struct Line { int colour, x, dy, height; };
  const Line lines[] = {{15, 150, -18, 36}, {11, 490, 0, 18}, {13, 222, 18, 18}, {7, 560, 36, 18}};
  for (int step : {1, 11, 21}) {
    con::RunHeadless({}, [&] {
      auto g = std::make_unique<Game>();
      LoadStep(*g, step);
      const int y0 = step * 18;
      for (const Line& l : lines) {
        const Extent e = Of(l.colour);
        if (y0 + l.dy >= 432) {
          EXPECT_EQ(e.x0, -1) << step << " colour " << l.colour;
          continue;
        }
        EXPECT_GE(e.x0, l.x) << step << " colour " << l.colour;
        EXPECT_LT(e.x0, l.x + 8) << step << " colour " << l.colour;
        EXPECT_GE(e.y0, y0 + l.dy) << step << " colour " << l.colour;
        EXPECT_LT(e.y1, std::min(432, y0 + l.dy + l.height)) << step << " colour " << l.colour;
      }
      EXPECT_EQ(con::Pixels()[0], 10);
      return 0;
    });
  }
}

}  // namespace
}  // namespace game
