#pragma once
// A choice table read at its edges, as the player meets it: where a click
// answers (the pixel inside each edge answers, the pixel outside does not)
// and the button as drawn (pixel for pixel the button of the box expected).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "console/console.h"
#include "game/choices.h"

namespace testing_support {

// `value` answers at the area's corners and not one pixel beyond any of its
// four edges.
inline ::testing::AssertionResult AnswersWithin(game::ChoiceTable choices, int value, game::Rect area) {
  struct Probe {
    float x, y;
    bool in;
  };
  const float x1 = static_cast<float>(area.x1), y1 = static_cast<float>(area.y1);
  const float x2 = static_cast<float>(area.x2), y2 = static_cast<float>(area.y2);
  const Probe probes[] = {{x1, y1, true},      {x2, y2, true},      {x1 - 1, y1, false},
                          {x1, y1 - 1, false}, {x2 + 1, y2, false}, {x2, y2 + 1, false}};
  for (const Probe& p : probes) {
    // No click answers with the lowest int: a value of -1 is told from none.
    const int got = game::ChoiceOfClick(choices, p.x, p.y, std::numeric_limits<int>::min());
    if ((got == value) != p.in)
      return ::testing::AssertionFailure() << "value " << value << ": a click at (" << p.x << ", " << p.y << ") gives "
                                           << got;
  }
  return ::testing::AssertionSuccess();
}

// The choice of `value` draws the button of `box` and nothing else.
inline ::testing::AssertionResult DrawnAt(game::ChoiceTable choices, int value, game::Rect box) {
  const game::Choice& drawn = game::ChoiceValued(choices, value);
  game::Choice expected = drawn;
  expected.box = box;
  auto picture = [](const game::Choice& c) {
    con::Cls();
    game::DrawButton(c);
    return std::vector<uint32_t>(con::PixelsRgb(), con::PixelsRgb() + con::kWidth * con::kHeight);
  };
  const bool same = picture(drawn) == picture(expected);
  con::Cls();
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "value " << value << ": the button is not drawn at (" << box.x1 << ", "
                                       << box.y1 << ")-(" << box.x2 << ", " << box.y2 << ")";
}

}  // namespace testing_support
