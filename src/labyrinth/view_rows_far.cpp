// Rows 2 and 3 of the view: the squares two and three steps ahead, drawn
// only as far as the light reaches.
#include "labyrinth/view_rows.h"

namespace game::view {

void Row2(Pass& s) {
  // The square two steps ahead is seen through the open far side of the one ahead.
  const bool ahead = s.open(5) && !s.dark(25);

  // Cell 13: the left side of the square two steps ahead.
  s.sideWall(ahead, {13, 26,
                     {{249, 144, 249, 286}, {283, 180, 283, 250}, {249, 144, 283, 180}, {249, 286, 283, 250}},
                     {260, 215},
                     {{248, 143, 248, 287}, {284, 179, 284, 251}, {248, 143, 284, 179}, {248, 287, 284, 251}},
                     {{257, 167, 257, 278}, {275, 185, 275, 260}, {257, 167, 275, 185}}});

  // Cell 14: the right side of the square two steps ahead.
  s.sideWall(ahead, {14, 27,
                     {{391, 144, 391, 286}, {357, 180, 357, 250}, {357, 180, 391, 144}, {357, 250, 391, 286}},
                     {360, 215},
                     {{392, 143, 392, 287}, {356, 179, 356, 251}, {356, 179, 392, 143}, {356, 251, 392, 287}},
                     {{365, 185, 365, 260}, {383, 167, 383, 278}, {365, 185, 383, 167}}});

  // Cell 10: the far side of the square two steps ahead.
  s.farWall(ahead, {10, 30, {285, 180, 355, 250}, {284, 179, 356, 251}, {296, 191, 344, 251}});

  // Cell 11: the far side of the square two steps ahead on the left, seen
  // across the square two steps ahead (right part) or from the left side of
  // the square ahead (left part).
  s.calc(11);
  {
    const bool wallsA = s.open(5) && s.open(13), wallsB = s.open(8) && s.open(6);
    const bool wayA = wallsA && !s.dark(25), wayB = wallsB && !s.dark(21);
    if (!s.dark(26) && (wayA || wayB)) {
      if (s.open(11)) {
        if (s.dark(31)) {
          if (wallsA && wallsB) s.greyBox(213, 180, 283, 250);
          else if (wallsB) s.greyBox(213, 180, 247, 250);
          else s.greyBox(249, 180, 283, 250);
        }
      } else if (wayA && wayB) {
        s.box(212, 179, 284, 251);
        if (s.door(11)) s.box(224, 191, 272, 251);
      } else if (wayB) {
        s.line(212, 179, 248, 179), s.line(212, 251, 248, 251), s.line(212, 179, 212, 251);
        if (s.door(11)) s.line(224, 191, 224, 251), s.line(224, 191, 248, 191);
      } else {
        s.line(248, 179, 284, 179), s.line(248, 251, 284, 251), s.line(284, 179, 284, 251);
        if (s.door(11)) s.line(248, 191, 272, 191), s.line(272, 191, 272, 251);
      }
    }
  }

  // Cell 12: the far side of the square two steps ahead on the right.
  s.calc(12);
  {
    const bool wallsC = s.open(5) && s.open(14), wallsD = s.open(9) && s.open(7);
    const bool wayC = wallsC && !s.dark(25), wayD = wallsD && !s.dark(22);
    if (!s.dark(27) && (wayC || wayD)) {
      if (s.open(12)) {
        if (s.dark(32)) {
          if (wallsC && wallsD) s.greyBox(357, 180, 427, 250);
          else if (wallsD) s.greyBox(393, 180, 427, 250);
          else s.greyBox(357, 180, 391, 250);
        }
      } else if (wayC && wayD) {
        s.box(356, 179, 428, 251);
        if (s.door(12)) s.box(368, 191, 416, 251);
      } else if (wayD) {
        s.line(392, 179, 428, 179), s.line(392, 251, 428, 251), s.line(428, 179, 428, 251);
        if (s.door(12)) s.line(392, 191, 416, 191), s.line(416, 191, 416, 251);
      } else {
        s.line(356, 179, 392, 179), s.line(356, 251, 392, 251), s.line(356, 179, 356, 251);
        if (s.door(12)) s.line(368, 191, 368, 251), s.line(368, 191, 392, 191);
      }
    }
  }
}

void Row3(Pass& s) {
  const bool ahead = s.open(10) && !s.dark(30);

  // Cell 18: the left side of the square three steps ahead.
  s.sideWall(ahead, {18, 31,
                     {{285, 180, 285, 250}, {301, 198, 301, 232}, {285, 180, 301, 198}, {285, 250, 301, 232}},
                     {300, 215},
                     {{284, 179, 284, 251}, {302, 197, 302, 233}, {284, 179, 302, 197}, {284, 251, 302, 233}},
                     {{297, 200, 297, 238}, {289, 192, 297, 200}, {289, 192, 289, 246}}});

  // Cell 19: the right side of the square three steps ahead.
  s.sideWall(ahead, {19, 32,
                     {{339, 198, 339, 232}, {355, 180, 355, 250}, {339, 198, 355, 180}, {339, 232, 355, 250}},
                     {340, 215},
                     {{338, 197, 338, 233}, {356, 179, 356, 251}, {338, 197, 356, 179}, {338, 233, 356, 251}},
                     {{343, 200, 343, 238}, {343, 200, 351, 192}, {351, 192, 351, 246}}});

  // Cell 15: the far side of the square three steps ahead.
  s.farWall(ahead, {15, 35, {303, 198, 337, 232}, {302, 197, 338, 233}, {308, 203, 332, 233}});

  // Cells 16 and 17 are tested before they are asked: a cell that no way of
  // sight reaches is not computed at all.
  {
    const bool wallsA = s.open(10) && s.open(18), wallsB = s.open(13) && s.open(11);
    const bool wayA = wallsA && !s.dark(30), wayB = wallsB && !s.dark(26);
    if (!s.dark(31) && (wayA || wayB)) {
      s.calc(16);
      if (s.open(16)) {
        if (s.dark(36)) {
          if (wallsA && wallsB) s.greyBox(267, 198, 301, 232);
          else if (wallsB) s.greyBox(267, 198, 283, 232);
          else s.greyBox(285, 198, 301, 232);
        }
      } else if (wayA && wayB) {
        s.box(266, 197, 302, 233);
        if (s.door(16)) s.box(272, 203, 296, 233);
      } else if (wayB) {
        s.line(266, 197, 284, 197), s.line(266, 233, 284, 233), s.line(266, 197, 266, 233);
        if (s.door(16)) s.line(272, 203, 272, 233), s.line(272, 203, 284, 203);
      } else {
        s.line(284, 197, 302, 197), s.line(284, 233, 302, 233), s.line(302, 197, 302, 233);
        if (s.door(16)) s.line(284, 203, 296, 203), s.line(296, 203, 296, 233);
      }
    }
  }
  {
    const bool wallsC = s.open(10) && s.open(19), wallsD = s.open(14) && s.open(12);
    const bool wayC = wallsC && !s.dark(30), wayD = wallsD && !s.dark(27);
    if (s.dark(32) || !(wayC || wayD)) return;
    s.calc(17);
    if (s.open(17)) {
      if (s.dark(37)) {
        if (wallsC && wallsD) s.greyBox(339, 198, 373, 232);
        else if (wallsD) s.greyBox(357, 198, 373, 232);
        else s.greyBox(339, 198, 355, 232);
      }
    } else if (wayC && wayD) {
      s.box(338, 197, 374, 233);
      if (s.door(17)) s.box(344, 203, 368, 233);
    } else if (wayD) {
      s.line(356, 197, 374, 197), s.line(356, 233, 374, 233), s.line(374, 197, 374, 233);
      if (s.door(17)) s.line(356, 203, 368, 203), s.line(368, 203, 368, 233);
    } else {
      s.line(338, 197, 356, 197), s.line(338, 233, 356, 233), s.line(338, 197, 338, 233);
      if (s.door(17)) s.line(344, 203, 344, 233), s.line(344, 203, 356, 203);
    }
  }
}

}  // namespace game::view
