// The locate text and the map: this floor, a damaged digit, the detail
// view, another floor from its file, and the MEMORY uses each one spends.
#include "common/grid_text.h"
#include "common/png_pixels.h"
#include "labyrinth/floor_group_file.h"
#include "labyrinth/visited_map.h"
#include "magic/spells.h"
#include "magic/spl_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// The screens read whole: the locate text, the map of this floor, the map
// with the detail offer and the detail itself, the choice of floor, the
// floor asked for, another floor's map and the bonus labyrinth's.
constexpr char kLocate[] = R"(














                        ボブ は LOKAS を唱えた

                                  地下 5 階

                                  北に 7
                                  東に 5
                                          の所にいます

                                  東を向いています
)";
// The D at square (1, 8) shows because the test marks squares 0 to 9 of rows 4 to 10 as visited.
// The count reads 6 since the test starts from 7 and the map has already spent its use when the
// line is drawn.
constexpr char kMapThisFloor[] = R"(

   0 1 2 3 4 5 6 7 8 910111213141516171819
19                                         19
18                                         18         地下 5 階
17                                         17
16                                         16         北に 7
15                                         15         東に 5
14                                         14                 の所にいます
13                                         13
12                                         12         東を向いています
11                                         11
10                                         10
 9                                          9     MEMORY 呪文の効果 残り 6 回
 8   D                                      8
 7                                          7
 6                                          6
 5                                          5
 4                                          4
 3                                          3
 2                                          2
 1                                          1
 0                                          0
   0 1 2 3 4 5 6 7 8 910111213141516171819
)";
// No mark shows although square 6 of row 3 is visited and holds code 1, as that code gets its #
// only in the detail view. The count is 9 less the one use for the map.
constexpr char kMapWithTheDetailOffer[] = R"(

   0 1 2 3 4 5 6 7 8 910111213141516171819
19                                         19
18                                         18         地下 5 階
17                                         17
16                                         16         北に 7
15                                         15         東に 5
14                                         14                 の所にいます
13                                         13
12                                         12         東を向いています
11                                         11
10                                         10
 9                                          9     MEMORY 呪文の効果 残り 8 回
 8                                          8
 7                                          7
 6                                          6
 5                                          5
 4                                          4           詳細を見ますか ?
 3                                          3
 2                                          2          (３回分消費します)
 1                                          1
 0                                          0
   0 1 2 3 4 5 6 7 8 910111213141516171819
)";
// The count is 0 because 4 uses pay 1 for the map and 3 for the detail. The MEMORY line starts one
// column further left than on the plain map, which only the comparison of the whole screen pins,
// since the search for the text passes at either place.
constexpr char kDetail[] = R"(

   0 1 2 3 4 5 6 7 8 910111213141516171819
19   !                 ?                   19
18                                       ? 18         地下 5 階
17                                         17
16           !                             16         北に 7
15       !                 # %             15         東に 5
14                                         14                 の所にいます
13                                         13
12                                         12         東を向いています
11 ?         ?                         ?   11
10                                       ! 10
 9                                          9    MEMORY 呪文の効果 残り 0 回
 8                                          8
 7                                          7
 6                                          6
 5                                          5
 4                                          4
 3                                     !    3
 2                                 !        2
 1                                          1
 0                                          0
   0 1 2 3 4 5 6 7 8 910111213141516171819
)";
constexpr char kMapChoice[] = R"(















                             どちらを見ますか ?
)";
// The test stands on floor 15 with DeepestFloor at 100, which are the two numbers this screen
// shows.
constexpr char kWhichFloor[] = R"(















                             どの階を見ますか ?


                               Input 1 - 100   (0 で中止)

                               現在　地下 15 階にいます
)";
// The lines for the square and the facing stay empty, as the party does not stand on this floor.
// The count is 4 because another floor takes two of the 6 uses, and that still leaves enough for
// the detail offer.
constexpr char kOtherFloor[] = R"(

   0 1 2 3 4 5 6 7 8 910111213141516171819
