// The multiplier buttons in the fight's place and the sheet's: what a click
// answers, edges, the cut between the large rows and the small buttons' insets.
#include "game/multiplier_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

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
      {&kSheet, 17, 426, 86}, {&kSheet, 17, 427, 0},  {&kFight, 53, 170, 2},  {&kFight, 82, 170, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(MultiplierChoices(*c.place, 50), c.x, c.y, 0), c.n) << c.x << "," << c.y;
}

// Up to a bound of ten the ten large buttons, above it the hundred small ones.
TEST(MultiplierGrid, TheSmallButtonsTakeOverAboveTen) {
  struct Case { int bound; size_t buttons; int n; };
  const Case cases[] = {{9, 11, 0}, {10, 11, 0}, {11, 101, 100}};
  for (const Case& c : cases) {
    const std::vector<Choice> choices = MultiplierChoices(kFight, c.bound);
    EXPECT_EQ(choices.size(), c.buttons) << c.bound;
    EXPECT_EQ(ChoiceOfClick(choices, 540, 300, 0), c.n) << c.bound;
  }
}

// The second row's areas start under the cut, so that a click above it is
// the first row's only.
TEST(MultiplierGrid, EachLargeRowAnswersItsOwnSideOfTheCut) {
  const std::vector<Choice> choices = MultiplierChoices(kFight, 10);
  struct Case { int n; Rect area; };
  const Case cases[] = {{1, {84, 176, 160, 222}}, {5, {500, 176, 576, 222}},
                        {6, {84, 223, 160, 268}}, {10, {500, 223, 576, 268}}};
  for (const Case& c : cases) {
    const Rect& a = choices[static_cast<size_t>(c.n)].Area();
    EXPECT_EQ((std::array{a.x1, a.y1, a.x2, a.y2}), (std::array{c.area.x1, c.area.y1, c.area.x2, c.area.y2})) << c.n;
  }
}

// The buttons as drawn: the large ones 76 by 44 pixels, 104 apart and 48
// down; the small ones 30 by 22, 36 apart and 24 down.
TEST(MultiplierGrid, TheButtonsAreDrawnAtTheirBoxes) {
  struct Case { int bound, n; Rect box; };
  const Case cases[] = {{10, 1, {84, 176, 160, 220}}, {10, 7, {188, 224, 264, 268}},
                        {50, 1, {16, 165, 46, 187}},  {50, 2, {52, 165, 82, 187}},
                        {50, 18, {16, 189, 46, 211}}};
  for (const Case& c : cases) {
    const Rect b = MultiplierChoices(kFight, c.bound)[static_cast<size_t>(c.n)].box;  // the list is a temporary
    EXPECT_EQ((std::array{b.x1, b.y1, b.x2, b.y2}), (std::array{c.box.x1, c.box.y1, c.box.x2, c.box.y2})) << c.n;
  }
}

}  // namespace
}  // namespace game
