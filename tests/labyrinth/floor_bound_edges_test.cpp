// The floor numbers from which the builder adds a kind of square or wall,
// with the floor at each bound and one either side: what each floor holds.
// A pass that starts a floor early or late takes draws from the floor's
// stream that the rest of the build would have had, so the whole floor moves.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "labyrinth/floor_test_util.h"

using namespace game;
using floortest::Code;

namespace {

// The floor's squares by code, then its doors and one-way walls, as
// "code:count", and the draws the build took from the floor's stream.
std::string Holdings(const Game& g, const FloorBuild& b) {
  std::map<int, int> squares;
  int doors = 0, oneWay = 0;
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 20; ++y) {
      ++squares[Code(g, x, y, FloorLayer::Square)];
      for (int layer = FloorLayer::West; layer <= FloorLayer::South; ++layer) {
        const int c = Code(g, x, y, layer);
        doors += c == WallCode::Door;
        oneWay += c == WallCode::OneWayNorth || c == WallCode::OneWaySouth || c == WallCode::OneWayEast ||
                  c == WallCode::OneWayWest;
      }
    }
  }
  std::ostringstream out;
  for (const auto& [code, count] : squares) out << code << ":" << count << " ";
  out << "doors:" << doors << " oneway:" << oneWay << " draws:" << b.Draws;
  return out.str();
}

