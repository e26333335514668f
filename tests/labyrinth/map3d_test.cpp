/*
 * Checks which shapes MAP3D draws, and in what order, on small floors whose walls and dark squares
 * are chosen one by one. A ViewFloor starts closed, a case changes it by cell number, and a
 * RecordingPainter keeps the drawing as strings in place of a window. Cells run in rows of five:
 * row n has 5n for the wall in front, then front-left, front-right, left side and right side, so
 * row 1 is cells 5 to 9. The shape constants carry these cell numbers, and their sums are the
 * expected pictures. Further tests cover the light limits, the calls before the first cell, cells
 * left by an earlier view and a caster who cannot act.
 */
#include "labyrinth/map3d.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "labyrinth/calc.h"
#include "labyrinth/floor_fixture.h"
#include "labyrinth/recording_painter.h"

namespace game {
namespace {

using testing::RecordingPainter;
using Shapes = std::vector<std::string>;
using R = RecordingPainter;

// A floor built so that the view cells come out as a case asks: every wall
// closed and every square empty unless the case opens a cell's wall, puts a
// door in it, or darkens the square behind it (element c + 20).
struct ViewFloor {
  std::unique_ptr<Game> g = std::make_unique<Game>();
  // The place that Wall and Dark measure cells from. Moving the party with fixture::PlaceParty
  // does not change these, so openings have to be made before the party is moved; later ones would
  // still land around the old square.
  int facing, x, y;
  // The default square (10, 10) is far from every edge: the view reaches at most four squares
  // ahead, so it does not wrap on the 20 by 20 grid unless a test picks another square.
  ViewFloor(int f = Facing::North, int px = 10, int py = 10) : facing(f), x(px), y(py) {
    fixture::WalledFloor(*g);
    fixture::PlaceParty(*g, facing, x, y);
    // One fit member in roster slot 0 casts the light.
    g->PartyState[PartyState::Count] = 1;
    // Party entries hold roster numbers counted from 1, while MemberStats rows count from 0, so
    // number 1 here is row 0 below.
    g->PartyState[PartyState::Members] = 1;
    // Without a fit caster MAP3D ends the light before drawing, and the cases that need light
    // would stop at cell 7.
    g->MemberStats(0, MemberStats::Condition) = 1;
  }
  // PlaceOfCell translates a cell as seen from this facing and square into the one map entry that
  // holds its wall. A case can therefore be written once in cell numbers and run in four facings.
  void Wall(int cell, int code) {
    CellPlace p = PlaceOfCell(facing, x, y, cell);
    g->FloorMap(p.wallX, p.wallY, p.layer) = static_cast<float>(code);
  }
  void Open(std::initializer_list<int> cells) {
    for (int c : cells) Wall(c, WallCode::Open);
  }
  void Door(std::initializer_list<int> cells) {
    for (int c : cells) Wall(c, WallCode::Door);
  }
  // Takes elements rather than cells: 26 means the square behind cell 6, the front-left wall of
  // row 1. No wall is opened here. Dark({21}) together with Open({0, 8}) leaves wall 1 closed, and
  // the square is seen sideways through cell 8 instead.
  void Dark(std::initializer_list<int> elements) {
    for (int e : elements) {
      CellPlace p = PlaceOfCell(facing, x, y, e - 20);
      g->FloorMap(p.behindX, p.behindY, FloorLayer::Square) = SquareCode::Dark;
    }
  }
  // The thousands of the value name the caster's roster slot and the rest is the steps of light.
  // Below 1000 the caster is slot 0, the member the constructor sets up, so 2 is two steps and 999
  // a lasting light.
  void Light(float v) { g->PartyState[PartyState::LightSpell] = v; }
};

// Takes the left side by value so that the shared constants are never changed. The order of the
// operands is kept, which matters because the pictures are compared in drawing order.
Shapes operator+(Shapes a, const Shapes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The walls of each row as the view draws them.
const Shapes kFrame = {R::B(5, 17, 635, 413)};
// In these names W is a side wall, D a door in it, F a wall in front and G a dark square at the
// side; the number is the cell. Row 0's side wall is cut off by the frame: its upper edge climbs
// one pixel for each pixel left from (176, 71) and stops at y 21, 50 higher, hence x 126.
const Shapes W3 = {R::L(32, 21, 32, 409), R::L(176, 71, 176, 359), R::L(126, 21, 176, 71), R::L(126, 409, 176, 359)};
// The door's posts stand a quarter of the wall's width in from its two ends: the wall runs from 32
// to 176, so 144 / 4 = 36 gives 68 and 140. Door constants hold only the door and are added after
// their wall.
const Shapes D3 = {R::L(68, 37, 68, 407), R::L(140, 95, 140, 391), R::L(68, 37, 140, 95)};
// The right side is the left one mirrored at x = 640 - x: 32 becomes 608 and 176 becomes 464. The
// strings are no plain mirror, though, because slanting edges are still given from their left end,
// so a new right-hand shape must have its end points swapped.
const Shapes W4 = {R::L(608, 21, 608, 409), R::L(464, 71, 464, 359), R::L(464, 71, 514, 21), R::L(464, 359, 514, 409)};
const Shapes D4 = {R::L(500, 95, 500, 391), R::L(572, 37, 572, 407), R::L(500, 95, 572, 37)};
// The front walls nest around the same centre, and each is half as wide as the one before: 288,
// 144, 72 and 36 pixels for F0, F5, F10 and F15. Their corners are also the far ends of the same
// row's side walls, so a change to one of them reaches W3, W4 and their like.
const Shapes F0 = {R::B(176, 71, 464, 359)};
const Shapes W8 = {R::L(176, 71, 176, 359), R::L(248, 143, 248, 287), R::L(176, 71, 248, 143), R::L(176, 359, 248, 287)};
// Each post ends on the wall's slanting lower edge. The left one is 18 pixels in from 176, so it
// stops at 359 - 18 = 341; the right one is 18 short of 248 and stops at 287 + 18 = 305.
const Shapes D8 = {R::L(194, 119, 194, 341), R::L(230, 155, 230, 305), R::L(194, 119, 230, 155)};
const Shapes W9 = {R::L(392, 143, 392, 287), R::L(464, 71, 464, 359), R::L(392, 143, 464, 71), R::L(392, 287, 464, 359)};
const Shapes D9 = {R::L(410, 155, 410, 305), R::L(446, 119, 446, 341), R::L(410, 155, 446, 119)};
const Shapes F5 = {R::B(248, 143, 392, 287)};
const Shapes W13 = {R::L(248, 143, 248, 287), R::L(284, 179, 284, 251), R::L(248, 143, 284, 179), R::L(248, 287, 284, 251)};
const Shapes D13 = {R::L(257, 167, 257, 278), R::L(275, 185, 275, 260), R::L(257, 167, 275, 185)};
const Shapes W14 = {R::L(392, 143, 392, 287), R::L(356, 179, 356, 251), R::L(356, 179, 392, 143), R::L(356, 251, 392, 287)};
const Shapes D14 = {R::L(365, 185, 365, 260), R::L(383, 167, 383, 278), R::L(365, 185, 383, 167)};
const Shapes F10 = {R::B(284, 179, 356, 251)};
const Shapes W18 = {R::L(284, 179, 284, 251), R::L(302, 197, 302, 233), R::L(284, 179, 302, 197), R::L(284, 251, 302, 233)};
// A quarter of this 18 pixel wall is 4.5, so the posts stand 5 pixels in from the ends, at 289 and
// 297. The order also differs from D8 and D13, with the post at 297 first, and the comparison is
// strict about it.
const Shapes D18 = {R::L(297, 200, 297, 238), R::L(289, 192, 297, 200), R::L(289, 192, 289, 246)};
const Shapes W19 = {R::L(338, 197, 338, 233), R::L(356, 179, 356, 251), R::L(338, 197, 356, 179), R::L(338, 233, 356, 251)};
const Shapes D19 = {R::L(343, 200, 343, 238), R::L(343, 200, 351, 192), R::L(351, 192, 351, 246)};
const Shapes F15 = {R::B(302, 197, 338, 233)};
// The grey outline and fill of a dark square seen through an open side.
const Shapes G3 = {R::L(33, 22, 33, 408, 1),   R::L(175, 72, 175, 358, 1), R::L(127, 22, 175, 72, 1),
                   R::L(127, 408, 175, 358, 1), R::L(33, 22, 127, 22, 1),  R::L(33, 408, 127, 408, 1),
                   R::P(170, 115)};
const Shapes G4 = {R::L(607, 22, 607, 408, 1), R::L(465, 72, 465, 358, 1), R::L(465, 72, 513, 22, 1),
                   R::L(465, 358, 515, 408, 1), R::L(513, 22, 607, 22, 1), R::L(515, 408, 607, 408, 1),
                   R::P(540, 115)};
// The outline runs one pixel inside W8, 177 to 247 against 176 to 248, so it does not touch the
// white edges of neighbouring walls. From row 1 on it has four edges; row 0 needs two more along
// the top and bottom, where the frame cuts the side off.
const Shapes G8 = {R::L(177, 72, 177, 358, 1), R::L(247, 144, 247, 286, 1), R::L(177, 72, 247, 144, 1),
                   R::L(177, 358, 247, 286, 1), R::P(200, 165)};
const Shapes G9 = {R::L(393, 144, 393, 286, 1), R::L(463, 72, 463, 358, 1), R::L(393, 144, 463, 72, 1),
                   R::L(393, 286, 463, 358, 1), R::P(400, 165)};
const Shapes G13 = {R::L(249, 144, 249, 286, 1), R::L(283, 180, 283, 250, 1), R::L(249, 144, 283, 180, 1),
                    R::L(249, 286, 283, 250, 1), R::P(260, 215)};
const Shapes G14 = {R::L(391, 144, 391, 286, 1), R::L(357, 180, 357, 250, 1), R::L(357, 180, 391, 144, 1),
                    R::L(357, 250, 391, 286, 1), R::P(360, 215)};
// The last entry's point has little room here: x 300 lies just inside the right edge at 301.
// Moving either by one pixel would put the point on the outline itself.
const Shapes G18 = {R::L(285, 180, 285, 250, 1), R::L(301, 198, 301, 232, 1), R::L(285, 180, 301, 198, 1),
                    R::L(285, 250, 301, 232, 1), R::P(300, 215)};
const Shapes G19 = {R::L(339, 198, 339, 232, 1), R::L(355, 180, 355, 250, 1), R::L(339, 198, 355, 180, 1),
                    R::L(339, 232, 355, 250, 1), R::P(340, 215)};

// One picture to check. The same case runs at several squares and facings, so nothing in it may
// depend on where the party stands.
struct ViewCase {
  const char* name;
  float light;
  // Called once for each place on a fresh, closed floor, so it names only what differs from a dead
  // end.
  std::function<void(ViewFloor&)> setup;
  // The shapes after the frame, which the test puts in front itself. Within a row the order is
  // left side, right side, front, front-left, front-right. The sums are worked out at program
  // start, from top to bottom of the file, so a shape constant has to be defined above kCases; one
  // defined below would still be empty when added.
  Shapes want;
  // What MAP3D must leave in CellOrMiracle. Light alone gives 7, 12 or 15; a dark square seen
  // ahead stops the view sooner, as in the case with light 999 that ends at 7. It is 16 or 17 when
  // the left or right far corner of row 3 is drawn.
  int lastCell;
};

// A far corner can be seen by two ways, and each shows its own half. For cell 6 the way beside
// needs 3 and 1 open and shows x 104 to 176; the way ahead needs 0 and 8 open and shows 176 to
// 248; both together show one shape from 104 to 248. In row 2, cell 11 needs 0, 8 and 6 for the
// way beside, or 0, 5 and 13 for the way across. A dark square on one way closes that way only.
const ViewCase kCases[] = {
    {"dead end", 0, [](ViewFloor&) {}, W3 + W4 + F0, 7},
    {"corridor ending in a door", 0, [](ViewFloor& f) { f.Open({0}), f.Door({5}); },
     W3 + W4 + W8 + W9 + F5 + Shapes{R::B(272, 167, 368, 287)}, 7},
    {"dark square ahead cuts the view", 999, [](ViewFloor& f) { f.Open({0}), f.Dark({20}); },
     W3 + W4 + Shapes{R::F(177, 72, 463, 358)}, 7},
    {"dark ahead, the far wall on the left seen past it", 0,
     [](ViewFloor& f) { f.Open({0, 3, 1}), f.Dark({20}); },
     W4 + Shapes{R::F(177, 72, 463, 358), R::L(104, 143, 176, 143), R::L(104, 143, 104, 287), R::L(104, 287, 176, 287)},
     7},
    {"doors on the walls across row 0, grey diagonal right", 0,
     [](ViewFloor& f) { f.Door({0, 1}), f.Open({3, 4, 2}), f.Dark({22}); },
     Shapes{R::B(176, 71, 464, 359), R::B(224, 119, 416, 359), R::B(5, 71, 176, 359), R::B(5, 119, 128, 359),
            R::F(465, 72, 634, 358)},
     7},
    {"grey diagonal left", 0, [](ViewFloor& f) { f.Open({3, 1}), f.Dark({21}); },
     W4 + F0 + Shapes{R::F(6, 72, 175, 358)}, 7},
    {"door at the right of row 0", 0, [](ViewFloor& f) { f.Open({4}), f.Door({2}); },
     W3 + F0 + Shapes{R::B(464, 71, 635, 359), R::B(512, 119, 635, 359)}, 7},

    // Row 1, front-left and front-right: through the square beside, through
    // the square ahead, through both.
    {"row 1 left, side way only", 0, [](ViewFloor& f) { f.Open({3, 1}); },
     W4 + F0 + Shapes{R::L(104, 143, 176, 143), R::L(104, 143, 104, 287), R::L(104, 287, 176, 287)}, 7},
    {"row 1 left door, way ahead only", 0, [](ViewFloor& f) { f.Open({0, 8}), f.Door({6}); },
     W3 + W4 + W9 + F5 +
         Shapes{R::L(176, 143, 248, 143), R::L(176, 287, 248, 287), R::L(248, 143, 248, 287), R::L(176, 167, 224, 167),
                R::L(224, 167, 224, 287)},
     7},
    {"row 1 left door, both ways", 0, [](ViewFloor& f) { f.Open({0, 8, 1, 3}), f.Door({6}); },
     W4 + W9 + F5 + Shapes{R::B(104, 143, 248, 287), R::B(128, 167, 224, 287)}, 7},
    {"row 1 right, side way only", 0, [](ViewFloor& f) { f.Open({4, 2}); },
     W3 + F0 + Shapes{R::L(464, 143, 536, 143), R::L(464, 287, 536, 287), R::L(536, 143, 536, 287)}, 7},
    {"row 1 right door, way ahead only", 0, [](ViewFloor& f) { f.Open({0, 9}), f.Door({7}); },
     W3 + W4 + W8 + F5 +
         Shapes{R::L(392, 143, 464, 143), R::L(392, 287, 464, 287), R::L(392, 143, 392, 287), R::L(416, 167, 464, 167),
                R::L(416, 167, 416, 287)},
     7},
    {"row 1 right door, both ways", 0, [](ViewFloor& f) { f.Open({0, 9, 2, 4}), f.Door({7}); },
     W3 + W8 + F5 + Shapes{R::B(392, 143, 536, 287), R::B(416, 167, 512, 287)}, 7},
    {"row 1 left grey, whole width past a dark square ahead", 0,
     [](ViewFloor& f) { f.Open({0, 8, 1, 3, 6}), f.Dark({20, 26}); },
     W4 + Shapes{R::F(177, 72, 463, 358), R::F(105, 144, 247, 286)}, 7},
    {"row 1 left grey, way ahead only", 0, [](ViewFloor& f) { f.Open({0, 8, 6}), f.Dark({26}); },
     W3 + W4 + W9 + F5 + Shapes{R::F(177, 144, 247, 286)}, 7},
    {"row 1 right grey, side way only", 0, [](ViewFloor& f) { f.Open({4, 2, 7}), f.Dark({27}); },
     W3 + F0 + Shapes{R::F(465, 144, 535, 286)}, 7},
    {"row 1 left door, side way only", 0, [](ViewFloor& f) { f.Open({3, 1}), f.Door({6}); },
     W4 + F0 +
         Shapes{R::L(104, 143, 176, 143), R::L(104, 143, 104, 287), R::L(104, 287, 176, 287), R::L(128, 167, 128, 287),
                R::L(128, 167, 176, 167)},
     7},
    {"row 1 right door, side way only", 0, [](ViewFloor& f) { f.Open({4, 2}), f.Door({7}); },
     W3 + F0 +
         Shapes{R::L(464, 143, 536, 143), R::L(464, 287, 536, 287), R::L(536, 143, 536, 287), R::L(464, 167, 512, 167),
                R::L(512, 167, 512, 287)},
     7},
    {"row 1 left grey, side way only", 0, [](ViewFloor& f) { f.Open({3, 1, 6}), f.Dark({26}); },
     W4 + F0 + Shapes{R::F(105, 144, 175, 286)}, 7},
    {"row 1 right grey, both ways", 0, [](ViewFloor& f) { f.Open({0, 9, 2, 4, 7}), f.Dark({27}); },
     W3 + W8 + F5 + Shapes{R::F(393, 144, 535, 286)}, 7},
    {"row 1 right grey, way ahead only", 0, [](ViewFloor& f) { f.Open({0, 9, 7}), f.Dark({27}); },
     W3 + W4 + W8 + F5 + Shapes{R::F(393, 144, 463, 286)}, 7},
    {"row 1 front grey, row 3 cut off", 999, [](ViewFloor& f) { f.Open({0, 5}), f.Dark({25}); },
     W3 + W4 + W8 + W9 + Shapes{R::F(249, 144, 391, 286)}, 12},

    // Row 2 (one step of light).
    {"row 2 door at the end", 1, [](ViewFloor& f) { f.Open({0, 5}), f.Door({10}); },
     W3 + W4 + W8 + W9 + W13 + W14 + F10 + Shapes{R::B(296, 191, 344, 251)}, 12},
    {"row 2 left door, way across only", 1, [](ViewFloor& f) { f.Open({0, 5, 13}), f.Door({11}); },
     W3 + W4 + W8 + W9 + W14 + F10 +
         Shapes{R::L(248, 179, 284, 179), R::L(248, 251, 284, 251), R::L(284, 179, 284, 251), R::L(248, 191, 272, 191),
                R::L(272, 191, 272, 251)},
     12},
    {"row 2 left, way beside only", 1, [](ViewFloor& f) { f.Open({0, 8, 6}); },
     W3 + W4 + W9 + F5 + Shapes{R::L(212, 179, 248, 179), R::L(212, 251, 248, 251), R::L(212, 179, 212, 251)}, 12},
    {"row 2 left, both ways", 1, [](ViewFloor& f) { f.Open({0, 5, 13, 8, 6}); },
     W3 + W4 + W9 + W14 + F10 + Shapes{R::B(212, 179, 284, 251)}, 12},
    {"row 2 right door, way across only", 1, [](ViewFloor& f) { f.Open({0, 5, 14}), f.Door({12}); },
     W3 + W4 + W8 + W9 + W13 + F10 +
         Shapes{R::L(356, 179, 392, 179), R::L(356, 251, 392, 251), R::L(356, 179, 356, 251), R::L(368, 191, 368, 251),
                R::L(368, 191, 392, 191)},
     12},
    {"row 2 right, way beside only", 1, [](ViewFloor& f) { f.Open({0, 9, 7}); },
     W3 + W4 + W8 + F5 + Shapes{R::L(392, 179, 428, 179), R::L(392, 251, 428, 251), R::L(428, 179, 428, 251)}, 12},
    {"row 2 right, both ways", 1, [](ViewFloor& f) { f.Open({0, 5, 14, 9, 7}); },
     W3 + W4 + W8 + W13 + F10 + Shapes{R::B(356, 179, 428, 251)}, 12},
    {"row 2 left grey, both ways", 1, [](ViewFloor& f) { f.Open({0, 5, 13, 8, 6, 11}), f.Dark({31}); },
     W3 + W4 + W9 + W14 + F10 + Shapes{R::F(213, 180, 283, 250)}, 12},
    {"row 2 right grey, way beside only", 1, [](ViewFloor& f) { f.Open({0, 9, 7, 12}), f.Dark({32}); },
     W3 + W4 + W8 + F5 + Shapes{R::F(393, 180, 427, 250)}, 12},

    // Full depth (three steps of light or a lasting one).
    {"row 2 left door, both ways", 1, [](ViewFloor& f) { f.Open({0, 5, 13, 8, 6}), f.Door({11}); },
     W3 + W4 + W9 + W14 + F10 + Shapes{R::B(212, 179, 284, 251), R::B(224, 191, 272, 251)}, 12},
    {"row 2 left door, way beside only", 1, [](ViewFloor& f) { f.Open({0, 8, 6}), f.Door({11}); },
     W3 + W4 + W9 + F5 +
         Shapes{R::L(212, 179, 248, 179), R::L(212, 251, 248, 251), R::L(212, 179, 212, 251), R::L(224, 191, 224, 251),
                R::L(224, 191, 248, 191)},
     12},
    {"row 2 right door, both ways", 1, [](ViewFloor& f) { f.Open({0, 5, 14, 9, 7}), f.Door({12}); },
     W3 + W4 + W8 + W13 + F10 + Shapes{R::B(356, 179, 428, 251), R::B(368, 191, 416, 251)}, 12},
    {"row 2 right door, way beside only", 1, [](ViewFloor& f) { f.Open({0, 9, 7}), f.Door({12}); },
     W3 + W4 + W8 + F5 +
         Shapes{R::L(392, 179, 428, 179), R::L(392, 251, 428, 251), R::L(428, 179, 428, 251), R::L(392, 191, 416, 191),
                R::L(416, 191, 416, 251)},
     12},
    {"row 2 left grey, way beside only", 1, [](ViewFloor& f) { f.Open({0, 8, 6, 11}), f.Dark({31}); },
     W3 + W4 + W9 + F5 + Shapes{R::F(213, 180, 247, 250)}, 12},
    {"row 2 left grey, way across only", 1, [](ViewFloor& f) { f.Open({0, 5, 13, 11}), f.Dark({31}); },
     W3 + W4 + W8 + W9 + W14 + F10 + Shapes{R::F(249, 180, 283, 250)}, 12},
    {"row 2 right grey, both ways", 1, [](ViewFloor& f) { f.Open({0, 5, 14, 9, 7, 12}), f.Dark({32}); },
     W3 + W4 + W8 + W13 + F10 + Shapes{R::F(357, 180, 427, 250)}, 12},
    {"row 2 right grey, way across only", 1, [](ViewFloor& f) { f.Open({0, 5, 14, 12}), f.Dark({32}); },
     W3 + W4 + W8 + W9 + W13 + F10 + Shapes{R::F(357, 180, 391, 250)}, 12},
    {"full depth corridor", 999, [](ViewFloor& f) { f.Open({0, 5, 10}); },
     W3 + W4 + W8 + W9 + W13 + W14 + W18 + W19 + F15, 15},
    {"two steps of light leave row 3 out", 2, [](ViewFloor& f) { f.Open({0, 5, 10}); },
     W3 + W4 + W8 + W9 + W13 + W14, 12},
    {"doors in every side and at the end", 999,
     [](ViewFloor& f) { f.Open({0, 5, 10}), f.Door({3, 4, 8, 9, 13, 14, 18, 19, 15}); },
     W3 + D3 + W4 + D4 + W8 + D8 + W9 + D9 + W13 + D13 + W14 + D14 + W18 + D18 + W19 + D19 + F15 +
         Shapes{R::B(308, 203, 332, 233)},
     15},
    {"dark squares beside every row", 999,
     [](ViewFloor& f) {
       // Opens the sides and the front wall of rows 0 to 2, and the sides of row 3. Cell 15 stays
       // closed, which is why F15 ends the picture.
       f.Open({3, 4, 0, 8, 9, 5, 13, 14, 10, 18, 19});
       // The square beside row 0 lies behind its side wall, 23 or 24. Further on, the square
       // beside a row lies behind the corner wall of the row before: 21 and 22 for row 1, 26 and
       // 27 for row 2, 31 and 32 for row 3. These squares also stand right before the far corners
       // and hide them, so no corner is drawn and the last cell stays 15.
       f.Dark({23, 24, 21, 22, 26, 27, 31, 32});
     },
     Shapes{R::L(33, 22, 33, 408, 1), R::L(175, 72, 175, 358, 1), R::L(127, 22, 175, 72, 1),
            R::L(127, 408, 175, 358, 1), R::L(33, 22, 127, 22, 1), R::L(33, 408, 127, 408, 1), R::P(170, 115),
            R::L(607, 22, 607, 408, 1), R::L(465, 72, 465, 358, 1), R::L(465, 72, 513, 22, 1),
            R::L(465, 358, 515, 408, 1), R::L(513, 22, 607, 22, 1), R::L(515, 408, 607, 408, 1), R::P(540, 115),
            R::L(177, 72, 177, 358, 1), R::L(247, 144, 247, 286, 1), R::L(177, 72, 247, 144, 1),
            R::L(177, 358, 247, 286, 1), R::P(200, 165), R::L(393, 144, 393, 286, 1), R::L(463, 72, 463, 358, 1),
            R::L(393, 144, 463, 72, 1), R::L(393, 286, 463, 358, 1), R::P(400, 165), R::L(249, 144, 249, 286, 1),
            R::L(283, 180, 283, 250, 1), R::L(249, 144, 283, 180, 1), R::L(249, 286, 283, 250, 1), R::P(260, 215),
            R::L(391, 144, 391, 286, 1), R::L(357, 180, 357, 250, 1), R::L(357, 180, 391, 144, 1),
            R::L(357, 250, 391, 286, 1), R::P(360, 215), R::L(285, 180, 285, 250, 1), R::L(301, 198, 301, 232, 1),
            R::L(285, 180, 301, 198, 1), R::L(285, 250, 301, 232, 1), R::P(300, 215), R::L(339, 198, 339, 232, 1),
            R::L(355, 180, 355, 250, 1), R::L(339, 198, 355, 180, 1), R::L(339, 232, 355, 250, 1),
            R::P(340, 215)} +
         F15,
     15},
    {"row 3 front grey", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 15}), f.Dark({35}); },
     W3 + W4 + W8 + W9 + W13 + W14 + W18 + W19 + Shapes{R::F(303, 198, 337, 232)}, 15},
    {"row 3 left door, way across only", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 18}), f.Door({16}); },
     W3 + W4 + W8 + W9 + W13 + W14 + W19 + F15 +
         Shapes{R::L(284, 197, 302, 197), R::L(284, 233, 302, 233), R::L(302, 197, 302, 233), R::L(284, 203, 296, 203),
                R::L(296, 203, 296, 233)},
     16},
    {"row 3 left, way beside only", 999, [](ViewFloor& f) { f.Open({0, 5, 13, 11}); },
     W3 + W4 + W8 + W9 + W14 + F10 +
         Shapes{R::L(266, 197, 284, 197), R::L(266, 233, 284, 233), R::L(266, 197, 266, 233)},
     16},
    {"row 3 left, both ways", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 18, 13, 11}); },
     W3 + W4 + W8 + W9 + W14 + W19 + F15 + Shapes{R::B(266, 197, 302, 233)}, 16},
    {"row 3 right door, way across only", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 19}), f.Door({17}); },
     W3 + W4 + W8 + W9 + W13 + W14 + W18 + F15 +
         Shapes{R::L(338, 197, 356, 197), R::L(338, 233, 356, 233), R::L(338, 197, 338, 233), R::L(344, 203, 344, 233),
                R::L(344, 203, 356, 203)},
     17},
    {"row 3 right, way beside only", 999, [](ViewFloor& f) { f.Open({0, 5, 14, 12}); },
     W3 + W4 + W8 + W9 + W13 + F10 +
         Shapes{R::L(356, 197, 374, 197), R::L(356, 233, 374, 233), R::L(374, 197, 374, 233)},
     17},
    {"row 3 right, both ways", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 19, 14, 12}); },
     W3 + W4 + W8 + W9 + W13 + W18 + F15 + Shapes{R::B(338, 197, 374, 233)}, 17},
    {"row 3 left grey, whole width past a dark square", 999,
     [](ViewFloor& f) { f.Open({0, 5, 10, 18, 13, 11, 16}), f.Dark({30, 36}); },
     W3 + W4 + W8 + W9 + W14 + Shapes{R::F(285, 180, 355, 250), R::F(267, 198, 301, 232)}, 16},
    {"row 3 right grey, way across only", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 19, 17}), f.Dark({37}); },
     W3 + W4 + W8 + W9 + W13 + W14 + W18 + F15 + Shapes{R::F(339, 198, 355, 232)}, 17},
    {"row 3 left door, both ways", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 18, 13, 11}), f.Door({16}); },
     W3 + W4 + W8 + W9 + W14 + W19 + F15 + Shapes{R::B(266, 197, 302, 233), R::B(272, 203, 296, 233)}, 16},
    {"row 3 left door, way beside only", 999, [](ViewFloor& f) { f.Open({0, 5, 13, 11}), f.Door({16}); },
     W3 + W4 + W8 + W9 + W14 + F10 +
         Shapes{R::L(266, 197, 284, 197), R::L(266, 233, 284, 233), R::L(266, 197, 266, 233), R::L(272, 203, 272, 233),
                R::L(272, 203, 284, 203)},
     16},
    {"row 3 right door, both ways", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 19, 14, 12}), f.Door({17}); },
     W3 + W4 + W8 + W9 + W13 + W18 + F15 + Shapes{R::B(338, 197, 374, 233), R::B(344, 203, 368, 233)}, 17},
    {"row 3 right door, way beside only", 999, [](ViewFloor& f) { f.Open({0, 5, 14, 12}), f.Door({17}); },
     W3 + W4 + W8 + W9 + W13 + F10 +
         Shapes{R::L(356, 197, 374, 197), R::L(356, 233, 374, 233), R::L(374, 197, 374, 233), R::L(356, 203, 368, 203),
                R::L(368, 203, 368, 233)},
     17},
    {"row 3 left grey, way beside only", 999, [](ViewFloor& f) { f.Open({0, 5, 13, 11, 16}), f.Dark({36}); },
     W3 + W4 + W8 + W9 + W14 + F10 + Shapes{R::F(267, 198, 283, 232)}, 16},
    {"row 3 left grey, way across only", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 18, 16}), f.Dark({36}); },
     W3 + W4 + W8 + W9 + W13 + W14 + W19 + F15 + Shapes{R::F(285, 198, 301, 232)}, 16},
    {"row 3 right grey, both ways", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 19, 14, 12, 17}), f.Dark({37}); },
     W3 + W4 + W8 + W9 + W13 + W18 + F15 + Shapes{R::F(339, 198, 373, 232)}, 17},
    {"row 3 right grey, way beside only", 999, [](ViewFloor& f) { f.Open({0, 5, 14, 12, 17}), f.Dark({37}); },
     W3 + W4 + W8 + W9 + W13 + F10 + Shapes{R::F(357, 198, 373, 232)}, 17},

    // One dark square at a time, where each cell looks for it: its own
    // square behind an open side, the square of each way to a far corner,
    // and the square before the corner.
    {"the left side's dark square, row 0", 0, [](ViewFloor& f) { f.Open({3}), f.Dark({23}); }, G3 + W4 + F0, 7},
    {"the right side's dark square, row 0", 0, [](ViewFloor& f) { f.Open({2, 4}), f.Dark({24}); },
     W3 + G4 + F0, 7},
    {"the left side's dark square, row 1", 0, [](ViewFloor& f) { f.Open({0, 8}), f.Dark({21}); },
     W3 + W4 + G8 + W9 + F5, 7},
    {"the right side's dark square, row 1", 0, [](ViewFloor& f) { f.Open({0, 9}), f.Dark({22}); },
     W3 + W4 + W8 + G9 + F5, 7},
    {"dark ahead, the left side open", 0, [](ViewFloor& f) { f.Open({0, 8}), f.Dark({20}); },
     W3 + W4 + Shapes{R::F(177, 72, 463, 358)}, 7},
    {"dark ahead, the right side open", 0, [](ViewFloor& f) { f.Open({0, 9}), f.Dark({20}); },
     W3 + W4 + Shapes{R::F(177, 72, 463, 358)}, 7},
    {"dark on the left, its far side open", 0, [](ViewFloor& f) { f.Open({1, 3}), f.Dark({23}); }, G3 + W4 + F0, 7},
    {"the left side's dark square, row 2", 1, [](ViewFloor& f) { f.Open({0, 5, 13}), f.Dark({26}); },
     W3 + W4 + W8 + W9 + G13 + W14 + F10, 12},
    {"the right side's dark square, row 2", 1, [](ViewFloor& f) { f.Open({0, 5, 14}), f.Dark({27}); },
     W3 + W4 + W8 + W9 + W13 + G14 + F10, 12},
    {"dark two steps ahead, the left way across open", 1, [](ViewFloor& f) { f.Open({0, 5, 13}), f.Dark({25}); },
     W3 + W4 + W8 + W9 + Shapes{R::F(249, 144, 391, 286)}, 12},
    {"dark two steps ahead, the right way across open", 1, [](ViewFloor& f) { f.Open({0, 5, 14}), f.Dark({25}); },
     W3 + W4 + W8 + W9 + Shapes{R::F(249, 144, 391, 286)}, 12},
    {"dark on the left, the way beside open", 1, [](ViewFloor& f) { f.Open({0, 8, 6}), f.Dark({21}); },
     W3 + W4 + G8 + W9 + F5, 12},
    {"dark on the right, the way beside open", 1, [](ViewFloor& f) { f.Open({0, 9, 7}), f.Dark({22}); },
     W3 + W4 + W8 + G9 + F5, 12},
    {"dark before the left corner, the way beside open", 1, [](ViewFloor& f) { f.Open({0, 8, 6}), f.Dark({26}); },
     W3 + W4 + W9 + F5 + Shapes{R::F(177, 144, 247, 286)}, 12},
    {"dark before the right corner, the way beside open", 1, [](ViewFloor& f) { f.Open({0, 9, 7}), f.Dark({27}); },
     W3 + W4 + W8 + F5 + Shapes{R::F(393, 144, 463, 286)}, 12},
    {"the left side's dark square, row 3", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 18}), f.Dark({31}); },
     W3 + W4 + W8 + W9 + W13 + W14 + G18 + W19 + F15, 15},
    {"the right side's dark square, row 3", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 19}), f.Dark({32}); },
     W3 + W4 + W8 + W9 + W13 + W14 + W18 + G19 + F15, 15},
    {"dark three steps ahead, the left way across open", 999, [](ViewFloor& f) { f.Open({0, 5, 10, 18}), f.Dark({30}); },
     W3 + W4 + W8 + W9 + W13 + W14 + Shapes{R::F(285, 180, 355, 250)}, 15},
    {"dark three steps ahead, the right way across open", 999,
     [](ViewFloor& f) { f.Open({0, 5, 10, 19}), f.Dark({30}); },
     W3 + W4 + W8 + W9 + W13 + W14 + Shapes{R::F(285, 180, 355, 250)}, 15},
    {"dark on the left of row 2, the way beside open", 999, [](ViewFloor& f) { f.Open({0, 5, 13, 11}), f.Dark({26}); },
     W3 + W4 + W8 + W9 + G13 + W14 + F10, 15},
    {"dark on the right of row 2, the way beside open", 999,
     [](ViewFloor& f) { f.Open({0, 5, 14, 12}), f.Dark({27}); }, W3 + W4 + W8 + W9 + W13 + G14 + F10, 15},
    {"dark before the left corner of row 3", 999, [](ViewFloor& f) { f.Open({0, 5, 13, 11}), f.Dark({31}); },
     W3 + W4 + W8 + W9 + W14 + F10 + Shapes{R::F(249, 180, 283, 250)}, 15},
    {"dark before the right corner of row 3", 999, [](ViewFloor& f) { f.Open({0, 5, 14, 12}), f.Dark({32}); },
     W3 + W4 + W8 + W9 + W13 + F10 + Shapes{R::F(357, 180, 391, 250)}, 15},
};

