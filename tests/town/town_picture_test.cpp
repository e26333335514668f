// The town's screen, drawn into the picture, read at its pixels: the
// question, the quitting label in its outline's colour, the hint, the party
// rows' heading, and the facilities' names inside their buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "common/png_pixels.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "frontend/front_ends.h"
#include "game/game.h"
#include "game/startup_data.h"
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
  con::HeadlessRun run;
  run.script = testing_support::GridAndShot("town_menu") + "type #\n";
  con::RunHeadless(run, [&] {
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
  con::HeadlessRun run;
  run.script = testing_support::GridAndShot("town_no_party") + "type #\n";
  con::RunHeadless(run, [&] {
    TownScreen(*g);
    return 0;
  });
  EXPECT_TRUE(ShotShows("town_no_party", {{24, 303, std::string(73, ' '), 7, kAnyGround}}));
}

// Each facility's name at the longest the name table allows keeps inside its
// button: the button's right edge stands whole beside the name, and none of
// the name's colour lies beyond it, before the right column's key at x 320.
TEST(TownPicture, AFacilityNameAtItsLongestStaysInItsButton) {
  auto g = std::make_unique<Game>();
  FillNameTables(*g);
  for (int k = 1; k <= 5; ++k) {
    // A line inked from edge to edge of every cell, after a letter for an
    // odd length.
    const size_t limit = static_cast<size_t>(NameTableLineLimit(k));
    g->NameSlots[k] = std::string(limit % 2, 'W');
    while (g->NameSlots[k].size() < limit) g->NameSlots[k] += con::Sjis("━");
  }
  g->MemberNames[0] = "A";
  g->MemberStats(0, MemberStats::Condition) = 1;
  g->PartyState[1] = 1;
  g->PartyState[PartyState::Count] = 1;
  con::HeadlessRun run;
  run.script = testing_support::GridAndShot("town_longest_names") + "type #\n";
  con::RunHeadless(run, [&] {
    TownScreen(*g);
    return 0;
  });
  int w = 0, h = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(testing_support::ScreenFile("town_longest_names.png"), w, h, rgb));
  for (int k = 0; k < 5; ++k) {
    // The left column's buttons: x 32 to 302, from y 98 + 36k, 34 high.
    const int y1 = 98 + 36 * k, y2 = y1 + 34;
    std::string edge, beyond;
    for (int y = y1; y <= y2; ++y) {
      edge += rgb[static_cast<size_t>(y) * con::kWidth + 302] == con::PaletteRgb(15) ? '#' : '.';
      // Text colour 6 is drawn in 13.
      for (int x = 303; x < 320; ++x)
        if (rgb[static_cast<size_t>(y) * con::kWidth + x] == con::PaletteRgb(13))
          beyond += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
    }
    EXPECT_EQ(edge, std::string(static_cast<size_t>(y2 - y1 + 1), '#')) << "facility " << k + 1;
    EXPECT_EQ(beyond, "") << "facility " << k + 1;
  }
}

}  // namespace town_picture
}  // namespace game
