// The text of the sheet's action screens, read whole from the grid: giving
// money, giving an item, equipping, using an item's power and discarding.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "runtime/cp932.h"
#include "game/packed.h"
#include "game/rare_items.h"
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
// Asked once the recipient is typed: the script answers 3, so the line names KAI, the third
// member. Choice 1 hands over all the gold and choice 2 goes on to ask for an amount.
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
// The recipient's name and both choices are gone again, so this screen also pins that the rows of
// the question before it are cleared.
constexpr char kGiveGoldAmount[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0










                     いくら渡しますか ?
)";
// The gift done, ALEK's gold reads 60, which is the 100 from MakeParty less the 40 typed. The
// spell points table and the menu of nine actions are drawn again, where the questions before had
// cleared them.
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
// The star before the first STAFF marks it as worn and the second has none, which matches the two
// PutItem calls of the test. The member is asked for before the item.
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
// This screen serves twice: as the question after the recipient is chosen, and as the screen that
// must come back once the refusal of a worn item has stood. Both tests give ALEK the same two
// staffs, one worn and one not, so that one text fits both.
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
// The question takes the place of the one before it and names the item picked, here the unworn
// staff of slot 2. Both staffs are still listed, since nothing is removed until the answer.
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
// Neither staff has a star here, though slot 1 was put in as worn: the weapon is already off when
// the question is asked. The label has 4 columns, so 13 blanks follow the 23 columns of the rest
// of the question to bring the 0 to column 58.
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

// The other actions' questions and refusals.
constexpr char kUseWhich[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   STAFF





                     どのアイテムを使いますか ?
)";
// The refusal is written from the column where the question of kUseWhich began. It is 40 columns
// wide against the question's 26, so nothing of the question shows behind it.
constexpr char kUseUnworn[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   STAFF





                     このアイテムは装備していないと使えません
)";
constexpr char kPowersWhich[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
  *STAFF





                     どのアイテムの特殊能力を使いますか ?
)";
// The refusal starts where the question of kGiveItemWhich did and is wider, 32 columns against 26,
// so it covers the question whole.
constexpr char kGiveWorn[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
  *STAFF
   STAFF




                   装備しているアイテムは渡せません
)";
// Here the refusal does not replace the question: it stands two rows below it, on row 14 with the
// question still on row 12.
constexpr char kGiveFull[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   STAFF





                             誰に渡しますか ?

                     そのキャラクターはこれ以上持てません
)";
// The refusal begins two columns to the left of the question in kDiscardWhich and runs on past its
// end, so no part of the question is left beside it.
constexpr char kDiscardWorn[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
  *STAFF





                     装備しているアイテムは捨てられません
)";
// The star stays before the name, unlike in kEquipWeapons: a cursed weapon is not taken off. No
// question is asked for it either, only this notice far below the items.
constexpr char kEquipCursed[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
  *STAFF














                   アイテム (STAFF) は呪われている !
)";
// The sheet is BELL's, the second member, hence No. 2 and 200 gold. The question mark after STAFF
// is how an item put in as not identified is listed.
constexpr char kIdentifyWhich[] = R"(
  Character  No.  2          Name   BELL                      街にいる
  クラス   賢導師       レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  200             倒したモンスター  0
   STAFF ?





                       どのアイテムを鑑別しますか ?
)";
// The one expected screen without the sheet above it. The text lists the choices of each trait,
// four on the first line and five on the others, and does not by itself tell which ones hold for
// the member.
constexpr char kFeatures[] = R"(

  男性　右利き　　女性　右利き　　男性　左利き　  女性　左利き


  体格は超大柄　　 体格は大柄　　　体格は普通　　　体格は小柄　　 体格は超小柄


  体型は超肥満　　 体型は太め　　　体型は普通　　　体型は細め　　 体型は超痩身


  極めてまじめ　　 　まじめ　　　　　普通　　　　　ふまじめ　　　 超ふまじめ　


  極めて緻密　　　 やや緻密　　　　　普通　　　　　やや適当　　　 超おおざっぱ


  極めて積極的    　 積極的　　　　　普通　　　　　  消極的　　　 極めて消極的


  極めて外向的　　 　外向的　　　　　普通　　　　　　内向的　　　 極めて内向的
)";

