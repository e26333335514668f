#pragma once
// The four rows of the view, each a stretch of MAP3D. Every cell is asked of
// CALC just before it is drawn; the tests of a cell read only cells asked
// before it in the same drawing.
#include "game/game.h"
#include "labyrinth/view_painter.h"

namespace game::view {

inline constexpr int kWhite = 15;
inline constexpr int kGrey = 1;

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
};

void Row0(Pass& s);
void Row1(Pass& s);
void Row2(Pass& s);
void Row3(Pass& s);

}  // namespace game::view
