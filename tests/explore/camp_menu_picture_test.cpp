// The camp's menu, drawn into the picture, read at its pixels: each label
// whole (its words over the buttons and beside them), dimmed where the item
// cannot be chosen, and the labels that the bonus labyrinth and the expert
// mode change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/picture_text.h"
#include "explore/camp_menu.h"
#include "explore/camp_test_util.h"
#include "game/party_fixture.h"
#include "game/tables.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace camp_menu_picture {

using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::PictureNowShows;

constexpr int kDim = 5;

// A label over buttons and black alike.
DrawnText Label(int x, int y, const char* text, int colour = 13) { return {x, y, text, colour, kAnyGround}; }

class CampMenuPicture : public testing::PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    FillNameTables(g);
    MakeCharacter(0, "ALDO", 0, 1, 10, 10);
    Join(0);
    g.PartyState[PartyState::Floor] = 5;
    g.PartyState[PartyState::Position] = 305;
    g.GameState[GameState::MusicState] = 1;
  }
  camp_test::TempDir dir;
};

// A party of one: it has no order to change. The quitting label is drawn in
// its outline's colour, its key left of the outline and its words inside.
TEST_F(CampMenuPicture, EachLabelStandsAtItsPixels) {
  const std::vector<DrawnText> common = {{80, 227, "パーティーは休息しています", 11},
                                         {370, 227, "何をしますか ?", 15},
                                         Label(8, 264, "0 行動を再開する       (P)  1 キャラクターを見る  (L)"),
                                         Label(448, 264, "2 順番を変える       (R)", kDim),
                                         Label(232, 300, "4 キャラクターを探す  (F)"),
                                         Label(448, 300, "5 呪文の効果を見る   (J)"),
                                         Label(448, 336, "7 罠の効果を見る     (T)"),
                                         Label(8, 372, "8 設定を変更する       (C)"),
                                         Label(232, 372, "9 冒険の記録を見る    (V)"),
                                         Label(448, 372, "A 移動時のClick位置  (M)"),
                                         Label(448, 408, "0 行動を再開する     (P)")};
  struct Case {
    const char* name;
    float bonusFloor, expert;
    std::vector<DrawnText> texts;
  };
  const Case cases[] = {
      {"camp_menu",
       0,
       0,
       {Label(8, 300, "3 パーティを解散する   (D)"),
        Label(8, 336, "6 現在の状態をＳＡＶＥしゲームを終了する          (S)"),
        {8, 408, "#", 1},
        {24, 408, "ＳＡＶＥしないでゲームを終了する", 1}}},
      {"camp_menu_expert",
       0,
       1,
       {Label(8, 300, "3 パーティを解散する   (D)"),
        Label(8, 336, "6 ＧＩＶＥ　ＵＰ（ＳＡＶＥしないで終了）          (S)"),
        {8, 408, "#", 1},
        {24, 408, "ＳＡＶＥしないでゲームを終了する", 1}}},
      {"camp_menu_bonus",
       5,
       1,
       {Label(8, 300, "3 パーティを解散する   (D)", kDim),
        Label(8, 336, "6 ボーナスダンジョンから通常の迷宮に戻る          (S)"),
        {8, 408, "#", 1},
        {24, 408, "ボーナスダンジョンから通常の迷宮に戻る", 1}}},
  };
  for (const Case& c : cases) {
    g.GameState[GameState::BonusFloor] = c.bonusFloor;
    g.GameState[GameState::ExpertMode] = c.expert;
    camp_test::RunScreen(g, dir, "", [&] { DrawCampScreen(g); });
    std::vector<DrawnText> texts = common;
    texts.insert(texts.end(), c.texts.begin(), c.texts.end());
    EXPECT_TRUE(PictureNowShows(c.name, texts));
  }
}

}  // namespace camp_menu_picture
}  // namespace game
