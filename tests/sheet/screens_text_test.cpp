// The text of the sheet's action screens, read whole from the grid: giving
// money, giving an item, equipping, using an item's power and discarding.
#include <gtest/gtest.h>

#include <string>

#include "common/grid_text.h"
#include "console/cp932.h"
#include "sheet_fixture.h"

namespace game {
namespace {

using testing_support::GridAndShot;
using testing_support::GridText;
using testing_support::Screen;

// ALEK's sheet above each screen, in a party of ALEK, BELL and KAI.
constexpr char kGiveGoldWho[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0







                       誰に渡しますか ?
)";
constexpr char kGiveGoldHow[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0








                       どちらにしますか ?


                       KAIに

                   1   所持金の全額を渡す


                   2   渡す金額を指定する
)";
constexpr char kGiveGoldAmount[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0










                     いくら渡しますか ?
)";
constexpr char kGiveGoldGiven[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  60              倒したモンスター  0




   0    0    0    0    0    0    0    0     0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    / ＭＰ/    /    /    /    /    /    /    /
   0    0    0    0    0    0    0    0     0    0    0    0    0    0    0    0








1 呪文を唱える    (S) 2 金を渡す      (G) 3 アイテムを渡す          (T)
4 アイテムの装備  (E) 5 アイテムを使う(U) 6 アイテムの特殊能力を使う(W)
7 アイテムを捨てる(D) 8 アイテムの鑑別(I) 9 キャラクターの特徴を見る(L)
)";
constexpr char kGiveItemWho[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
  *STAFF
   STAFF




                             誰に渡しますか ?
)";
constexpr char kGiveItemWhich[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
  *STAFF
   STAFF




                   どのアイテムを渡しますか ?
)";
constexpr char kDiscardWhich[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
  *STAFF
   STAFF




                       どのアイテムを捨てますか ?
)";
constexpr char kDiscardSure[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
  *STAFF
   STAFF




                       STAFF


                       本当に捨ててもいいですか ?
)";
constexpr char kEquipWeapons[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   STAFF
   STAFF



                  武器 はどれを使用しますか ?             0   何も使用しない
)";

class SheetScreens : public testing::SheetFixture {
 protected:
  void MakeParty(int size) {
    const char* names[] = {"ALEK", "BELL", "KAI"};
    const int classes[] = {0, 7, 2};
    for (int i = 0; i < size; ++i) {
      MakeCharacter(i, names[i], classes[i], 1, 10, 10);
      for (int k = 0; k < 8; ++k) g.MemberStats(i, MemberStats::StatSlot + k) = static_cast<float>(10 + k);
      g.MemberValues(i, MemberValues::Gold) = 100 * (i + 1);
      Join(i);
    }
  }
  int Weapon() {
    return FindItem([](Game& g) { return Category(g) == 0 && !Cursed(g) && !g.ItemProps[1] && !g.ItemProps[2]; });
  }
};

TEST_F(SheetScreens, GivingMoneyAsksWhoThenHowThenHowMuch) {
  MakeParty(3);
  EXPECT_TRUE(RunChara("type 1\ntype 2\n" + GridAndShot("give_gold_who.txt") + "type 3\n" +
                       GridAndShot("give_gold_how.txt") + "type 2\n" + GridAndShot("give_gold_amount.txt") +
                       "type 40\nkey Enter\n" + GridAndShot("give_gold_given.txt") + "type 0\ntype 0\n"));
  EXPECT_EQ(GridText("give_gold_who.txt"), Screen(kGiveGoldWho));
  EXPECT_EQ(GridText("give_gold_how.txt"), Screen(kGiveGoldHow));
  EXPECT_EQ(GridText("give_gold_amount.txt"), Screen(kGiveGoldAmount));
  EXPECT_EQ(GridText("give_gold_given.txt"), Screen(kGiveGoldGiven));
}

TEST_F(SheetScreens, GivingAndDiscardingAnItem) {
  MakeParty(3);
  const float sword = static_cast<float>(Weapon());
  PutItem(0, 1, sword, true, true);
  PutItem(0, 2, sword, true, false);
  EXPECT_TRUE(RunChara("type 1\ntype 3\n" + GridAndShot("give_item_who.txt") + "type 2\n" +
                       GridAndShot("give_item_which.txt") + "type 0\ntype 7\n" + GridAndShot("discard_which.txt") +
                       "type 2\n" + GridAndShot("discard_sure.txt") + "type n\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(GridText("give_item_who.txt"), Screen(kGiveItemWho));
  EXPECT_EQ(GridText("give_item_which.txt"), Screen(kGiveItemWhich));
  EXPECT_EQ(GridText("discard_which.txt"), Screen(kDiscardWhich));
  EXPECT_EQ(GridText("discard_sure.txt"), Screen(kDiscardSure));
}

TEST_F(SheetScreens, EquippingShowsTheWeaponsToChooseFrom) {
  MakeParty(3);
  const float sword = static_cast<float>(Weapon());
  PutItem(0, 1, sword, true, true);
  PutItem(0, 2, sword, true, false);
  EXPECT_TRUE(RunChara("type 1\ntype 4\n" + GridAndShot("equip_weapons.txt") + "type 0\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(GridText("equip_weapons.txt"), Screen(kEquipWeapons));
}

// An equipment kind named at the longest its line of the name table allows
// asks its question within its row.
TEST_F(SheetScreens, AnEquipmentKindNamedAtItsLongestAsksWithinItsRow) {
  MakeParty(1);
  std::string& label = g.NameSlots[6];
  label = "W";
  while (label.size() < static_cast<size_t>(NameTableLineLimit(6))) label += con::Sjis("剣");
  PutItem(0, 1, static_cast<float>(Weapon()), true, false);
  EXPECT_TRUE(RunChara("type 1\ntype 4\n" + GridAndShot("equip_long_kind.txt") + "type 0\ntype 0\ntype 0\ntype 0\n"));
  // The way back is drawn over the question's middle; its end fills the row.
  const std::string grid = GridText("equip_long_kind.txt");
  EXPECT_TRUE(grid.ends_with("\n" + std::string(18, ' ') + con::ToUtf8(label) + " 0   何も使用しないか ?\n")) << grid;
}

}  // namespace
}  // namespace game
