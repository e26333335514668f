/*
 * Builds floors in memory and checks them in two ways: by rules that hold for every floor number,
 * and by comparing chosen floors with stored map texts. A test takes a Game for one labyrinth and
 * a fresh FloorBuild for one floor, runs BuildFloorLayout, then reads the result back from the
 * Game's FloorMap and VisitedMap. The last two tests run the vorlanis-floor program through the
 * shell instead and judge its output or exit status, so they need it built in VORLANIS_BUILD_DIR.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/test_folder.h"
#include "labyrinth/floor_test_util.h"
#include "labyrinth/floor_text.h"

using namespace game;
using floortest::Code;
using floortest::Extra;

namespace {

bool IsSquareCode(int c) {
  // A square may hold only these codes; a build that starts writing another one fails the sweep
  // until it is added here.
  static constexpr std::array<int, 20> kCodes = {0, 1, 3, 4, 5, 6, 7, 8, 9, 14, 21, 40, 41, 42, 43, 44, 45, 46, 47, 50};
  for (int k : kCodes)
    if (k == c) return true;
  return false;
}

// The plain codes fit either layer, but a one-way wall must run across its own layer: east or west
// in the West layer, north or south in the other.
bool IsWallCode(int c, int layer) {
  if (c == WallCode::Open || c == WallCode::Wall || c == WallCode::Door || c == WallCode::Opening) return true;
  if (layer == FloorLayer::West) return c == WallCode::OneWayEast || c == WallCode::OneWayWest;
  return c == WallCode::OneWayNorth || c == WallCode::OneWaySouth;
}

// Everything a built floor must hold, whatever its number. Returns "" or the first fault.
std::string CheckFloor(const Game& g, int floor) {
  // Checking goes on after a fault, so the text can hold several messages run together.
  std::ostringstream fault;
  int up = 0, down = 0, bottom = 0;
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 20; ++y) {
      const int code = Code(g, x, y, FloorLayer::Square);
      const int extra = Extra(g, x, y, FloorLayer::Square);
      if (!IsSquareCode(code)) fault << "square code " << code << " at " << x << "," << y;
      // Only codes 14 and 45 to 47 may carry an extra, and then from 1 to 4; zero passes on any
      // code.
      if (extra != 0 && !(extra >= 1 && extra <= 4 && (code == 14 || (code >= 45 && code <= 47))))
        fault << "square extra " << extra << " on code " << code;
      for (int layer = FloorLayer::West; layer <= FloorLayer::South; ++layer) {
        if (!IsWallCode(Code(g, x, y, layer), layer)) fault << "wall code " << Code(g, x, y, layer) << " layer " << layer;
        const int link = Extra(g, x, y, layer);
        // A link is a column or a row, hence 0 to 19. Zero is also what a wall without a link
        // holds, so the test below can object only to links that are not zero.
        if (link < 0 || link > 19) fault << "link " << link;
        const bool carriesLink = code == 7 || code == 8 || code == 9 || (code >= 45 && code <= 47);
        if (link != 0 && !carriesLink) fault << "link on code " << code << " at " << x << "," << y;
      }
      // Stairs link to themselves, column in the west wall and row in the south wall: stairs at
      // 3,12 must hold 3 and 12.
      if (code == 7 || code == 8) {
        if (Extra(g, x, y, FloorLayer::West) != x || Extra(g, x, y, FloorLayer::South) != y)
          fault << "stairs at " << x << "," << y << " link to " << Extra(g, x, y, 1) << "," << Extra(g, x, y, 2);
      }
      up += code == 7;
      down += code == 8;
      bottom += code == 50;
      const float lair = g.FloorMap(x, y, FloorLayer::Lair);
      if (lair != 0 && lair != 1) fault << "lair mark " << lair;
    }
  }
  if (up != 1) fault << up << " stairs up";
  if (floor < kLastFloor && (down != 1 || bottom != 0)) fault << down << " stairs down, " << bottom << " bottoms";
  // The last floor has one square of code 50 in place of its stairs down, while the stairs up are
  // required on every floor.
  if (floor == kLastFloor && (down != 0 || bottom != 1)) fault << down << " stairs down, " << bottom << " bottoms";
  return fault.str();
}

std::string ReadFile(const std::string& path) {
  return testing_support::ReadWholeFile(path);
}

}  // namespace

TEST(FloorSweep, EveryFloorOfTheFirstLabyrinthHoldsTheInvariants) {
  auto g = floortest::NewGame(0);
  // Summed over the whole sweep, since a single floor may lack any of these.
  int teleporters = 0, springs = 0, rocks = 0, lairs = 0;
  // The Game is shared by all floors and only the FloorBuild is new, so anything a build fails to
  // clear from the floor before can show up here, for example as a second stairs up.
  for (int floor = 1; floor <= kLastFloor; ++floor) {
    FloorBuild b = floortest::NewBuild(floor);
    BuildFloorLayout(*g, b);
    const std::string fault = CheckFloor(*g, floor);
    ASSERT_EQ(fault, "") << "floor " << floor;
    // The header holds the stairs' squares.
    const float start = g->VisitedMap(b.FloorSlot, VisitedMap::HeaderRow, VisitedMap::StartColumn);
    // The header packs a square as x * 100 + y: 1203 is column 12, row 3.
    const int sx = static_cast<int>(start) / 100, sy = static_cast<int>(start) % 100;
    ASSERT_EQ(Code(*g, sx, sy, FloorLayer::Square), SquareCode::StairsUp) << "floor " << floor;
    ASSERT_EQ(g->VisitedMap(b.FloorSlot, VisitedMap::HeaderRow, VisitedMap::FloorColumn), floor);
    // The last floor has no stairs down to compare with the end square.
    if (floor < kLastFloor) {
      ASSERT_EQ(Code(*g, b.EndX, b.EndY, FloorLayer::Square), SquareCode::StairsDown) << "floor " << floor;
      ASSERT_EQ(g->VisitedMap(b.FloorSlot, VisitedMap::HeaderRow, VisitedMap::EndColumn), b.EndX * 100 + b.EndY);
    }
    for (int x = 0; x < 20; ++x) {
      for (int y = 0; y < 20; ++y) {
        const int code = Code(*g, x, y, FloorLayer::Square);
        teleporters += code == SquareCode::Teleporter;
        springs += code == SquareCode::Spring;
        rocks += code == SquareCode::Rock;
        lairs += g->FloorMap(x, y, FloorLayer::Lair) == 1;
      }
    }
  }
  // Every kind of square occurs somewhere in the labyrinth.
  EXPECT_GT(teleporters, 0);
  EXPECT_GT(springs, 0);
  EXPECT_GT(rocks, 0);
  EXPECT_GT(lairs, 0);
}

TEST(FloorSweep, FloorOneHasItsStairsUpOpenToTheNorth) {
  auto g = floortest::NewGame(0);
  FloorBuild b = floortest::NewBuild(1);
  BuildFloorLayout(*g, b);
  EXPECT_EQ(Code(*g, 0, 0, FloorLayer::Square), SquareCode::StairsUp);
  // Walls are stored only on a square's west and south sides, so the north side of 0,0 is the
  // south wall of 0,1.
  EXPECT_EQ(g->FloorMap(0, 1, FloorLayer::South), 0);
}

TEST(FloorSweep, PinnedFloorsAreRebuiltExactly) {
  struct Case {
    int floor, labyrinth;
    const char* file;
  };
  const Case cases[] = {
      {1, 0, "floor_1.txt"},         {99, 0, "floor_99.txt"},       {100, 0, "floor_100.txt"},
      {2036, 0, "floor_2036.txt"},   {10000, 0, "floor_10000.txt"}, {23456, 0, "floor_23456.txt"},
      {29999, 0, "floor_29999.txt"}, {30000, 0, "floor_30000.txt"}, {777, 5, "floor_777_labyrinth_5.txt"},
      // Floors where a rare turn of the build shows: a square event's chance
      // (14) and a decor chance met exactly (15016), the blinding and the
      // smelling traps' tests (5864, 16498), a room's exit on cell 10 (27769),
      // a left room's fallback cell (6471, and 12041 of labyrinth 5); floor 2,
      // whose first heading is drawn, where floor 1's is not.
      {2, 0, "floor_2.txt"},         {14, 0, "floor_14.txt"},       {15016, 0, "floor_15016.txt"},
      {5864, 0, "floor_5864.txt"},   {16498, 0, "floor_16498.txt"}, {27769, 0, "floor_27769.txt"},
      {6471, 0, "floor_6471.txt"},   {12041, 5, "floor_12041_labyrinth_5.txt"},
  };
  for (const Case& c : cases) {
    // A new Game for each case, because the labyrinth number decides the random table the floor is
    // drawn from.
    auto g = floortest::NewGame(c.labyrinth);
    FloorBuild b = floortest::NewBuild(c.floor);
    BuildFloorLayout(*g, b);
    const std::string expected = ReadFile(std::string(VORLANIS_SOURCE_DIR) + "/tests/labyrinth/floors/" + c.file);
    // An empty text would pin nothing, so it ends the test before the comparison.
    ASSERT_FALSE(expected.empty()) << c.file;
    EXPECT_EQ(FloorMapText(*g), expected) << c.file;
  }
}

TEST(FloorTool, PrintsTheFloorMapOfTheFloorAsked) {
  const std::string command = std::string(VORLANIS_BUILD_DIR) + "/vorlanis-floor 29999 0";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  // The same stored text as in the pinned test, so the program and the direct build must agree.
  EXPECT_EQ(out, ReadFile(std::string(VORLANIS_SOURCE_DIR) + "/tests/labyrinth/floors/floor_29999.txt"));

  const std::string refused = std::string(VORLANIS_BUILD_DIR) + "/vorlanis-floor 30001 2>/dev/null";
  FILE* bad = popen(refused.c_str(), "r");
  ASSERT_NE(bad, nullptr);
  // Output is read to its end before closing; otherwise a program still writing could be killed by
  // the broken pipe, and that too would give a status other than 0.
  while (fread(buffer, 1, sizeof buffer, bad) > 0) {
  }
  EXPECT_NE(pclose(bad), 0);
}

// The floor and the labyrinth number at each end of their ranges and one
// past it, and the count of arguments: 0 builds the floor, 2 is refused.
TEST(FloorTool, TakesAFloorAndALabyrinthWithinTheirRanges) {
  struct Case {
    const char* arguments;
    int status;
  };
  // The program refuses labyrinth 999, whereas FillRandomTable takes it as 0. "1 2 3" has one
  // argument too many, and "1x" has text after its number.
  const Case cases[] = {
      {"1", 0},         {"30000 998", 0}, {"1 -100000", 0}, {"", 2},         {"0", 2},
      {"30001", 2},     {"1 999", 2},     {"1 -100001", 2}, {"1 2 3", 2},    {"1x", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::string command =
        std::string(VORLANIS_BUILD_DIR) + "/vorlanis-floor " + c.arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The exit status has a meaning only after a normal exit. A shell that cannot find the program
    // exits with 127, which matches neither expected status.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
  }
}
