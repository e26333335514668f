// Where the sheet's lists stop answering a click: the right edge of the
// equipment rows, and the recipients' buttons and back button.
#include <gtest/gtest.h>

#include <string>

#include "sheet_fixture.h"

namespace game {
namespace {

class SheetClicks : public testing::SheetFixture {
 protected:
  // A fresh party of `size` fighters, the first holding a plain sword in slot 1.
  float PartyWithASword(int size, bool worn) {
    MakeFighters(size);
    const float sword = PlainWeapon();
    PutItem(0, 1, sword, true, worn);
    return sword;
  }
};

TEST_F(SheetClicks, AnEquipmentRowAnswersUpToItsRightEdge) {
  struct Case {
    int x;
    float flags;  // the sword's slot afterwards: worn, or taken off by the "0" that follows
  };
  for (const Case& c : {Case{498, 1110}, Case{499, 110}}) {
    PartyWithASword(1, true);
    EXPECT_TRUE(RunChara("type 1\ntype 4\nclick " + std::to_string(c.x) + " 240\ntype 0\ntype 0\ntype 0\n"));
    EXPECT_EQ(Flags(0, 1), c.flags) << "a click at x " << c.x;
  }
}

TEST_F(SheetClicks, TheRecipientsAnswerClicksInsideTheirAreasOnly) {
  struct Case {
    int size;
    int x, y;
    const char* after;  // the keys after the click
    int holder;         // the member who has the sword afterwards
  };
  const Case cases[] = {
      {3, 574, 355, "type 0\ntype 0\n", 0},                                    // the back button's foot
      {3, 574, 356, "type 2\ntype 1\ntype 0\ntype 0\ntype 0\n", 1},           // below it: nothing
      {3, 200, 400, "type 1\ntype 0\ntype 0\ntype 0\n", 2},                    // the third, in the left column
      {3, 200, 383, "type 1\ntype 0\ntype 0\ntype 0\n", 1},                    // the second's foot
      {3, 200, 384, "type 3\ntype 1\ntype 0\ntype 0\ntype 0\n", 2},           // below it: nothing
      {3, 400, 400, "type 2\ntype 1\ntype 0\ntype 0\ntype 0\n", 1},           // the sixth's place, empty
      {6, 321, 300, "type 1\ntype 0\ntype 0\ntype 0\n", 3},                    // the fourth, at its left edge
      {6, 320, 400, "type 1\ntype 0\ntype 0\ntype 0\n", 2},                    // the third, at its right edge
      {6, 400, 400, "type 1\ntype 0\ntype 0\ntype 0\n", 5},                    // the sixth
      {6, 0, 0, "type 6\ntype 1\ntype 0\ntype 0\ntype 0\n", 5},               // the sixth by its key
      {3, 126, 350, "type 1\ntype 0\ntype 0\ntype 0\n", 1},                   // the second, at its left edge
      {3, 200, 343, "type 1\ntype 0\ntype 0\ntype 0\n", 1},                   // the second's top
      {6, 515, 300, "type 5\ntype 1\ntype 0\ntype 0\ntype 0\n", 4},          // right of the fourth: nothing
      // The back button's edges: on it, the "3" after it opens the gift again
      // and the "1" names the giver; beside it, the "3" names the third.
      {3, 538, 320, "type 3\ntype 1\ntype 0\ntype 0\ntype 0\n", 0},
      {3, 574, 295, "type 3\ntype 1\ntype 0\ntype 0\ntype 0\n", 0},
      {3, 610, 320, "type 3\ntype 1\ntype 0\ntype 0\ntype 0\n", 0},
      {3, 611, 320, "type 3\ntype 1\ntype 0\ntype 0\ntype 0\n", 2},
  };
  for (const Case& c : cases) {
    const float sword = PartyWithASword(c.size, false);
    const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    EXPECT_TRUE(RunChara("type 1\ntype 3\nclick " + at + "\n" + c.after)) << at;
    for (int m = 0; m < c.size; ++m)
      EXPECT_EQ(Item(m, 1) == sword, m == c.holder) << "a click at " << at << ", member " << m;
  }
}

// A click on the back button of the action menu or of an item list leaves
// it, as its "0" does: each script ends the sheet only if the click did.
TEST_F(SheetClicks, TheBackButtonOfEachListLeavesIt) {
  struct Case {
    const char* what;
    const char* keys;  // up to the list
    bool identifier;   // the first member may identify and the sword is unknown
  };
  const Case cases[] = {
      {"the action menu", "", false},
      {"the items to give", "type 3\ntype 2\n", false},
      {"the items to use", "type 5\n", false},
      {"the items to discard", "type 7\n", false},
      {"the items to identify", "type 8\n", true},
  };
  for (const Case& c : cases) {
    const float sword = PartyWithASword(3, false);
    if (c.identifier) {
      g.MemberStats(0, MemberStats::ClassCode) = 107;
      PutItem(0, 1, sword, false);
    }
    const std::string back = c.keys[0] ? "click 570 260\ntype 0\n" : "click 600 400\n";
    EXPECT_TRUE(RunChara(std::string("type 1\n") + c.keys + back + "type 0\n")) << c.what;
    EXPECT_EQ(Item(0, 1), sword) << c.what;
  }
}

}  // namespace
}  // namespace game
