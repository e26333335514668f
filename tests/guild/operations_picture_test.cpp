// The guild's operations strip under the chosen character's sheet, drawn
// into the picture, read at its pixels: in town every operation has its
// box; for a character in the labyrinth deleting and the class change have
// none, in red, and a note says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/picture_text.h"
#include "guild_fixture.h"

namespace game::guild {
// Named, not anonymous: the folder's files compile together.
namespace operations_picture {

using testing_support::DrawnText;
using testing_support::PictureNowShows;

constexpr int kButton = 1;  // a button's fill
constexpr int kRed = 5;

class OperationsPicture : public game::testing::GuildFixture {};

// Each key stands left of its box.
TEST_F(OperationsPicture, TheStripStandsAtItsPixels) {
  const std::vector<DrawnText> common = {{24, 378, "どれにしますか ?", 15},
                                         {1, 408, "1"},
                                         {25, 408, "名前の変更", 13, kButton},
                                         {385, 408, "4"},
                                         {401, 408, "登録順の変更", 13, kButton},
                                         {513, 408, "5"},
                                         {529, 408, "特徴", 13, kButton},
                                         {513, 380, "0"},
                                         {561, 380, "戻る", 13, kButton}};
  struct Case {
    const char* name;
    float leftFloor;       // where the character was left; 0 in town
    float featureChanges;  // three used: the features can only be seen
    std::vector<DrawnText> texts;
  };
  const Case cases[] = {
      // Two of the three changes used: one is left.
      {"guild_operations_town",
       0,
       12,
       {{129, 408, "2"},
        {177, 408, "削除", 13, kButton},
        {257, 408, "3"},
        {273, 408, "クラスの変更", 13, kButton},
        {561, 408, "の変更", 13, kButton}}},
      // Left on the first floor.
      {"guild_operations_left",
       1,
       3,
       {{168, 378, "削除・クラス変更は街にいるキャラクターだけ", 7},
        {129, 408, "2", kRed},
        {177, 408, "削除", kRed},
        {257, 408, "3", kRed},
        {273, 408, "クラスの変更", kRed},
        {561, 408, "を見る", 13, kButton}}},
  };
  for (const Case& c : cases) {
    MakeCharacter(0, "KEEP", 0, 1, 0);
    g.MemberStats(0, MemberStats::LeftFloor) = c.leftFloor;
    g.MemberStats(0, MemberStats::FeatureChanges) = c.featureChanges;
    t.TrainSelectedSlot = 0;
    EXPECT_FALSE(Run("wait 5\n", Place::ShowChosenCharacter)) << c.name;
    std::vector<DrawnText> texts = common;
    texts.insert(texts.end(), c.texts.begin(), c.texts.end());
    EXPECT_TRUE(PictureNowShows(c.name, texts));
  }
}

}  // namespace operations_picture
}  // namespace game::guild
