#include "labyrinth/floor_build.h"

namespace game {

namespace {

// Cell 0 in these tables stands for the carving square itself.
struct CellSquare {
  int x, y;
};
CellSquare SquareOfCell(const FloorBuild& b, int cell) {
  if (cell == 0) return {b.CarveX, b.CarveY};
  return {b.NeighbourCells[cell][0], b.NeighbourCells[cell][1]};
}

// The inner walls that a stamp opens, by heading: west walls, then south
// walls, each a list of cells ended by -1.
struct StampWalls {
  int west[5];
  int south[5];
};

constexpr StampWalls kWideWalls[4] = {
    {{1, 2, 3, 0, -1}, {2, 3, 4, -1, -1}},
    {{2, 3, 4, -1, -1}, {3, 4, 5, 0, -1}},
    {{3, 4, 5, 0, -1}, {1, 5, 0, -1, -1}},
    {{1, 5, 0, -1, -1}, {1, 2, 3, 0, -1}},
};
constexpr StampWalls kRightWalls[4] = {
    {{1, 2, -1}, {2, 3, -1}},
    {{2, 3, -1}, {3, 0, -1}},
    {{3, 0, -1}, {1, 0, -1}},
    {{1, 0, -1}, {1, 2, -1}},
};
constexpr StampWalls kLeftWalls[4] = {
    {{3, 0, -1}, {3, 4, -1}},
    {{3, 4, -1}, {4, 5, -1}},
    {{4, 5, -1}, {5, 0, -1}},
    {{5, 0, -1}, {3, 0, -1}},
};

void OpenWall(Game& g, CellSquare s, int layer) {
  float& w = g.FloorMap(s.x, s.y, layer);
  w = con::Sng(con::Int(static_cast<con::Ext>(w) / 100) * 100);
}

void Stamp(Game& g, FloorBuild& b, int firstCell, int lastCell, const StampWalls (&walls)[4]) {
  for (int k = firstCell; k <= lastCell; ++k) {
    const CellSquare s = SquareOfCell(b, k);
    b.CarveMarks[s.x][s.y] = CarveMark::Room;
  }
  const StampWalls& w = walls[b.CarveHeading];
  for (int i = 0; i < 5 && w.west[i] >= 0; ++i) OpenWall(g, SquareOfCell(b, w.west[i]), FloorLayer::West);
  for (int i = 0; i < 5 && w.south[i] >= 0; ++i) OpenWall(g, SquareOfCell(b, w.south[i]), FloorLayer::South);
}

// The door out of a room through exit cell k, by the heading at the stamp:
// the new heading, the layer of the door, and the cell that holds the door
// (0: the square on which the walk stood when the room was stamped). The
// three rooms agree on every cell they share.
struct ExitDoor {
  int heading, layer, cell;
};
constexpr ExitDoor kExitDoors[15][4] = {
    {},
    {{1, 1, 1}, {2, 2, 0}, {3, 1, 0}, {0, 2, 1}},     // 1 (left room)
    {{1, 1, 2}, {2, 2, 3}, {3, 1, 3}, {0, 2, 2}},     // 2 (left room)
    {},                                               // 3 is never an exit
    {{3, 1, 3}, {0, 2, 4}, {1, 1, 4}, {2, 2, 3}},     // 4 (right room)
    {{3, 1, 0}, {0, 2, 5}, {1, 1, 5}, {2, 2, 0}},     // 5 (right room)
    {{2, 2, 1}, {3, 1, 1}, {0, 2, 6}, {1, 1, 6}},     // 6
    {{1, 1, 7}, {2, 2, 1}, {3, 1, 1}, {0, 2, 7}},     // 7
    {{1, 1, 8}, {2, 2, 2}, {3, 1, 2}, {0, 2, 8}},     // 8
    {{0, 2, 9}, {1, 1, 9}, {2, 2, 2}, {3, 1, 2}},     // 9
    {{0, 2, 10}, {1, 1, 10}, {2, 2, 3}, {3, 1, 3}},   // 10
    {{0, 2, 11}, {1, 1, 11}, {2, 2, 4}, {3, 1, 4}},   // 11
    {{3, 1, 4}, {0, 2, 12}, {1, 1, 12}, {2, 2, 4}},   // 12
    {{3, 1, 5}, {0, 2, 13}, {1, 1, 13}, {2, 2, 5}},   // 13
    {{2, 2, 5}, {3, 1, 5}, {0, 2, 14}, {1, 1, 14}},   // 14
};

enum class Room { Wide, Right, Left };

int ExitCellOf(Room room, const FloorBuild& b) {
  switch (room) {
    case Room::Wide: return StreamTimes(b, 9) + 6;
    case Room::Right: return StreamTimes(b, 7) + 4;
    default: {
      const int c = StreamTimes(b, 7) + 8;
      return c < 10 ? c - 7 : c;
    }
  }
}

int FallbackCellOf(Room room, const FloorBuild& b) {
  switch (room) {
    case Room::Wide: return StreamTimes(b, 5) + 1;
    case Room::Right: return StreamTimes(b, 3) + 1;
    default: return StreamTimes(b, 3) + 3;
  }
}

CarveNext RoomExit(Game& g, FloorBuild& b, Room room) {
  for (int attempt = 1; attempt <= 100; ++attempt) {
    NextFloorRandom(g, b);
    const int cell = ExitCellOf(room, b);
    const CellSquare s = SquareOfCell(b, cell);
    if (b.CarveMarks[s.x][s.y] != CarveMark::Free) continue;

    const ExitDoor door = kExitDoors[cell][b.CarveHeading];
    const CellSquare doorSquare = SquareOfCell(b, door.cell);  // before the carving square moves
    b.CarveX = s.x;
    b.CarveY = s.y;
    b.CarveMarks[s.x][s.y] = CarveMark::Corridor;
    b.CarveHeading = door.heading;
    float& w = g.FloorMap(doorSquare.x, doorSquare.y, door.layer);
    w = WithCode(w, WallCode::Door);
    return CarveNext::Probe;
  }
  // No way out: the way ends on a square of the room.
  NextFloorRandom(g, b);
  const CellSquare s = SquareOfCell(b, FallbackCellOf(room, b));
  b.CarveX = s.x;
  b.CarveY = s.y;
  return CarveNext::DeadEnd;
}

}  // namespace

void StampWideRoom(Game& g, FloorBuild& b) { Stamp(g, b, 1, 5, kWideWalls); }
void StampRightRoom(Game& g, FloorBuild& b) { Stamp(g, b, 1, 3, kRightWalls); }
void StampLeftRoom(Game& g, FloorBuild& b) { Stamp(g, b, 3, 5, kLeftWalls); }

CarveNext ChooseRoom(Game& g, FloorBuild& b) {
  const int* m = b.NeighbourMarks;
  NextFloorRandom(g, b);
  if (m[1] == 0 && m[2] == 0 && m[4] == 0 && m[5] == 0 && StreamProduct(b, 10) > 6) {
    StampWideRoom(g, b);
    return RoomExit(g, b, Room::Wide);
  }
  NextFloorRandom(g, b);
  if (m[1] == 0 && m[2] == 0 && StreamProduct(b, 10) > 6) {
    StampRightRoom(g, b);
    return RoomExit(g, b, Room::Right);
  }
  NextFloorRandom(g, b);
  if (m[4] == 0 && m[5] == 0 && StreamProduct(b, 10) > 6) {
    StampLeftRoom(g, b);
    return RoomExit(g, b, Room::Left);
  }
  return CarveNext::Probe;
}

}  // namespace game
