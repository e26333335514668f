#include <gtest/gtest.h>

#include "labyrinth/floor_test_util.h"

using namespace game;
using floortest::Code;
using floortest::StreamAt100;
using floortest::TableGame;

namespace {

// A floor closed everywhere: every wall plain, every square empty.
std::unique_ptr<Game> ClosedFloor() {
  auto g = std::make_unique<Game>();
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 20; ++y) {
      g->FloorMap(x, y, FloorLayer::Square) = 0;
      g->FloorMap(x, y, FloorLayer::West) = WallCode::Wall;
      g->FloorMap(x, y, FloorLayer::South) = WallCode::Wall;
      g->FloorMap(x, y, FloorLayer::Lair) = 0;
    }
  }
  return g;
}

// Opens a run of squares eastward from (x, y), `length` squares long, with code `code`.
void OpenRowEast(Game& g, int x, int y, int length, int code = WallCode::Open) {
  for (int i = 1; i < length; ++i) g.FloorMap(WrapNear20(x + i), y, FloorLayer::West) = static_cast<float>(code);
}

int Lairs(const Game& g) {
  int n = 0;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) n += g.FloorMap(x, y, FloorLayer::Lair) == 1;
  return n;
}

}  // namespace

TEST(FloorLairs, SmallClosedAreasAreLairsUpToSevenSquares) {
  struct Case {
    int length, code;
    bool lair;
  };
  const Case cases[] = {
      {7, WallCode::Open, true},
      {8, WallCode::Open, false},
      {8, WallCode::Opening, true},  // code 16 keeps every square apart
      {8, WallCode::Door, true},
  };
  for (const Case& c : cases) {
    auto g = ClosedFloor();
    OpenRowEast(*g, 16, 5, c.length, c.code);  // crosses the edge from 19 to 0
    FloorBuild b = floortest::NewBuild(2);
    MarkLairs(*g, b);
    EXPECT_EQ(g->FloorMap(16, 5, FloorLayer::Lair), c.lair ? 1 : 0) << c.length << " code " << c.code;
    EXPECT_EQ(g->FloorMap(0, 5, FloorLayer::Lair), c.lair ? 1 : 0) << c.length << " code " << c.code;
    EXPECT_EQ(g->FloorMap(10, 10, FloorLayer::Lair), 1);  // a walled-in square
    EXPECT_EQ(Lairs(*g), c.lair ? 400 : 400 - c.length);
  }
}

TEST(FloorLairs, ARoomIsALairUnlessAnOpenWallLeadsOutOfTheRooms) {
  // A 3 x 2 room at x 4..6, y 4..5, its inner walls open, beside a corridor of
  // ten squares in row 3.
  for (int openToCorridor = 0; openToCorridor <= 1; ++openToCorridor) {
    auto g = ClosedFloor();
    FloorBuild b = floortest::NewBuild(2);
    for (int x = 4; x <= 6; ++x) {
      for (int y = 4; y <= 5; ++y) {
        b.CarveMarks[x][y] = CarveMark::Room;
        if (x > 4) g->FloorMap(x, y, FloorLayer::West) = 0;
        if (y > 4) g->FloorMap(x, y, FloorLayer::South) = 0;
      }
    }
    b.CarveMarks[5][4] = CarveMark::DoorEntry;
    g->FloorMap(5, 4, FloorLayer::South) = openToCorridor ? 0 : WallCode::Door;
    OpenRowEast(*g, 0, 3, 10);
    for (int x = 0; x < 10; ++x) b.CarveMarks[x][3] = CarveMark::Corridor;
    MarkLairs(*g, b);
    for (int x = 4; x <= 6; ++x)
      for (int y = 4; y <= 5; ++y) EXPECT_EQ(g->FloorMap(x, y, FloorLayer::Lair), openToCorridor ? 0 : 1);
    EXPECT_EQ(g->FloorMap(0, 3, FloorLayer::Lair), 0);
  }
}

