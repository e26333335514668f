#include "game/multiplier_grid.h"

#include <algorithm>

namespace game {

std::vector<Choice> MultiplierChoices(const MultiplierPlace& place, int bound) {
  std::vector<Choice> choices{{.box = place.back, .value = -1}};
  if (bound <= 10) {
    // The two rows are cut two pixels below the first row's boxes.
    const int cut = place.rowsTop + 46;
    for (int i = 0; i < 10; ++i) {
      const int cx = (i % 5) * 104, ry = (i / 5) * 48;
      choices.push_back({.box = {cx + 84, place.rowsTop + ry, cx + 160, place.rowsTop + ry + 44}, .value = i + 1,
                         .hit = {cx + 84, i < 5 ? place.rowsTop : cut + 1, cx + 160, i < 5 ? cut : place.rowsTop + 92}});
    }
    return choices;
  }
  // Each small button answers one pixel inside its sides and down to the next row.
  for (int i = 0; i < 100; ++i) {
    const int c = i % 17, r = i / 17;
    const int top = place.gridTop + 24 * r;
    choices.push_back({.box = {36 * c + 16, top, 36 * c + 46, top + 22}, .value = i + 1,
                       .hit = {36 * c + 17, top, 36 * c + 45, std::min(top + 23, place.gridBottom)}});
  }
  return choices;
}

}  // namespace game
