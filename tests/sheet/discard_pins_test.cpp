// The discard question names each special item by its short name, at both
// ends of each range of item numbers.
#include <gtest/gtest.h>

#include <string>

#include "common/test_folder.h"
#include "console/cp932.h"
#include "sheet_fixture.h"

namespace game {
namespace {

// Runs the sheet's discard action on one special item after another, captures the screen text
// while the question is up, and looks for the expected name at its place in the capture.
class DiscardPins : public testing::SheetFixture {};

TEST_F(DiscardPins, TheQuestionNamesEachSpecialItemAtBothEndsOfItsRange) {
  struct Case {
    float item;
    const char* name;
  };
  const Case cases[] = {
      {9901, "CRYSTAL BALL"},  {9907, "CRYSTAL BALL"},  {9908, "ROD"}, {9909, "MIRACLE STONE"},
      {9915, "MIRACLE STONE"}, {9916, "ROD"},
  };
  MakeCharacter(0, "アレク", 0, 1, 10, 10);
  Join(0);
  g.GameState[GameState::ConfirmDiscard] = 0;
  const std::string grid = testing_support::OwnFile("discard_pins_question.txt");
  for (const Case& c : cases) {
    PutItem(0, 1, c.item, true);
    // The grid is taken before the n, while the question still stands.
    ASSERT_TRUE(RunChara("type 1\ntype 7\ntype 1\ngrid " + grid + "\ntype n\ntype 0\ntype 0\ntype 0\n"));
    const std::string shown = testing_support::ReadWholeFile(grid);
    // The newline ties the name to column 23.
    const std::string line = "\n" + std::string(23, ' ') + c.name;
    const size_t at = shown.find(line);
    ASSERT_NE(at, std::string::npos) << c.item << ":\n" << shown;
    // A longer name that starts with the expected one would pass the search above.
    const char after = shown[at + line.size()];
    EXPECT_TRUE(after == ' ' || after == '\n') << c.item << " is named more:\n" << shown;
  }
}

}  // namespace
}  // namespace game
