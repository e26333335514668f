// The choice of the floor to view at its edges: floor 1 and the deepest
// floor reached are taken, only the first five characters are read, a long
// answer refused leaves the input row clean from column 29 to 77. Then the
// floor's file as read (its largest value, a wrong header, five squares a
// number) and the detail offer blanked over its own cells.
#include <string>

#include "common/grid_text.h"
#include "runtime/cp932.h"
#include "game/random_table.h"
#include "game/save_file.h"
#include "labyrinth/floor_group_file.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/flread.h"
#include "labyrinth/visited_map.h"
#include "magic/spells.h"
#include "magic/spl_fixture.h"
#include "magic/spl_map.h"

namespace game::testing {
namespace {

// Floor 5 read from its file with squares 0-4 and 10-19 of every row seen,
// and its detail taken: only those squares are drawn and marked.
constexpr char kFloorFiveSeenInBands[] = R"(

   0 1 2 3 4 5 6 7 8 910111213141516171819
19   !                 ?                   19
18                                       ? 18         地下 5 階
17                                         17
16                                         16
15       !                                 15
14                                         14
13                                         13
12                                         12
11 ?                                   ?   11
10                                       ! 10
 9                                          9    MEMORY 呪文の効果 残り 4 回
 8   D                                      8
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

class MapFloorChoice : public SplFixture {
 protected:
  void SetUp() override {
    SplFixture::SetUp();
    con::SetRndState(con::kRndInitialState);
    FillRandomTable(g);
  }
  void EnterFloor(float f, float deepest) {
    g.PartyState[PartyState::Floor] = f;
    g.PartyState[PartyState::DeepestFloor] = deepest;
    g.GameState[GameState::LeftFloor] = 0;
    FLREAD(g);
    g.GameState[GameState::MemoryUses] = 6;
  }
  // The other-floor map asked for (a click on its button), then `script`.
  bool AskFloor(const std::string& script) {
    g.GameState[GameState::MapRequest] = 2;
    return RunScript("click 311 340\n" + script, [&] { SPL(g); });
  }
  // The file of floors 1 to 10, each slot's header naming its own floor,
  // before the writer scrambles it.
  static VisitedArray FirstGroup() {
    VisitedArray file{};
    for (int slot = 0; slot < VisitedMap::Slots; ++slot)
      file(slot, VisitedMap::HeaderRow, VisitedMap::FloorColumn) = static_cast<float>(slot + 1);
    return file;
  }
  // Written as the game writes it, in labyrinth `lab`.
  static void WriteFirstGroup(VisitedArray file, int lab) {
    const int key = DrawFloorFileKey(file);
    ScrambleVisited(file, key, lab, 1);
    WriteGroupFileValues(FloorGroupFileName(1, lab), file);
  }
  static std::string Row(const std::string& grid, int row) {
    size_t at = 0;
    for (int r = 0; r < row; ++r) at = grid.find('\n', at) + 1;
    return grid.substr(at, grid.find('\n', at) - at);
  }
};

// On floor 1, the deepest reached, floor 1 is this floor's map for one use.
TEST_F(MapFloorChoice, FloorOneIsTheDeepestAndIsTaken) {
  TempDir dir("first");
  EnterFloor(1, 1);
  ASSERT_TRUE(AskFloor("type 1\nkey Enter\nkey Enter\n"));
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 5);
}

// "000001" is read as its first five characters, 0: no floor, asked again.
TEST_F(MapFloorChoice, OnlyTheFirstFiveCharactersAreRead) {
  TempDir dir("five");
  EnterFloor(1, 1);
  ASSERT_TRUE(AskFloor("type 000001\nkey Enter\ntype 0\nkey Enter\n"));
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 6);
}

// A refused answer of thirty characters is blanked from column 29 to 77
// before the question is asked again: its last character, at 78, stays.
TEST_F(MapFloorChoice, ARefusedAnswerIsBlankedFromColumn29To77) {
  TempDir dir("long");
  EnterFloor(1, 1);
  const std::string grid = Out("asked_again.txt");
  ASSERT_TRUE(AskFloor("type " + std::string(30, '7') + "\nkey Enter\ngrid " + grid + "\ntype 0\nkey Enter\n"));
  // The grid is read as UTF-8: the question's eight characters take two cells each.
  EXPECT_EQ(Row(Grid(grid), 15), std::string(29, ' ') + "どの階を見ますか ?" + std::string(31, ' ') + "7");
}

// A floor whose group file is missing is told from column 29 for a second
// before the question comes back; a floor refused outright holds nothing.
TEST_F(MapFloorChoice, AMissingFloorFileIsToldForASecond) {
  TempDir dir("missing");
  const std::string grid = Out("file_missing.txt");
  auto askTime = [&](const std::string& floor, const std::string& capture) {
    EnterFloor(11, 11);
    g.GameState[GameState::MapRequest] = 2;
    double before = 0, after = 0;
    EXPECT_TRUE(RunScript("click 311 340\ntype " + floor + "\nkey Enter\n" + capture + "type 0\nkey Enter\n", [&] {
      before = con::Timer();
      SPL(g);
      after = con::Timer();
    }));
    return after - before;
  };
  // Floor 10 lies in the first group's file, which only floor 11 was never
  // written to; floor 12 is past the deepest reached.
  const double missing = askTime("10", "pause grid " + grid + "\n");
  EXPECT_EQ(Row(Grid(grid), 15).find("DATA FILE"), 29u) << Grid(grid);
  EXPECT_NEAR(missing - askTime("12", ""), 1.00, 0.001);
}