// The header says the party is inside the labyrinth instead of in town, because the case sets the
// floor to 3. The rod has no star: its power is used without wearing it.
constexpr char kRodFlash[] = R"(
  Character  No.  1          Name   ALEK                      迷宮内
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   MYSTIC ROD




                    MYSTIC ROD は七色の光を放って燃え上がった
)";
// The list gives the stone's full name with its colour, while the notice says only MIRACLE STONE
// and tells the colour in the words for the light.
constexpr char kStoneFlash[] = R"(
  Character  No.  1          Name   ALEK                      迷宮内
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   LIGHTBLUE MIRACLE STONE




                    MIRACLE STONE は水色の光を放って爆発した
)";

// The last line is two texts in one. The refusal is written over the question of kRingAsked and
// both the refusal and the words it covers are 11 full-width characters, 22 columns, so the
// question's tail still stands after it. A change to the length of either text changes this line.
constexpr char kRingRefused[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
  *RING of MIRACLE type 5





                     この場所では効果がないを使いますか ?
)";
// The same question as in kPowersWhich, with the ring in the list. It is the screen expected after
// the refusal, so it also shows that the question is drawn again whole over kRingRefused.
constexpr char kRingAsked[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
  *RING of MIRACLE type 5





                     どのアイテムの特殊能力を使いますか ?
)";
// With only one possible recipient, the question of who is never drawn. The refusal still stands
// on row 14, the same row as in kGiveFull.
constexpr char kGiveFullOfTwo[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   STAFF







                     そのキャラクターはこれ以上持てません
)";
// Once the refusal's time is over its row is blank and the question of who remains, ready for
// another answer.
constexpr char kGiveFullAfter[] = R"(
  Character  No.  1          Name   ALEK                      街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   STAFF





                             誰に渡しますか ?
)";

// Each test builds a party, puts items in bags, then plays a script of keys through RunChara. The
// script saves the grid at chosen moments, and the saved text is compared after the run has ended.
// Members count from 0 in the code and from 1 on the screen and in the keys.
class SheetScreens : public testing::SheetFixture {
 protected:
  // The values differ on purpose of position: the stats run from 10 to 17 and the gold is 100, 200
  // and 300, so a value drawn in the wrong place or from the wrong member changes the screen. The
  // expected texts above rest on these numbers.
  void MakeParty(int size) {
    const char* names[] = {"ALEK", "BELL", "KAI"};
    // The second member's class, 7, matters to the tests: it is BELL's sheet that the identifying
    // question is asked from.
    const int classes[] = {0, 7, 2};
    for (int i = 0; i < size; ++i) {
      MakeCharacter(i, names[i], classes[i], 1, 10, 10);
      for (int k = 0; k < Stat::Count; ++k) g.MemberStats(i, MemberStats::StatColumn(k)) = static_cast<float>(10 + k);
      g.MemberValues(i, MemberValues::Gold) = 100 * (i + 1);
      Join(i);
    }
  }
};