TEST(Map3d, DrawsEachViewConfigurationInEveryFacingAndAcrossTheEdges) {
  struct Where { int facing, x, y; };
  // The first four places look each way from the middle of the grid. The other four stand near an
  // edge, at 0, 1, 18 or 19, so their cells continue on the opposite side; a missing wrap in the
  // cell arithmetic shows up only there.
  const Where places[] = {{0, 10, 10}, {1, 10, 10}, {2, 10, 10}, {3, 10, 10}, {0, 4, 18}, {1, 18, 0}, {2, 0, 1}, {3, 1, 19}};
  for (const auto& c : kCases) {
    for (const auto& w : places) {
      // The floor is built anew for each place because a setup only adds openings and darkness;
      // those of an earlier case would otherwise stay in the picture.
      ViewFloor f(w.facing, w.x, w.y);
      f.Light(c.light);
      c.setup(f);
      RecordingPainter rec;
      MAP3D(*f.g, rec);
      // Compares the complete list in order, so a shape too many, one missing or two swapped all
      // fail. The row 12 text calls are not among the shapes; they have a test of their own below.
      EXPECT_EQ(rec.shapes, kFrame + c.want) << c.name << " facing " << w.facing << " at " << w.x << "," << w.y;
      EXPECT_EQ(f.g->GameState[GameState::CellOrMiracle], c.lastCell) << c.name;
    }
  }
}

