// The bottom of the labyrinth's two questions read whole: the grid, and the
// large YES and NO the game draws into the picture, at their pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "common/test_folder.h"
#include "explore/camp_test_util.h"
#include "explore/labyrinth_bottom.h"
#include "game/party_fixture.h"
#include "game/packed.h"
#include "labyrinth/floor_fixture.h"
#include "labyrinth/flread.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace bottom_picture {

using testing_support::DrawnText;
using testing_support::GridFileIs;
using testing_support::ShotShows;

constexpr char kFirstQuestion[] = R"(




                   Ｃ Ｏ Ｎ Ｇ Ｒ Ａ Ｔ Ｕ Ｌ Ａ Ｔ Ｉ Ｏ Ｎ


                     あなたは第 999 の迷宮の最深部に到達した

                       もういちど別の迷宮に挑戦しますか ?
)";
constexpr char kSecondQuestion[] = R"(





                         本当に更新してよろしいですか ?


                       更新を選択するとパーティは地上にもどり

                     経験値やアイテム等はほぼ初期状態になります
)";

class BottomPicture : public testing::PartyFixture {
 protected:
  WalkState w;
  void SetUp() override {
    PartyFixture::SetUp();
    fixture::WalledFloor(g);
    fixture::PlaceParty(g, Facing::East, 9, 9);
    MakeCharacter(0, "ALDO", 3, 1, 50, 80);
    Join(0);
    g.PartyState[PartyState::Floor] = 30000;
    g.PartyState[PartyState::Position] = MakePosition(Facing::East, 9, 9);
    g.PartyState[PartyState::DeepestFloor] = 30000;
    g.GameState[GameState::DeepestCheck] = DeepestCheckOf(30000);
    g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = 998;
  }
  camp_test::TempDir dir;
};

// The first question's buttons stand at y 210, the second's at 270.
TEST_F(BottomPicture, EachQuestionStandsWhole) {
  ASSERT_TRUE(camp_test::RunScreen(g, dir,
                                   "grid " + dir / "first.txt" + "\nshot " +
                                       testing_support::ScreenFile("bottom_first_question.png") +
                                       "\ntype y\ngrid " + dir / "second.txt" + "\nshot " +
                                       testing_support::ScreenFile("bottom_second_question.png") + "\ntype n\n",
                                   [&] { BottomOfLabyrinth(g, w); }));
  EXPECT_TRUE(GridFileIs(dir.path / "first.txt", kFirstQuestion));
  EXPECT_TRUE(GridFileIs(dir.path / "second.txt", kSecondQuestion));
  EXPECT_TRUE(ShotShows("bottom_first_question", {{190, 220, "ＹＥＳ", 13, 1, 2, 2}, {360, 220, "ＮＯ", 13, 1, 2, 2}}));
  EXPECT_TRUE(ShotShows("bottom_second_question", {{190, 280, "ＹＥＳ", 13, 1, 2, 2}, {360, 280, "ＮＯ", 13, 1, 2, 2}}));
}

}  // namespace bottom_picture
}  // namespace game