TEST_F(SheetScreens, GivingMoneyAsksWhoThenHowThenHowMuch) {
  MakeParty(3);
  // In order the keys open ALEK's sheet, choose action 2, name KAI, choose to give an amount, and
  // type 40 with Enter. Each grid is taken before the key that answers it, and the last two zeros
  // leave the sheet and the list.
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
  // The item's number is kept in a variable, so both slots hold the same item and only the worn
  // flag tells them apart. PutItem's flags after the item are identified, worn and, where given,
  // cursed.
  const float sword = PlainWeapon();
  PutItem(0, 1, sword, true, true);
  PutItem(0, 2, sword, true, false);
  // The 0 at the item question backs out of the gift without giving anything, so both staffs are
  // still there for action 7. The discard is answered with n, and the zeros after it lead out
  // again.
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
  const float sword = PlainWeapon();
  PutItem(0, 1, sword, true, true);
  PutItem(0, 2, sword, true, false);
  // The first 0 after the grid answers the weapon question itself with the choice to use nothing.
  // The others carry the script on to its end.
  EXPECT_TRUE(RunChara("type 1\ntype 4\n" + GridAndShot("equip_weapons.txt") + "type 0\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(GridText("equip_weapons.txt"), Screen(kEquipWeapons));
}

// An equipment kind named at the longest its line of the name table allows
// asks its question whole, before the way back at column 58.
TEST_F(SheetScreens, AnEquipmentKindNamedAtItsLongestAsksBeforeTheWayBack) {
  MakeParty(1);
  // A reference, not a copy: writing to it changes the name the game will draw, and the same text
  // is read back below to build the expected line.
  std::string& label = g.NameSlots[6];
  const size_t limit = static_cast<size_t>(NameTableLineLimit(6));
  // The limit is counted in bytes and a kanji takes two in CP932, so an odd limit needs one
  // single-byte letter first. For a limit of 9 that gives W and four kanji, 9 in all; kanji alone
  // would go from 8 to 10 and overshoot.
  label = std::string(limit % 2, 'W');
  while (label.size() < limit) label += con::Sjis("剣");
  PutItem(0, 1, PlainWeapon(), true, false);
  EXPECT_TRUE(RunChara("type 1\ntype 4\n" + GridAndShot("equip_long_kind.txt") + "type 0\ntype 0\ntype 0\ntype 0\n"));
  const std::string grid = GridText("equip_long_kind.txt");
  // The name is held in CP932 and the saved grid is UTF-8, so the label is converted before the
  // two can be compared.
  const std::string question = std::string(18, ' ') + con::ToUtf8(label) + " はどれを使用しますか ?";
  // The widths are columns: 18 before the label, the limit for the label, and 23 for the rest of
  // the question. That leaves 17 less the limit as blanks before column 58, so the sum holds only
  // for a limit of at most 17; above it the unsigned subtraction would wrap round.
  EXPECT_TRUE(grid.ends_with("\n" + question + std::string(58 - 18 - limit - 23, ' ') + "0   何も使用しない\n")) << grid;
}

// The questions and refusals of the other actions, each read whole as the
// player meets it: the items to use and the powers to use, using a weapon
// that is not worn, giving a worn item or to a member whose bag is full,
// discarding a worn item, a cursed weapon that holds its place, the items
// to identify, the member's features, and the flash of the rod and of a
// miracle stone used. A refusal stands only for a moment: its screen is
// taken as its pause begins.
TEST_F(SheetScreens, EachQuestionAndRefusalOfTheActionsStandsWhole) {
  // One row of the table is one screen: prepare fills the bags, script plays the keys, and name is
  // both the file the screen is saved to and the label of a failure. CAPTURE takes the screen that
  // waits for a key; PAUSE takes one that passes by itself.
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string script;  // CAPTURE or PAUSE where the screen is taken
    const char* expected;
  };
  const float sword = PlainWeapon();
  const Case cases[] = {
      {"sheet_use_which.txt", [&] { PutItem(0, 1, sword, true, false); }, "type 1\ntype 5\nCAPTURE\ntype 0\n",
       kUseWhich},
      {"sheet_use_unworn.txt", [&] { PutItem(0, 1, sword, true, false); }, "type 1\ntype 5\ntype 1\nPAUSE\ntype 0\n",
       kUseUnworn},
      // Once the refusal has stood, the question stands again as it was.
      {"sheet_use_unworn_after.txt", [&] { PutItem(0, 1, sword, true, false); },
       "type 1\ntype 5\ntype 1\nCAPTURE\ntype 0\n", kUseWhich},
      {"sheet_powers_which.txt", [&] { PutItem(0, 1, sword, true, true); }, "type 1\ntype 6\nCAPTURE\ntype 0\n",
       kPowersWhich},
      // A worn ring whose miracle can do nothing in town is refused where the
      // question stands, and the question comes back.
      {"sheet_ring_refused.txt", [&] { PutItem(0, 1, ReturnRing(), true, true); },
       "type 1\ntype 6\ntype 1\nPAUSE\ntype 0\n", kRingRefused},
      {"sheet_ring_refused_after.txt", [&] { PutItem(0, 1, ReturnRing(), true, true); },
       "type 1\ntype 6\ntype 1\nCAPTURE\ntype 0\n", kRingAsked},
      {"sheet_give_worn.txt",
       [&] {
         PutItem(0, 1, sword, true, true);
         PutItem(0, 2, sword, true, false);
       },
       "type 1\ntype 3\ntype 2\ntype 1\nPAUSE\ntype 0\n", kGiveWorn},
      {"sheet_give_full.txt",
       [&] {
         PutItem(0, 1, sword, true, false);
         // BELL's bag has eight slots, so this loop leaves no room for the gift. Member 1 here is
         // the one the script picks with 2.
         for (int n = 1; n <= 8; ++n) PutItem(1, n, sword, true, false);
       },
       "type 1\ntype 3\ntype 2\nPAUSE\ntype 0\n", kGiveFull},
      {"sheet_give_full_after.txt",
       [&] {
         PutItem(0, 1, sword, true, false);
         for (int n = 1; n <= 8; ++n) PutItem(1, n, sword, true, false);
       },
       "type 1\ntype 3\ntype 2\nCAPTURE\ntype 0\n", kGiveFullAfter},
      {"sheet_give_worn_after.txt",
       [&] {
         // The same bag as in GivingAndDiscardingAnItem, which is why the screen after the refusal
         // can be compared with kGiveItemWhich.
         PutItem(0, 1, sword, true, true);
         PutItem(0, 2, sword, true, false);
       },
       "type 1\ntype 3\ntype 2\ntype 1\nCAPTURE\ntype 0\n", kGiveItemWhich},
      // In a party of two the gift goes to the other at once: a full other
      // (an item number below 0 in the last slot, which the menu lets pass)
      // refuses it where the question would stand.
      {"sheet_give_full_of_two.txt",
       [&] {
         // MakeParty has already joined three members. Lowering the count afterwards makes it a
         // party of two, and so the script has no key for the recipient: the refusal comes
         // straight after action 3.
         g.PartyState[PartyState::Count] = 2;
         PutItem(0, 1, sword, true, false);
         for (int n = 1; n <= 7; ++n) PutItem(1, n, sword, true, false);
         PutItem(1, 8, -1, false);
       },
       "type 1\ntype 3\nPAUSE\ntype 0\n", kGiveFullOfTwo},
      {"sheet_discard_worn.txt", [&] { PutItem(0, 1, sword, true, true); }, "type 1\ntype 7\ntype 1\nPAUSE\ntype 0\n",
       kDiscardWorn},
      {"sheet_equip_cursed.txt", [&] { PutItem(0, 1, sword, true, true, true); }, "type 1\ntype 4\nPAUSE\ntype x\n",
       kEquipCursed},
      {"sheet_identify_which.txt", [&] { PutItem(1, 1, sword, false, false); }, "type 2\ntype 8\nCAPTURE\ntype 0\n",
       kIdentifyWhich},
      {"sheet_features.txt", nullptr, "type 1\ntype 9\nCAPTURE\ntype x\n", kFeatures},
      // The rod's and a known stone's flash in the labyrinth, until a key.
      {"sheet_rod.txt",
       [&] {
         // The floor is set after the party is made and stands for being in the labyrinth. At
         // floor 0 the sheet's header would say the party is in town.
         PutItem(0, 1, static_cast<float>(MysticRod), true, false);
         g.PartyState[PartyState::Floor] = 3;
       },
       "type 1\ntype 6\ntype 1\nCAPTURE\ntype x\n", kRodFlash},
      {"sheet_stone.txt",
       [&] {
         // The fifth stone, counted from the first; its place in the range decides the colour,
         // here light blue, in both the list and the notice.
         PutItem(0, 1, static_cast<float>(FirstStone + 4), true, false);
         g.PartyState[PartyState::Floor] = 3;
       },
       "type 1\ntype 6\ntype 1\nCAPTURE\ntype x\n", kStoneFlash},
  };
  for (const Case& c : cases) {
    // The fixture's SetUp runs by itself only once for the whole test, so each case starts over by
    // hand. Without this the items, the floor and the party count of one case would still be there
    // in the next.
    g = Game{};
    SetUp();
    MakeParty(3);
    // The features case needs nothing prepared and has a null prepare; calling an empty
    // std::function would throw. It runs after MakeParty, since a case may change the party that
    // was just joined.
    if (c.prepare) c.prepare();
    // The added zeros come after the screen has been taken, so they cannot change it. They only
    // carry the script from the case's last screen to the way out.
    EXPECT_TRUE(RunChara(testing_support::Captured(c.script, c.name) + "type 0\ntype 0\ntype 0\n")) << c.name;
    EXPECT_TRUE(testing_support::ScreenIs(c.name, c.expected));
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A sheet whose first spell points need four places (1234) reaches column 0
// of row 10: each action's question clears that row whole.
TEST_F(SheetScreens, EachActionsQuestionClearsTheSpellPointsRow) {
  // The keys choose the action, from 2 to 8, after the script has opened the first member's sheet.
  // The flag marks the one case whose question is about identifying.
  struct Case {
    const char* keys;
    bool identifier;
  };
  const Case cases[] = {{"type 2\n", false}, {"type 3\n", false}, {"type 4\n", false}, {"type 5\n", false},
                        {"type 6\n", false}, {"type 7\n", false}, {"type 8\n", true}};
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    MakeFighters(3);
    // Each number of the points table is drawn four columns wide, as kGiveGoldGiven shows, so 1234
    // fills columns 0 to 3. A shorter number leaves column 0 blank, and a clearing that began one
    // column late would then go unseen.
    g.MemberStats(0, PointsNowColumn(0, 1)) = 1234;
    g.MemberStats(0, PointsMaxColumn(0, 1)) = 1234;
    const float sword = PlainWeapon();
    // For action 8 the item of slot 1 is left unidentified, so that there is something to
    // identify. The other cases need it known.
    PutItem(0, 1, sword, !c.identifier, false);
    // Slot 4 is listed on row 9, directly above the row that must be cleared, so this item shows
    // whether the clearing reaches a row too far.
    PutItem(0, 4, sword, true, false);
    // The identifying case is played on the first member's sheet like the others, so this member
    // is given a class code that can do it, where MakeFighters made a fighter.
    if (c.identifier) g.MemberStats(0, MemberStats::ClassCode) = 107;
    // The sixth character of the keys is the action's digit, so "type 2\n" gives question_row10_2
    // and each action saves to a file of its own.
    const std::string name = std::string("question_row10_") + c.keys[5];
    EXPECT_TRUE(RunChara("type 1\n" + std::string(c.keys) + testing_support::GridAndShot(name) +
                         "type 0\ntype 0\ntype 0\ntype 0\n"))
        << c.keys;
    const std::string grid = testing_support::GridText(name);
    size_t row10 = 0;
    // Each step moves past one line end, so after ten steps the position is the start of the
    // eleventh line, which is row 10 counted from 0.
    for (int r = 0; r < 10; ++r) row10 = grid.find('\n', row10) + 1;
    // Blank columns at the end of a row are not in the saved text, so a row cleared whole reads as
    // an empty string. One digit of 1234 left behind would make it differ.
    EXPECT_EQ(grid.substr(row10, grid.find('\n', row10) - row10), "") << c.keys << grid;
    // The row above, slot 4's, stays.
    size_t row9 = 0;
    for (int r = 0; r < 9; ++r) row9 = grid.find('\n', row9) + 1;
    EXPECT_EQ(grid.substr(row9, grid.find('\n', row9) - row9), "   STAFF") << c.keys << grid;
  }
}

// How long each refusal and notice stands before the game goes on, in
// hundredths: the answer to the key that brings it.
TEST_F(SheetScreens, EachRefusalStandsItsTime) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string script;
    int line;  // the script line whose answer is timed
    int hundredths;
  };
  const Case cases[] = {
      {"using an unworn weapon", [&] { PutItem(0, 1, PlainWeapon(), true, false); },
       "type 1\ntype 5\ntype 1\ntype 0\ntype 0\ntype 0\n", 3, 31},
      {"a ring refused in town", [&] { PutItem(0, 1, ReturnRing(), true, true); },
       "type 1\ntype 6\ntype 1\ntype 0\ntype 0\ntype 0\n", 3, 31},
      {"giving a worn item",
       [&] {
         PutItem(0, 1, PlainWeapon(), true, true);
         PutItem(0, 2, PlainWeapon(), true, false);
       },
       "type 1\ntype 3\ntype 2\ntype 1\ntype 0\ntype 0\ntype 0\ntype 0\n", 4, 51},
      {"giving to a full member",
       [&] {
         PutItem(0, 1, PlainWeapon(), true, false);
         for (int n = 1; n <= 8; ++n) PutItem(1, n, PlainWeapon(), true, false);
       },
       "type 1\ntype 3\ntype 2\ntype 0\ntype 0\ntype 0\n", 3, 51},
      {"giving to the full other of two",
       [&] {
         // The menu offers the gift only while the other's last slot is
         // free of an item number above 0: a number below 0 fills it too.
         g.PartyState[PartyState::Count] = 2;
         PutItem(0, 1, PlainWeapon(), true, false);
         for (int n = 1; n <= 7; ++n) PutItem(1, n, PlainWeapon(), true, false);
         PutItem(1, 8, -1, false);
       },
       "type 1\ntype 3\ntype 0\ntype 0\n", 2, 51},
      {"discarding a worn item", [&] { PutItem(0, 1, PlainWeapon(), true, true); },
       "type 1\ntype 7\ntype 1\ntype 0\ntype 0\ntype 0\n", 3, 51},
      {"equipping over a worn curse", [&] { PutItem(0, 1, PlainWeapon(), true, true, true); },
       "type 1\ntype 4\ntype 0\ntype 0\ntype 0\n", 2, 51},
      {"the rod's flashes",
       [&] {
         PutItem(0, 1, static_cast<float>(MysticRod), true, false);
         g.PartyState[PartyState::Floor] = 3;
       },
       "type 1\ntype 6\ntype 1\ntype x\ntype 0\ntype 0\ntype 0\n", 3, 141},
      // Nothing to refuse: a scroll is read unworn (its target asked at
      // once), and a broken item has nothing to use.
      {"reading a scroll", [&] { PutItem(0, 1, 18, true, false); }, "type 1\ntype 5\ntype 1\ntype 0\ntype 0\ntype 0\ntype 0\n",
       3, 1},
      {"using unworn armour of class code 61",
       [&] {
         // The item is looked up by its properties, not written as a number, so the case follows
         // the item table. The lambda's g is its own parameter and hides the fixture's.
         PutItem(0, 1, static_cast<float>(FindItem([](Game& g) {
                   return static_cast<int>(g.ItemProps[ItemProps::ClassCode]) == 61;
                 })),
                 true, false);
       },
       "type 1\ntype 5\ntype 1\ntype 0\ntype 0\ntype 0\n", 3, 31},
      {"using a broken item", [&] { PutItem(0, 1, 0, true, false); }, "type 1\ntype 5\ntype 1\ntype 0\ntype 0\ntype 0\n", 3,
       1},
  };
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    MakeFighters(3);
    // Called without a check, unlike in the test of the screens, because each case of this table
    // has something to prepare. A new case must give one too.
    c.prepare();
    const std::map<int, int> spans = AnswerTimes(c.script);
    // Looked up first, because at() would throw for a line that was never answered. The assertion
    // names the case and ends the test instead.
    ASSERT_TRUE(spans.count(c.line)) << c.what;
    EXPECT_EQ(spans.at(c.line), c.hundredths) << c.what;
  }
}

