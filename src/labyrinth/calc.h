#pragma once
// The view cells and the wall test of a step.
//
// The view is twenty walls, five in each of four rows: cell c = 5 x row +
// position, the row being the square that many steps ahead (0 the party's
// own) and the position 0 front, 1 front-left, 2 front-right (walls across
// the view) and 3 left side, 4 right side. CALC classifies one cell's wall as
// seen from the party and reads the square behind it; the walk's test of the
// wall ahead is the same call with cell 0.
#include "game/game.h"

namespace game {

namespace ViewCells {
inline constexpr int SquareBehind = 20;  // element c + 20: the square behind cell c
inline constexpr int Count = 20;
}  // namespace ViewCells

namespace CellPos {
inline constexpr int Front = 0;
inline constexpr int FrontLeft = 1;
inline constexpr int FrontRight = 2;
inline constexpr int LeftSide = 3;
inline constexpr int RightSide = 4;
}  // namespace CellPos

namespace WallKind {
inline constexpr int Door = 0;
inline constexpr int FalseWall = 1;
inline constexpr int Open = 2;
inline constexpr int Wall = 3;
}  // namespace WallKind

// The kind of a wall code (taken MOD 100 by the caller) looked through in
// direction `look` (0 north, 1 east, 2 south, 3 west).
int WallKindOf(int wallCode, int look);

// Where a view cell lies for a party at (x, y) facing `facing` (0 to 3).
struct CellPlace {
  int wallX, wallY, layer;  // the FloorMap element holding the cell's wall
  int behindX, behindY;     // the square behind that wall
  int look;                 // the direction in which the party looks through it
};
CellPlace PlaceOfCell(int facing, int x, int y, int cell);

// Classifies the cell in GameState.CellOrMiracle for the party's position
// and writes ViewCells(c) and ViewCells(c + 20), nothing else.
void CALC(Game& g);

// Stores the cell, calls CALC and returns its wall kind: the shape of every
// caller (the view and the walk's step and door tests).
int CalcCell(Game& g, int cell);

}  // namespace game
