#include "labyrinth/calc.h"

#include "runtime/errors.h"
#include "runtime/numeric.h"
#include "labyrinth/floor_map.h"

namespace game {

namespace {

struct Offset {
  int dx, dy;
};

// The step from one row to the next, by facing.
constexpr Offset kRowStep[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// By facing and position: the wall square from the row's square, and the
// square behind from the wall square. A wall between two squares north and
// south of each other is the south side of the northern one; between east
// and west neighbours, the west side of the eastern one.
constexpr Offset kWallSquare[4][5] = {
    {{0, 1}, {-1, 1}, {1, 1}, {0, 0}, {1, 0}},
    {{1, 0}, {1, 1}, {1, -1}, {0, 1}, {0, 0}},
    {{0, 0}, {1, 0}, {-1, 0}, {1, 0}, {0, 0}},
    {{0, 0}, {0, -1}, {0, 1}, {0, 0}, {0, 1}},
};
constexpr Offset kBehind[4][5] = {
    {{0, 0}, {0, 0}, {0, 0}, {-1, 0}, {0, 0}},
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, -1}},
    {{0, -1}, {0, -1}, {0, -1}, {0, 0}, {-1, 0}},
    {{-1, 0}, {-1, 0}, {-1, 0}, {0, -1}, {0, 0}},
};

// One-way codes by look direction (north, east, south, west).
constexpr int kOneWayDoor[4] = {WallCode::DoorNorth, WallCode::DoorEast, WallCode::DoorSouth, WallCode::DoorWest};
constexpr int kOneWayFalse[4] = {WallCode::FalseNorth, WallCode::FalseEast, WallCode::FalseSouth,
                                 WallCode::FalseWest};
constexpr int kOneWayOpen[4] = {WallCode::OneWayNorth, WallCode::OneWayEast, WallCode::OneWaySouth,
                                WallCode::OneWayWest};

}  // namespace

int WallKindOf(int w, int look) {
  look &= 3;
  if (w == WallCode::Door || w == kOneWayDoor[look]) return WallKind::Door;
  if (w == WallCode::FalseWall || w == kOneWayFalse[look]) return WallKind::FalseWall;
  if (w == WallCode::Open || w == WallCode::Opening || w == kOneWayOpen[look]) return WallKind::Open;
  return WallKind::Wall;
}

CellPlace PlaceOfCell(int facing, int x, int y, int cell) {
  int f = facing & 3;
  int row = cell / 5, k = cell % 5;
  const Offset step = kRowStep[f], w = kWallSquare[f][k], b = kBehind[f][k];
  int sideLayer = f % 2 + 1;
  int layer = k <= CellPos::FrontRight ? 3 - sideLayer : sideLayer;
  int look = k == CellPos::LeftSide ? (f + 3) % 4 : k == CellPos::RightSide ? (f + 1) % 4 : f;
  int wx = x + w.dx + row * step.dx + 20, wy = y + w.dy + row * step.dy + 20;
  return {Wrap20(wx), Wrap20(wy), layer, Wrap20(wx + b.dx), Wrap20(wy + b.dy), look};
}

void CALC(Game& g) {
  int c = con::CInt(g.GameState[GameState::CellOrMiracle]);
  // The cell number is the caller's to keep within 0..19; any other is the
  // subscript error that ViewCells would give, before anything is written.
  if (c < 0 || c >= ViewCells::Count) throw con::RuntimeError(con::err::SubscriptOutOfRange);
  float word = PartyPositionWord(g);
  CellPlace p = PlaceOfCell(PositionFacing(word), PositionX(word), PositionY(word), c);
  int wall = CodeOf(g.FloorMap(p.wallX, p.wallY, p.layer));
  g.ViewCells[c] = static_cast<float>(WallKindOf(wall, p.look));
  g.ViewCells[c + ViewCells::SquareBehind] = static_cast<float>(SquareAt(g, p.behindX, p.behindY));
}

int CalcCell(Game& g, int cell) {
  g.GameState[GameState::CellOrMiracle] = static_cast<float>(cell);
  CALC(g);
  return static_cast<int>(g.ViewCells[cell]);
}

}  // namespace game