19                                         19
18                                         18         地下 5 階
17                                         17
16                                         16
15                                         15
14                                         14
13                                         13
12                                         12
11                                         11
10                                         10
 9                                          9     MEMORY 呪文の効果 残り 4 回
 8                                          8
 7                                          7
 6                                          6
 5                                          5
 4                                          4           詳細を見ますか ?
 3                                          3
 2                                          2          (３回分消費します)
 1                                          1
 0                                          0
   0 1 2 3 4 5 6 7 8 910111213141516171819
)";
// The square and the facing come from BonusPosition 20304: 2 for south, 03 for east and 04 for
// north.
constexpr char kBonusMap[] = R"(

   0 1 2 3 4 5 6 7 8 910111213141516171819
19                                         19
18                                         18         ボーナスダンジョン
17                                         17
16                                         16         北に 4
15                                         15         東に 3
14                                         14                 の所にいます
13                                         13
12                                         12         南を向いています
11                                         11
10                                         10
 9                                          9     MEMORY 呪文の効果 残り 5 回
 8                                          8
 7                                          7
 6                                          6
 5                                          5
 4                                          4
 3                                          3
 2                                          2
 1                                          1
 0                                          0
   0 1 2 3 4 5 6 7 8 910111213141516171819
)";

// Base for the map tests. A test enters a floor, writes visited numbers and square codes straight
// into the game state, runs a request with scripted input, then reads the saved text grid and the
// uses left.
class SplMapTest : public SplFloorFixture {
 protected:
  void SetUp() override {
    SplFloorFixture::SetUp();
    g.GameState[GameState::NoMapSave] = 0;  // the map kept on disk, as in a new game
  }
  // Squares x0..x0+4 of row y of the current floor marked visited.
  void Visit(int y, int column) {
    // Each number of the record holds five squares as decimal digits, the ones digit being the
    // lowest x, so 11111 marks all five. Column c starts at square 5 x c: column 1 covers squares
    // 5 to 9. The indexes run slot, row, column, while FloorMap takes x before y.
    g.VisitedMap(FloorSlotOf(static_cast<int>(g.PartyState[PartyState::Floor])), y, column) = 11111;
  }
  // Sets the request and calls SPL directly, without Cast. Request 1 asks for this floor's map and
  // 2 for the choice of floor first. The script must answer each prompt that comes up, and SPL
  // uses the request up, so every call sets it again.
  bool Request(float request, const std::string& script) {
    g.GameState[GameState::MapRequest] = request;
    return RunScript(script, [&] { SPL(g); });
  }
  static std::string GridLine(const std::string& grid, int row) {
    size_t at = 0;
    for (int r = 0; r < row; ++r) at = grid.find('\n', at) + 1;
    // On a last line without a line break the find gives npos, and the length becomes so large
    // that substr simply takes the rest of the text.
    return grid.substr(at, grid.find('\n', at) - at);
  }
};

TEST_F(SplMapTest, TheLocateSpellPrintsTheFloorSquareAndFacing) {
  TempDir dir("locate");
  EnterFloor(5);
  g.GameState[GameState::MemoryUses] = 7;
  // An assert, because the rest of the test means nothing if spell 33 no longer has the locate
  // effect in the table.
  ASSERT_EQ(g.SpellTable(33, SpellTable::Effect), 17);
  EXPECT_TRUE(RunScript("grid " + Out("spl_locate.txt") + "\nkey Enter\n", [&] { Cast(33, 100); }));
  EXPECT_TRUE(testing_support::ScreenIs("spl_locate.txt", kLocate));
  const std::string grid = Grid(Out("spl_locate.txt"));
  EXPECT_NE(GridLine(grid, 16).find("地下 5 階"), std::string::npos) << grid;
  EXPECT_NE(GridLine(grid, 18).find("北に 7"), std::string::npos);
  EXPECT_NE(GridLine(grid, 19).find("東に 5"), std::string::npos);
  EXPECT_NE(GridLine(grid, 20).find("の所にいます"), std::string::npos);
  EXPECT_NE(GridLine(grid, 22).find("東を向いています"), std::string::npos);
  // Locating spends none of the MEMORY uses, unlike the map.
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 7);
  EXPECT_EQ(Row(16), "") << "the screen is cleared at the end";
}

