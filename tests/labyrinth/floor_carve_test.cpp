/*
 * Checks the walk that carves a floor, first whole and then piece by piece. One real floor is
 * prepared and carved, and its path, stream draws and stair links are compared with known numbers.
 * The other tests set a position and heading by hand, run one step, neighbour lookup or room
 * stamp, and compare squares, walls and marks, with results that wrap across the edges of the 20
 * by 20 floor.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "labyrinth/floor_test_util.h"

using namespace game;
using floortest::Code;
using floortest::Extra;

TEST(FloorCarve, FloorOneOfTheFirstLabyrinthFollowsItsKnownWalk) {
  auto g = floortest::NewGame(0);
  FloorBuild b = floortest::NewBuild(1);
  std::vector<std::pair<int, int>> steps;
  b.StepTrace = &steps;
  PrepareFloor(*g, b);
  EXPECT_EQ(b.Draws, 3);
  EXPECT_EQ(b.CarveHeading, 0);
  EXPECT_EQ(std::make_pair(b.CarveX, b.CarveY), std::make_pair(0, 0));
  CarveCorridors(*g, b);

  const std::vector<std::pair<int, int>> firstBranch = {
      {0, 1}, {0, 2}, {0, 3}, {19, 3}, {18, 3}, {17, 3}, {17, 2}, {17, 1}, {16, 1}};
  // An ASSERT, since the nine-square copy and steps[33] below would read past the end of a shorter
  // trace.
  ASSERT_GE(steps.size(), 34u);
  const std::vector<std::pair<int, int>> walked(steps.begin(), steps.begin() + 9);
  EXPECT_EQ(walked, firstBranch);
  EXPECT_EQ(steps[33], std::make_pair(13, 17));  // the first dead end, on the 34th square
  EXPECT_EQ(std::make_pair(b.EndX, b.EndY), std::make_pair(13, 17));
  EXPECT_EQ(b.Draws - 3, 968);
  // 3 draws of preparation and 968 of carving make 971, so on this floor the pointer equals the
  // count of draws.
  EXPECT_EQ(b.StreamPointer, 971);
  EXPECT_EQ(b.Branches, 30);
  EXPECT_EQ(b.DeadEnds, 31);
  int unmarked = 0;
  for (auto& column : b.CarveMarks)
    for (int mark : column) unmarked += mark == CarveMark::Free;
  EXPECT_EQ(unmarked, 22);

  // The first step opened the south wall of (0, 1); the stairs keep their links.
  EXPECT_EQ(g->FloorMap(0, 1, FloorLayer::South), 0);
  EXPECT_EQ(g->FloorMap(0, 0, FloorLayer::Square), SquareCode::StairsUp);
  EXPECT_EQ(g->FloorMap(13, 17, FloorLayer::Square), SquareCode::StairsDown);
  EXPECT_EQ(Extra(*g, 13, 17, FloorLayer::West), 13);
  EXPECT_EQ(Extra(*g, 13, 17, FloorLayer::South), 17);
  // The end square is packed as column x 100 + row: 13 x 100 + 17.
  EXPECT_EQ(g->VisitedMap(0, VisitedMap::HeaderRow, VisitedMap::EndColumn), 1317);
}

TEST(FloorCarve, CarveStepWrapsAndKeepsTheLinkHundreds) {
  struct Case {
    int x, y, heading;
    int newX, newY;
    int wallX, wallY, layer;
  };
  // Headings 0 and 1 add one to y and x, 2 and 3 take one away. A wall is kept as the south or
  // west wall of one square, so headings 0 and 1 change a wall of the square entered, 2 and 3 one
  // of the square left.
  const Case cases[] = {
      {5, 19, 0, 5, 0, 5, 0, FloorLayer::South},
      {19, 5, 1, 0, 5, 0, 5, FloorLayer::West},
      {5, 0, 2, 5, 19, 5, 0, FloorLayer::South},
      {0, 5, 3, 19, 5, 0, 5, FloorLayer::West},
  };
  for (const Case& c : cases) {
    Game g;
    g.FloorMap.fill(1);
    g.FloorMap(c.wallX, c.wallY, c.layer) = 1101;
    FloorBuild b;
    b.CarveX = c.x;
    b.CarveY = c.y;
    b.CarveHeading = c.heading;
    b.CarveWall = WallCode::Door;
    b.CarveMark = CarveMark::DoorEntry;
    CarveStep(g, b);
    EXPECT_EQ(std::make_pair(b.CarveX, b.CarveY), std::make_pair(c.newX, c.newY)) << "heading " << c.heading;
    // 1101 is link 11 with wall code 1; the door replaces the code alone, 1100 + 2.
    EXPECT_EQ(g.FloorMap(c.wallX, c.wallY, c.layer), 1102) << "heading " << c.heading;
    EXPECT_EQ(b.CarveMarks[c.newX][c.newY], CarveMark::DoorEntry);
  }
}

TEST(FloorCarve, NeighbourCellsTurnWithTheHeadingAndWrap) {
  struct Case {
    int x, y, heading;
    std::vector<std::pair<int, std::pair<int, int>>> cells;
  };
  // Cell numbers turn with the heading: 1 is right, 3 ahead, 5 left, 10 two ahead. On heading 0
  // right is x + 1, so cell 1 of (19, 5) is (0, 5); on heading 2 it is x - 1, so cell 1 of (0, 0)
  // is (19, 0).
  const Case cases[] = {
      {19, 5, 0, {{1, {0, 5}}, {2, {0, 6}}, {7, {1, 5}}, {8, {1, 6}}, {6, {0, 4}}, {14, {18, 4}}}},
      {0, 0, 2, {{1, {19, 0}}, {2, {19, 19}}, {3, {0, 19}}, {10, {0, 18}}, {9, {19, 18}}, {11, {1, 18}},
                 {6, {19, 1}}, {14, {1, 1}}}},
      {18, 19, 1, {{3, {19, 19}}, {4, {19, 0}}, {10, {0, 19}}, {11, {0, 0}}, {12, {19, 1}}, {13, {18, 1}}}},
      {1, 0, 3, {{4, {0, 19}}, {5, {1, 19}}, {9, {19, 1}}, {11, {19, 19}}, {12, {0, 18}}}},
  };
  for (const Case& c : cases) {
    FloorBuild b;
    b.CarveX = c.x;
    b.CarveY = c.y;
    b.CarveHeading = c.heading;
    // Set before the cells are filled, to show that a cell's mark comes from the square it names.
    b.CarveMarks[c.cells[0].second.first][c.cells[0].second.second] = 7;
    FillNeighbourCells(b);
    for (const auto& [k, square] : c.cells) {
      EXPECT_EQ(std::make_pair(b.NeighbourCells[k][0], b.NeighbourCells[k][1]), square)
          << "(" << c.x << ", " << c.y << ") heading " << c.heading << " cell " << k;
    }
    EXPECT_EQ(b.NeighbourMarks[c.cells[0].first], 7);
    EXPECT_EQ(b.NeighbourCells[0][0], 0);
    EXPECT_EQ(b.NeighbourMarks[0], 0);
  }
}

namespace {

struct Wall {
  int x, y, layer;
  bool operator==(const Wall&) const = default;
};

// The walls a stamp opens and the squares it marks, on a floor of plain walls.
std::pair<std::vector<Wall>, std::vector<std::pair<int, int>>> StampResult(void (*stamp)(Game&, FloorBuild&), int x,
                                                                           int y, int heading) {
  Game g;
  g.FloorMap.fill(WallCode::Wall);
  // The door through which the walk entered, on the side it came from.
  const Wall entry = heading == 0   ? Wall{x, y, FloorLayer::South}
                     : heading == 1 ? Wall{x, y, FloorLayer::West}
                     : heading == 2 ? Wall{x, WrapNear20(y + 1), FloorLayer::South}
                                    : Wall{WrapNear20(x + 1), y, FloorLayer::West};
  g.FloorMap(entry.x, entry.y, entry.layer) = 502;
  FloorBuild b;
  b.CarveX = x;
  b.CarveY = y;
  b.CarveHeading = heading;
  // This mark must survive the stamp, so the room list leaves out the walk's own square.
  b.CarveMarks[x][y] = CarveMark::DoorEntry;
  FillNeighbourCells(b);
  stamp(g, b);
  std::vector<Wall> opened;
  std::vector<std::pair<int, int>> room;
  // The scan goes by x, then y, then layer; the expected lists need the same order, as vectors
  // compare element by element.
  for (int sx = 0; sx < 20; ++sx) {
    for (int sy = 0; sy < 20; ++sy) {
      for (int layer = 1; layer <= 2; ++layer)
        if (g.FloorMap(sx, sy, layer) == 0) opened.push_back({sx, sy, layer});
      if (b.CarveMarks[sx][sy] == CarveMark::Room) room.emplace_back(sx, sy);
    }
  }
  EXPECT_EQ(b.CarveMarks[x][y], CarveMark::DoorEntry);
  EXPECT_EQ(g.FloorMap(entry.x, entry.y, entry.layer), 502);
  return {opened, room};
}

}  // namespace

TEST(FloorRooms, StampsOpenOnlyTheInnerWallsAcrossTheEdges) {
  {
    auto [opened, room] = StampResult(StampWideRoom, 19, 7, 0);
    // The room is 3 by 2, columns 18, 19 and 0, rows 7 and 8: four west and three south walls lie
    // inside it.
    EXPECT_EQ(opened, (std::vector<Wall>{{0, 7, 1}, {0, 8, 1}, {0, 8, 2}, {18, 8, 2}, {19, 7, 1}, {19, 8, 1},
                                         {19, 8, 2}}));
    EXPECT_EQ(room, (std::vector<std::pair<int, int>>{{0, 7}, {0, 8}, {18, 7}, {18, 8}, {19, 8}}));
  }
  {
    auto [opened, room] = StampResult(StampRightRoom, 5, 0, 1);
    // On heading 1 right is y - 1, so the 2 by 2 room wraps from row 0 to row 19.
    EXPECT_EQ(opened, (std::vector<Wall>{{5, 0, 2}, {6, 0, 1}, {6, 0, 2}, {6, 19, 1}}));
    EXPECT_EQ(room, (std::vector<std::pair<int, int>>{{5, 19}, {6, 0}, {6, 19}}));
  }
  {
    auto [opened, room] = StampResult(StampLeftRoom, 0, 10, 3);
    EXPECT_EQ(opened, (std::vector<Wall>{{0, 9, 1}, {0, 10, 1}, {0, 10, 2}, {19, 10, 2}}));
    EXPECT_EQ(room, (std::vector<std::pair<int, int>>{{0, 9}, {19, 9}, {19, 10}}));
  }
}
