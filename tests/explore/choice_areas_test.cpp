// The labyrinth's button tables at every edge: where each button answers a
// click and where it is drawn, for the camp's reordering, the event boxes'
// member choice and the wandering shop's item and level screens.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "common/choice_edges.h"
#include "explore/camp_menu.h"
#include "explore/shop.h"
#include "explore/walk.h"

namespace game {
namespace explore_choice_areas {

using testing_support::AnswersWithin;
using testing_support::DrawnAt;

struct Row {
  const char* table;
  int value;
  Rect box;   // as drawn
  Rect area;  // where a click answers
};

TEST(LabyrinthChoiceAreas, EachButtonAnswersAndIsDrawnToItsEdges) {
  const std::vector<Choice> reorder = ReorderChoices(2, 3), who = WhoEntersChoices(2), items = ItemSaleChoices(2),
                            levels = LevelChoices(2);
  struct Table {
    const char* name;
    const std::vector<Choice>* choices;
  };
  const Table tables[] = {{"reorder", &reorder}, {"who", &who}, {"items", &items}, {"levels", &levels}};
  const Row rows[] = {
      {"reorder", kReorderCancel, {412, 62, 484, 100}, {412, 62, 484, 100}},
      {"reorder", kReorderStepBack, {532, 62, 604, 100}, {532, 62, 604, 100}},
      {"reorder", 1, {60, 139, 500, 166}, {60, 139, 500, 166}},
      {"reorder", 3, {60, 211, 500, 238}, {60, 211, 500, 238}},
      {"who", 1, {207, 218, 243, 251}, {207, 218, 243, 251}},
      {"who", 2, {245, 218, 281, 251}, {245, 218, 281, 251}},
      // The back button answers from its label's first row of letters.
      {"who", 0, {390, 186, 438, 211}, {390, 190, 438, 211}},
      {"items", 0, {420, 8, 520, 32}, {420, 8, 520, 32}},
      {"items", 19, {530, 8, 630, 32}, {530, 8, 630, 32}},
      {"items", 1, {80, 54, 620, 71}, {80, 54, 620, 71}},
      {"items", 18, {80, 360, 620, 377}, {80, 360, 620, 377}},
      // The upper row of levels answers one pixel lower than it is drawn.
      {"levels", 1, {207, 186, 243, 216}, {207, 186, 243, 217}},
      {"levels", 4, {321, 186, 357, 216}, {321, 186, 357, 217}},
      {"levels", 5, {207, 218, 243, 248}, {207, 218, 243, 248}},
      {"levels", 8, {321, 218, 357, 248}, {321, 218, 357, 248}},
      {"levels", 0, {359, 186, 439, 216}, {359, 186, 439, 216}},
      {"levels", 9, {359, 218, 439, 248}, {359, 218, 439, 248}},
  };
  for (const Row& r : rows) {
    for (const Table& t : tables) {
      if (std::string_view(t.name) != r.table) continue;
      EXPECT_TRUE(AnswersWithin(*t.choices, r.value, r.area)) << r.table;
      EXPECT_TRUE(DrawnAt(*t.choices, r.value, r.box)) << r.table;
    }
  }
}

}  // namespace explore_choice_areas
}  // namespace game
