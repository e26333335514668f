// The multiplier buttons in the fight's place and the sheet's: what a click
// answers, edges, the cut between the large rows and the small buttons' insets.
#include "game/multiplier_grid.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr MultiplierPlace kFight{.back = {16, 120, 80, 150}, .rowsTop = 176, .gridTop = 165, .gridBottom = 307};
constexpr MultiplierPlace kSheet{.back = {16, 246, 80, 276}, .rowsTop = 310, .gridTop = 289, .gridBottom = 426};

TEST(MultiplierGrid, LargeRowsAreCutBelowTheFirstRow) {
  struct Case { const MultiplierPlace* place; float x, y; int n; };
  const Case cases[] = {
      {&kFight, 16, 120, -1}, {&kFight, 80, 150, -1}, {&kFight, 81, 150, 0},  {&kFight, 84, 176, 1},
      {&kFight, 160, 222, 1}, {&kFight, 160, 223, 6}, {&kFight, 161, 200, 0}, {&kFight, 500, 268, 10},
      {&kFight, 500, 269, 0}, {&kFight, 83, 200, 0},  {&kSheet, 20, 250, -1}, {&kSheet, 84, 356, 1},
      {&kSheet, 84, 357, 6},  {&kSheet, 576, 402, 10}, {&kSheet, 100, 309, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(MultiplierChoices(*c.place, 10), c.x, c.y, 0), c.n) << c.x << "," << c.y;
}

TEST(MultiplierGrid, SmallButtonsAnswerInsideTheirSidesAndDownToTheNextRow) {
  struct Case { const MultiplierPlace* place; float x, y; int n; };
  const Case cases[] = {
      {&kFight, 16, 170, 0},  {&kFight, 17, 165, 1},  {&kFight, 45, 188, 1},  {&kFight, 46, 170, 0},
      {&kFight, 17, 189, 18}, {&kFight, 17, 307, 86}, {&kFight, 17, 308, 0},  {&kFight, 540, 300, 100},
      {&kFight, 600, 300, 0}, {&kSheet, 17, 289, 1},  {&kSheet, 17, 312, 1},  {&kSheet, 17, 313, 18},
      {&kSheet, 17, 426, 86}, {&kSheet, 17, 427, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(MultiplierChoices(*c.place, 50), c.x, c.y, 0), c.n) << c.x << "," << c.y;
}

}  // namespace
}  // namespace game
