// Where the typed music folder is shown for the question: its text starts at
// x 50 of the picture, in the rows from y 150.
#include <gtest/gtest.h>

#include "console/console.h"
#include "settings/sound_settings.h"
#include "settings/settings_fixture.h"

namespace game {
namespace {

class SoundPins : public testing::SettingsFixture {};

TEST_F(SoundPins, TheTypedFolderIsShownFromColumn50) {
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicState] = 2;
  Run("click 300 420\nclick 190 220\nclick 300 320\ntype BGM\nkey Enter\n", [&] { WAVC(g); });
  int left = -1;
  for (int x = 0; x < 640 && left < 0; ++x)
    for (int y = 150; y < 186; ++y)
      if (Pixel(x, y) != 0) {
        left = x;
        break;
      }
  // The drive letter "C", drawn twice the size from x 50, lights its first
  // pixel three columns in.
  EXPECT_EQ(left, 53);
}

}  // namespace
}  // namespace game
