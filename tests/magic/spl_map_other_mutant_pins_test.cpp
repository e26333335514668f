// The choice of the floor to view at its edges: floor 1 and the deepest
// floor reached are taken, only the first five characters are read, a long
// answer refused leaves the input row clean from column 29 to 77.
#include <string>

#include "game/random_table.h"
#include "labyrinth/flread.h"
#include "magic/spells.h"
#include "magic/spl_fixture.h"

namespace game::testing {
namespace {

class MapFloorChoicePins : public SplFixture {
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
  static std::string Row(const std::string& grid, int row) {
    size_t at = 0;
    for (int r = 0; r < row; ++r) at = grid.find('\n', at) + 1;
    return grid.substr(at, grid.find('\n', at) - at);
  }
};

// On floor 1, the deepest reached, floor 1 is this floor's map for one use.
TEST_F(MapFloorChoicePins, FloorOneIsTheDeepestAndIsTaken) {
  TempDir dir("first");
  EnterFloor(1, 1);
  ASSERT_TRUE(AskFloor("type 1\nkey Enter\nkey Enter\n"));
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 5);
}

// "000001" is read as its first five characters, 0: no floor, asked again.
TEST_F(MapFloorChoicePins, OnlyTheFirstFiveCharactersAreRead) {
  TempDir dir("five");
  EnterFloor(1, 1);
  ASSERT_TRUE(AskFloor("type 000001\nkey Enter\ntype 0\nkey Enter\n"));
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 6);
}

// A refused answer of thirty characters is blanked from column 29 to 77
// before the question is asked again: its last character, at 78, stays.
TEST_F(MapFloorChoicePins, ARefusedAnswerIsBlankedFromColumn29To77) {
  TempDir dir("long");
  EnterFloor(1, 1);
  const std::string grid = Out("asked_again.txt");
  ASSERT_TRUE(AskFloor("type " + std::string(30, '7') + "\nkey Enter\ngrid " + grid + "\ntype 0\nkey Enter\n"));
  // The grid is read as UTF-8: the question's eight characters take two cells each.
  EXPECT_EQ(Row(Grid(grid), 15), std::string(29, ' ') + "どの階を見ますか ?" + std::string(31, ' ') + "7");
}

// A floor whose group file is missing is told from column 29 for a second
// before the question comes back; a floor refused outright holds nothing.
TEST_F(MapFloorChoicePins, AMissingFloorFileIsToldForASecond) {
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

}  // namespace
}  // namespace game::testing