TEST(Map3d, LightCutOffsFollowTheLightValue) {
  struct Case { float light; int lastCell; };
  // Only the part below 1000 sets the depth: 1000 is slot 1 with no steps and ends at 7 like 0,
  // and 1002 ends at 12 like 2. Three steps reach row 3 just as the lasting 999 does. 3999 is a
  // lasting light cast from slot 3.
  const Case cases[] = {{0, 7}, {1, 12}, {2, 12}, {1000, 7}, {1002, 12}, {1003, 15}, {999, 15}, {3999, 15}};
  for (const auto& c : cases) {
    ViewFloor f;
    // The values up to 3999 name slots 0 to 3, so four members are needed. An unfit caster would
    // have the light ended and the cell would be 7 for the wrong reason.
    f.g->PartyState[PartyState::Count] = 4;  // casters in slots 0 to 3, all fit
    for (int p = 1; p <= 4; ++p) {
      f.g->PartyState[p] = static_cast<float>(p);
      f.g->MemberStats(p - 1, MemberStats::Condition) = 1;
    }
    // Opens the way straight ahead and sets no dark square, so the light value alone decides where
    // the view ends.
    f.Open({0, 5, 10, 15});
    f.Light(c.light);
    RecordingPainter rec;
    MAP3D(*f.g, rec);
    EXPECT_EQ(f.g->GameState[GameState::CellOrMiracle], c.lastCell) << c.light;
  }
}

