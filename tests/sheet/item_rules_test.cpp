// Small rules of the item actions: the item list's click zones, which
// scrolls may be read where, and the colour a miracle stone explodes in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/random.h"
#include "sheet/actions.h"
#include "sheet/item_powers.h"

namespace game {
namespace {

TEST(ItemList, ClicksTakeTheWholeButtonAndTheBackButton) {
  struct Case {
    float x, y;
    int count, result;
  };
  const std::vector<Case> cases = {
      {152, 263, 3, 1}, {152, 264, 3, 2}, {151, 250, 3, -1}, {500, 431, 8, 8}, {500, 431, 7, -1},
      {540, 240, 3, 0}, {539, 240, 3, -1}, {604, 283, 3, 0}, {300, 320, 3, -1}, {300, 239, 3, -1},
      {501, 250, 3, -1}, {300, 240, 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(ItemListChoices(c.count), c.x, c.y), c.result) << c.x << ", " << c.y;
}

TEST(ItemSpell, SchoolEffectAndPlace) {
  // Per effect type: priest in the labyrinth, priest in town, mage in the labyrinth, mage in town.
  const std::vector<std::pair<int, std::string>> table = {
      {1, "yynn"}, {2, "yynn"}, {3, "ynnn"}, {4, "nnnn"}, {12, "nnnn"}, {13, "ynnn"},
      {14, "ynyn"}, {16, "ynyn"}, {17, "nnyn"}, {18, "yyyn"}, {20, "yyyn"},
  };
  for (const auto& [e, want] : table) {
    std::string got;
    for (const int spell : {5, 40})
      for (const bool town : {false, true}) got += ItemSpellRefused(spell, e, town) ? 'n' : 'y';
    // got is priest-lab, priest-town, mage-lab, mage-town
    EXPECT_EQ(got, want) << "effect " << e;
  }
}

TEST(ItemSpell, AScrollCastsWithThePowerOfItsGrade) {
  const std::vector<std::pair<float, int>> cases = {{3018, 4}, {9418, 1}, {18, 1}, {9018, 10}, {1058, 2}, {1038, 1}};
  for (const auto& [item, power] : cases) EXPECT_EQ(ScrollPower(item), power) << item;
}

TEST(MiracleStone, AnIdentifiedStoneKeepsItsColourAndDrawsNothing) {
  con::SetRndState(77);
  EXPECT_EQ(StoneColour(9913, true), 4);
  EXPECT_EQ(con::RndState(), 77u);
}

TEST(MiracleStone, AnUnidentifiedStoneDrawsTwiceOrThriceAndIsRarelyRed) {
  int reds = 0;
  for (uint32_t st = 1; st <= 2000; ++st) {
    con::SetRndState(st);
    const float first = con::Rnd(), second = con::Rnd();
    const int k0 = (4 + static_cast<int>(first * 7)) % 7;
    const uint32_t afterTwo = con::RndState();
    con::SetRndState(st);
    const int k = StoneColour(9913, false);
    if (k0 == 1 && second * 10 > 3) {
      EXPECT_GE(k, 2);
      EXPECT_NE(con::RndState(), afterTwo) << "a third draw";
    } else {
      EXPECT_EQ(k, k0);
      EXPECT_EQ(con::RndState(), afterTwo);
    }
    reds += k == 1;
    EXPECT_NE(k == 0 && k0 == 1, true) << "a red result never turns blue";
  }
  EXPECT_GT(reds, 0);
  EXPECT_LT(reds, 2000 / 7);
}

// The item lists' back button answers up to its right edge and its foot.
TEST(ItemList, TheBackButtonAnswersUpToItsEdges) {
  struct Case {
    int x, y, value;
  };
  const Case cases[] = {{604, 260, 0}, {605, 260, -1}, {570, 283, 0}, {570, 284, -1}, {540, 240, 0}};
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(ItemListChoices(1), c.x, c.y), c.value) << c.x << " " << c.y;
}

}  // namespace
}  // namespace game