TEST(FloorBounds, EachKindOfSquareStartsOnItsFloor) {
  struct Case {
    int floor;
    const char* holdings;
    int labyrinth = 0;
  };
  const Case cases[] = {
      // dark squares from 10
      {9, "0:389 3:1 4:5 7:1 8:1 21:3 doors:72 oneway:0 draws:1278"},
      {10, "0:379 3:1 4:6 6:9 7:1 8:1 21:3 doors:79 oneway:0 draws:1335"},
      {11, "0:368 3:4 4:5 6:18 7:1 8:1 21:3 doors:76 oneway:0 draws:1310"},
      // one-way walls and teleporters from 100
      {99, "0:363 3:1 4:6 6:25 7:1 8:1 21:3 doors:64 oneway:0 draws:1335"},
      {100, "0:357 3:2 4:7 6:26 7:1 8:1 9:2 21:4 doors:71 oneway:13 draws:1444"},
      {101, "0:350 3:2 4:5 6:36 7:1 8:1 9:2 21:3 doors:70 oneway:8 draws:1415"},
      // seal squares from 500
      {499, "0:354 4:5 6:36 7:1 8:1 9:2 21:1 doors:68 oneway:11 draws:1382"},
      {500, "0:359 4:6 6:31 7:1 8:1 21:2 doors:70 oneway:11 draws:1406"},
      {501, "0:358 3:1 4:3 6:34 7:1 8:1 9:1 21:1 doors:76 oneway:12 draws:1438"},
      // rock from 1500
      {1499, "0:349 3:2 4:5 5:1 6:37 7:1 8:1 21:4 doors:67 oneway:10 draws:1416"},
      {1500, "0:338 1:10 3:2 4:6 5:1 6:37 7:1 8:1 21:4 doors:76 oneway:17 draws:1415"},
      {1501, "0:356 1:8 3:1 4:5 5:1 6:22 7:1 8:1 9:1 21:4 doors:71 oneway:11 draws:1431"},
      // doors around the stairs down from 2036
      {2035, "0:356 1:7 3:4 4:4 5:2 6:18 7:1 8:1 9:2 21:5 doors:73 oneway:12 draws:1460"},
      {2036, "0:370 1:2 3:5 4:5 5:2 6:9 7:1 8:1 9:3 21:2 doors:79 oneway:10 draws:1450"},
      {2037, "0:350 1:10 3:4 4:5 5:1 6:24 7:1 8:1 9:2 21:2 doors:74 oneway:14 draws:1418"},
      // the traps from 3000
      {2999, "0:358 1:8 3:3 4:4 5:3 6:18 7:1 8:1 9:1 21:3 doors:73 oneway:12 draws:1453"},
      {3000, "0:342 1:6 3:4 4:4 5:1 6:36 7:1 8:1 9:3 21:2 doors:79 oneway:10 draws:1460"},
      {3001, "0:353 1:6 3:1 4:6 5:1 6:26 7:1 8:1 9:2 21:3 doors:68 oneway:9 draws:1432"},
      // the dizzy trap from 5000
      {4999, "0:359 1:8 3:2 4:6 5:1 6:17 7:1 8:1 9:1 21:3 40:1 doors:81 oneway:10 draws:1436"},
      {5000, "0:353 1:8 3:5 4:5 5:2 6:19 7:1 8:1 9:1 21:4 40:1 doors:75 oneway:12 draws:1473"},
      {5001, "0:340 1:11 3:2 4:4 5:1 6:33 7:1 8:1 9:3 21:2 40:1 44:1 doors:76 oneway:11 draws:1455"},
      // springs, and the smell on any square, from 10000
      {9999, "0:323 1:8 3:3 4:7 5:2 6:42 7:1 8:1 9:4 21:6 40:1 41:1 44:1 doors:71 oneway:9 draws:1487"},
      {10000, "0:331 1:9 3:6 4:4 5:2 6:36 7:1 8:1 9:2 21:5 40:1 43:1 44:1 doors:74 oneway:10 draws:1471"},
      {10001, "0:355 1:10 3:4 4:4 6:18 7:1 8:1 9:2 21:4 41:1 doors:84 oneway:7 draws:1448"},
      // the same in a labyrinth whose floor 10000 draws low enough for the smell
      {9999, "0:332 1:10 3:3 4:8 5:2 6:35 7:1 8:1 21:6 40:1 41:1 doors:68 oneway:14 draws:1450", 16},
      {10000, "0:350 1:13 3:3 4:6 5:3 6:16 7:1 8:1 9:2 21:3 40:1 42:1 doors:64 oneway:9 draws:1451", 16},
      {10001, "0:351 1:9 3:3 4:8 5:1 6:17 7:1 8:1 9:2 21:5 40:1 41:1 doors:75 oneway:12 draws:1474", 16},
      // the deepest traps from 23000
      {22999, "0:341 1:10 3:5 4:8 5:4 6:17 7:1 8:1 9:3 21:6 40:1 41:1 42:1 43:1 doors:72 oneway:11 draws:1483"},
      {23000, "0:320 1:17 3:4 4:8 5:3 6:32 7:1 8:1 9:2 21:9 40:1 41:1 42:1 doors:72 oneway:12 draws:1464"},
      {23001, "0:321 1:9 3:6 4:10 5:4 6:35 7:1 8:1 9:1 21:8 40:1 41:1 42:1 44:1 doors:77 oneway:8 draws:1496"},
  };
  for (const Case& c : cases) {
    auto g = floortest::NewGame(c.labyrinth);
    FloorBuild b = floortest::NewBuild(c.floor);
    BuildFloorLayout(*g, b);
    EXPECT_EQ(Holdings(*g, b), c.holdings) << c.floor << " in labyrinth " << c.labyrinth;
  }
}