TEST_F(SplMapTest, TheMapOfThisFloorShowsTheVisitedSquaresAndSpendsOneUse) {
  TempDir dir("map");
  EnterFloor(5);
  // Columns 0 and 1 together cover squares 0 to 9 of each row, so squares 10 to 19 remain
  // unvisited for the check at the end.
  for (int y = 4; y <= 10; ++y) {
    Visit(y, 0);
    Visit(y, 1);
  }
  g.GameState[GameState::MemoryUses] = 7;
  g.GameState[GameState::PowerMultiplier] = 3;
  EXPECT_TRUE(Request(1, "grid " + Out("spl_map.txt") + "\nshot " + Out("spl_map.png") + "\nkey Enter\n"));
  EXPECT_TRUE(testing_support::ScreenIs("spl_map.txt", kMapThisFloor));
  const std::string grid = Grid(Out("spl_map.txt"));
  EXPECT_NE(GridLine(grid, 3).find("地下 5 階"), std::string::npos) << grid;
  EXPECT_NE(GridLine(grid, 12).find("MEMORY 呪文の効果 残り 6 回"), std::string::npos);
  EXPECT_EQ(GridLine(grid, 2).substr(0, 2), "19");
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 6);
  EXPECT_EQ(g.GameState[GameState::MapRequest], 0);
  EXPECT_EQ(g.GameState[GameState::PowerMultiplier], 3) << "a request leaves the cast's values alone";
  // An unvisited square shows nothing at all.
  for (int x = 10; x < 20; ++x) EXPECT_EQ(GridLine(grid, 21 - 7).substr(2 * x + 3, 1), std::string(" ")) << x;
}

// A digit other than 0 or 1 must neither count as a visit nor stop the map, and drawing must not
// rewrite the number that holds it.
TEST_F(SplMapTest, ADamagedDigitCountsAsUnseenAndTheRestOfTheRecordStays) {
  TempDir dir("damaged");
  EnterFloor(5);
  Visit(0, 0);
  // Row 3: square 5 holds the bad digit 2, square 6 is visited.
  g.VisitedMap(4, 3, 1) = 12;
  // Both squares get the same code, so a mark missing on square 5 can only come from its digit in
  // the record.
  g.FloorMap(5, 3, 0) = 1;
  g.FloorMap(6, 3, 0) = 1;
  g.GameState[GameState::MemoryUses] = 9;
  // The detail is offered at a deepest floor of 100 and not at 99, so without this line the click
  // below would have no offer to accept.
  g.PartyState[PartyState::DeepestFloor] = 100;
  // The first grid is taken while the offer is still open. The click at 504, 380 accepts it, and
  // the second grid then holds the detail view.
  EXPECT_TRUE(Request(1, "grid " + Out("spl_map_damaged.txt") + "\nclick 504 380\ngrid " +
                             Out("spl_map_damaged_detail.txt") + "\nkey Enter\n"));
  EXPECT_TRUE(testing_support::ScreenIs("spl_map_damaged.txt", kMapWithTheDetailOffer));
  const std::string grid = Grid(Out("spl_map_damaged.txt"));
  EXPECT_NE(GridLine(grid, 3).find("地下 5 階"), std::string::npos) << "the whole map, not stopped: " << grid;
  EXPECT_NE(grid.find("詳細を見ますか"), std::string::npos);
  const std::string detail = GridLine(Grid(Out("spl_map_damaged_detail.txt")), 21 - 3);
  EXPECT_EQ(detail.substr(2 * 5 + 3, 1), " ") << "the bad digit is no visit";
  EXPECT_EQ(detail.substr(2 * 6 + 3, 1), "#");
  EXPECT_EQ(g.VisitedMap(4, 0, 0), 11111) << "the record stays";
  EXPECT_EQ(g.VisitedMap(4, 3, 1), 12);
  // Row 20 lies past the squares, which use rows 0 to 19. Its column 1 holds the floor's number,
  // here 5 in slot 4, and must survive as well.
  EXPECT_EQ(g.VisitedMap(4, 20, 1), 5);
  // 9 less 1 for the map and 3 for the detail.
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 5);
}

