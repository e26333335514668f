// The exact forms of the drawing operations, on both the window and the
// stored picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/screen_internal.h"

namespace {

int At(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

int CountColour(int colour) {
  return static_cast<int>(std::count(con::Pixels(), con::Pixels() + con::kWidth * con::kHeight, colour));
}

struct Extent {
  int left = con::kWidth, top = con::kHeight, right = -1, bottom = -1;
};
Extent InkExtent() {
  Extent e;
  for (int y = 0; y < con::kHeight; ++y)
    for (int x = 0; x < con::kWidth; ++x)
      if (At(x, y) != 0) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
      }
  return e;
}

class Draw : public ::testing::Test {
 protected:
  void SetUp() override {
    con::Cls();
    con::Color(7);
  }
};

TEST_F(Draw, LineCoversBothEndsAndOnePixelPerStep) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{10, 10, 30, 17}, {30, 17, 10, 10}, {5, 40, 5, 60}, {50, 5, 20, 5}, {7, 7, 7, 7}, {100, 100, 80, 140}};
  for (auto c : cases) {
    con::Cls();
    con::Line(c.x1, c.y1, c.x2, c.y2, 14);
    EXPECT_EQ(At(c.x1, c.y1), 14);
    EXPECT_EQ(At(c.x2, c.y2), 14);
    int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
    EXPECT_EQ(CountColour(14), steps) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    Extent e = InkExtent();
    EXPECT_EQ(e.left, std::min(c.x1, c.x2));
    EXPECT_EQ(e.right, std::max(c.x1, c.x2));
  }
}

TEST_F(Draw, LinePartlyOutsideIsClipped) {
  con::Line(-50, 10, 20, 10, 3);
  EXPECT_EQ(CountColour(3), 21);
  con::Line(630, 430, 700, 500, 4);
  EXPECT_EQ(At(631, 431), 4);
}

TEST_F(Draw, BoxOutlineOnTheCornersRowsAndColumnsInEitherOrder) {
  const int corners[4][4] = {{10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40}, {10, 40, 30, 20}};
  for (auto& k : corners) {
    con::Cls();
    con::Box(k[0], k[1], k[2], k[3], 15);
    for (int x = 10; x <= 30; ++x) {
      EXPECT_EQ(At(x, 20), 15);
      EXPECT_EQ(At(x, 40), 15);
    }
    for (int y = 20; y <= 40; ++y) {
      EXPECT_EQ(At(10, y), 15);
      EXPECT_EQ(At(30, y), 15);
    }
    EXPECT_EQ(CountColour(15), 21 * 4 - 4);
    EXPECT_EQ(At(20, 30), 0);
  }
}

TEST_F(Draw, FilledBoxCoversTheWholeRectangle) {
  con::BoxFill(40, 30, 10, 20, 1);
  EXPECT_EQ(CountColour(1), 31 * 11);
  Extent e = InkExtent();
  EXPECT_EQ(e.left, 10);
  EXPECT_EQ(e.top, 20);
  EXPECT_EQ(e.right, 40);
  EXPECT_EQ(e.bottom, 30);
}

TEST_F(Draw, PaintStopsAtTheBoundingColourOnly) {
  con::Box(100, 100, 140, 130, 15);
  con::Pset(120, 115, 2);        // another colour inside is painted over
  con::Box(105, 105, 110, 110, 9);  // so is a shape in a colour that is not the bound
  con::Paint(120, 115, 4, 15);
  EXPECT_EQ(CountColour(4), 39 * 29);
  EXPECT_EQ(CountColour(15), 41 * 2 + 31 * 2 - 4);
  EXPECT_EQ(At(99, 115), 0);
  EXPECT_EQ(At(141, 115), 0);
}

TEST_F(Draw, PaintSpreadsToSideNeighboursOnly) {
  // A diagonal line of the bound colour: side neighbours never cross it.
  con::Line(0, 0, 200, 200, 15);
  con::Line(0, 1, 0, 200, 15);
  con::Line(1, 200, 199, 200, 15);
  con::Paint(5, 100, 6, 15);
  EXPECT_EQ(At(100, 99), 0);  // the other side of the diagonal
  EXPECT_EQ(At(50, 51), 6);
  // The triangle strictly below the diagonal, inside the frame.
  int inside = 0;
  for (int y = 1; y < 200; ++y) inside += y - 1;
  EXPECT_EQ(CountColour(6), inside);
}

