// The walk's words on row 12 and the wiped-out party's prompt are taken away
// exactly where they stood: read over rows filled with marks, a blank one
// column or one row off shows as a mark wiped or a mark left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "explore/fight_call.h"
#include "explore/marked_rows.h"
#include "explore/step_forward.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"
#include "explore/wipe_out.h"
#include "game/packed.h"
#include "game/save_file.h"
#include "labyrinth/calc.h"
#include "labyrinth/flread.h"

namespace game {
namespace walk_blanks {

using testing_support::MarkRows;

using testing::GridRows;

// The marked rows first..last with `count` blanks from column `col` of row 12.
std::string MarkedWithBlank(int first, int last, int col, int count) {
  return testing::MarkedWithBlank(first, last, 12, col, count);
}

class WalkBlanks : public testing::WalkFixture {
 protected:
  WalkState w;
  void SetUp() override {
    WalkFixture::SetUp();
    Member(0);
    BuildFloor(1);
  }
};

// The step's row is cleared from column 29 for 20 columns before the way is
// looked at; a step refused says so from column 34 and takes the words away
// again over their 14 columns, whichever command asked for the step.
TEST_F(WalkBlanks, AStepClearsItsRowAndARefusedStepTakesItsWordsAway) {
  struct Case {
    const char* what;
    bool door, open;
    int col, count;
  };
  const Case cases[] = {
      {"forward, open", false, true, 29, 20},
      {"forward into a wall", false, false, 29, 20},
      {"through a wall", true, false, 34, 14},
  };
  for (const Case& c : cases) {
    FaceWay(c.open);
    std::string grid;
    Run("", [&] {
      MarkRows(0, 23, 'o', 'x');
      if (c.door)
        StepThrough(g, w);
      else
        StepForward(g, w);
      grid = con::GridUtf8();
    });
    EXPECT_EQ(GridRows(grid, 10, 14), MarkedWithBlank(10, 14, c.col, c.count)) << c.what;
  }
}

// The arrival clears the same 20 columns of row 12; a record that fails its
// check stops the walk right after, over what the arrival left.
TEST_F(WalkBlanks, TheArrivalClearsTheStepsRow) {
  FaceWay(true);
  g.GameState[GameState::DeepestCheck] = DeepestCheckOf(1) + 1;
  g.GameState[GameState::NoEncounterSteps] = 5;
  const std::string name = "walk_blanks_arrival.txt";
  Run("grid " + testing_support::OwnFile(name) + "\n", [&] {
    MarkRows(0, 23, 'o', 'x');
    ArriveOnSquare(g, w);
  });
  EXPECT_EQ(GridRows(testing_support::ReadWholeFile(testing_support::OwnFile(name)), 10, 14),
            MarkedWithBlank(10, 14, 29, 20));
}

// A fight begins by clearing 12 columns of row 12 from column 34, which
// the fight's opening leaves as they are until its first pause.
TEST_F(WalkBlanks, AFightBeginsByClearingTheStepsWords) {
  w.SquareX = 4;
  w.SquareY = 9;
  const std::string name = "walk_blanks_fight.txt";
  Run("pause grid " + testing_support::OwnFile(name) + "\n", [&] {
    MarkRows(0, 23, 'o', 'x');
    RandomEncounter(g, w);
  });
  EXPECT_EQ(GridRows(testing_support::ReadWholeFile(testing_support::OwnFile(name)), 10, 14),
            MarkedWithBlank(10, 14, 34, 12));
}

// The wiped-out party's prompt (answered at once, so its first words stand)
// goes with the answer: a save that cannot be made then shows its words over
// a screen where nothing of the prompt is left.
TEST_F(WalkBlanks, TheWipedOutPromptGoesWithItsAnswer) {
  std::filesystem::create_directory(kSaveFileName);
  const std::string name = "walk_blanks_wipe_out.txt";
  Run("type x\ngrid " + testing_support::OwnFile(name) + "\n", [&] { PartyWipedOut(g, w); });
  std::filesystem::remove(kSaveFileName);
  const std::string grid = testing_support::ReadWholeFile(testing_support::OwnFile(name));
  EXPECT_EQ(GridRows(grid, 11, 15), "                             全員倒れてしまった !\n\n\n\n\n") << grid;
}

}  // namespace walk_blanks
}  // namespace game