// A request that reaches the map under confusion shows and spends nothing,
// and is used up, so that the next call of SPL casts its spell.
TEST_F(SplMapTest, ARequestUnderConfusionShowsNothingAndIsUsedUp) {
  EnterFloor(5);
  g.GameState[GameState::MemoryUses] = 7;
  g.GameState[GameState::Affliction] = 3;
  g.GameState[GameState::MapRequest] = 1;
  SPL(g);
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 7);
  EXPECT_EQ(g.GameState[GameState::MapRequest], 0);
  // With the confusion gone, a request still pending would make the next call draw the map. The
  // light value of 99 shows that spell 4 was cast instead.
  g.GameState[GameState::Affliction] = 0;
  Cast(4, 0);
  EXPECT_EQ(g.PartyState[PartyState::LightSpell], 99);
}

TEST_F(SplMapTest, TheDetailViewMarksTheSquaresForThreeMoreUses) {
  TempDir dir("detail");
  EnterFloor(5);
  g.PartyState[PartyState::DeepestFloor] = 100;
  // Four is the smallest count that brings the offer: one use goes to the map and the three left
  // pay for the detail exactly.
  g.GameState[GameState::MemoryUses] = 4;
  // With this set to the floor shown, the detail marks squares that the test never visits. The D
  // at (1, 8) still does not appear among them.
  g.GameState[GameState::TrapRevealFloor] = 5;
  // Code 1 is drawn as # and code 47 as %, side by side in row 15 to tell the two marks apart.
  g.FloorMap(12, 15, 0) = 1;
  g.FloorMap(13, 15, 0) = 47;
  EXPECT_TRUE(Request(1, "grid " + Out("spl_detail_offer.txt") + "\nshot " + Out("spl_detail_offer.png") +
                             "\nclick 504 380\ngrid " + Out("spl_detail.txt") + "\nshot " + Out("spl_detail.png") +
                             "\nkey Enter\n"));
  EXPECT_NE(Grid(Out("spl_detail_offer.txt")).find("詳細を見ますか ?"), std::string::npos);
  EXPECT_TRUE(testing_support::ScreenIs("spl_detail.txt", kDetail));
  const std::string grid = Grid(Out("spl_detail.txt"));
  EXPECT_NE(GridLine(grid, 12).find("MEMORY 呪文の効果 残り 0 回"), std::string::npos) << grid;
  EXPECT_EQ(GridLine(grid, 21 - 15).substr(2 * 12 + 3, 1), "#");
  EXPECT_EQ(GridLine(grid, 21 - 15).substr(2 * 13 + 3, 1), "%");
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 0);
  // The answer no costs nothing beyond the map; 99 floors deep there is no offer.
  g.GameState[GameState::MemoryUses] = 5;
  EXPECT_TRUE(Request(1, "type n\n"));
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 4);
  // Four uses are left at this point, enough for the offer, so its absence comes from the deepest
  // floor alone.
  g.PartyState[PartyState::DeepestFloor] = 99;
  EXPECT_TRUE(Request(1, "grid " + Out("spl_no_offer.txt") + "\nkey Enter\n"));
  EXPECT_EQ(Grid(Out("spl_no_offer.txt")).find("詳細を見ますか"), std::string::npos);
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 3);
}

