// What the sheet counts as held, at the ends of the eight item slots: the
// last slot counts, the column after it (the hit points) does not, and the
// first item number counts as an item.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sheet/action_menu.h"
#include "sheet/chara_locals.h"
#include "sheet_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace held_items {

class HeldItems : public SheetFixture {
 protected:
  // Two members with nothing held and their hit points stored, as every
  // character has them: the column after slot 8 is never empty.
  void SetUp() override {
    SheetFixture::SetUp();
    for (int s = 0; s < 2; ++s) {
      MakeCharacter(s, s == 0 ? "アリス" : "ボブ", 0, 1, 12, 12);
      g.MemberStats(s, MemberStats::HPPieces) = 12;
      for (int k = 0; k < Stat::Count; ++k) g.MemberStats(s, MemberStats::StatColumn(k)) = static_cast<float>(10 + k);
      Join(s);
    }
    g.GameState[GameState::CurrentMember] = 0;
  }
};

TEST_F(HeldItems, TheActionMenuCountsTheEightSlotsAndTheFirstItemNumber) {
  struct Case {
    const char* what;
    std::function<void()> put;
    int held, equipped;
    bool otherSlot8Item;
  };
  const std::vector<Case> cases = {
      {"one worn item", [this] { PutItem(0, 1, 5, true, true); }, 1, 1, false},
      {"and one unworn in slot 8",
       [this] {
         PutItem(0, 1, 5, true, true);
         PutItem(0, 8, 6, true);
       },
       2, 1, false},
      {"item 1, unidentified", [this] { PutItem(0, 1, 1, false); }, 1, 0, false},
      {"the other's slot 8 holds item 1",
       [this] {
         PutItem(0, 1, 5, true);
         PutItem(1, 8, 1, false);
       },
       1, 0, true},
  };
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    c.put();
    CharaLocals locals;
    locals.sheetMemberRow = 0;
    const ActionMenuState m = ReadActionMenuState(g, locals);
    EXPECT_EQ(m.held, c.held) << c.what;
    EXPECT_EQ(m.equipped, c.equipped) << c.what;
    EXPECT_EQ(m.otherSlot8Item, c.otherSlot8Item) << c.what;
  }
}

TEST_F(HeldItems, ASlotHoldsItemOneAndNotJustItsStat) {
  PutItem(0, 1, 1, false);
  EXPECT_TRUE(SlotHoldsSomething(g, 0, 1));
  EXPECT_FALSE(SlotHoldsSomething(g, 0, 2));
}

TEST_F(HeldItems, TheItemListReachesTheLastSlot) {
  for (int n = 1; n <= 8; ++n) PutItem(0, n, static_cast<float>(10 + n), true);
  g.GameState[GameState::ConfirmDiscard] = 1;  // no question
  EXPECT_TRUE(RunChara("type 1\ntype 7\ntype 8\ntype 0\ntype 0\ntype 0\n"));
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(Item(0, n), static_cast<float>(10 + n)) << n;
  EXPECT_EQ(Item(0, 8), 0);
}

}  // namespace held_items
}  // namespace game::testing
