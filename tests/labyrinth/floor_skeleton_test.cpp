#include <gtest/gtest.h>

#include "labyrinth/floor_test_util.h"

using namespace game;
using floortest::StreamAt100;
using floortest::TableGame;

namespace {

struct RoomCase {
  int x, y, heading;
  std::vector<float> draws;  // table values from index 0 on (floor 1 reads 0, 1, 2, ...)
  int newX, newY, newHeading;
  int doorX, doorY, doorLayer;
};

}  // namespace

TEST(FloorRooms, ExitsPutTheDoorOnTheWallTheyShareWithTheRoom) {
  const RoomCase cases[] = {
      // right room: no wide room (0), right room (9999), exit cell 5 (2000)
      {0, 7, 0, {0, 9999, 2000}, 19, 7, 3, 0, 7, FloorLayer::West},
      {4, 0, 3, {0, 9999, 2000}, 4, 19, 2, 4, 0, FloorLayer::South},
      // left room: no wide or right room, left room (9999), exit cell 1 (0)
      {6, 0, 1, {0, 0, 9999, 0}, 6, 19, 2, 6, 0, FloorLayer::South},
      {0, 3, 2, {0, 0, 9999, 0}, 19, 3, 3, 0, 3, FloorLayer::West},
  };
  for (const RoomCase& c : cases) {
    auto g = std::make_unique<Game>();
    g->FloorMap.fill(WallCode::Wall);
    for (size_t i = 0; i < c.draws.size(); ++i) g->RandomTable[static_cast<int>(i)] = c.draws[i];
    FloorBuild b = floortest::NewBuild(1);
    StartFloorStream(b);
    b.CarveX = c.x;
    b.CarveY = c.y;
    b.CarveHeading = c.heading;
    b.CarveMarks[c.x][c.y] = CarveMark::DoorEntry;
    FillNeighbourCells(b);
    EXPECT_EQ(ChooseRoom(*g, b), CarveNext::Probe);
    EXPECT_EQ(b.Draws, static_cast<int64_t>(c.draws.size()));
    EXPECT_EQ(b.CarveX, c.newX);
    EXPECT_EQ(b.CarveY, c.newY);
    EXPECT_EQ(b.CarveHeading, c.newHeading);
    EXPECT_EQ(b.CarveMarks[c.newX][c.newY], CarveMark::Corridor);
    EXPECT_EQ(g->FloorMap(c.doorX, c.doorY, c.doorLayer), WallCode::Door)
        << "room at " << c.x << "," << c.y << " heading " << c.heading;
  }
}

TEST(FloorRooms, ARoomWithNoWayOutEndsTheWayOnOneOfItsSquares) {
  auto g = std::make_unique<Game>();
  g->FloorMap.fill(WallCode::Wall);
  g->RandomTable.fill(9999);  // the wide room at once; fallback cell INT(0.9999 * 5) + 1 = 5
  FloorBuild b = floortest::NewBuild(1);
  StartFloorStream(b);
  for (auto& column : b.CarveMarks)
    for (int& m : column) m = CarveMark::Corridor;
  b.CarveX = 10;
  b.CarveY = 10;
  b.CarveHeading = 0;
  for (int x = 9; x <= 11; ++x)
    for (int y = 10; y <= 11; ++y) b.CarveMarks[x][y] = CarveMark::Free;
  b.CarveMarks[10][10] = CarveMark::DoorEntry;
  FillNeighbourCells(b);
  EXPECT_EQ(ChooseRoom(*g, b), CarveNext::DeadEnd);
  EXPECT_EQ(b.Draws, 1 + 101);
  EXPECT_EQ(b.CarveX, 9);  // cell 5: left of the carving square
  EXPECT_EQ(b.CarveY, 10);
  EXPECT_EQ(b.CarveHeading, 0);
}

