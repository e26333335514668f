// The options menu and its questions drawn into the picture, read at their
// pixels, and the screen mode's question read whole from the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "settings/options_menu.h"
#include "settings/settings_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace options_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::ScreenIs;
using testing_support::ShotShows;

constexpr int kButton = 1;  // a button's fill

// The question names the mode now in use.
constexpr char kScreenModeQuestion[] = R"(


















                    画面表示モードはどれにしますか ?    (現在はパーティ優先)
)";

using OptionsPicture = testing::SettingsFixture;

// Each pair of labels runs across its row's two buttons and the black
// beside them; each choice's key stands left of its box.
TEST_F(OptionsPicture, TheMenuAndItsQuestionsStandAtTheirPixels) {
  struct Case {
    const char* name;
    std::string script;  // CAPTURE where the picture is taken
    std::vector<DrawnText> texts;
  };
  const Case cases[] = {
      {"options_menu", "CAPTURE\ntype 0\n",
       {{232, 270, "どれを変更しますか ?", 15},
        {546, 353, "0  戻る", 13, kAnyGround},
        {16, 303, "1  メッセージ表示時間　　　　　　2  アイテムを捨てるときの確認", 13, kAnyGround},
        {16, 336, "3  呪文や罠の選択　　　　　　　　4  商店での表示", 13, kAnyGround},
        {16, 369, "5　迷宮グラフィック表示　　　　　6  モンスターグラフィック表示", 13, kAnyGround},
        {16, 402, "7　ＭＡＰの記録保存", 13, kAnyGround},
        {280, 402, "8  ＢＧＭファイルの変更", 13, kAnyGround}}},
      {"options_shop_question", "type 4\nCAPTURE\ntype n\ntype 0\n",
       {{184, 300, "商店での表示を簡略化しますか ?", 15},
        {264, 327, "(現在はＮＯ)"},
        {240, 372, "ＹＥＳ", 13, kButton},
        {360, 372, "ＮＯ", 13, kButton}}},
      {"options_screen_mode", "type 5\nCAPTURE\ntype 1\ntype 0\n",
       {{184, 363, "1"},
        {216, 363, "重ね合わせ表示", 13, kButton},
        {184, 387, "2"},
        {216, 387, "パーティの状態を優先して表示", 13, kButton},
        {184, 411, "3"},
        {216, 411, "迷宮のグラフィックを優先して表示", 13, kButton}}},
      {"options_picture_count", "type 6\ntype y\nCAPTURE\ntype 1\ntype 0\n",
       {{184, 363, "1"},
        {216, 363, "常に１つだけのグラフィックを表示", 13, kButton},
        {184, 387, "2"},
        {216, 387, "モンスターの数だけ分割して表示", 13, kButton}}},
  };
  for (const Case& c : cases) {
    g.GameState[GameState::MusicState] = 0;  // the music option shown
    g.GameState[GameState::ScreenMode] = 1;
    g.SimpleShopList = 0;
    Run(Captured(c.script, c.name), [&] { OptionsMenu(g); });
    EXPECT_TRUE(ShotShows(c.name, c.texts));
  }
  EXPECT_TRUE(ScreenIs("options_screen_mode", kScreenModeQuestion));
}

// A yes-or-no question names the setting it would change as it stands.
TEST_F(OptionsPicture, TheYesNoQuestionsNameTheSettingAsItStands) {
  struct Case {
    const char* name;
    float typedChoice, simpleShop;
    const char* script;  // CAPTURE where the picture is taken
    const char* question;
    const char* now;
  };
  const Case cases[] = {
      {"options_typed_yes", 1, 0, "type 3\nCAPTURE\ntype n\ntype 0\n", "呪文や罠の選択を文字入力しますか ?",
       "(現在はＹＥＳ)"},
      {"options_typed_no", 0, 1, "type 3\nCAPTURE\ntype n\ntype 0\n", "呪文や罠の選択を文字入力しますか ?",
       "(現在はＮＯ)"},
      {"options_shop_yes", 0, 1, "type 4\nCAPTURE\ntype n\ntype 0\n", "商店での表示を簡略化しますか ?",
       "(現在はＹＥＳ)"},
  };
  for (const Case& c : cases) {
    g.GameState[GameState::MusicState] = 0;
    g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = c.typedChoice;
    g.SimpleShopList = c.simpleShop;
    Run(Captured(c.script, c.name), [&] { OptionsMenu(g); });
    EXPECT_TRUE(ShotShows(c.name, {{184, 300, c.question, 15}, {264, 327, c.now}}));
  }
}

}  // namespace options_picture
}  // namespace game
