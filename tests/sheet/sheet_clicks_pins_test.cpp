// Where the sheet's lists stop answering a click: the right edge of the
// equipment rows and the foot of the back button among the recipients.
#include <gtest/gtest.h>

#include <string>

#include "sheet_fixture.h"

namespace game {
namespace {

class SheetClickPins : public testing::SheetFixture {
 protected:
  float PlainWeapon() {
    return static_cast<float>(FindItem([](Game& g) {
      return Category(g) == 0 && !Cursed(g) && !g.ItemProps[1] && !g.ItemProps[2];
    }));
  }
};

TEST_F(SheetClickPins, AnEquipmentRowAnswersUpToItsRightEdge) {
  struct Case {
    int x;
    float flags;  // the sword's slot afterwards: worn, or taken off by the "0" that follows
  };
  for (const Case& c : {Case{498, 1110}, Case{499, 110}}) {
    MakeCharacter(0, "アレク", 0, 1, 10, 10);
    for (int k = 0; k < 8; ++k) g.MemberStats(0, MemberStats::StatSlot + k) = static_cast<float>(10 + k);
    Join(0);
    PutItem(0, 1, PlainWeapon(), true, true);
    EXPECT_TRUE(RunChara("type 1\ntype 4\nclick " + std::to_string(c.x) + " 240\ntype 0\ntype 0\ntype 0\n"));
    EXPECT_EQ(Flags(0, 1), c.flags) << "a click at x " << c.x;
  }
}

TEST_F(SheetClickPins, TheRecipientsBackButtonAnswersDownToItsFoot) {
  struct Case {
    int y;
    const char* after;  // the keys after the click: back at the menu, or the recipient and the slot
    bool given;         // the sword, to the second member
  };
  const Case cases[] = {
      {355, "type 0\ntype 0\n", false},
      {356, "type 2\ntype 1\ntype 0\ntype 0\ntype 0\n", true},
  };
  for (const Case& c : cases) {
    const char* names[] = {"アレク", "ベル", "カイ"};
    for (int i = 0; i < 3; ++i) {
      MakeCharacter(i, names[i], 0, 1, 10, 10);
      Join(i);
    }
    const float sword = PlainWeapon();
    PutItem(0, 1, sword, true);
    EXPECT_TRUE(RunChara("type 1\ntype 3\nclick 574 " + std::to_string(c.y) + "\n" + c.after)) << c.y;
    EXPECT_EQ(Item(1, 1) == sword, c.given) << "a click at y " << c.y;
    EXPECT_EQ(Item(0, 1) == sword, !c.given) << "a click at y " << c.y;
  }
}

}  // namespace
}  // namespace game