TEST(FloorSkeleton, SpellSealTurnsOverOnceAFloor) {
  struct Case {
    float seal, approach;
    float sealAfter, approachAfter;
  };
  const Case cases[] = {{0, 5, 0, 5}, {1, 5, 0, 0}, {2, 5, 1, 5}};
  for (const Case& c : cases) {
    auto g = floortest::NewGame(0);
    g->LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.seal;
    g->GameState[GameState::ShopApproach] = c.approach;
    FloorBuild b = floortest::NewBuild(12);
    PrepareFloor(*g, b);
    EXPECT_EQ(g->LabyrinthFlags[LabyrinthFlags::SpellSeal], c.sealAfter);
    EXPECT_EQ(g->GameState[GameState::ShopApproach], c.approachAfter);

    // Neither a bonus build nor a viewing build touches it.
    for (int kind = 0; kind < 2; ++kind) {
      g->LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.seal;
      FloorBuild other = floortest::NewBuild(12);
      (kind == 0 ? other.Bonus : other.Viewing) = true;
      PrepareFloor(*g, other);
      EXPECT_EQ(g->LabyrinthFlags[LabyrinthFlags::SpellSeal], c.seal);
    }
  }
}

TEST(FloorSkeleton, ShopServiceFollowsTheFloorAndItsSquareAvoidsTheParty) {
  auto g = floortest::NewGame(0);
  g->LabyrinthFlags[LabyrinthFlags::ShopSeed] = 3;  // RandomTable(3) = 1858
  g->PartyState[PartyState::Position] = 10509;      // facing 1 at (5, 9)
  int count[7] = {};
  for (int floor = 250; floor < 270; ++floor) {
    FloorBuild b = floortest::NewBuild(floor);
    PrepareFloor(*g, b);
    const int service = static_cast<int>(g->GameState[GameState::ShopService]);
    if (floor < 256) {
      EXPECT_EQ(service, 0);
    } else {
      int expected = (floor + 1858) % 10;
      EXPECT_EQ(service, expected > 6 ? 6 : expected) << floor;
      ++count[service];
    }
    EXPECT_NE(g->GameState[GameState::ShopX], 5);
    EXPECT_NE(g->GameState[GameState::ShopY], 9);
  }
  EXPECT_EQ(count[6], 4 + 2);  // 14 floors from 256: four sixes per ten
}

TEST(FloorSkeleton, ArrivalPutsThePartyOnTheStairsKeepingItsFacing) {
  // Down: the start square; up: the end square; up on floor 30000: not moved, request kept.
  struct Case {
    int floor;
    float arrival;
    bool moved;
  };
  const Case cases[] = {{57, 1, true}, {57, 2, true}, {kLastFloor, 2, false}};
  for (const Case& c : cases) {
    auto g = floortest::NewGame(0);
    g->PartyState[PartyState::Position] = 30000 + 1111;
    g->GameState[GameState::ArrivalSquare] = c.arrival;
    FloorBuild b = floortest::NewBuild(c.floor);
    BuildFloorLayout(*g, b);
    const int column = c.arrival == 1 ? VisitedMap::StartColumn : VisitedMap::EndColumn;
    const float square = g->VisitedMap(b.FloorSlot, VisitedMap::HeaderRow, column);
    if (c.moved) {
      EXPECT_EQ(g->PartyState[PartyState::Position], 30000 + square);
      EXPECT_EQ(g->GameState[GameState::ArrivalSquare], 0);
      const int x = static_cast<int>(square) / 100, y = static_cast<int>(square) % 100;
      EXPECT_EQ(floortest::Code(*g, x, y, FloorLayer::Square),
                c.arrival == 1 ? SquareCode::StairsUp : SquareCode::StairsDown);
    } else {
      EXPECT_EQ(g->PartyState[PartyState::Position], 31111);
      EXPECT_EQ(g->GameState[GameState::ArrivalSquare], c.arrival);
    }
  }
}

// Where the walk may stamp a room (all neighbour cells free), the wide, the
// right and the left room each take their own draw and must exceed 6 in 10:
// 0.5999 does not, 0.6 (a single just above) does. The exit's draw of 0
// takes the room's first exit cell.
TEST(FloorRooms, EachRoomNeedsItsOwnDrawAboveSixTenths) {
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
TEST(FloorRooms, AnOpenedWallKeepsItsHundreds) {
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
