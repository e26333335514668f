#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/picture_text.h"
#include "common/png_pixels.h"
#include "game/headless_run.h"

namespace game {
namespace {

using testing_support::DrawnText;

// While start-up waits for a missing name-table file, the title stands at
// the foot of the window, under the words that ask for the file.
TEST(StartUp, TheTitleStandsAtTheFootWhileTheNameTableIsMissing) {
  REQUIRE_GAME_FOLDER();
  test::HeadlessGame game;
  test::fs::remove(game.Dir() / "VORLAN-S.DAT");
  game.Run("shot @/missing.png\n");
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb((game.Work() / "missing.png").string(), width, height, rgb));
  const std::vector<DrawnText> texts = {
      {.x = 150, .y = 396, .text = "DUNGEON of VORLANIS", .colour = 15, .ground = 10, .magX = 2, .magY = 2},
      {.x = 490, .y = 414, .text = "Ver.５.５", .colour = 11, .ground = 10},
  };
  EXPECT_TRUE(testing_support::PictureShows(rgb, "missing", texts));
}

}  // namespace
}  // namespace game
