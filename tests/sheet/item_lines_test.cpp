// The item block of the character sheet: slot cells, the special items, the
// equipped mark, and the empty, broken and unidentified slots.
#include "sheet/item_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "game/items.h"
#include "game/party_fixture.h"

namespace game {
namespace {

class ItemLines : public testing::PartyFixture {
 protected:
  static constexpr int kSlot = 5;
  void SetUp() override {
    PartyFixture::SetUp();
    g.GameState[GameState::CurrentMember] = kSlot;
    for (int k = 0; k < Stat::Count; ++k)
      g.MemberStats(kSlot, MemberStats::StatColumn(k)) = 15;  // stats only, no flags
  }
  // Item slot n holds `number` with the flags given.
  void Put(int n, float number, bool identified, bool equipped = false, bool cursed = false) {
    g.MemberStats(kSlot, 13 + n) = number;
    g.MemberStats(kSlot, MemberStats::SlotFlagsColumn(n)) =
        15 + (identified ? 100 : 0) + (equipped ? 1000 : 0) + (cursed ? 10000 : 0);
  }
  // The name INAME gives item number m.
  std::string NameOf(float m) {
    g.GameState[GameState::ItemNumber] = m;
    INAME(g);
    return g.NameSlots[0];
  }
  static std::string Line(int n, int len) { return Cells(ItemLineRow(n), ItemMarkColumn(n), len); }
};

TEST(ItemLineCells, TwoColumnsOfFour) {
  const int expected[8][3] = {{6, 2, 3},  {7, 2, 3},  {8, 2, 3},  {9, 2, 3},
                              {6, 42, 43}, {7, 42, 43}, {8, 42, 43}, {9, 42, 43}};
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(ItemLineRow(n), expected[n - 1][0]) << n;
    EXPECT_EQ(ItemMarkColumn(n), expected[n - 1][1]) << n;
    EXPECT_EQ(ItemNameColumn(n), expected[n - 1][2]) << n;
  }
}

TEST_F(ItemLines, AFullBlockOfOrdinarySpecialBrokenAndEmptySlots) {
  Put(1, 25, true, true);        // equipped, identified
  Put(2, 0, false, true);        // empty (an equipped flag left over shows nothing)
  Put(3, 9911, true, true);      // identified stone: no mark
  Put(4, 0, true, true, true);   // broken: no mark
  Put(5, 0, false);
  Put(6, 143, false, true);      // unidentified, equipped
  Put(7, 9904, false);
  Put(8, 77, true, false, true); // cursed: nothing shows it
  const std::string name1 = NameOf(25);
  const std::string name6 = NameOf(143 + 10000);
  const std::string name8 = NameOf(77);
  for (int row = 5; row <= 10; ++row) {
    con::Locate(0, row);
    con::Print(std::string(80, '#'));
  }
  con::Color(3);
  IHYJ(g);
  Screenshot("item_lines");

  EXPECT_EQ(con::TextColour(), 7);
  EXPECT_EQ(Line(1, 1 + static_cast<int>(name1.size())), "*" + name1);
  EXPECT_EQ(con::GridRow(7), std::string(80, ' ').replace(42, 1 + name6.size(), "*" + name6));
  EXPECT_EQ(Line(3, 21), " PURPLE MIRACLE STONE");
  EXPECT_EQ(Line(4, 12), " BROKEN ITEM");
  EXPECT_EQ(Line(5, 38), std::string(38, ' '));
  EXPECT_EQ(Line(7, 13), " CRYSTAL BALL");
  EXPECT_EQ(Line(8, 1 + static_cast<int>(name8.size())), " " + name8);
  // Rows 6 to 9 are erased across the whole width; rows 5 and 10 are not the block's.
  EXPECT_EQ(con::GridRow(6).substr(3 + name1.size()).find('#'), std::string::npos);
  EXPECT_EQ(con::GridRow(5), std::string(80, '#'));
  EXPECT_EQ(con::GridRow(10), std::string(80, '#'));
  EXPECT_EQ(con::GridColour(3, 6), 7);
  EXPECT_EQ(g.GameState[GameState::ItemNumber], 77);  // slot 8's number
}

TEST_F(ItemLines, WhatTheLastSlotLeavesInTheItemNumber) {
  struct Case {
    float number;
    bool identified;
    float left;
  };
  const std::vector<Case> cases = {
      {0, false, 10000}, {0, true, 0}, {9912, false, 9912}, {9912, true, 9912}, {300, false, 10300}, {300, true, 300},
  };
  for (const Case& c : cases) {
    Put(8, c.number, c.identified);
    IHYJ(g);
    EXPECT_EQ(g.GameState[GameState::ItemNumber], c.left) << c.number << " " << c.identified;
  }
}

TEST_F(ItemLines, AnIdentifiedItem10000IsShownLikeAnyOther) {
  Put(2, 10000, true, true);
  const std::string name = NameOf(10000);
  IHYJ(g);
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(Line(2, 1 + static_cast<int>(name.size())), "*" + name);
}

}  // namespace
}  // namespace game