TEST_F(SplMapTest, AnotherFloorIsReadFromItsFileAndTheCurrentFloorStaysWhole) {
  TempDir dir("other");
  // The file of floors 1 to 10 with squares of floor 5 visited.
  VisitedArray file{};
  // Row 20, column 1 of each slot carries its floor number, slot 0 for floor 1 up to slot 9 for
  // floor 10.
  for (int slot = 0; slot < 10; ++slot) file(slot, 20, 1) = static_cast<float>(slot + 1);
  for (int y = 5; y <= 9; ++y) file(4, y, 1) = 11111;
  // The order matters: the array is filled first, then the key is drawn and the array scrambled
  // with it, and the write comes last so that the file gets the scrambled numbers.
  const int key = DrawFloorFileKey(file);
  ScrambleVisited(file, key, 0, 1);
  WriteGroupFileValues("1D95I.DAT", file);

  // Floor 15 lies outside the file's floors 1 to 10, so the map has to fetch floor 5 from disk and
  // put the current floor back afterwards.
  EnterFloor(15);
  g.PartyState[PartyState::DeepestFloor] = 100;
  g.GameState[GameState::MemoryUses] = 6;
  // These must be taken after EnterFloor and before the request, as they are what the state is
  // compared with once the map is closed.
  const auto floorBefore = g.FloorMap;
  const auto visitedBefore = g.VisitedMap;
  const auto marksBefore = g.EncounterMarks;
  // The click at x 311 picks another floor, where 310 picks this one. Typing 00 is not taken as
  // the 0 that cancels: the prompt goes on to accept 5. The final n declines the detail offer,
  // which would cost three more uses.
  EXPECT_TRUE(Request(2, "grid " + Out("spl_map_choice.txt") + "\nshot " + Out("spl_map_choice.png") +
                             "\nclick 311 340\ntype 00\nkey Enter\ntype 5\nkey Enter\n" +
                             "grid " + Out("spl_other.txt") + "\nshot " + Out("spl_other.png") + "\ntype n\n"));
  EXPECT_TRUE(testing_support::ScreenIs("spl_map_choice.txt", kMapChoice));
  EXPECT_TRUE(testing_support::ScreenIs("spl_other.txt", kOtherFloor));
  const std::string grid = Grid(Out("spl_other.txt"));
  EXPECT_NE(GridLine(grid, 3).find("地下 5 階"), std::string::npos) << grid;
  EXPECT_EQ(GridLine(grid, 5).find("北に"), std::string::npos) << "no square for another floor";
  // Another floor costs two uses, 6 down to 4, where this floor's map costs one.
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 4);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 15);
  EXPECT_EQ(g.GameState[GameState::ViewingOtherFloor], 0);
  bool same = true;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y)
      for (int l = 0; l < 4; ++l) same = same && g.FloorMap(x, y, l) == floorBefore(x, y, l);
  EXPECT_TRUE(same) << "the current floor is back";
  // The loop runs over 21 rows and so includes row 20 with the floor numbers. A single flag
  // gathers the result, giving one failure at most instead of one for each number.
  bool visitedSame = true;
  for (int s = 0; s < 10; ++s)
    for (int r = 0; r < 21; ++r)
      for (int c = 0; c < 4; ++c) visitedSame = visitedSame && g.VisitedMap(s, r, c) == visitedBefore(s, r, c);
  EXPECT_TRUE(visitedSame);
  EXPECT_EQ(g.EncounterMarks(3, 3), marksBefore(3, 3));
}

TEST_F(SplMapTest, AMissingFileKeepsAskingUntilZero) {
  TempDir dir("missing");
  EnterFloor(15);
  g.PartyState[PartyState::DeepestFloor] = 100;
  g.GameState[GameState::MemoryUses] = 6;
  // This test writes no floor file, so the entry fails and the grid finds the question on the
  // screen again. Only the 0 ends it, with no use spent and the request cleared.
  EXPECT_TRUE(Request(2, "type 1\ntype 3\nkey Enter\ngrid " + Out("spl_missing.txt") + "\ntype 0\nkey Enter\n"));
  EXPECT_NE(Grid(Out("spl_missing.txt")).find("どの階を見ますか ?"), std::string::npos);
  EXPECT_TRUE(testing_support::ScreenIs("spl_missing.txt", kWhichFloor));
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 6);
  EXPECT_EQ(g.GameState[GameState::MapRequest], 0);
  // Choosing this floor by a click at x 310 draws this floor for one use.
  EXPECT_TRUE(Request(2, "click 310 340\ntype n\n"));
  // This floor costs one use, 6 down to 5, as the n turns the detail down.
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 5);
}

