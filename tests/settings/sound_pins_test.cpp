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

// The typed folder's line is blanked from column 20 for 40 columns before
// the question: a name long enough to pass column 59 keeps what lies beyond.
TEST_F(SoundPins, TheTypedFoldersLineIsBlankedFromColumn20For40) {
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicState] = 2;
  Run("click 300 420\nclick 190 220\nclick 300 320\ntype ABCDEFGHIJKLM\nkey Enter\nwait 5\n", [&] { WAVC(g); });
  EXPECT_EQ(Cells(8, 19, 42), std::string(41, ' ') + "M");
}

// A change to a format whose sets are there but not this set's town music
// marks the way back red: a red outline and a red label.
TEST_F(SoundPins, AFormatWithoutTheSetsTownMusicMarksTheWayBackRed) {
  WriteFile("M-CITY.MID", "x");
  WriteFile("-CITY.WAV", "x");
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicType] = 0;
  g.GameState[GameState::MusicState] = 0;
  Run("type $\nwait 2\n", [&] { WAVC(g); });
  EXPECT_EQ(g.GameState[GameState::MusicType], 1);
  EXPECT_EQ(Pixel(364, 151), 5);
  EXPECT_EQ(con::GridColour(44, 9), 2);
}

// The word of a format change stands half a second before the menu comes
// back; choosing the format already in use changes nothing and holds nothing.
TEST_F(SoundPins, AFormatChangesWordStandsHalfASecond) {
  WriteFile("M-CITY.MID", "x");
  WriteFile("M-CITY.WAV", "x");
  g.MusicPath[2] = "M";
  auto menuTime = [&](const char* key) {
    g.GameState[GameState::MusicType] = 0;
    g.GameState[GameState::MusicState] = 0;
    double before = 0, after = 0;
    Run(std::string("type ") + key + "\ntype 0\n", [&] {
      before = con::Timer();
      WAVC(g);
      after = con::Timer();
    });
    return after - before;
  };
  EXPECT_NEAR(menuTime("$") - menuTime("&"), 0.50, 0.001);
}

}  // namespace
}  // namespace game