TEST(Map3d, ErasesTheMiddleOfRow12ThenFramesBeforeAnyCell) {
  ViewFloor f;
  RecordingPainter rec;
  MAP3D(*f.g, rec);
  // Stops the test here if fewer calls were recorded, since the lines below would read past the
  // end of the list.
  ASSERT_GE(rec.calls.size(), 3u);
  // Column 29 and 20 blanks clear columns 29 to 48 and leave the rest of the row alone. This has
  // to come before the frame and the walls, so it is checked in the full call list, where text and
  // shapes share one order.
  EXPECT_EQ(rec.calls[0], "locate 29 12");
  EXPECT_EQ(rec.calls[1], "print " + std::string(20, ' '));
  EXPECT_EQ(rec.calls[2], R::B(5, 17, 635, 413));
}

TEST(Map3d, SameFloorDrawsTheSamePictureWhateverAnEarlierCallAsked) {
  ViewFloor f;
  // Besides the corridor this opens the ways to the left corners 6, 11 and 16, so many cells
  // differ from the closed view drawn in between. A cell not worked out again would change the
  // second picture.
  f.Open({0, 5, 10, 13, 11, 3, 1});
  f.Light(999);
  RecordingPainter first, second;
  MAP3D(*f.g, first);
  // A different view in between leaves other ViewCells behind.
  fixture::PlaceParty(*f.g, Facing::South, 3, 3);
  // A recorder of its own keeps this view out of the two lists that are compared.
  RecordingPainter between;
  MAP3D(*f.g, between);
  // Back to the square and facing that ViewFloor started with, so the two pictures may differ only
  // through what the view in between left in the game.
  fixture::PlaceParty(*f.g, Facing::North, 10, 10);
  MAP3D(*f.g, second);
  // Compares calls rather than shapes, so the text output has to repeat as well.
  EXPECT_EQ(first.calls, second.calls);
}

TEST(Map3d, ALightWhoseCasterCannotActEndsBeforeTheDrawing) {
  ViewFloor f;
  f.Open({0, 5, 10});
  f.Light(999);
  // Fitness is the only thing taken away: with a fit caster this light and this corridor would
  // reach cell 15.
  f.g->MemberStats(0, MemberStats::Condition) = 11;  // asleep
  RecordingPainter rec;
  MAP3D(*f.g, rec);
  EXPECT_EQ(f.g->PartyState[PartyState::LightSpell], 0);
  // Cell 7 is the depth of no light at all. It shows that the light was ended before the depth was
  // chosen; ending it after the drawing would also leave 0 in LightSpell, but 15 here.
  EXPECT_EQ(f.g->GameState[GameState::CellOrMiracle], 7);
  // Columns 24 to 34 of the top row must be blank after the call.
  EXPECT_EQ(rec.rows[0].substr(24, 11), std::string(11, ' '));
}

}  // namespace
}  // namespace game
