// The adventure record's buttons, drawn into the picture, read at their
// pixels: each key and letter beside its box, the words inside.
#include <gtest/gtest.h>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "settings/adventure_record.h"
#include "settings/settings_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace adventure_record_picture {

using testing_support::Captured;
using testing_support::kAnyGround;
using testing_support::ShotShows;

constexpr int kButton = 1;  // a button's fill

using AdventureRecordPicture = testing::SettingsFixture;

// The letters in brackets stand across their boxes' left edges.
TEST_F(AdventureRecordPicture, TheButtonsStandAtTheirPixels) {
  Run(Captured("CAPTURE\ntype 0\n", "adventure_record"), [&] { AdventureRecordScreen(g); });
  EXPECT_TRUE(ShotShows("adventure_record", {{14, 378, "1"},
                                             {6, 402, "(R)", 13, kAnyGround},
                                             {38, 378, "冒険の記録をＳＡＶＥ", 13, kButton},
                                             {38, 402, "（ランキング応募用）", 13, kButton},
                                             {214, 378, "2"},
                                             {206, 402, "(M)", 13, kAnyGround},
                                             {238, 378, "倒したモンスター", 13, kButton},
                                             {238, 402, "一覧を見る", 13, kButton},
                                             {384, 378, "3"},
                                             {376, 402, "(T)", 13, kAnyGround},
                                             {408, 378, "プレイ時間の", 13, kButton},
                                             {408, 402, "記録を見る", 13, kButton},
                                             {524, 378, "0"},
                                             {516, 402, "(E)", 13, kAnyGround},
                                             {555, 380, "戻る", 13, kButton, 2, 2}}));
}

}  // namespace adventure_record_picture
}  // namespace game
