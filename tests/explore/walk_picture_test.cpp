// The walk's texts drawn into the picture, read at their pixels: the word
// of each command as it is taken, and the spring's question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace walk_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::ShotShows;

constexpr int kButton = 1;  // a button's fill

class WalkPicture : public testing::WalkFixture {
 protected:
  WalkState w;
};

// Each word stands for its moment over the view's middle.
TEST_F(WalkPicture, EachCommandsWordStandsAtItsPixels) {
  Member(0);
  BuildFloor(1);
  struct Case {
    const char* name;
    const char* key;
    DrawnText word;
  };
  const Case cases[] = {
      {"walk_go", "8", {297, 206, "  Go  "}},
      {"walk_on", "G", {297, 206, "  Go  "}},
      {"walk_right", "6", {293, 206, " Right "}},
      {"walk_left", "4", {297, 206, " Left "}},
      {"walk_around", "A", {297, 206, "Around"}},
  };
  for (const Case& c : cases) {
    con::Cls();
    w = WalkState{};  // a walk-on under way would take no key
    g.PartyState[PartyState::Position] = 30507;
    Run(Captured(std::string("type ") + c.key + "\nPAUSE\n", c.name), [&] { ReadCommand(g, w); });
    EXPECT_TRUE(ShotShows(c.name, {c.word}));
  }
}

// Two members: a digit button for each, double width.
TEST_F(WalkPicture, TheSpringsQuestionStandsAtItsPixels) {
  Member(0);
  Member(1);
  BuildFloor(1);
  Where next = Where::Town;
  Run(Captured("CAPTURE\ntype 0\n", "walk_spring"), [&] { next = SpringSquare(g, w); });
  EXPECT_EQ(next, Where::ReadCommand) << "0 goes back";
  EXPECT_TRUE(ShotShows("walk_spring", {{272, 154, "泉があります"},
                                        {217, 226, "1", 13, kButton, 2, 1},
                                        {255, 226, "2", 13, kButton, 2, 1},
                                        {398, 190, "戻る", 13, kButton},
                                        {228, 190, "だれが入りますか ?", 15}}));
}

}  // namespace walk_picture
}  // namespace game
