// The member item list in its four modes: which slots it lists, where, with
// which button, colour, name and price.
#include "town/item_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "game/packed.h"
#include "game/party_fixture.h"

namespace game {
namespace {

class ItemListTest : public testing::PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    MakeCharacter(3, "Alf", 0, 1, 5, 5);
    g.GameState[GameState::CurrentMember] = 3;
    g.MemberValues(3, MemberValues::Gold) = 1234;
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(3, MemberStats::StatColumn(k)) = 15;  // the stats
  }
  // Slot k (1..8): item n with identified / equipped digits over stat 15.
  void Slot(int k, float n, bool identified, bool equipped = false) {
    g.MemberStats(3, MemberStats::ItemSlots + k - 1) = n;
    g.MemberStats(3, MemberStats::SlotFlagsColumn(k)) = 15 + (identified ? 100 : 0) + (equipped ? 1000 : 0);
  }
  int List(int mode) {
    return MemberItemList(g, mode);
  }
  static int PixelAt(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }
  static std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

TEST_F(ItemListTest, EachModeListsItsSlotsWithButtonsColoursNamesAndPrices) {
  Slot(1, 1, true);           // STAFF, identified: 30 -> 15
  Slot(2, 0, true, true);     // broken, equipped digit set
  Slot(3, 21, false, true);   // a STAFF, not identified, equipped: half of 300
  Slot(4, 9903, true);        // crystal ball
  Slot(5, 9908, true);        // named by INAME, priced
  struct Row { int textRow; std::string text; bool button; int colour; };
  struct Case { int mode; std::vector<Row> rows; };
  const Case cases[] = {
      {ItemListMode::ShopMenu,
       {{3, " 1  STAFF", false, 6}, {5, " 2  BROKEN ITEM", false, 6}, {7, " 3 *STAFF ?", false, 6},
        {9, " 4  CRYSTAL BALL", false, 6}}},
      {ItemListMode::Sell,
       {{5, " 1  STAFF", true, 6}, {7, " 2  BROKEN ITEM", false, 2}, {9, " 3 *STAFF ?", false, 2},
        {11, " 4  CRYSTAL BALL", false, 2}}},
      {ItemListMode::CurseRemoval,
       {{5, " 1  STAFF", true, 6}, {7, " 2  BROKEN ITEM", true, 6}, {9, " 3 *STAFF ?", true, 6},
        {11, " 4  CRYSTAL BALL", true, 6}}},
      {ItemListMode::Identify, {{5, " 1 *STAFF ?", true, 6}}},
  };
  for (const Case& c : cases) {
    const int listed = List(c.mode);
    EXPECT_EQ(listed, c.mode == ItemListMode::Identify ? 1 : 5) << c.mode;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const Row& r = c.rows[i];
      const std::string row = con::GridRow(r.textRow);
      EXPECT_EQ(row.substr(18, r.text.size()), r.text) << c.mode << " row " << i;
      EXPECT_EQ(con::GridColour(19, r.textRow), r.colour) << c.mode << " row " << i;
      const int y0 = 36 * static_cast<int>(i) + 36;
      EXPECT_EQ(PixelAt(162, y0 + 49) == 15, r.button) << c.mode << " row " << i;
    }
  }
  // Prices: half the real item's price, none for the broken item; "0" for a special item.
  List(ItemListMode::Sell);
  EXPECT_EQ(Trim(con::GridRow(5).substr(64)), "         15");
  EXPECT_EQ(Trim(con::GridRow(7).substr(64)), "");
  EXPECT_EQ(Trim(con::GridRow(9).substr(64)), "        150");
  EXPECT_EQ(Trim(con::GridRow(11).substr(64)), "          0");
  EXPECT_EQ(Trim(con::GridRow(3).substr(18)), S("No    名称 　        　　　　　　                 価格"));
  EXPECT_EQ(Trim(con::GridRow(22).substr(49)), S("所持金     1234"));
  EXPECT_EQ(Trim(con::GridRow(13).substr(64)), "     198000") << "the shop prices item 9908";
  List(ItemListMode::CurseRemoval);
  EXPECT_EQ(Trim(con::GridRow(5).substr(64)), "         15");
  EXPECT_EQ(Trim(con::GridRow(13).substr(64)), "          0") << "the fee the temple charges";
  List(ItemListMode::ShopMenu);
  EXPECT_EQ(Trim(con::GridRow(3).substr(18)), " 1  STAFF");
  EXPECT_EQ(Trim(con::GridRow(22)), "");
  List(ItemListMode::Identify);
  EXPECT_EQ(Trim(con::GridRow(5).substr(64)), "        150");
}

// A full pack for sale: the highest known item number is sold like any
// other, an unknown item from 10001 up is greyed, and the eighth slot has its
// row and button.
TEST_F(ItemListTest, TheSaleGreysUnknownItemsAndListsTheEighthSlot) {
  Slot(1, 10000, true);
  Slot(2, 1, false);
  for (int k = 3; k <= 8; ++k) Slot(k, 1, true);
  ASSERT_EQ(List(ItemListMode::Sell), 8);
  struct Row { int slot; bool button; int colour; };
  for (const Row& r : {Row{1, true, 6}, Row{2, false, 2}, Row{8, true, 6}}) {
    const int textRow = 2 * r.slot + 3;
    EXPECT_EQ(con::GridRow(textRow).substr(18, 2), " " + std::to_string(r.slot)) << r.slot;
    EXPECT_EQ(con::GridColour(19, textRow), r.colour) << r.slot;
    EXPECT_EQ(PixelAt(162, 36 * r.slot + 49) == 15, r.button) << r.slot;
  }
}

TEST_F(ItemListTest, WithoutItemsOnlyTheGoldLineStands) {
  EXPECT_EQ(List(ItemListMode::Sell), 0);
  EXPECT_EQ(Trim(con::GridRow(3)), "");
  EXPECT_EQ(Trim(con::GridRow(22).substr(49)), S("所持金     1234"));
  EXPECT_EQ(List(ItemListMode::ShopMenu), 0);
  EXPECT_EQ(con::GridUtf8(), std::string(24, '\n'));
}

TEST(ItemSlotFlags, IdentifyingKeepsTheStatAndTheHigherDigits) {
  EXPECT_EQ(MarkIdentified(11017), 11117);
  EXPECT_EQ(MarkIdentified(11117), 11117);
  EXPECT_EQ(MarkIdentified(5), 105);
  EXPECT_EQ(MarkIdentified(1217), 1117);
  EXPECT_TRUE(IdentifiedDigitNotZero(205));
  EXPECT_FALSE(IdentifiedDigitNotZero(11017));
  EXPECT_TRUE(EquippedDigitAboveZero(2017));
}

}  // namespace
}  // namespace game
