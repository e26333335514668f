// The controls help and the play record, drawn into the picture, read at
// their pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "settings/help_screens.h"
#include "settings/play_record.h"
#include "settings/settings_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace help_record_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::ShotShows;

using HelpRecordPicture = testing::SettingsFixture;

// Each command's name inside its area of the corridor's drawing, the map's
// note under its name.
TEST_F(HelpRecordPicture, TheControlsHelpStandsAtItsPixels) {
  Run(Captured("CAPTURE\ntype x\n", "controls_help"), [&] { HYOJI8(g); });
  std::vector<DrawnText> texts;
  const DrawnText labels[] = {{36, 52, "直進する"},   {476, 52, "扉を開く"},  {256, 72, "前進する"},
                              {256, 322, "後を向く"}, {78, 197, "左を向く"},  {434, 197, "右を向く"},
                              {36, 342, "休息する"},  {476, 342, "地図表示"}};
  for (DrawnText t : labels) {
    t.colour = 11;
    t.ground = kAnyGround;
    t.magX = t.magY = 2;
    texts.push_back(t);
  }
  texts.push_back({458, 386, "（MEMORY 呪文使用時）", 11, kAnyGround});
  EXPECT_TRUE(ShotShows("controls_help", texts));
}

// Without a play log: no first start and no save, their rows left empty,
// the rows below at their own heights.
TEST_F(HelpRecordPicture, ThePlayRecordStandsAtItsPixels) {
  Run(Captured("CAPTURE\ntype x\n", "play_record"), [&] { JIKAN(g); });
  EXPECT_TRUE(ShotShows("play_record", {{40, 2, "                    ", 15, 0, 2, 2},
                                        {40, 162, "プレイ時間", 15, 0, 2, 2},
                                        {40, 201, " 0 時間   0 分   0 秒", 15, 0, 2, 2},
                                        {40, 242, "起動回数", 15, 0, 2, 2},
                                        {40, 281, " 0 回", 15, 0, 2, 2},
                                        {40, 322, "セーブ回数", 15, 0, 2, 2},
                                        {40, 361, " 0 回", 15, 0, 2, 2}}));
}

}  // namespace help_record_picture
}  // namespace game
