// The view drawn into the real window over small hand-made floors: the
// pixels that matter are checked, and each picture is kept as a PNG under
// build/screens/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "labyrinth/floor_fixture.h"
#include "labyrinth/map3d.h"

namespace game {
namespace {

int ScreenAt(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

std::unique_ptr<Game> Floor() {
  auto g = std::make_unique<Game>();
  fixture::WalledFloor(*g);
  g->PartyState[PartyState::Count] = 1;
  g->PartyState[PartyState::Members] = 1;
  g->MemberStats(0, MemberStats::Condition) = 1;
  g->PartyState[PartyState::LightSpell] = 999;
  return g;
}

// What the walk's view refresh does around the view, then the view itself.
void Show(Game& g, const std::string& name) {
  con::Cls();
  con::Box(5, 17, 635, 413, 15);
  MAP3D(g);
  con::SavePng(testing_support::ScreenFile("view_" + name + ".png"));
}

TEST(Map3dScreen, Corridor) {
  auto g = Floor();
  // North from (5, 2): four squares, an opening on the left one step ahead,
  // a door on the right two steps ahead, a wall at the end.
  fixture::Corridor(*g, 5, 2, Facing::North, 3);
  SetWallToward(*g, 5, 3, Facing::West, WallCode::Open);
  SetWallToward(*g, 5, 4, Facing::East, WallCode::Door);
  fixture::PlaceParty(*g, Facing::North, 5, 2);
  Show(*g, "corridor");
  EXPECT_EQ(ScreenAt(302, 215), 15) << "the wall three steps ahead";
  EXPECT_EQ(ScreenAt(248, 200), 15) << "the far corner of the opening on the left";
  EXPECT_EQ(ScreenAt(200, 215), 0) << "the opening itself";
  EXPECT_EQ(ScreenAt(365, 220), 15) << "the door post on the right";
}

TEST(Map3dScreen, Room) {
  auto g = Floor();
  fixture::Room(*g, 2, 2, 5, 4);
  fixture::PlaceParty(*g, Facing::North, 4, 2);  // middle of the south wall, looking in
  g->PartyState[PartyState::ProtectionSpell] = 3;
  g->PartyState[PartyState::IdentifySpell] = 1;
  g->GameState[GameState::MemoryUses] = 12;
  g->GameState[GameState::ExpertMode] = 1;
  g->GameState[GameState::StoneEffect] = 5;
  Show(*g, "room");
  // Row 3's walls across the far side of the room are drawn whole.
  EXPECT_EQ(ScreenAt(320, 197), 15);
  EXPECT_EQ(ScreenAt(270, 197), 15);
  EXPECT_EQ(ScreenAt(370, 197), 15);
  EXPECT_NE(con::GridUtf8().find("Expert Mode"), std::string::npos);
}

TEST(Map3dScreen, DoorAheadInScreenModeOne) {
  auto g = Floor();
  fixture::Corridor(*g, 9, 9, Facing::East, 1);
  SetWallToward(*g, 10, 9, Facing::East, WallCode::Door);
  fixture::PlaceParty(*g, Facing::East, 9, 9);
  g->GameState[GameState::ScreenMode] = 1;
  Show(*g, "door_mode1");
  EXPECT_EQ(ScreenAt(272, 200), 15) << "the door's left post";
  EXPECT_EQ(ScreenAt(0, 320), 13) << "the lower window's frame";
  EXPECT_EQ(ScreenAt(320, 330), 0) << "the lower window is black inside";
}

TEST(Map3dScreen, DarknessStaysInsideItsOutlines) {
  auto g = Floor();
  // A corridor west across the grid's edge with dark squares on both sides
  // of every square and a dark square at its end.
  fixture::PlaceParty(*g, Facing::West, 1, 10);
  fixture::Corridor(*g, 1, 10, Facing::West, 3);
  for (int i = 0; i < 4; ++i) {
    int x = (1 - i + 20) % 20;
    SetWallToward(*g, x, 10, Facing::North, WallCode::Open);
    SetWallToward(*g, x, 10, Facing::South, WallCode::Open);
    fixture::SetSquare(*g, x, 11, SquareCode::Dark);
    fixture::SetSquare(*g, x, 9, SquareCode::Dark);
  }
  SetWallToward(*g, 18, 10, Facing::West, WallCode::Open);
  fixture::SetSquare(*g, 17, 10, SquareCode::Dark);
  Show(*g, "darkness");
  // Each grey side area is filled, and no fill leaks out of its outline.
  const int grey[][2] = {{100, 215}, {540, 215}, {210, 215}, {430, 215}, {265, 215}, {375, 215}, {293, 215}, {347, 215}, {320, 215}};
  for (auto& p : grey) EXPECT_EQ(ScreenAt(p[0], p[1]), 1) << p[0] << "," << p[1];
  const int black[][2] = {{20, 215}, {620, 215}, {80, 20}, {560, 20}, {320, 100}, {320, 330}, {176, 215}, {464, 215}};
  for (auto& p : black) EXPECT_EQ(ScreenAt(p[0], p[1]), 0) << p[0] << "," << p[1];
}

TEST(Map3dScreen, ErasesOnlyTheMiddleOfTextRow12) {
  auto g = Floor();
  fixture::PlaceParty(*g, Facing::North, 0, 0);
  con::Cls();
  con::Locate(20, 12);
  con::Print(std::string(40, 'X'));
  MAP3D(*g);
  EXPECT_EQ(con::GridRow(12).substr(20, 40), std::string(9, 'X') + std::string(20, ' ') + std::string(11, 'X'));
}

}  // namespace
}  // namespace game
