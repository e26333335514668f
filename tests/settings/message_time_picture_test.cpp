// The message time's two forms, drawn into the picture, read at their
// pixels (the hundred buttons' numbers, "無限", the note and the legend, the
// fight's question), and the main form's text read whole from the grid.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "settings/message_time.h"
#include "settings/settings_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace message_time_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::ScreenIs;
using testing_support::ShotShows;

constexpr int kButton = 1;  // a button's fill

// The setting in hundredths is shown in whole seconds' fifths, cut down.
constexpr char kMainForm[] = R"(








            メッセージ表示時間はいくらにしますか ?      (現在  7 )
)";

using MessageTimePicture = testing::SettingsFixture;

// Seventeen buttons a row: 0 to 9 one digit a little right, then two.
std::vector<DrawnText> Buttons(int top, int pitch) {
  return {{28, top + 3, "0", 13, kButton},
          {352, top + 3, "9", 13, kButton},
          {384, top + 3, "10", 13, kButton},
          {600, top + 3, "16", 13, kButton},
          {24, top + pitch + 3, "17", 13, kButton},
          {528, top + 5 * pitch + 3, "99", 13, kButton},
          {573, top + 5 * pitch + 3, "無限", 13, kButton}};
}

TEST_F(MessageTimePicture, EachFormStandsAtItsPixels) {
  struct Case {
    const char* name;
    std::function<void(Game&)> form;
    int top, pitch, noteY, legendY;
    bool question;  // the fight's form draws its question
  };
  const Case cases[] = {
      {"message_time_main", SetMessageTime, 222, 36, 172, 198, false},
      {"message_time_fight", TCH, 170, 25, 124, 146, true},
  };
  for (const Case& c : cases) {
    g.GameState[GameState::MessageTime] = 777;
    Run(Captured("CAPTURE\ntype 0\n", c.name), [&] { c.form(g); });
    std::vector<DrawnText> texts = Buttons(c.top, c.pitch);
    texts.push_back({128, c.noteY, "20 で 1 秒  （「無限」では Click するまで停止）"});
    texts.push_back({32, c.legendY, "[ キーボード    0 - 0   1 - 1   2 - 4 ････ 7 - 49   8 - 64   9 - 無限 ]"});
    if (c.question) texts.push_back({96, 100, "メッセージ表示時間はいくらにしますか ?", 15});
    EXPECT_TRUE(ShotShows(c.name, texts));
  }
  EXPECT_TRUE(ScreenIs("message_time_main", kMainForm));
}

}  // namespace message_time_picture
}  // namespace game
