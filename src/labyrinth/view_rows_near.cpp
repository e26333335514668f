// Rows 0 and 1 of the view: the party's own square and the square ahead.
#include "runtime/numeric.h"
#include "labyrinth/calc.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/view_rows.h"

namespace game::view {

int Pass::v(int i) const { return con::CInt(g.ViewCells[i]); }
bool Pass::open(int cell) const { return v(cell) == WallKind::Open; }
bool Pass::door(int cell) const { return v(cell) == WallKind::Door; }
bool Pass::dark(int i) const { return v(i) == SquareCode::Dark; }
void Pass::calc(int cell) { CalcCell(g, cell); }

void Pass::sideWall(bool seen, const SideWall& w) {
  calc(w.cell);
  if (!seen) return;
  if (open(w.cell)) {
    if (!dark(w.darkSquare)) return;
    for (const Segment& l : w.grey) line(l.x1, l.y1, l.x2, l.y2, kGrey);
    greyFill(w.fill.x, w.fill.y);
    return;
  }
  for (const Segment& l : w.wall) line(l.x1, l.y1, l.x2, l.y2);
  if (door(w.cell))
    for (const Segment& l : w.door) line(l.x1, l.y1, l.x2, l.y2);
}

void Pass::farWall(bool seen, const FarWall& w) {
  calc(w.cell);
  if (!seen) return;
  if (open(w.cell)) {
    if (dark(w.darkSquare)) greyBox(w.grey.x1, w.grey.y1, w.grey.x2, w.grey.y2);
    return;
  }
  box(w.wall.x1, w.wall.y1, w.wall.x2, w.wall.y2);
  if (door(w.cell)) box(w.door.x1, w.door.y1, w.door.x2, w.door.y2);
}

void Pass::cornerWall(const CornerWall& w) {
  if (w.askedAlways) calc(w.cell);
  const bool wallsA = open(w.wallsA[0]) && open(w.wallsA[1]), wallsB = open(w.wallsB[0]) && open(w.wallsB[1]);
  const bool wayA = wallsA && !dark(w.darkA), wayB = wallsB && !dark(w.darkB);
  if (dark(w.nearDark) || !(wayA || wayB)) return;
  if (!w.askedAlways) calc(w.cell);
  if (open(w.cell)) {
    if (!dark(w.darkSquare)) return;
    const Corners& c = wallsA && wallsB ? w.grey[0] : wallsB ? w.grey[1] : w.grey[2];
    greyBox(c.x1, c.y1, c.x2, c.y2);
  } else if (wayA && wayB) {
    box(w.wall.x1, w.wall.y1, w.wall.x2, w.wall.y2);
    if (door(w.cell)) box(w.door.x1, w.door.y1, w.door.x2, w.door.y2);
  } else {
    for (const Segment& l : wayB ? w.wallB : w.wallA) line(l.x1, l.y1, l.x2, l.y2);
    if (door(w.cell))
      for (const Segment& l : wayB ? w.doorB : w.doorA) line(l.x1, l.y1, l.x2, l.y2);
  }
}

void Row0(Pass& s) {
  // Cell 3: the left side of the party's square.
  s.calc(3);
  if (!s.open(3)) {
    s.line(32, 21, 32, 409), s.line(176, 71, 176, 359), s.line(126, 21, 176, 71), s.line(126, 409, 176, 359);
    if (s.door(3)) s.line(68, 37, 68, 407), s.line(140, 95, 140, 391), s.line(68, 37, 140, 95);
  } else if (s.dark(23)) {
    s.line(33, 22, 33, 408, kGrey), s.line(175, 72, 175, 358, kGrey), s.line(127, 22, 175, 72, kGrey);
    s.line(127, 408, 175, 358, kGrey), s.line(33, 22, 127, 22, kGrey), s.line(33, 408, 127, 408, kGrey);
    s.greyFill(170, 115);
  }

  // Cell 4: the right side of the party's square.
  s.calc(4);
  if (!s.open(4)) {
    s.line(608, 21, 608, 409), s.line(464, 71, 464, 359), s.line(464, 71, 514, 21), s.line(464, 359, 514, 409);
    if (s.door(4)) s.line(500, 95, 500, 391), s.line(572, 37, 572, 407), s.line(500, 95, 572, 37);
  } else if (s.dark(24)) {
    s.line(607, 22, 607, 408, kGrey), s.line(465, 72, 465, 358, kGrey), s.line(465, 72, 513, 22, kGrey);
    s.line(465, 358, 515, 408, kGrey), s.line(513, 22, 607, 22, kGrey), s.line(515, 408, 607, 408, kGrey);
    s.greyFill(540, 115);
  }

  // Cell 0: the wall ahead.
  s.farWall(true, {0, 20, {177, 72, 463, 358}, {176, 71, 464, 359}, {224, 119, 416, 359}});

  // Cell 1: the far side of the square to the left, cut by the frame.
  s.farWall(s.open(3) && !s.dark(23), {1, 21, {6, 72, 175, 358}, {5, 71, 176, 359}, {5, 119, 128, 359}});

  // Cell 2: the far side of the square to the right.
  s.farWall(s.open(4) && !s.dark(24), {2, 22, {465, 72, 634, 358}, {464, 71, 635, 359}, {512, 119, 635, 359}});
}

void Row1(Pass& s) {
  // The square ahead is seen only through the open front of the party's own.
  const bool ahead = s.open(0) && !s.dark(20);

  // Cell 8: the left side of the square ahead.
  s.sideWall(ahead, {8, 21,
                     {{177, 72, 177, 358}, {247, 144, 247, 286}, {177, 72, 247, 144}, {177, 358, 247, 286}},
                     {200, 165},
                     {{176, 71, 176, 359}, {248, 143, 248, 287}, {176, 71, 248, 143}, {176, 359, 248, 287}},
                     {{194, 119, 194, 341}, {230, 155, 230, 305}, {194, 119, 230, 155}}});

  // Cell 9: the right side of the square ahead.
  s.sideWall(ahead, {9, 22,
                     {{393, 144, 393, 286}, {463, 72, 463, 358}, {393, 144, 463, 72}, {393, 286, 463, 358}},
                     {400, 165},
                     {{392, 143, 392, 287}, {464, 71, 464, 359}, {392, 143, 464, 71}, {392, 287, 464, 359}},
                     {{410, 155, 410, 305}, {446, 119, 446, 341}, {410, 155, 446, 119}}});

  // Cell 5: the far side of the square ahead.
  s.farWall(ahead, {5, 25, {249, 144, 391, 286}, {248, 143, 392, 287}, {272, 167, 368, 287}});

  // Cell 6: the far side of the square ahead on the left, seen through the
  // square ahead (its right part) or the square to the left (its left part).
  s.cornerWall({6, 26, true, {0, 8}, 20, {1, 3}, 23, 21,
                {{105, 144, 247, 286}, {105, 144, 175, 286}, {177, 144, 247, 286}},
                {104, 143, 248, 287}, {128, 167, 224, 287},
                {{104, 143, 176, 143}, {104, 143, 104, 287}, {104, 287, 176, 287}},
                {{128, 167, 128, 287}, {128, 167, 176, 167}},
                {{176, 143, 248, 143}, {176, 287, 248, 287}, {248, 143, 248, 287}},
                {{176, 167, 224, 167}, {224, 167, 224, 287}}});

  // Cell 7: the far side of the square ahead on the right.
  s.cornerWall({7, 27, true, {0, 9}, 20, {2, 4}, 24, 22,
                {{393, 144, 535, 286}, {465, 144, 535, 286}, {393, 144, 463, 286}},
                {392, 143, 536, 287}, {416, 167, 512, 287},
                {{464, 143, 536, 143}, {464, 287, 536, 287}, {536, 143, 536, 287}},
                {{464, 167, 512, 167}, {512, 167, 512, 287}},
                {{392, 143, 464, 143}, {392, 287, 464, 287}, {392, 143, 392, 287}},
                {{416, 167, 464, 167}, {416, 167, 416, 287}}});
}

}  // namespace game::view
