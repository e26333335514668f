#pragma once
// The four rows of the view, each a stretch of MAP3D. Every cell is asked of
// CALC just before it is drawn; the tests of a cell read only cells asked
// before it in the same drawing.
#include "game/game.h"
#include "labyrinth/view_painter.h"

namespace game::view {

inline constexpr int kWhite = 15;
inline constexpr int kGrey = 1;

struct Segment {
  int x1, y1, x2, y2;
};
struct Corners {
  int x1, y1, x2, y2;
};
struct Point {
  int x, y;
};

// A side wall of a square ahead, as its lines are drawn (their order and
// direction decide the pixels): the grey outline and the fill point of a dark
// square seen through the open side, the wall's outline, its door's lines.
struct SideWall {
  int cell, darkSquare;
  Segment grey[4];
  Point fill;
  Segment wall[4];
  Segment door[3];
};
// The far side of a square: the grey box of a dark square seen through it,
// the wall's box, its door's box.
struct FarWall {
  int cell, darkSquare;
  Corners grey, wall, door;
};

// The far side of a square ahead on the left or right, seen through the
// square in front of it (way A) or through the square beside the party's way
// (way B), each way open when its two walls are and its square is not dark,
// and neither when the square in front of it (`nearDark`) is dark. Seen by
// one way only it shows the part that way reaches. A cell asked only when
// seen (`askedAlways` false) is not computed otherwise.
struct CornerWall {
  int cell, darkSquare;
  bool askedAlways;
  int wallsA[2], darkA;
  int wallsB[2], darkB;
  int nearDark;
  Corners grey[3];  // seen by both ways, by way B only, by way A only
  Corners wall, door;  // seen by both
  Segment wallB[3], doorB[2];
  Segment wallA[3], doorA[2];
};

struct Pass {
  Game& g;
  ViewPainter& p;
  // Element i of ViewCells: a wall kind below 20, a square code from 20 on.
  int v(int i) const;
  bool open(int cell) const;  // wall kind 2
  bool door(int cell) const;  // wall kind 0
  bool dark(int i) const;     // square code 6 at element i
  void calc(int cell);
  void line(int x1, int y1, int x2, int y2, int c = kWhite) { p.Line(x1, y1, x2, y2, c); }
  void box(int x1, int y1, int x2, int y2, int c = kWhite) { p.Box(x1, y1, x2, y2, c); }
  void greyBox(int x1, int y1, int x2, int y2) { p.BoxFill(x1, y1, x2, y2, kGrey); }
  void greyFill(int x, int y) { p.Paint(x, y, kGrey, kGrey); }
  // The cell asked, then drawn when `seen` (which reads only cells asked before).
  void sideWall(bool seen, const SideWall& w);
  void farWall(bool seen, const FarWall& w);
  void cornerWall(const CornerWall& w);
};

void Row0(Pass& s);
void Row1(Pass& s);
void Row2(Pass& s);
void Row3(Pass& s);

}  // namespace game::view