TEST(FloorLairs, FloorOneOpensTheWayNorthOfTheStartSquare) {
  auto g = ClosedFloor();
  g->FloorMap(0, 1, FloorLayer::South) = 102;
  FloorBuild b = floortest::NewBuild(1);
  MarkLairs(*g, b);
  EXPECT_EQ(g->FloorMap(0, 1, FloorLayer::South), 0);
  EXPECT_EQ(g->FloorMap(0, 0, FloorLayer::Lair), 1);  // a region of two squares
  EXPECT_EQ(g->FloorMap(0, 1, FloorLayer::Lair), 1);
}

TEST(FloorDecor, DrawsDependOnlyOnTheFloorNumber) {
  struct Case {
    int floor;
    int64_t doorDraws;
  };
  // 40 squares below floor 100 and 80 from it, then 120 squares.
  const Case cases[] = {{99, 320}, {100, 400}};
  for (const Case& c : cases) {
    auto g = floortest::NewGame(0);
    FloorBuild b = floortest::NewBuild(c.floor);
    StartFloorStream(b);
    PlaceDoorsAndWalls(*g, b);
    EXPECT_EQ(b.Draws, c.doorDraws) << "floor " << c.floor;
  }
}

TEST(FloorDecor, TeleportersRecordTheirDestinationInTheHundreds) {
  // A table of zeros passes every chance test: every step places its square at (0, 0).
  auto g = ClosedFloor();
  g->RandomTable.fill(0);
  FloorBuild b = floortest::NewBuild(100);
  StartFloorStream(b);
  PlaceSquareEvents(*g, b);
  // The first spinner takes (0, 0); the dark block at (0, 0) is skipped; the teleporter finds it taken.
  EXPECT_EQ(g->FloorMap(0, 0, FloorLayer::Square), SquareCode::Spinner);
  // Draws: 10 x (spinner 3 + encounter 3), 5 x (dark 3 + teleporter 3), 10 x pit 3.
  EXPECT_EQ(b.Draws, 60 + 30 + 30);

  auto g2 = ClosedFloor();
  g2->RandomTable.fill(9999);
  // Floor 100 starts at index 99: spinner and encounter tests all fail (20 draws),
  // then the dark test fails and the teleporter passes at index 120.
  for (int i = 120; i <= 122; ++i) g2->RandomTable[i] = 0;
  g2->RandomTable[123] = 5000;  // destination x = 10
  g2->RandomTable[124] = 1500;  // destination y = 3
  FloorBuild b2 = floortest::NewBuild(100);
  StartFloorStream(b2);
  PlaceSquareEvents(*g2, b2);
  EXPECT_EQ(g2->FloorMap(0, 0, FloorLayer::Square), SquareCode::Teleporter);
  EXPECT_EQ(g2->FloorMap(0, 0, FloorLayer::West), 1001);
  EXPECT_EQ(g2->FloorMap(0, 0, FloorLayer::South), 301);
  EXPECT_EQ(b2.TeleportLanding[10][3], 1);
}

TEST(FloorDeep, RockNeedsFourWallsALowTableValueAndNoLanding) {
  auto g = ClosedFloor();
  g->RandomTable.fill(3300);  // the bound on floor 1500
  const int index = 150 + 20 * 3 + 4;
  g->RandomTable[index] = 3301;             // (3, 4) misses the bound
  g->FloorMap(6, 6, FloorLayer::West) = 0;  // (6, 6) and (5, 6) have an open side
  g->FloorMap(7, 7, FloorLayer::Square) = SquareCode::Pit;
  FloorBuild b = floortest::NewBuild(1500);
  b.TeleportLanding[8][8] = 1;
  PlaceDeepFloorSquares(*g, b);
  EXPECT_EQ(b.Draws, 0);
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 20; ++y) {
      const bool rock = x < 19 && y < 19 && !(x == 3 && y == 4) && !(y == 6 && (x == 5 || x == 6)) &&
                        !(x == 7 && y == 7) && !(x == 8 && y == 8);
      EXPECT_EQ(Code(*g, x, y, FloorLayer::Square) == SquareCode::Rock, rock) << x << "," << y;
    }
  }
}