// A value past 11111 in any cell, or another floor in the header of the floor
// asked for, is told from column 29 of row 15: the first for a second and
// the question comes back; the second for a tenth of a second before the map
// in the first labyrinth, for a second and the question again in the others.
TEST_F(MapFloorChoice, AFloorFileThatDoesNotHoldTheFloorAskedForIsTold) {
  struct Case {
    const char* what;
    int lab, slot, row, col;
    float value;
    const char* told;  // nullptr: nothing told
    double seconds;
    bool shown;        // the map of floor 5, else the question again
  };
  const Case cases[] = {
      {"the largest value", 0, 9, 3, 2, 11111, nullptr, 0, true},
      {"one past it", 0, 9, 3, 2, 11112, "DATA が 異常です", 1.00, false},
      {"floor 6 in floor 5's header", 0, 4, 20, 1, 6, "DATA FILE が 違います", 0.10, true},
      {"the same in the second labyrinth", 1, 4, 20, 1, 6, "DATA FILE が 違います", 1.00, false},
  };
  const std::string told = Out("told.txt"), after = Out("after.txt");
  // The seconds of one request: `floor` typed, a grid of what follows, then
  // 0 typed (the end of the question, or the key that closes the map).
  auto askTime = [&](int lab, const std::string& floor, bool tell) {
    GlobalCell(g, GlobalRow::LabyrinthNumber) = static_cast<float>(lab);
    EnterFloor(11, 11);
    g.GameState[GameState::MapRequest] = 2;
    double before = 0, end = 0;
    EXPECT_TRUE(RunScript("click 311 340\ntype " + floor + "\nkey Enter\n" + (tell ? "pause grid " + told + "\n" : "") +
                              "grid " + after + "\ntype 0\nkey Enter\n",
                          [&] {
                            before = con::Timer();
                            SPL(g);
                            end = con::Timer();
                          }));
    return end - before;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir("told");
    VisitedArray file = FirstGroup();
    file(c.slot, c.row, c.col) = c.value;
    WriteFirstGroup(file, c.lab);
    const double seconds = askTime(c.lab, "5", c.told != nullptr);
    if (c.told) {
      std::string row = Row(Grid(told), 15);
      row.erase(row.find_last_not_of(' ') + 1);
      EXPECT_EQ(row, std::string(29, ' ') + c.told) << Grid(told);
    }
    EXPECT_EQ(Row(Grid(after), 3).find("地下 5 階") != std::string::npos, c.shown) << Grid(after);
    EXPECT_EQ(Row(Grid(after), 15).find("どの階を見ますか") != std::string::npos, !c.shown) << Grid(after);
    // The same request shown at once, or refused at once ("a" is no floor).
    WriteFirstGroup(FirstGroup(), c.lab);
    EXPECT_NEAR(seconds - askTime(c.lab, c.shown ? "5" : "a", false), c.seconds, 0.001);
  }
}

// Each number of a row holds five squares, the row's last number (squares
// 15-19) as well: every number is unscrambled and read five squares to it.
TEST_F(MapFloorChoice, AnotherFloorsSquaresAreReadFiveToANumber) {
  TempDir dir("bands");
  VisitedArray file = FirstGroup();
  for (int row = 0; row < 20; ++row) {
    file(4, row, 0) = 11111;
    file(4, row, 2) = 11111;
    file(4, row, 3) = 11111;
  }
  WriteFirstGroup(file, 0);
  EnterFloor(15, 100);
  g.GameState[GameState::MemoryUses] = 9;
  g.GameState[GameState::MapRequest] = 2;
  ASSERT_TRUE(RunScript("click 311 340\ntype 5\nkey Enter\ntype y\ngrid " + Out("bands.txt") + "\nkey Enter\n",
                        [&] { SPL(g); }));
  EXPECT_TRUE(testing_support::ScreenIs("bands.txt", kFloorFiveSeenInBands));
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 4);
}

// Taking the detail blanks the offer's two lines over their own cells only,
// 22 from column 56 and 23 from column 55, and reads a square's code under
// its extra: a spring of the first kind (114) is marked as a spring.
TEST_F(MapFloorChoice, TheDetailBlanksTheOfferOnlyAndReadsACodeUnderItsExtra) {
  TempDir dir("offer");
  EnterFloor(5, 100);
  g.FloorMap(5, 7, FloorLayer::Square) = 114;  // the party's square
  SplCast k;
  ASSERT_TRUE(RunScript("type y\n", [&] {
    testing_support::MarkRows(0, 23, '<', '>');
    EXPECT_TRUE(MapDetailView(g, k));
  }));
  EXPECT_EQ(con::GridRow(17), std::string(56, '>') + std::string(22, ' ') + ">>");
  EXPECT_EQ(con::GridRow(19), std::string(55, '>') + std::string(23, ' ') + ">>");
  EXPECT_EQ(con::GridRow(14), std::string(13, '<') + "?" + std::string(66, '<'));
}

}  // namespace
}  // namespace game::testing