// A spring from floor 10000 needs its stream draw x 500 at most 1, then a
// plain square; kind 3 needs one more draw x 10 at most 1. Each row names
// the draw that decides: a spring is 14 among the squares.
TEST(FloorBounds, ASpringNeedsItsDrawsAtMostOne) {
  struct Case {
    int floor, labyrinth;
    const char* decides;
    const char* holdings;
  };
  const Case cases[] = {
      {10108, 0, "x 500 is 1, on a square taken",
       "0:323 1:5 3:5 4:6 5:1 6:43 7:1 8:1 9:3 21:8 40:1 42:1 43:1 44:1 doors:69 oneway:13 draws:1491"},
      {11526, 0, "x 500 is 2",
       "0:342 1:6 3:2 4:7 5:2 6:27 7:1 8:1 9:3 21:6 40:1 41:1 43:1 doors:76 oneway:10 draws:1485"},
      {25458, 3, "kind 3, x 10 is 0",
       "0:309 1:13 3:6 4:9 5:5 6:42 7:1 8:1 14:1 21:8 40:1 41:1 42:1 43:1 45:1 doors:77 oneway:13 draws:1502"},
      {15485, 8, "kind 3, x 10 is 1",
       "0:325 1:12 3:5 4:8 5:2 6:34 7:1 8:1 9:3 14:1 21:7 40:1 doors:70 oneway:15 draws:1488"},
      {22545, 1, "kind 3, x 10 is 2",
       "0:328 1:10 3:3 4:10 5:5 6:26 7:1 8:1 9:5 21:7 40:1 41:1 42:1 43:1 doors:75 oneway:10 draws:1523"},
  };
  for (const Case& c : cases) {
    auto g = floortest::NewGame(c.labyrinth);
    FloorBuild b = floortest::NewBuild(c.floor);
    BuildFloorLayout(*g, b);
    EXPECT_EQ(Holdings(*g, b), c.holdings) << c.floor << " in labyrinth " << c.labyrinth << ": " << c.decides;
  }
}

// Where the walk may stamp a room, the wide, the right and the left room are
// tried in turn, each on a draw of its own that must exceed 6 in 10. Each row
// names the room tried and its draw x 10.
TEST(FloorBounds, ARoomIsStampedOnADrawAboveSixTenths) {
  struct Case {
    int floor, labyrinth;
    const char* decides;
    const char* holdings;
  };
  const Case cases[] = {
      {16204, 6, "the wide room at 5.782",
       "0:320 1:9 3:6 4:7 5:3 6:36 7:1 8:1 9:4 21:9 40:1 42:1 43:1 44:1 doors:69 oneway:12 draws:1496"},
      {9599, 0, "the wide room at 6.736",
       "0:354 1:8 3:1 4:6 5:1 6:17 7:1 8:1 9:4 21:3 40:1 41:1 43:1 44:1 doors:71 oneway:10 draws:1442"},
      {20357, 0, "the right room at 5.444",
       "0:328 1:21 3:7 4:8 5:3 6:18 7:1 8:1 9:3 21:7 40:1 41:1 42:1 doors:77 oneway:12 draws:1447"},
      {12979, 0, "the left room at 5.444",
       "0:336 1:6 3:7 4:7 5:2 6:34 7:1 8:1 9:2 21:3 43:1 doors:83 oneway:13 draws:1463"},
      {3089, 0, "the left room at 6.736",
       "0:336 1:6 3:2 4:5 5:1 6:44 7:1 8:1 9:2 21:2 doors:81 oneway:15 draws:1455"},
  };
  for (const Case& c : cases) {
    auto g = floortest::NewGame(c.labyrinth);
    FloorBuild b = floortest::NewBuild(c.floor);
    BuildFloorLayout(*g, b);
    EXPECT_EQ(Holdings(*g, b), c.holdings) << c.floor << " in labyrinth " << c.labyrinth << ": " << c.decides;
  }
}

