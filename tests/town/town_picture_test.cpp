// The town's screen, drawn into the picture, read at its pixels: the
// question, the quitting label in its outline's colour, the hint, and the
// party rows' heading.
#include <gtest/gtest.h>

#include <memory>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "console/testing.h"
#include "game/game.h"
#include "game/tables.h"
#include "town/town.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace town_picture {

using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::ShotShows;

// A party of one: its rows are headed. The texts stand over the town's
// picture; the quitting label's key left of its outline, its words inside.
TEST(TownPicture, TheMenusTextsStandAtTheirPixels) {
  auto g = std::make_unique<Game>();
  FillNameTables(*g);
  g->MemberNames[0] = "A";
  g->MemberStats(0, MemberStats::Condition) = 1;
  g->PartyState[1] = 1;
  g->PartyState[PartyState::Count] = 1;
  con::testing::HeadlessRun run;
  run.script = testing_support::GridAndShot("town_menu") + "type #\n";
  con::testing::RunHeadless(run, [&] {
    TownScreen(*g);
    return 0;
  });
  EXPECT_TRUE(ShotShows("town_menu",
                        {{232, 68, "どこへ行きますか ?", 15, kAnyGround},
                         {320, 251, "#", 1, kAnyGround},
                         {352, 251, "ＳＡＶＥせずにプログラムを終了する", 1, kAnyGround},
                         {168, 282, "カーソルを合わせて Click Left Button", 13, kAnyGround},
                         {24, 303, "名前            性格 クラス        ＡＣ           ＨＰ              LEVEL", 7,
                          kAnyGround}}));
}

// Without a party nothing is headed: the rows' heading is left out, the
// town's picture stands there.
TEST(TownPicture, NoPartyNoHeading) {
  auto g = std::make_unique<Game>();
  FillNameTables(*g);
  g->MemberNames[0] = "A";
  g->MemberStats(0, MemberStats::Condition) = 1;
  con::testing::HeadlessRun run;
  run.script = testing_support::GridAndShot("town_no_party") + "type #\n";
  con::testing::RunHeadless(run, [&] {
    TownScreen(*g);
    return 0;
  });
  EXPECT_TRUE(ShotShows("town_no_party", {{24, 303, std::string(73, ' '), 7, kAnyGround}}));
}

}  // namespace town_picture
}  // namespace game