TEST_F(Draw, PaintFromTheBoundColourOrOutsideDoesNothing) {
  con::Box(10, 10, 20, 20, 15);
  con::Paint(10, 10, 4, 15);
  con::Paint(-1, 5, 4, 15);
  EXPECT_EQ(CountColour(4), 0);
}

TEST_F(Draw, ShapesGoToTheStoredPicture) {
  // Printing blanks restores the cells from the stored picture: a shape
  // drawn there comes back, printed text does not.
  con::BoxFill(0, 0, 15, 17, 12);
  con::Locate(0, 0);
  con::Print("AB");
  con::Locate(0, 0);
  con::Print("  ");
  EXPECT_EQ(CountColour(12), 16 * 18);
  EXPECT_EQ(CountColour(15), 0);
}

TEST_F(Draw, PolygonOutlineAndFill) {
  const std::vector<std::pair<int, int>> triangle{{10, 10}, {50, 10}, {10, 50}};
  con::Polygon(triangle, 11, false);
  EXPECT_EQ(At(10, 10), 11);
  EXPECT_EQ(At(50, 10), 11);
  EXPECT_EQ(At(10, 50), 11);
  EXPECT_EQ(At(30, 30), 11);  // on the slanted side
  EXPECT_EQ(At(20, 20), 0);
  con::Polygon(triangle, 11, true);
  EXPECT_EQ(At(20, 20), 11);
  EXPECT_EQ(At(40, 40), 0);
  // A row that crosses the outline four times is filled in two stretches,
  // the notch between them left black.
  con::Cls();
  con::Polygon({{10, 10}, {20, 20}, {30, 10}, {30, 30}, {10, 30}}, 11, true);
  EXPECT_EQ(At(11, 12), 11);
  EXPECT_EQ(At(20, 12), 0);
  EXPECT_EQ(At(29, 12), 11);
}

