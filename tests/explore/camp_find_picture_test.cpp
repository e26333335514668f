// The count of the characters found on the camp's square and the question
// that follows, drawn into the picture, read at their pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/picture_text.h"
#include "common/test_folder.h"
#include "explore/camp_menu.h"
#include "explore/camp_test_util.h"
#include "game/party_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace camp_find_picture {

using testing_support::DrawnText;
using testing_support::ShotShows;

class FindPicture : public testing::PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    MakeCharacter(0, "M", 0, 1, 10, 10);
    Join(0);
    g.CurrentFloor = 5;
    g.PartyState[PartyState::Floor] = 5;
    g.PartyState[PartyState::Position] = 30307;  // facing west at x 3, y 7
    g.GameState[GameState::MessageTime] = 0;
  }
  camp_test::TempDir dir;
};

// The answers' keys stand left of their boxes.
TEST_F(FindPicture, TheCountAndTheQuestionStandAtTheirPixels) {
  const std::vector<DrawnText> question = {{240, 120, "どうしますか ?", 15},
                                           {166, 184, "1"},
                                           {190, 184, "パーティーに加える", 13, 1},
                                           {370, 184, "0"},
                                           {394, 184, "その場に放置する", 13, 1}};
  const char* names[] = {"GARY", "IONA", "LUKE"};
  for (int count : {1, 3}) {
    for (int k = 0; k < 3; ++k) {
      MakeCharacter(7 + k, names[k], 0, 1, 0, 10, 20000);
      g.MemberStats(7 + k, MemberStats::LeftFloor) = k < count ? 5 : 6;
      g.MemberStats(7 + k, MemberStats::LeftPosition) = 307;
    }
    const std::string name = "find_count_" + std::to_string(count);
    ASSERT_TRUE(camp_test::RunScreen(g, dir, "shot " + testing_support::ScreenFile(name + ".png") + "\ntype 0\n",
                                     [&] { FindLeftCharacters(g); }));
    std::vector<DrawnText> texts = {{180, 40, " " + std::to_string(count) + " 人見つかりました", 13, 0, 2, 2}};
    texts.insert(texts.end(), question.begin(), question.end());
    EXPECT_TRUE(ShotShows(name, texts));
  }
}

}  // namespace camp_find_picture
}  // namespace game