// The discard question names each special item by its short name, at both
// ends of each range of item numbers.
TEST_F(SheetScreens, TheQuestionNamesEachSpecialItemAtBothEndsOfItsRange) {
  struct Case {
    float item;
    const char* name;
  };
  // The numbers are neighbours across each border: 9907, 9908 and 9909 must give three different
  // names, and so must 9915 and 9916 give two. A bound that is off by one changes one of them.
  const Case cases[] = {
      {9901, "CRYSTAL BALL"},  {9907, "CRYSTAL BALL"},  {9908, "ROD"}, {9909, "MIRACLE STONE"},
      {9915, "MIRACLE STONE"}, {9916, "ROD"},
  };
  MakeCharacter(0, "アレク", 0, 1, 10, 10);
  Join(0);
  g.GameState[GameState::ConfirmDiscard] = 0;
  const std::string grid = testing_support::OwnFile("discard_special_question.txt");
  for (const Case& c : cases) {
    // Each case puts its item over the last one in slot 1. The question is answered with n, so the
    // state needs no starting over between cases.
    PutItem(0, 1, c.item, true);
    ASSERT_TRUE(RunChara("type 1\ntype 7\ntype 1\ngrid " + grid + "\ntype n\ntype 0\ntype 0\ntype 0\n"));
    const std::string shown = testing_support::ReadWholeFile(grid);
    // The line end and the 23 blanks tie the name to the start of the question's row, so the same
    // name in the sheet's list of items, drawn at another column, is not taken for it.
    const std::string line = "\n" + std::string(23, ' ') + c.name;
    const size_t at = shown.find(line);
    ASSERT_NE(at, std::string::npos) << c.item << ":\n" << shown;
    // The search alone would also accept a longer word that begins with the name, so the character
    // after it must be a blank or the line's end.
    const char after = shown[at + line.size()];
    EXPECT_TRUE(after == ' ' || after == '\n') << c.item << " is named more:\n" << shown;
  }
}

}  // namespace
}  // namespace game
