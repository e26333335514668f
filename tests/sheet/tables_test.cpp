// The sheet's fixed tables, whole.
#include <gtest/gtest.h>

#include <string>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "game/rare_items.h"
#include "sheet/actions.h"
#include "sheet/sheet_fixture.h"

namespace game {
namespace {

// The scroll indexes whose spells keep power 1 when read from the sheet,
// whatever the scroll's grade; every other index casts at the grade + 1.
TEST(ScrollPowerTable, EveryScrollIndex) {
  const int kept[] = {1, 5, 6, 10, 12, 16, 18, 20, 22, 23, 30, 31, 40, 43, 45, 46, 48, 49};
  for (int index = 0; index < 50; ++index) {
    bool fixed = false;
    for (int k : kept) fixed = fixed || k == index;
    // A scroll of grade 1 (item numbers 1001 to 2000) with this index.
    const float item = static_cast<float>(1000 + 20 * index + 18);
    EXPECT_EQ(ScrollPower(item), fixed ? 1 : 2) << "the scroll of index " << index;
  }
}

}  // namespace
}  // namespace game

namespace game::testing {
namespace {

using EquipOrderTable = SheetFixture;

// The equip action offers the categories in the order of the equipment
// labels of the name table: a fighter holding one item of a category alone
// is asked for it under that category's label.
TEST_F(EquipOrderTable, EveryCategoryUnderItsLabel) {
  struct Row { int category; const char* label; };
  const Row rows[] = {{ItemCategory::Weapon, "武器"}, {ItemCategory::BodyArmour, "鎧"}, {ItemCategory::Helmet, "兜"},
                      {ItemCategory::Shield, "盾"},   {ItemCategory::Gloves, "小手"},   {ItemCategory::Shoes, "靴"},
                      {ItemCategory::RingOrAmulet, "装身具"}};
  MakeCharacter(0, "ALEK", 0, 1, 10, 10);
  Join(0);
  for (const Row& r : rows) {
    const float item = static_cast<float>(FindItem([&](Game& g) {
      return Category(g) == r.category && !Cursed(g) && !ItemBansClass(g.ItemProps, 0);
    }));
    PutItem(0, 1, item);
    const std::string grid = testing_support::OwnFile("equip_order.txt");
    EXPECT_TRUE(RunChara("type 1\ntype 4\ngrid " + grid + "\ntype 0\ntype 0\ntype 0\n"));
    const std::string asked = std::string(18, ' ') + r.label + " はどれを使用しますか ?";
    EXPECT_NE(testing_support::GridText("equip_order.txt").find(asked), std::string::npos)
        << "the category " << r.category << " under \"" << r.label << "\"\n"
        << testing_support::GridText("equip_order.txt");
  }
}

using StoneFlashTable = SheetFixture;

// Every stone bursts in the word of its colour, each of the seven and no
// eighth: the sentence the chest and the sheet show, and the sheet's screen
// as a known stone is used there.
TEST_F(StoneFlashTable, EveryColoursWord) {
  const char* const words[7] = {"青い", "赤い", "紫の", "緑の", "水色の", "黄色い", "白い"};
  EXPECT_THROW(StoneBurstText(7), con::RuntimeError);
  EXPECT_THROW(StoneBurstText(-1), con::RuntimeError);
  MakeCharacter(0, "ALEK", 0, 1, 10, 10);
  Join(0);
  g.PartyState[PartyState::Floor] = 3;
  const std::string grid = testing_support::OwnFile("stone_flash.txt");
  for (int k = 0; k < 7; ++k) {
    const std::string burst = std::string("MIRACLE STONE は") + words[k] + "光を放って爆発した";
    EXPECT_EQ(con::ToUtf8(StoneBurstText(k)), burst) << "the word of colour " << k;
    PutItem(0, 1, static_cast<float>(FirstStone + k), true, false);
    EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\ngrid " + grid + "\ntype x\ntype 0\ntype 0\ntype 0\n"));
    EXPECT_NE(testing_support::GridText("stone_flash.txt").find(burst), std::string::npos)
        << "the stone of colour " << k << "\n" << testing_support::GridText("stone_flash.txt");
  }
}

}  // namespace
}  // namespace game::testing