TEST_F(SplMapTest, TheBonusLabyrinthShowsItsOwnRecordAndNoChoice) {
  TempDir dir("bonusmap");
  EnterFloor(5);
  g.GameState[GameState::BonusFloor] = 1;
  g.GameState[GameState::BonusPosition] = 20304;
  // The bonus record has no slot index, only row and column. The thousands digit is the fourth
  // from the right, hence square 3.
  g.BonusVisited(4, 0) = 1000;  // square (3, 4)
  g.GameState[GameState::MemoryUses] = 6;
  // Request 2 would ask for a floor elsewhere. Here the script has no answer for that question,
  // and the first screen it reads is already the map.
  EXPECT_TRUE(Request(2, "grid " + Out("spl_bonus_map.txt") + "\nkey Enter\n"));
  EXPECT_TRUE(testing_support::ScreenIs("spl_bonus_map.txt", kBonusMap));
  const std::string grid = Grid(Out("spl_bonus_map.txt"));
  EXPECT_NE(GridLine(grid, 3).find("ボーナスダンジョン"), std::string::npos) << grid;
  EXPECT_NE(GridLine(grid, 5).find("北に 4"), std::string::npos);
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 5);
}

// The map display at the edges of its rules: every square code's mark, the
// last row and column, the visited record by fives, each side of a square
// open or closed by its code, the party's marker facing west, and when the
// detail view and the choice of floor are offered.

// Floor 5 with rows 0 to 19 visited but for squares 5 to 9 of each: the
// marks of codes 6 and 4 ("?"), 3, 14 and 17 ("!"), 50 ("$"), 7 and 8, a
// 106 read as 6, and a 6 in the last row and column and among the unvisited;
// the key prompt under it.
constexpr char kMarks[] = R"(

   0 1 2 3 4 5 6 7 8 910111213141516171819
19       ?                               ? 19
18                                         18         地下 5 階
17                                         17
16                                         16         北に 7
15                                         15         東に 5
14                                         14                 の所にいます
13                                         13
12                                         12         東を向いています
11                                         11
10                                       ? 10
 9                                          9     MEMORY 呪文の効果 残り 6 回
 8                                          8
 7                                          7
 6                                          6
 5                                          5
 4                                          4
 3                                          3
 2                                          2
 1                                          1
 0 ? ? ! ! !           $ U D ?              0
   0 1 2 3 4 5 6 7 8 910111213141516171819
                                Click Left Button
)";

// The map asked for on floor 5.
class SplMapOnFloorFive : public SplMapTest {
 protected:
  void SetUp() override {
    SplMapTest::SetUp();
    // The base set-up has to come first, since it prepares the state that entering the floor then
    // fills.
    EnterFloor(5);
  }
  int FloorSlot() { return FloorSlotOf(5); }
  // The colour `c` as the picture holds it.
  static uint32_t Rgb(int c) {
    // Plots one pixel and reads it back, so the tests need no colour values of their own. It
    // clears the screen before and after, and must therefore not be called until the picture under
    // test has been saved.
    con::Cls();
    con::Pset(0, 0, c);
    const uint32_t rgb = con::PixelsRgb()[0];
    con::Cls();
    return rgb;
  }
};

TEST_F(SplMapOnFloorFive, EachSquareCodeHasItsMark) {
  TempDir dir("marks");
  // Column 1 is the number for squares 5 to 9, so zero there leaves a gap of unvisited squares in
  // every row.
  for (int y = 0; y < 20; ++y)
    for (int column = 0; column < 4; ++column) g.VisitedMap(FloorSlot(), y, column) = column == 1 ? 0 : 11111;
  // Clears the floor's own codes, so that the marks on the screen are those of the table below and
  // no others.
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) g.FloorMap(x, y, 0) = 0;
  // Each entry is x, y and code. 106 counts by its last two digits and shows as 6 does. The
  // entries at (5, 4) and (9, 12) fall in the unvisited gap and must leave no mark.
  const int codes[][3] = {{0, 0, 6},  {1, 0, 4},  {2, 0, 3},   {3, 0, 14},  {4, 0, 17},  {10, 0, 50}, {11, 0, 7},
                          {12, 0, 8}, {13, 0, 106}, {19, 19, 6}, {19, 10, 6}, {3, 19, 6}, {5, 4, 6},   {9, 12, 3}};
  for (const auto& c : codes) g.FloorMap(c[0], c[1], 0) = static_cast<float>(c[2]);
  g.GameState[GameState::MemoryUses] = 7;
  EXPECT_TRUE(Request(1, "wait 60\n" + testing_support::GridAndShot("map_marks.txt") + "key Enter\n"));
  EXPECT_TRUE(testing_support::ScreenIs("map_marks.txt", kMarks));
}

