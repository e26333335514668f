// The walk's hit-point cells, drawn into the picture, read at their pixels:
// a member whose hit points no longer count shows a cross instead of a bar.
#include <gtest/gtest.h>

#include "common/picture_text.h"
#include "frontend/front_ends.h"
#include "explore/view_refresh.h"
#include "game/party_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace hit_point_marks_picture {

using testing_support::PictureNowShows;

using HitPointMarksPicture = testing::PartyFixture;

// One cell of 18 pixels per position: the first member at full hit points
// (a bar in colour 11), the second dead.
TEST_F(HitPointMarksPicture, TheDeadMembersCrossStandsInItsCell) {
  MakeCharacter(0, "ALDO", 0, 1, 5, 5);
  MakeCharacter(1, "BERT", 0, 1, 0, 5, 20000);
  Join(0);
  Join(1);
  con::RunHeadless({}, [&] {
    DrawHitPointBars(g);
    EXPECT_TRUE(PictureNowShows("walk_hit_point_cells", {{3, 341, "Ｘ", 3, 0}, {3, 323, "  ", 3, 11}}));
    return 0;
  });
}

}  // namespace hit_point_marks_picture
}  // namespace game
