// The view over generated floors: every square and facing of a few floors
// drawn into the real window, and a few of them kept as PNGs under
// build/screens/ for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/floor_test_util.h"
#include "labyrinth/map3d.h"

namespace game {
namespace {

int At(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

void LitParty(Game& g) {
  g.PartyState[PartyState::Count] = 1;
  g.PartyState[PartyState::Members] = 1;
  g.MemberStats(0, MemberStats::Condition) = 1;
  g.PartyState[PartyState::LightSpell] = 999;
}

void Draw(Game& g, int facing, int x, int y) {
  g.PartyState[PartyState::Position] = MakePosition(facing, x, y);
  con::Cls();
  con::Box(5, 17, 635, 413, 15);
  MAP3D(g);
}

// Floors 260 and 371 hold dark squares; floor 1 doors and rooms.
TEST(Map3dGenerated, EveryViewStaysInsideItsFrame) {
  for (int floor : {1, 260, 371}) {
    auto g = floortest::NewGame();
    auto b = floortest::NewBuild(floor);
    BuildFloorLayout(*g, b);
    LitParty(*g);
    for (int x = 0; x < kFloorSize; ++x)
      for (int y = 0; y < kFloorSize; ++y) {
        int square = SquareAt(*g, x, y);
        if (square == SquareCode::Rock || square == SquareCode::Dark) continue;  // the view is never drawn there
        for (int f = 0; f < 4; ++f) {
          Draw(*g, f, x, y);
          // A grey fill that escaped its outline would flood the margin
          // between the frame and the walls, and the edges outside the frame.
          for (auto [px, py] : {std::pair{6, 18}, {634, 18}, {6, 412}, {634, 412}, {2, 200}, {637, 200}, {320, 19}})
            ASSERT_EQ(At(px, py), 0) << "floor " << floor << " at " << x << "," << y << " facing " << f;
        }
      }
  }
}

TEST(Map3dGenerated, Screenshots) {
  struct Shot { int floor, x, y, facing; const char* name; };
  const Shot shots[] = {
      {1, 0, 0, 0, "floor1_start"},         {1, 1, 13, 0, "floor1_door"},           {1, 3, 8, 1, "floor1_open_side"},
      {260, 6, 0, 1, "floor260_dark_side"}, {371, 11, 2, 1, "floor371_dark_ahead"},
  };
  for (const auto& s : shots) {
    auto g = floortest::NewGame();
    auto b = floortest::NewBuild(s.floor);
    BuildFloorLayout(*g, b);
    LitParty(*g);
    Draw(*g, s.facing, s.x, s.y);
    con::SavePng(testing_support::ScreenFile(std::string("view_") + s.name + ".png"));
    EXPECT_EQ(At(5, 17), 15) << s.name;
  }
}

}  // namespace
}  // namespace game