// A side is open (black) or closed (white) by its code: west open for 0, 9
// and 16, east for 0, 8 and 16, south for 0, 11 and 16, north for 0, 10 and
// 16, each read by its last two digits; a south side open for 11 leaves the
// square below its closed north side. The party's marker points west.
TEST_F(SplMapOnFloorFive, EachSideOpenOrClosedByItsCode) {
  TempDir dir("sides");
  for (int y = 0; y < 20; ++y)
    for (int column = 0; column < 4; ++column) g.VisitedMap(FloorSlot(), y, column) = 0;
  // Squares (2, 10), (4, 10), (6, 10) with (6, 9), (8, 10), (10, 10).
  g.VisitedMap(FloorSlot(), 10, 0) = 10100;  // x 2 and 4
  g.VisitedMap(FloorSlot(), 10, 1) = 1010;   // x 6 and 8
  g.VisitedMap(FloorSlot(), 10, 2) = 1;      // x 10
  g.VisitedMap(FloorSlot(), 9, 1) = 10;      // x 6
  // Layer 1 of a square is the line on its west and layer 2 the line on its south. The east side
  // of (2, 10) is therefore layer 1 of (3, 10), and its north side is layer 2 of (2, 11).
  auto side = [&](int x, int y, int layer, float code) { g.FloorMap(x, y, layer) = code; };
  side(2, 10, 1, 9), side(3, 10, 1, 8), side(2, 10, 2, 11), side(2, 11, 2, 10);
  side(4, 10, 1, 16), side(5, 10, 1, 16), side(4, 10, 2, 16), side(4, 11, 2, 16);
  // One number serves two squares: 11 opens the line as the south side of (6, 10), yet the same
  // number read as the north side of (6, 9) is closed.
  side(6, 10, 2, 11);
  side(8, 10, 2, 1), g.FloorMap(8, 10, 3) = 0;
  // The last two digits of 101 are 01, which is not among the open codes, so the side is drawn
  // closed.
  side(10, 10, 1, 101);
  g.PartyState[PartyState::Position] = 30507;  // facing west at (5, 7)
  g.GameState[GameState::MemoryUses] = 7;
  const std::string shot = testing_support::OwnFile("map_sides.png");
  EXPECT_TRUE(Request(1, "shot " + shot + "\nkey Enter\n"));
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(shot, width, height, rgb));
  // The colours are fetched only now because Rgb clears the screen, and the map has been saved to
  // the picture by this point.
  const uint32_t white = Rgb(15), black = Rgb(0), marker = Rgb(11);
  const auto at = [&](int x, int y) { return rgb[static_cast<size_t>(y) * 640 + x]; };
  struct Case {
    const char* what;
    int x, y;
    uint32_t colour;
  };
  // A square is 16 pixels wide and 18 high, and row y starts at 18 * (21 - y), so row 10 starts at
  // 198. Its sides lie at x offsets 19 and 34 and at y offsets 0 and 17, with offset 18 already in
  // the row below.
  const int r = 18 * (21 - 10);
  // For square (5, 7) this gives 104 and 258. The tip is at the left, three pixels down, and the
  // other two corners are six pixels to the right, which makes the marker point west. The black
  // cases test the pixels just outside it.
  const int px = 16 * 5 + 24, py = 18 * (21 - 7) + 6;
  const Case cases[] = {
      {"west 9", 16 * 2 + 19, r + 8, black},       {"east 8", 16 * 2 + 34, r + 8, black},
      {"south 11", 16 * 2 + 27, r + 17, black},    {"north 10", 16 * 2 + 27, r, black},
      {"west 16", 16 * 4 + 19, r + 8, black},      {"east 16", 16 * 4 + 34, r + 8, black},
      {"south 16", 16 * 4 + 27, r + 17, black},    {"north 16", 16 * 4 + 27, r, black},
      {"south 11 open", 16 * 6 + 27, r + 17, black}, {"north 11 below", 16 * 6 + 27, r + 18, white},
      {"north 11 below, its west end", 16 * 6 + 20, r + 18, white},
      {"south 1", 16 * 8 + 27, r + 17, white},     {"west 101", 16 * 10 + 19, r + 8, white},
      {"marker tip", px, py + 3, marker},         {"marker top", px + 6, py, marker},
      {"marker foot", px + 6, py + 6, marker},     {"beside the top", px + 7, py, black},
      {"beside the foot", px + 7, py + 6, black},  {"under the foot", px + 6, py + 7, black},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), c.colour) << c.what;
}