// The stream's stride grows by one every 4000 floors from 4001, the last from
// 28001; its start is the floor's place among each 4000 (floor 4000 starts at
// the end of the table).
TEST(FloorBounds, TheStreamsStrideChangesAfterEvery4000Floors) {
  struct Case {
    int floor;
    const char* holdings;
  };
  const Case cases[] = {
      {3999, "0:338 1:5 3:2 4:4 5:2 6:41 7:1 8:1 9:3 21:2 41:1 doors:71 oneway:10 draws:1403"},
      {4000, "0:344 1:5 3:2 4:5 6:34 7:1 8:1 9:2 21:4 40:1 43:1 doors:72 oneway:16 draws:1401"},
      {4001, "0:336 1:7 3:1 4:6 5:2 6:35 7:1 8:1 9:4 21:7 doors:78 oneway:13 draws:1470"},
      {4002, "0:351 3:3 4:5 5:1 6:32 7:1 8:1 9:3 21:3 doors:80 oneway:8 draws:1474"},
      {8000, "0:345 1:6 3:3 4:6 5:1 6:27 7:1 8:1 9:3 21:6 40:1 doors:82 oneway:10 draws:1467"},
      {8001, "0:356 1:6 3:2 4:7 5:2 6:18 7:1 8:1 9:1 21:4 43:1 44:1 doors:74 oneway:10 draws:1454"},
      {8002, "0:344 1:11 3:3 4:5 5:1 6:26 7:1 8:1 9:2 21:5 41:1 doors:68 oneway:11 draws:1466"},
      {12000, "0:325 1:14 3:4 4:7 5:4 6:33 7:1 8:1 9:3 21:5 40:1 42:1 44:1 doors:67 oneway:13 draws:1435"},
      {12001, "0:328 1:7 3:2 4:6 5:3 6:41 7:1 8:1 9:2 21:7 40:1 41:1 doors:74 oneway:12 draws:1482"},
      {12002, "0:330 1:20 4:9 5:2 6:26 7:1 8:1 9:4 21:3 40:1 42:1 43:1 44:1 doors:63 oneway:13 draws:1417"},
      {16000, "0:324 1:13 3:1 4:9 5:4 6:35 7:1 8:1 9:4 21:7 40:1 doors:65 oneway:13 draws:1468"},
      {16001, "0:342 1:8 3:4 4:5 5:1 6:27 7:1 8:1 9:2 21:6 40:1 42:1 43:1 doors:75 oneway:8 draws:1461"},
      {16002, "0:318 1:14 3:6 4:8 5:2 6:40 7:1 8:1 21:6 41:1 42:1 43:1 44:1 doors:66 oneway:8 draws:1470"},
      {20000, "0:326 1:8 3:3 4:10 5:4 6:34 7:1 8:1 9:1 21:7 40:1 41:1 42:1 43:1 44:1 doors:72 oneway:11 draws:1503"},
      {20001, "0:322 1:8 3:6 4:8 5:3 6:36 7:1 8:1 9:2 21:9 40:1 41:1 43:1 44:1 doors:77 oneway:8 draws:1493"},
      {20002, "0:315 1:12 3:5 4:9 5:3 6:41 7:1 8:1 9:3 21:7 40:1 42:1 43:1 doors:77 oneway:5 draws:1475"},
      {24000, "0:321 1:11 3:8 4:9 5:2 6:29 7:1 8:1 9:3 21:9 40:1 41:1 42:1 43:1 44:1 45:1 doors:72 oneway:15 draws:1524"},
      {24001, "0:338 1:7 3:8 4:8 5:2 6:16 7:1 8:1 9:4 21:10 40:1 41:1 42:1 43:1 44:1 doors:63 oneway:11 draws:1525"},
      {24002, "0:320 1:7 3:8 4:10 5:3 6:35 7:1 8:1 9:2 21:9 40:1 41:1 43:1 45:1 doors:68 oneway:15 draws:1504"},
      {28000, "0:325 1:12 3:5 4:7 5:4 6:24 7:1 8:1 9:4 21:10 40:1 41:1 42:1 45:2 46:2 doors:76 oneway:10 draws:1518"},
      {28001, "0:315 1:18 3:4 4:10 5:4 6:26 7:1 8:1 9:4 21:10 40:1 41:1 43:1 45:2 46:2 doors:86 oneway:10 draws:1487"},
      {28002, "0:302 1:30 3:7 4:8 5:5 6:26 7:1 8:1 9:3 21:9 40:1 41:1 42:1 43:1 44:1 45:1 46:2 doors:70 oneway:10 draws:1451"},
  };
  for (const Case& c : cases) {
    auto g = floortest::NewGame(0);
    FloorBuild b = floortest::NewBuild(c.floor);
    BuildFloorLayout(*g, b);
    EXPECT_EQ(Holdings(*g, b), c.holdings) << c.floor;
  }
}

}  // namespace