// Shapes on and across each edge of the picture, pixel for pixel: what a
// shape draws is given as rectangles of colour laid on black in order.
TEST_F(Draw, ShapesOnAndAcrossTheEdgesDrawExactlyTheirPixelsInside) {
  struct Rect {
    int x1, y1, x2, y2, colour;
  };
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::vector<Rect> expected;
  };
  // The triangle (0,420) (20,440) (0,440) filled: each row y from 0 to y - 420.
  std::vector<Rect> corner;
  for (int y = 420; y < con::kHeight; ++y) corner.push_back({0, y, y - 420, y, 5});
  const Case cases[] = {
      {"a line down the first column", [] { con::Line(0, 10, 0, 20, 5); }, {{0, 10, 0, 20, 5}}},
      {"a line down the last column", [] { con::Line(639, 10, 639, 20, 5); }, {{639, 10, 639, 20, 5}}},
      {"a line along the first row", [] { con::Line(10, 0, 20, 0, 5); }, {{10, 0, 20, 0, 5}}},
      {"a line along the last row", [] { con::Line(20, 431, 10, 431, 5); }, {{10, 431, 20, 431, 5}}},
      {"a line just past the right", [] { con::Line(640, 10, 640, 20, 5); }, {}},
      {"a line just past the bottom", [] { con::Line(10, 432, 20, 432, 5); }, {}},
      {"a diagonal through the top left corner", [] { con::Line(-5, 5, 5, -5, 5); }, {{0, 0, 0, 0, 5}}},
      {"a diagonal from above onto the first row", [] { con::Line(10, -5, 15, 0, 5); }, {{15, 0, 15, 0, 5}}},
      {"a line from past the right onto the last column", [] { con::Line(645, 10, 639, 10, 5); },
       {{639, 10, 639, 10, 5}}},
      {"a line from past the bottom onto the last row", [] { con::Line(10, 435, 10, 431, 5); },
       {{10, 431, 10, 431, 5}}},
      {"a diagonal out of the bottom right corner", [] { con::Line(636, 428, 646, 438, 5); },
       {{636, 428, 636, 428, 5}, {637, 429, 637, 429, 5}, {638, 430, 638, 430, 5}, {639, 431, 639, 431, 5}}},
      {"a filled box of one pixel", [] { con::BoxFill(5, 5, 5, 5, 5); }, {{5, 5, 5, 5, 5}}},
      {"a filled box across the bottom right", [] { con::BoxFill(630, 425, 700, 500, 5); }, {{630, 425, 639, 431, 5}}},
      {"a filled box across the top left", [] { con::BoxFill(3, 2, -5, -5, 5); }, {{0, 0, 3, 2, 5}}},
      {"a box round the whole picture", [] { con::Box(0, 0, 639, 431, 5); },
       {{0, 0, 639, 0, 5}, {0, 431, 639, 431, 5}, {0, 0, 0, 431, 5}, {639, 0, 639, 431, 5}}},
      {"a box across the bottom right", [] { con::Box(600, 400, 700, 500, 5); },
       {{600, 400, 639, 400, 5}, {600, 400, 600, 431, 5}}},
      {"a box across the top left", [] { con::Box(-10, -10, 20, 20, 5); }, {{20, 0, 20, 20, 5}, {0, 20, 20, 20, 5}}},
      {"a box just outside the picture", [] { con::Box(-1, -1, 640, 432, 5); }, {}},
      {"paint in the top left corner",
       [] {
         con::Box(-1, -1, 10, 10, 15);
         con::Paint(0, 0, 4, 15);
       },
       {{10, 0, 10, 10, 15}, {0, 10, 10, 10, 15}, {0, 0, 9, 9, 4}}},
      {"paint in the bottom right corner",
       [] {
         con::Box(629, 421, 640, 432, 15);
         con::Paint(639, 431, 4, 15);
       },
       {{629, 421, 639, 421, 15}, {629, 421, 629, 431, 15}, {630, 422, 639, 431, 4}}},
      {"paint from just past each edge",
       [] {
         for (auto [x, y] : {std::pair{640, 5}, {5, 432}, {-1, 5}, {5, -1}}) con::Paint(x, y, 4, 15);
       },
       {}},
      {"a filled triangle across the bottom", [] { con::Polygon({{0, 420}, {20, 440}, {0, 440}}, 5, true); }, corner},
      {"a filled square", [] { con::Polygon({{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 5, true); },
       {{10, 10, 20, 20, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    con::Cls();
    c.draw();
    std::vector<int> expected(con::kWidth * con::kHeight, 0);
    for (const Rect& r : c.expected)
      for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) expected[y * con::kWidth + x] = r.colour;
    for (int i = 0; i < con::kWidth * con::kHeight; ++i)
      ASSERT_EQ(con::Pixels()[i], expected[i]) << i % con::kWidth << "," << i / con::kWidth;
  }
  // Text goes on while a character starts inside: the second "H" starts on
  // the last column, where its left stem shows.
  con::Cls();
  con::DrawText(631, 0, "HH", 5);
  int lastColumn = 0;
  for (int y = 0; y < 18; ++y) lastColumn += At(639, y) == 5;
  EXPECT_GT(lastColumn, 0);
}

// Magnified 1 to 32 times each way; anything else is an illegal call.
TEST_F(Draw, DrawTextMagnifiesFromOneToThirtyTwo) {
  struct Case {
    int mx, my;
    bool legal;
  };
  const Case cases[] = {{1, 1, true}, {32, 32, true}, {0, 1, false}, {1, 0, false}, {33, 1, false}, {1, 33, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mx << "x" << c.my);
    bool thrown = false;
    try {
      con::DrawText(0, 0, "H", 13, c.mx, c.my);
    } catch (const con::RuntimeError& e) {
      thrown = true;
      EXPECT_EQ(e.number, 5);
    }
    EXPECT_EQ(thrown, !c.legal);
  }
}

TEST_F(Draw, ColourOutOfRangeIsAnIllegalCall) {
  try {
    con::Pset(1, 1, 16);
    FAIL();
  } catch (const con::RuntimeError& e) {
    EXPECT_EQ(e.number, 5);
  }
}

TEST_F(Draw, ClearGraphicsKeepsTheGridAndCursor) {
  con::Locate(3, 2);
  con::Print("HI");
  con::BoxFill(0, 0, 639, 431, 9);
  con::ClearGraphics();
  EXPECT_EQ(CountColour(0), con::kWidth * con::kHeight);
  EXPECT_EQ(con::GridRow(2).substr(3, 2), "HI");
  EXPECT_EQ(con::CursorCol(), 5);
  EXPECT_EQ(con::CursorRow(), 2);
}

TEST_F(Draw, DrawTextSizesByMagnification) {
  struct Case {
    int mx, my;
  } cases[] = {{1, 1}, {2, 1}, {2, 2}, {3, 3}, {4, 2}, {4, 4}};
  for (auto c : cases) {
    for (bool wide : {false, true}) {
      con::Cls();
      const std::string& text = wide ? con::Sjis("国") : con::Sjis("H");
      con::DrawText(100, 50, text, 13, c.mx, c.my);
      const int cellW = (wide ? 16 : 8) * c.mx, cellH = 18 * c.my;
      Extent e = InkExtent();
      SCOPED_TRACE(testing::Message() << c.mx << "x" << c.my << (wide ? " wide" : " narrow"));
      EXPECT_GE(e.left, 100);
      EXPECT_LT(e.right, 100 + cellW);
      EXPECT_GE(e.top, 50);
      EXPECT_LT(e.bottom, 50 + cellH);
      // The glyph fills most of its cell, so it was scaled both ways.
      EXPECT_GE(e.right - e.left + 1, cellW / 2);
      EXPECT_GE(e.bottom - e.top + 1, cellH / 2);
      EXPECT_EQ(CountColour(13) + CountColour(0), con::kWidth * con::kHeight);
    }
  }
}

TEST_F(Draw, DrawTextAdvancesByCellAndIsTransparent) {
  con::BoxFill(0, 0, 200, 60, 2);
  con::DrawText(10, 10, con::Sjis("A日B"), 14, 2, 1);
  // "A" at 10..25, "日" at 26..57, "B" at 58..73: nothing of colour 14 past 73.
  for (int y = 0; y < 60; ++y)
    for (int x = 74; x < 200; ++x) ASSERT_NE(At(x, y), 14);
  bool inkInB = false;
  for (int y = 10; y < 28; ++y)
    for (int x = 58; x < 74; ++x) inkInB |= At(x, y) == 14;
  EXPECT_TRUE(inkInB);
  EXPECT_EQ(At(10, 10), 2);  // the background shows between the strokes
  con::DrawText(0, 0, "", 14, 1, 1);
}

// Text across every edge of the picture, printed and drawn, ink pixel for
// pixel where a glyph's own mask puts it, clipped one pixel at a time.
TEST_F(Draw, TextAtTheEdgesInksExactlyItsMasksInsideThePicture) {
  const std::string text = con::Sjis("W国 g") + "\x7F" + con::Sjis("｡");
  struct Case { int x, y, mx, my; };
  const Case cases[] = {{-13, -7, 1, 1}, {-3, 5, 1, 1},  {600, 420, 1, 1}, {631, -17, 1, 1}, {0, 0, 1, 1},
                        {-40, 400, 2, 2}, {590, 3, 3, 1}, {610, -30, 4, 4}, {-9, 425, 2, 1},  {636, 414, 1, 2},
                        {633, 100, 1, 1}};  // "W" one pixel past the right, its last column inked
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.mx << "x" << c.my);
    con::Cls();
    con::BoxFill(0, 0, 639, 431, 2);
    con::DrawText(c.x, c.y, text, 14, c.mx, c.my);
    std::vector<int> expected(con::kWidth * con::kHeight, 2);
    int x = c.x;
    for (size_t i = 0; i < text.size() && x < con::kWidth;) {
      const size_t len = con::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
      const auto& g = con::detail::GlyphOf(std::string_view(text).substr(i, len), c.mx, c.my);
      for (int gy = 0; gy < g.height; ++gy)
        for (int gx = 0; gx < g.width; ++gx) {
          const int px = x + gx, py = c.y + gy;
          if (px >= 0 && py >= 0 && px < con::kWidth && py < con::kHeight && g.mask[gy * g.width + gx])
            expected[py * con::kWidth + px] = 14;
        }
      x += g.width;
      i += len;
    }
    for (int i = 0; i < con::kWidth * con::kHeight; ++i) ASSERT_EQ(con::Pixels()[i], expected[i]) << i;
  }
  // Printed at the last column and row, a cell is its glyph and nothing else.
  con::Cls();
  con::Locate(78, 23);
  con::Print(con::Sjis("国"));
  const auto& g = con::detail::GlyphOf(con::Sjis("国"), 1, 1);
  for (int y = 0; y < con::kHeight; ++y)
    for (int x = 0; x < con::kWidth; ++x) {
      const bool inCell = x >= 624 && y >= 414;
      const int ink = inCell && g.mask[(y - 414) * g.width + (x - 624)] ? 15 : 0;
      ASSERT_EQ(At(x, y), ink) << x << "," << y;
    }
}

}  // namespace
