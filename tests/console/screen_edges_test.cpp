// The text grid and the drawing at the screen's edges: the last column and
// row, a scroll, a line with one end just on the screen, and lookups just off
// the grid or the palette.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"

namespace screen_edges {

int At(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

class ScreenEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    con::Color(7);
    con::Cls();
    con::ClearGraphics();
  }
};

TEST_F(ScreenEdges, AFullRowMovesTheCursorToTheNextRowButNotOffTheLastTwo) {
  struct Case {
    int row;
    int nextRow;  // where the cursor is after 80 characters
  };
  const Case cases[] = {{5, 6}, {21, 22}, {22, 23}, {23, 23}};
  for (const Case& c : cases) {
    con::Cls();
    con::Locate(0, c.row);
    con::Print(std::string(con::kCols, 'A'));
    EXPECT_EQ(con::CursorRow(), c.nextRow) << "row " << c.row;
    EXPECT_EQ(con::CursorCol(), c.row == 23 ? con::kCols - 1 : 0) << "row " << c.row;
  }
}

TEST_F(ScreenEdges, WritingOverTheLeadOfTheLastPairBlanksItsTrail) {
  const std::string pair = con::Sjis("剣");
  con::Locate(78, 3);
  con::Print(pair);
  EXPECT_EQ(con::GridRow(3).substr(78), pair);
  con::Locate(78, 3);
  con::Print("A");
  EXPECT_EQ(con::GridRow(3).substr(78), "A ");
}

TEST_F(ScreenEdges, AScrollTakesColoursAndPairsUpWithTheText) {
  const std::string pair = con::Sjis("剣");
  con::Locate(0, 23);
  con::Color(2);
  con::Print(pair + "B");
  con::Color(7);
  con::Print("\n");  // from the last row: the screen scrolls up one row
  EXPECT_EQ(con::GridRow(22).substr(0, 3), pair + "B");
  EXPECT_EQ(con::GridColour(2, 22), 2);
  EXPECT_EQ(con::GridColour(2, 23), 7);
  con::Locate(0, 22);
  con::Print("A");  // over the lead that came up: its trail goes too
  EXPECT_EQ(con::GridRow(22).substr(0, 3), "A B");
}

TEST_F(ScreenEdges, CarriageReturnAndLineFeedAreOneLineEnd) {
  con::Locate(0, 2);
  con::Print("A\r\n");
  con::Print("B\r");
  con::Print("C");
  EXPECT_EQ(con::GridRow(2).substr(0, 1), "A");
  EXPECT_EQ(con::GridRow(3).substr(0, 1), "B");
  EXPECT_EQ(con::GridRow(4).substr(0, 1), "C");
  EXPECT_EQ(con::CursorRow(), 4);
}

TEST_F(ScreenEdges, LookupsJustOffTheGridOrThePaletteGiveNothing) {
  con::Locate(0, 0);
  con::Print(con::Sjis("剣"));  // the first row's first cell is a lead, not a plain cell
  EXPECT_EQ(con::GridColour(0, con::kRows), 0);
  EXPECT_EQ(con::GridColour(0, -1), 0);
  EXPECT_EQ(con::PaletteRgb(16), 0u);
  EXPECT_EQ(con::PaletteRgb(-1), 0u);
}

TEST_F(ScreenEdges, ALineWithOneEndOnTheEdgeDrawsThatEnd) {
  struct Case {
    int x1, y1, x2, y2;
    int x, y;  // the one pixel on the screen
  };
  const Case cases[] = {
      {0, 5, -5, 5, 0, 5},       {-5, 5, 0, 5, 0, 5},       {5, 0, 5, -5, 5, 0},
      {5, -5, 5, 0, 5, 0},       {639, 5, 700, 5, 639, 5},  {700, 5, 639, 5, 639, 5},
      {5, 431, 5, 500, 5, 431},  {5, 500, 5, 431, 5, 431},
  };
  for (const Case& c : cases) {
    con::ClearGraphics();
    con::Line(c.x1, c.y1, c.x2, c.y2, 4);
    EXPECT_EQ(At(c.x, c.y), 4) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

// Two points enclose nothing: a fill across their segment would also catch
// a pixel the line passes by, as the one above the short diagonal.
TEST_F(ScreenEdges, AFilledPolygonOfTwoPointsIsItsOutline) {
  const std::vector<std::pair<int, int>> cases[] = {{{10, 10}, {40, 25}}, {{0, 1}, {1, 0}}, {{20, 31}, {21, 30}}};
  for (const auto& two : cases) {
    con::ClearGraphics();
    con::Polygon(two, 3, false);
    const std::vector<uint8_t> outline(con::Pixels(), con::Pixels() + con::kWidth * con::kHeight);
    con::ClearGraphics();
    con::Polygon(two, 3, true);
    const std::vector<uint8_t> filled(con::Pixels(), con::Pixels() + con::kWidth * con::kHeight);
    EXPECT_TRUE(filled == outline) << two[0].first << "," << two[0].second;
  }
}

}  // namespace screen_edges
