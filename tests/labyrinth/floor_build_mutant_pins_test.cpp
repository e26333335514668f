// Steps of the floor build set up by hand where the numbers of a real build
// seldom meet a bound: the stream draws of a step placed on the table, the
// floor before the step drawn square by square.
#include <gtest/gtest.h>

#include "labyrinth/floor_test_util.h"

using namespace game;

namespace {

// A game whose table answers 9999 (every chance test fails) except where a
// row puts its own draws, read from index 100 on, one at a time.
std::unique_ptr<Game> TableGame(std::initializer_list<int> draws) {
  auto g = std::make_unique<Game>();
  g->RandomTable.fill(9999);
  int at = 100;
  for (const int d : draws) g->RandomTable.v[at++] = static_cast<float>(d);
  return g;
}

FloorBuild StreamAt100(int floor) {
  FloorBuild b = floortest::NewBuild(floor);
  b.StreamPointer = 100;
  b.StreamStride = 1;
  return b;
}

// The first trap of the deep floors (from 3000) needs its draw x 100 at most
// the floor / 100. On floor 3125 the draw 0.3125 is exactly 31.25: the trap
// stands at the bound itself. Each later trap test fails on 9999.
TEST(FloorDeepPins, TheFirstTrapTakesADrawUpToTheFloorOverAHundred) {
  struct Case {
    int draw;
    bool trap;
    int64_t draws;  // the trap's square takes two more
  };
  const Case cases[] = {{3124, true, 6}, {3125, true, 6}, {3126, false, 4}};
  for (const Case& c : cases) {
    auto g = TableGame({c.draw, 5000, 5000});  // the square (10, 10)
    g->FloorMap(0, 0, FloorLayer::Square) = SquareCode::StairsDown;
    FloorBuild b = StreamAt100(3125);
    PlaceDeepFloorSquares(*g, b);
    EXPECT_EQ(floortest::Code(*g, 10, 10, FloorLayer::Square), c.trap ? SquareCode::TrapPoison : SquareCode::Empty)
        << c.draw;
    EXPECT_EQ(b.Draws, c.draws) << c.draw;
  }
}

// A spring of kind 3 needs one more draw, x 10 at most 1: 0.1999 gives 1,
// 0.2 gives 2. On floor 10000 the poison trap's test passes (its bound is
// 100) and its square falls on the stairs; the other tests fail.
TEST(FloorDeepPins, ASpringOfKindThreeNeedsItsLastDrawUnderAFifth) {
  struct Case {
    int draw;
    float square;
  };
  const Case cases[] = {{1999, 3 * 100 + SquareCode::Spring}, {2000, SquareCode::Empty}};
  for (const Case& c : cases) {
    // poison (on the stairs), blind, smell, stone; the spring at (10, 10), kind 3, the draw; the dizzy trap
    auto g = TableGame({9999, 0, 0, 9999, 9999, 9999, 0, 5000, 5000, 6000, c.draw, 9999});
    g->FloorMap(0, 0, FloorLayer::Square) = SquareCode::StairsDown;
    FloorBuild b = StreamAt100(10000);
    PlaceDeepFloorSquares(*g, b);
    EXPECT_EQ(g->FloorMap(10, 10, FloorLayer::Square), c.square) << c.draw;
    EXPECT_EQ(g->FloorMap(0, 0, FloorLayer::Square), SquareCode::StairsDown) << c.draw;
    EXPECT_EQ(b.Draws, 12) << c.draw;
  }
}

// Where the walk may stamp a room (all neighbour cells free), the wide, the
// right and the left room each take their own draw and must exceed 6 in 10:
// 0.5999 does not, 0.6 (a single just above) does. The exit's draw of 0
// takes the room's first exit cell.
TEST(FloorRoomPins, EachRoomNeedsItsOwnDrawAboveSixTenths) {
  enum class Room { None, Wide, Right, Left };
  struct Case {
    int wide, right, left;
    Room room;
    int64_t draws;
  };
  const Case cases[] = {
      {5999, 5999, 5999, Room::None, 3}, {6000, 0, 0, Room::Wide, 2},     {0, 5999, 0, Room::None, 3},
      {0, 6000, 0, Room::Right, 3},      {0, 0, 5999, Room::None, 3},     {0, 0, 6000, Room::Left, 4},
  };
  for (const Case& c : cases) {
    auto g = TableGame({c.wide, c.right, c.left, 0});
    g->FloorMap.fill(WallCode::Wall);
    FloorBuild b = StreamAt100(5);
    b.CarveX = 10;
    b.CarveY = 10;
    b.CarveHeading = 0;
    b.CarveMarks[10][10] = CarveMark::Corridor;
    FillNeighbourCells(b);
    const auto marked = [&](int cell) {
      return b.CarveMarks[b.NeighbourCells[cell][0]][b.NeighbourCells[cell][1]] == CarveMark::Room;
    };
    ChooseRoom(*g, b);
    const Room room = marked(1) && marked(5) ? Room::Wide
                      : marked(1)            ? Room::Right
                      : marked(5)            ? Room::Left
                                             : Room::None;
    EXPECT_EQ(room, c.room) << c.wide << " " << c.right << " " << c.left;
    EXPECT_EQ(b.Draws, c.draws) << c.wide << " " << c.right << " " << c.left;
  }
}

// A wall that a stamp opens keeps its hundreds: the stairs square keeps its
// column in its west wall and its row in its south wall. The walk standing
// there (heading 0 opens that square's west wall, heading 1 its south wall)
// opens them to 200.
TEST(FloorRoomPins, AnOpenedWallKeepsItsHundreds) {
  for (const int layer : {FloorLayer::West, FloorLayer::South}) {
    Game g;
    g.FloorMap.fill(WallCode::Wall);
    g.FloorMap(2, 2, layer) = 201;
    FloorBuild b;
    b.CarveX = 2;
    b.CarveY = 2;
    b.CarveHeading = layer == FloorLayer::West ? 0 : 1;
    FillNeighbourCells(b);
    StampWideRoom(g, b);
    EXPECT_EQ(g.FloorMap(2, 2, layer), 200) << layer;
  }
}

// A room of eight squares in the corner x 18..19, y 16..19 (square 399,
// (19, 19), the last one scanned), its inner walls open. Closed, it is a lair
// though its open area is too large for one; opened from (19, 19) eastward to
// a corridor, none of it is.
TEST(FloorLairPins, TheCornerRoomIsALairOnlyWhileClosed) {
  for (const bool opened : {false, true}) {
    Game g;
    g.FloorMap.fill(WallCode::Wall);
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) g.FloorMap(x, y, FloorLayer::Lair) = 0;
    FloorBuild b = floortest::NewBuild(2);
    for (int x = 18; x <= 19; ++x) {
      for (int y = 16; y <= 19; ++y) {
        b.CarveMarks[x][y] = CarveMark::Room;
        if (x == 19) g.FloorMap(x, y, FloorLayer::West) = WallCode::Open;
        if (y > 16) g.FloorMap(x, y, FloorLayer::South) = WallCode::Open;
      }
    }
    if (opened) {
      // (0, 19) lies east of (19, 19) across the edge; the corridor runs to (4, 19).
      for (int x = 0; x <= 4; ++x) {
        g.FloorMap(x, 19, FloorLayer::West) = WallCode::Open;
        b.CarveMarks[x][19] = CarveMark::Corridor;
      }
    }
    MarkLairs(g, b);
    for (int x = 18; x <= 19; ++x)
      for (int y = 16; y <= 19; ++y)
        EXPECT_EQ(g.FloorMap(x, y, FloorLayer::Lair), opened ? 0 : 1) << x << "," << y << (opened ? " opened" : "");
  }
}

}  // namespace
