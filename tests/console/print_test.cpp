// Printing onto the text grid and the window: erasing, wrapping, scrolling,
// double-byte cells and colours.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"

namespace {

// Pixels lie row after row, so y is scaled by the window's width before x is added.
int PrintedAt(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

// Pixels of colour c in text cell (col, row).
int InkInCell(int col, int row, int c) {
  int n = 0;
  // Both bounds stop one short of the next cell, so ink in a neighbouring cell is not counted.
  for (int y = row * con::kCellH; y < (row + 1) * con::kCellH; ++y)
    for (int x = col * con::kCellW; x < (col + 1) * con::kCellW; ++x) n += PrintedAt(x, y) == c;
  return n;
}

class Printing : public ::testing::Test {
 protected:
  // The console's state outlives a test, and some tests leave another text colour behind. Text
  // colour 7 draws as 15, which is why the tests count pixels of 15, and clearing homes the cursor
  // for those that print without locating first.
  void SetUp() override {
    con::Color(7);
    con::Cls();
  }
};

TEST_F(Printing, BlanksEraseEarlierText) {
  con::Locate(10, 5);
  con::Print("WX");
  EXPECT_GT(InkInCell(10, 5, 15), 0);
  EXPECT_GT(InkInCell(11, 5, 15), 0);
  con::Locate(10, 5);
  con::Print(" ");
  // One blank clears one cell only: the W goes, while the X beside it keeps its ink and its place
  // in the grid.
  EXPECT_EQ(InkInCell(10, 5, 15), 0);
  EXPECT_GT(InkInCell(11, 5, 15), 0);
  EXPECT_EQ(con::GridRow(5).substr(10, 2), " X");
}

TEST_F(Printing, OverprintingReplacesTheCharacter) {
  con::Print("I");
  const int narrowInk = InkInCell(0, 0, 15);
  con::Locate(0, 0);
  con::Print("M");
  con::Locate(0, 0);
  con::Print("I");
  // Pixels of the M left outside the I's shape would raise this count above the first one.
  EXPECT_EQ(InkInCell(0, 0, 15), narrowInk);
}

TEST_F(Printing, TextColoursMapOntoDrawingColours) {
  const int drawing[8] = {0, 3, 5, 7, 9, 11, 13, 15};
  // From 1 up, text colour t draws as 2t + 1, so 3 gives 7. Text colour 0 is left out because it
  // draws as 0, the colour of the cleared window, and its ink could not be told from the
  // background.
  for (int t = 1; t < 8; ++t) {
    con::Color(t);
    con::Locate(t, 0);
    con::Print("#");
    EXPECT_GT(InkInCell(t, 0, drawing[t]), 0) << t;
    EXPECT_EQ(con::GridColour(t, 0), t);
  }
  EXPECT_EQ(con::TextColour(), 7);
  EXPECT_EQ(con::PaletteRgb(2), 0x000080u);
  EXPECT_EQ(con::PaletteRgb(14), 0xC0C0C0u);
}

TEST_F(Printing, WrapsAtColumn80) {
  con::Locate(78, 3);
  con::Print("ABCD");
  EXPECT_EQ(con::GridRow(3).substr(78), "AB");
  EXPECT_EQ(con::GridRow(4).substr(0, 2), "CD");
  EXPECT_EQ(con::CursorCol(), 2);
  EXPECT_EQ(con::CursorRow(), 4);
}

TEST_F(Printing, AFullLineWithALineEndTakesOneRow) {
  // The 80th character leaves the wrap waiting, and the line end uses it up. Wrapping at once
  // would put the cursor on row 2 with a blank row between.
  con::PrintLn(std::string(80, 'x'));
  EXPECT_EQ(con::CursorCol(), 0);
  EXPECT_EQ(con::CursorRow(), 1);
  con::PrintLn("y");
  EXPECT_EQ(con::GridRow(1).substr(0, 1), "y");
  EXPECT_EQ(con::CursorRow(), 2);
}

TEST_F(Printing, ALineEndOnTheLastRowScrollsGridAndPicture) {
  con::Locate(0, 0);
  con::Print("top");
  // A line one pixel high in the last text row, at y = 23 * 18 + 5 = 419. Scrolling by one row of
  // 18 pixels must bring it to 401.
  con::BoxFill(0, 23 * 18 + 5, 20, 23 * 18 + 5, 12);
  con::Locate(0, 23);
  con::PrintLn("bottom");
  EXPECT_EQ(con::GridRow(22).substr(0, 6), "bottom");
  EXPECT_EQ(con::GridRow(23), std::string(80, ' '));
  EXPECT_EQ(con::GridRow(0).substr(0, 3), "   ");
  EXPECT_EQ(con::CursorCol(), 0);
  EXPECT_EQ(con::CursorRow(), 23);
  EXPECT_EQ(PrintedAt(30, 22 * 18 + 5), 0);
  EXPECT_EQ(PrintedAt(10, 22 * 18 + 5), 12);  // the drawing moved up with the text
  EXPECT_EQ(PrintedAt(10, 23 * 18 + 5), 0);
  // The stored picture scrolled too: blanks printed over the row restore it.
  con::Locate(0, 22);
  con::Print(std::string(6, ' '));
  EXPECT_EQ(PrintedAt(10, 22 * 18 + 5), 12);
  EXPECT_EQ(InkInCell(3, 22, 15), 0);
}

TEST_F(Printing, TheBottomRightCellScrollsOnlyWhenMoreFollows) {
  con::Locate(0, 0);
  con::Print("top");
  con::Locate(79, 23);
  con::Print("Z");
  EXPECT_EQ(con::GridRow(23)[79], 'Z');
  EXPECT_EQ(con::GridRow(0).substr(0, 3), "top");
  // The Z filled the last cell without scrolling; this character forces the waiting wrap, so Z
  // moves up to row 22 and Y starts the new last row.
  con::Print("Y");
  EXPECT_EQ(con::GridRow(22)[79], 'Z');
  EXPECT_EQ(con::GridRow(23)[0], 'Y');
  EXPECT_EQ(con::CursorCol(), 1);
}

TEST_F(Printing, ADoubleByteCharacterSpansTwoCells) {
  const std::string& text = con::Sjis("日本");
  con::Locate(5, 1);
  con::Print(text);
  // Each character is two bytes and two cells, so grid columns and byte offsets agree: four bytes
  // from column 5 leave the cursor at 9.
  EXPECT_EQ(con::GridRow(1).substr(5, 4), text);
  EXPECT_EQ(con::CursorCol(), 9);
  EXPECT_GT(InkInCell(5, 1, 15) + InkInCell(6, 1, 15), 0);
  EXPECT_EQ(con::GridUtf8().substr(0, 1), "\n");
  // Blanks at a row's end are dropped in this form: 5 blanks, 6 bytes of UTF-8 and the line end
  // make 12.
  EXPECT_EQ(con::GridUtf8().substr(1, 12), "     日本\n");
}

TEST_F(Printing, ADoubleByteCharacterIsNeverSplitByTheWrap) {
  // Only one column is left for a character that needs two, so column 79 stays blank and both
  // halves go to row 3, with the A after them at column 2.
  con::Locate(79, 2);
  con::Print(con::Sjis("語A"));
  EXPECT_EQ(con::GridRow(2)[79], ' ');
  EXPECT_EQ(con::GridRow(3).substr(0, 3), con::Sjis("語A"));
  EXPECT_EQ(con::CursorCol(), 3);
  EXPECT_EQ(con::CursorRow(), 3);
}

TEST_F(Printing, OverwritingHalfADoubleByteCharacterBlanksTheOtherHalf) {
  con::Print(con::Sjis("日"));
  // Column 1 is the second half of the character; a first half left alone would pair with the A's
  // byte when the row is read as text.
  con::Locate(1, 0);
  con::Print("A");
  EXPECT_EQ(con::GridRow(0).substr(0, 2), " A");
  EXPECT_EQ(InkInCell(0, 0, 15), 0);
  EXPECT_EQ(con::GridUtf8().substr(0, 3), " A\n");
}

TEST_F(Printing, ClsEmptiesTheGridAndHomesTheCursor) {
  con::Locate(40, 12);
  con::Print("text");
  con::BoxFill(0, 0, 10, 10, 4);
  con::Cls();
  EXPECT_EQ(con::CursorCol(), 0);
  EXPECT_EQ(con::CursorRow(), 0);
  EXPECT_EQ(con::GridRow(12), std::string(80, ' '));
  EXPECT_EQ(PrintedAt(5, 5), 0);
  // All 24 rows are blank, so each gives only its line end.
  EXPECT_EQ(con::GridUtf8(), std::string(24, '\n'));
}

TEST_F(Printing, LocateAndColourOutOfRangeAreIllegalCalls) {
  // 80 and 24 are one past the last column and row. A call that fails to throw is recorded without
  // ending the loop, so the other pairs are still tried.
  for (auto bad : {std::pair{80, 0}, std::pair{0, 24}, std::pair{-1, 0}}) {
    try {
      con::Locate(bad.first, bad.second);
      ADD_FAILURE() << bad.first << "," << bad.second;
    } catch (const con::RuntimeError& e) {
      EXPECT_EQ(e.number, 5);
    }
  }
  EXPECT_THROW(con::Color(8), con::RuntimeError);
}

// The last column and row read back as printed; a cell past them is no
// cell (blank, colour 0), not the first cell of the next row.
TEST_F(Printing, TheLastCellsReadBackAndPastThemIsNothing) {
  con::Color(0);  // black text is a colour too
  con::Color(3);
  con::Locate(0, 23);
  // This cell comes straight after column 79 of row 22. An unchecked index for (80, 22) would be
  // 22 * 80 + 80 = 1840, the same as (0, 23), and would read its colour 3 instead of 0.
  con::Print("z");
  con::Locate(78, 23);
  con::Print("ab");
  EXPECT_EQ(con::CursorCol(), 79);
  EXPECT_EQ(con::GridRow(23).substr(78), "ab");
  EXPECT_EQ(con::GridColour(79, 23), 3);
  EXPECT_EQ(con::GridColour(80, 22), 0);
  EXPECT_EQ(con::GridColour(79, 24), 0);
  EXPECT_EQ(con::GridRow(24), std::string(80, ' '));
  EXPECT_EQ(con::GridRow(-1), std::string(80, ' '));
}

TEST_F(Printing, ScreenVersionCountsChanges) {
  auto before = con::ScreenVersion();
  con::Print("a");
  EXPECT_GT(con::ScreenVersion(), before);
}

}  // namespace
