// The sound settings' set grid, and the drive, folder and typed folder
// screens that change where the music is looked for, drawn into the
// picture, read at their pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "settings/settings_fixture.h"
#include "settings/sound_settings.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace sound_picture {

using testing_support::GridAndShot;
using testing_support::kAnyGround;
using testing_support::ShotShows;

using SoundPicture = testing::SettingsFixture;

constexpr int kMissing = 4;  // a set without its file: the letter in its outline's colour

// Sets 3 and M found, set 2 missing; then drive C, the typed folder BGM,
// refused.
TEST_F(SoundPicture, TheSetsDrivesAndFoldersStandAtTheirPixels) {
  WriteFile("M-CITY.MID", "x");
  WriteFile("3-CITY.MID", "x");
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicState] = 2;
  Run("wait 2\n" + GridAndShot("sound_sets") + "type @\n" + GridAndShot("sound_drives") + "type c\n" +
          GridAndShot("sound_folders") + "type 3\ntype BGM\nkey Enter\n" + GridAndShot("sound_typed_folder") +
          "type n\ntype 0\n",
      [&] { WAVC(g); });
  EXPECT_TRUE(ShotShows("sound_sets", {{114, 200, "2", kMissing, 0, 4, 2},
                                       {178, 200, "3", 13, kAnyGround, 4, 2},
                                       {242, 300, "M", 13, kAnyGround, 4, 2},
                                       {182, 408, "@      ドライブの変更", 13, kAnyGround}}));
  EXPECT_TRUE(ShotShows("sound_drives", {{50, 200, "A", 13, kAnyGround, 4, 2},
                                         {178, 200, "C", 13, kAnyGround, 4, 2},
                                         {50, 250, "J", 13, kAnyGround, 4, 2},
                                         {498, 300, "Z", 13, kAnyGround, 4, 2}}));
  EXPECT_TRUE(ShotShows("sound_folders", {{50, 208, "1", 13, kAnyGround},
                                          {88, 200, "C:\\", 13, kAnyGround, 4, 2},
                                          {50, 258, "2", 13, kAnyGround},
                                          {88, 250, "C:\\RPGBGM", 13, kAnyGround, 4, 2},
                                          {50, 308, "3", 13, kAnyGround},
                                          {72, 300, "自分で指定する", 13, kAnyGround, 4, 2},
                                          {50, 358, " ", 13, 0}}));  // nothing below the third
  EXPECT_TRUE(ShotShows("sound_typed_folder", {{50, 150, "C:\\BGM\\M-????.MID", 13, 0, 2, 2}}));
}

}  // namespace sound_picture
}  // namespace game