// The detail view is offered on a map by request with more than three uses
// left; the choice of floor on a request of the memory spell with two uses
// or more.
TEST_F(SplMapOnFloorFive, WhatTheMapOffers) {
  TempDir dir("offers");
  g.PartyState[PartyState::DeepestFloor] = 100;
  struct Case {
    float request, uses;
    const char* offer;  // the text looked for
    bool shown;
  };
  // Uses are counted before the map is paid for: 4 covers map and detail, 3 does not. The cast
  // with 9 uses shows that the spell itself never brings the detail offer here. Two uses are the
  // price of another floor, so with one the choice is left out.
  const Case cases[] = {
      {1, 4, "詳細を見ますか", true},  {1, 3, "詳細を見ますか", false}, {0, 9, "詳細を見ますか", false},
      {2, 2, "どちらを見ますか", true}, {2, 1, "どちらを見ますか", false},
  };
  for (const Case& c : cases) {
    g.GameState[GameState::MemoryUses] = c.uses;
    const std::string name = "offer.txt";
    // Set on every pass, also to 0, so that no request left from the case before can turn the
    // plain cast into a map by request.
    g.GameState[GameState::MapRequest] = c.request;
    // A request draws the map; none casts the map spell itself.
    RunScript(testing_support::GridAndShot(name), [&] {
      if (c.request > 0)
        SPL(g);
      else
        Cast(46, 100);
    });
    const std::string grid = testing_support::GridText(name);
    EXPECT_EQ(grid.find(c.offer) != std::string::npos, c.shown)
        << c.request << " " << c.uses << "\n" << grid;
  }
}

// The bonus labyrinth's record holds five squares a number as well.
TEST_F(SplMapOnFloorFive, TheBonusRecordHoldsFiveSquaresANumber) {
  TempDir dir("bonus");
  g.GameState[GameState::BonusFloor] = 1;
  g.GameState[GameState::BonusPosition] = 20304;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) g.FloorMap(x, y, 0) = 0;
  // Both squares hold a code that shows as ? once visited. Square 4 is the highest digit of the
  // first number and square 5 the lowest of the next, which stays 0, so only the first may appear.
  g.FloorMap(4, 4, 0) = 6;
  g.FloorMap(5, 4, 0) = 6;
  g.BonusVisited(4, 0) = 11111;  // squares 0 to 4 of row 4
  g.GameState[GameState::MemoryUses] = 6;
  EXPECT_TRUE(Request(2, testing_support::GridAndShot("bonus_fives.txt") + "key Enter\n"));
  const std::string grid = testing_support::GridText("bonus_fives.txt");
  size_t at = 0;
  for (int r = 0; r < 21 - 4; ++r) at = grid.find('\n', at) + 1;
  // Column 11 is square 4, column 12 the gap and column 13 square 5, so the three characters check
  // both squares at once.
  EXPECT_EQ(grid.substr(at + 2 * 4 + 3, 3), "?  ") << grid;
}

}  // namespace
}  // namespace game::testing
