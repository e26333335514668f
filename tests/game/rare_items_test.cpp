// The special items' names, as the item block, the fight's and the chest's
// item lists show them: by the stored number and the identified flag.
#include "game/rare_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "game/item_pick.h"

namespace game {
namespace {

TEST(SpecialItemNames, ByStoredNumberAndIdentifiedFlag) {
  struct Case {
    float number;
    const char* unidentified;
    const char* identified;
  };
  const std::vector<Case> cases = {
      {9901, "CRYSTAL BALL", "CRYSTAL BALL"},
      {9907, "CRYSTAL BALL", "CRYSTAL BALL"},
      {9908, "???", "???"},
      {9909, "MIRACLE STONE", "BLUE MIRACLE STONE"},
      {9910, "MIRACLE STONE", "RED MIRACLE STONE"},
      {9911, "MIRACLE STONE", "PURPLE MIRACLE STONE"},
      {9912, "MIRACLE STONE", "GREEN MIRACLE STONE"},
      {9913, "MIRACLE STONE", "LIGHTBLUE MIRACLE STONE"},
      {9914, "MIRACLE STONE", "YELLOW MIRACLE STONE"},
      {9915, "MIRACLE STONE", "WHITE MIRACLE STONE"},
      {9916, "MYSTIC ROD", "MYSTIC ROD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpecialItemName(c.number, false), c.unidentified) << c.number;
    EXPECT_EQ(SpecialItemName(c.number, true), c.identified) << c.number;
  }
}

// A fight's or a chest's list names a special item by its short name, an
// unidentified one (10000 above) as well.
TEST(SpecialItemNames, TheListsNameAnUnidentifiedSpecialItemByItsShortName) {
  Game g;
  for (const float listed : {9901.f, 19901.f, 19908.f, 19916.f}) {
    const int n = static_cast<int>(listed) % 10000;
    EXPECT_EQ(ItemPickName(g, listed), SpecialItemShortName(n)) << listed;
  }
}

}  // namespace
}  // namespace game