TEST(FloorDeep, StairsDownOnTheEdgeGetDoorsOnTheirOpenSides) {
  auto g = ClosedFloor();
  g->RandomTable.fill(9999);  // no trap test passes
  g->FloorMap(19, 19, FloorLayer::Square) = SquareCode::StairsDown;
  g->FloorMap(19, 19, FloorLayer::West) = 1900;                // open
  g->FloorMap(19, 19, FloorLayer::South) = 1916;               // code 16
  g->FloorMap(0, 19, FloorLayer::West) = WallCode::OneWayEast;  // east side: one-way, kept
  g->FloorMap(19, 0, FloorLayer::South) = WallCode::Open;       // north side
  FloorBuild b = floortest::NewBuild(2036);
  StartFloorStream(b);
  PlaceDeepFloorSquares(*g, b);
  EXPECT_EQ(g->FloorMap(19, 19, FloorLayer::West), 1902);
  EXPECT_EQ(g->FloorMap(19, 19, FloorLayer::South), 1902);
  EXPECT_EQ(g->FloorMap(0, 19, FloorLayer::West), WallCode::OneWayEast);
  EXPECT_EQ(g->FloorMap(19, 0, FloorLayer::South), WallCode::Door);
  EXPECT_EQ(b.Draws, 0);  // below floor 3000 nothing is drawn

  // Floor 30000 has no stairs down: rock only, no draw.
  auto bottom = ClosedFloor();
  bottom->FloorMap(4, 4, FloorLayer::Square) = SquareCode::Bottom;
  FloorBuild last = floortest::NewBuild(kLastFloor);
  StartFloorStream(last);
  PlaceDeepFloorSquares(*bottom, last);
  EXPECT_EQ(last.Draws, 0);
}

TEST(FloorDeep, TheDeepestFloorsDrawEveryStepInOrder) {
  // Table value 0 passes every test; the squares land on (0, 0), which is plain.
  auto g = ClosedFloor();
  g->RandomTable.fill(0);
  g->FloorMap(5, 5, FloorLayer::Square) = SquareCode::StairsDown;
  g->FloorMap(0, 0, FloorLayer::Square) = 200;  // plain, with hundreds to keep
  FloorBuild b = floortest::NewBuild(29999);
  b.TeleportLanding[0][0] = 1;  // no rock on (0, 0)
  StartFloorStream(b);
  PlaceDeepFloorSquares(*g, b);
  // 3a places 40 and 3b to 3d find it taken; the spring and 44 find it taken; step 6
  // writes 45, 45, 46, 46, 47, 47 over it. Values drawn: step 3 four tests and four
  // squares, step 4 a test and a square (no kind draws), step 5 a test and a square,
  // step 6 three tests and six squares.
  EXPECT_EQ(b.Draws, 12 + 3 + 3 + 15);
  EXPECT_EQ(g->FloorMap(0, 0, FloorLayer::Square), 247);
}

// The first trap of the deep floors (from 3000) needs its draw x 100 at most
// the floor / 100. On floor 3125 the draw 0.3125 is exactly 31.25: the trap
// stands at the bound itself. Each later trap test fails on 9999.
TEST(FloorDeep, TheFirstTrapTakesADrawUpToTheFloorOverAHundred) {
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
TEST(FloorDeep, ASpringOfKindThreeNeedsItsLastDrawUnderAFifth) {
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

// A room of eight squares in the corner x 18..19, y 16..19 (square 399,
// (19, 19), the last one scanned), its inner walls open. Closed, it is a lair
// though its open area is too large for one; opened from (19, 19) eastward to
// a corridor, none of it is.
TEST(FloorLairs, TheCornerRoomIsALairOnlyWhileClosed) {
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
