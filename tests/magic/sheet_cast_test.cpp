// The character sheet's cast, run whole under the headless front end: the
// list and its picks, the refusals, the target, the power, the level
// question, the miracles, the memory spell and the spell-seal square.
#include <functional>
#include <string>

#include "common/grid_text.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/party_combat.h"
#include "game/tables.h"
#include "magic/sheet_cast.h"
#include "magic_fixture.h"

namespace game::testing {
namespace {

constexpr char kCastTwoDigits[] = R"(
  Character  No.  1          Name   アリス                    迷宮内
  クラス   祈祷師       レベル   40              性格   Ｇ    種族   平原族
  ＨＰ　        30 / 40               ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  0               倒したモンスター  0




  20   20   20   20   20   20   20   20     0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    / ＭＰ/    /    /    /    /    /    /    /
  20   20   20   20   20   20   20   20     0    0    0    0    0    0    0    0
            マウスは使えません　（選択には１０以上の数字を入力してください）
   ORUNA           1   NOXEL           2
   KESTA           110 LUMEADA         3
   TAMIR           111 ESKALO          3
   LUMEA           112 VIDERO          3
   GARDO           113 EGIDEN          4
   TACERA          2
   KAVIS           2
   TAMIRA          2
)";
constexpr char kCastTarget[] = R"(
  Character  No.  1          Name   アリス                    迷宮内
  クラス   祈祷師       レベル   40              性格   Ｇ    種族   平原族
  ＨＰ　        30 / 40               ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  0               倒したモンスター  0




  20   20   20   20   20   20   20   20     0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    / ＭＰ/    /    /    /    /    /    /    /
  20   20   20   20   20   20   20   20     0    0    0    0    0    0    0    0

                       呪文の対象はだれにしますか ?         0   戻る

1  アリス           Ｇ  祈祷師         10           30 / 40           正常
2  ボブ             Ｇ  剣士           10           12 / 50           正常
3  マヤ             Ｇ  術士           10           20 / 20           正常
)";
constexpr char kCastPowerTyped[] = R"(
  Character  No.  1          Name   アリス                    迷宮内
  クラス   祈祷師       レベル   40              性格   Ｇ    種族   平原族
  ＨＰ　        30 / 40               ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  0               倒したモンスター  0




  20   20   20   20   20   20   20   20     0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    / ＭＰ/    /    /    /    /    /    /    /
  20   20   20   20   20   20   20   20     0    0    0    0    0    0    0    0

                     呪文の効果は何倍にしますか ?              12 / 50

1  アリス           Ｇ  祈祷師         10           30 / 40           正常
2  ボブ             Ｇ   Input 1 - 10    (0 で戻る) 12 / 50           正常
3  マヤ             Ｇ  術士           10           20 / 20           正常
)";
constexpr char kCastPowerButtons[] = R"(
  Character  No.  1          Name   アリス                    迷宮内
  クラス   祈祷師       レベル   40              性格   Ｇ    種族   平原族
  ＨＰ　        30 / 40               ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  0               倒したモンスター  0




   7    7    7    7    7    7    7    7     0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    / ＭＰ/    /    /    /    /    /    /    /
  20   20   20   20   20   20   20   20     0    0    0    0    0    0    0    0

    戻る             呪文の効果は何倍にしますか ?              12 / 50

1  アリス           Ｇ  祈祷師         10           30 / 40           正常
2  ボブ             Ｇ  剣士           10           12 / 50           正常
3  マヤ             Ｇ  術士           10           20 / 20           正常
)";
constexpr char kCastMemoryPower[] = R"(
  Character  No.  3          Name   マヤ                      迷宮内
  クラス   術士         レベル   40              性格   Ｇ    種族   平原族
  ＨＰ　        20 / 20               ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  0               倒したモンスター  0




   0    0    0    0    0    0    0    0    20   20   20   20   20   20   20   20
   /    /    /    /    /    /    /    / ＭＰ/    /    /    /    /    /    /    /
   0    0    0    0    0    0    0    0    20   20   20   20   20   20   20   20

                     呪文の効果は何倍にしますか ?
                       残り使用回数は 3 です

                         Input 1 - 10    (0 で戻る)
)";
constexpr char kCastTypedName[] = R"(
  Character  No.  1          Name   アリス                    迷宮内
  クラス   祈祷師       レベル   40              性格   Ｇ    種族   平原族
  ＨＰ　        30 / 40               ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  0               倒したモンスター  0




  20   20   20   20   20   20   20   20     0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    / ＭＰ/    /    /    /    /    /    /    /
  20   20   20   20   20   20   20   20     0    0    0    0    0    0    0    0
ORUNA
TAMIR
LUMEA
KAVIS
EGIDEN




                   何の呪文を唱えますか ?
          中止のときは何も入力せずに Enter Key を押す
)";
constexpr char kCastMiracleOffers[] = R"(
  Character  No.  3          Name   マヤ                      迷宮内
  クラス   術士         レベル   40              性格   Ｇ    種族   平原族
  ＨＰ　        20 / 20               ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  0               倒したモンスター  0








                         呪文の効果はどれにしますか ?
)";
constexpr char kCastMiracleRevive[] = R"(
  Character  No.  3          Name   マヤ                      迷宮内
  クラス   術士         レベル   40              性格   Ｇ    種族   平原族
  ＨＰ　        20 / 20               ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  0               倒したモンスター  0

                       だれを生き返らせますか ?



                         1      アリス

                         2      ボブ

                         3      マヤ

                         4      ドナ
)";
constexpr char kCastMiracleHere[] = R"(
  Character  No.  3          Name   マヤ                      迷宮内
  クラス   術士         レベル   40              性格   Ｇ    種族   平原族
  ＨＰ　        20 / 20               ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  0               倒したモンスター  0









                         この場所では効果がない
)";
constexpr char kCastSeal[] = R"(
  Character  No.  1          Name   アリス                    迷宮内
  クラス   祈祷師       レベル   40              性格   Ｇ    種族   平原族
  ＨＰ　        30 / 40               ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  0               倒したモンスター  0




  20   20   20   20   20しかし呪文は失われている 0    0    0    0    0    0    0
   /    /    /    /    /    /    /    / ＭＰ/    /    /    /    /    /    /    /
  20   20   20   20   20   20   20   20     0    0    0    0    0    0    0    0

                        アリス は LUMEA を唱えた
)";
constexpr char kCastConfused[] = R"(
  Character  No.  3          Name   マヤ                      迷宮内
  クラス   術士         レベル   40              性格   Ｇ    種族   平原族
  ＨＰ　        20 / 20               ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0
    ( 0)      ( 0)      (？)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  0               倒したモンスター  0




   0    0    0    0    0    0    0    0     9    9    9    9    9    9    9    9
   /    /    /    /    /    /    /    / ＭＰ/    /    /    /    /    /    /    /
   0    0    0    0    0    0    0    0     9    9    9    9    9    9    9    9


                         呪文は唱えられなかった
)";

class SheetCast : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    // A priest on the sheet, a fighter and a mage behind.
    PriestFighterMage();
    g.MemberValues(0, MemberValues::Level) = 40;
    g.MemberValues(2, MemberValues::Level) = 40;
    Know(0, {1, 3, 4, 7, 17});
    Points(0, 0, 20, 20);
    Know(2, {31, 50, 58, 59});
    Points(2, 1, 9, 9);
    g.PartyState[PartyState::Floor] = 3;
    g.PartyState[PartyState::Position] = 10505;
    g.GameState[GameState::NoMapSave] = 1;
  }
  // CHARA from the camp for party member `position`, then the script; at
  // the end back out of the menu and the member choice.
  bool Sheet(int position, const std::string& script) {
    return RunChara("type " + std::to_string(position) + "\ntype 1\n" + script + "type 0\ntype 0\n");
  }
  float Mult(int row) { return g.PartyCombat(row, PartyCombat::Multiplier); }
  // A miracle case: where the party stands, the fighter poisoned, the mage at
  // level 40 with 9 points at level 2, the message waiting for a key; the
  // generator set to a state whose first draw, INT(RND * choices) + 1, gives
  // `code`. Returns that state.
  uint32_t MiracleCase(float floor, float square, int code, int choices) {
    g.PartyState[PartyState::Floor] = floor;
    g.FloorMap(5, 5, 0) = square;
    g.MemberStats(1, MemberStats::Condition) = 1001;
    Points(2, 1, 9, 9);
    g.MemberValues(2, MemberValues::Level) = 40;
    g.GameState[GameState::MessageTime] = 10000;
    uint32_t state = 1;
    for (;; ++state) {
      con::SetRndState(state);
      if (con::Int(con::Rnd() * choices) + 1 == code) break;
    }
    con::SetRndState(state);
    return state;
  }
};

TEST_F(SheetCast, AHealByKeysWithATypedMultiplier) {
  ASSERT_TRUE(Sheet(1, Shot("sheet_cast_list") + "type 1\n" + Shot("sheet_cast_target") + "type 2\n" +
                           Shot("sheet_cast_power_typed") + "type 3\nkey Enter\n"));
  EXPECT_EQ(g.GameState[GameState::CasterTarget], 1) << "caster 0 x 100 + target slot 1";
  EXPECT_EQ(Now(0, 1), 17);
}

TEST_F(SheetCast, ATypedMultiplierAboveTheBoundIsAskedAgainAndZeroGoesBack) {
  Points(0, 0, 4, 20);  // bound 4
  ASSERT_TRUE(Sheet(1, "type 1\ntype 1\ntype 7\nkey Enter\ntype 0\nkey Enter\ntype 0\n"));
  EXPECT_EQ(Now(0, 1), 4) << "nothing cast";
  EXPECT_EQ(Mult(0), 0);
}

TEST_F(SheetCast, ATypedMultiplierTooLargeToHoldIsAskedAgain) {
  Points(0, 0, 4, 20);  // bound 4
  // "9E999" is beyond a double, "1E39" beyond a single; then 3.
  ASSERT_TRUE(Sheet(1, "type 1\ntype 1\ntype 9E999\nkey Enter\ntype 1E39\nkey Enter\ntype 3\nkey Enter\n"));
  EXPECT_EQ(Now(0, 1), 1) << "cast with power 3";
}

TEST_F(SheetCast, AHealByClicksWithTheMultiplierButtons) {
  Points(0, 0, 7, 20);  // bound 7: buttons 1 to 5, then 6 and 7
  // Position 1's cell, member 2's box, then where button 8 would stand, the
  // keys 8, 9 and A, and button 7.
  ASSERT_TRUE(Sheet(1, "click 100 260\nclick 60 310\n" + Shot("sheet_cast_power_buttons") +
                           "click 300 380\ntype 8\ntype 9\ntype A\nclick 200 380\n"));
  EXPECT_EQ(g.GameState[GameState::CasterTarget], 1);
  EXPECT_EQ(Now(0, 1), 0);
}

TEST_F(SheetCast, FewPointsAskNoPower) {
  Points(0, 0, 1, 20);  // bound 1: N = 1 without a question
  ASSERT_TRUE(Sheet(1, "type 1\ntype 3\n"));
  EXPECT_EQ(Now(0, 1), 0);
  EXPECT_EQ(g.GameState[GameState::CasterTarget], 2);
  Points(0, 0, 9, 9);  // maximum below 10: no question, multiplier as it was
  ASSERT_TRUE(Sheet(1, "type 1\ntype 1\n"));
  EXPECT_EQ(Now(0, 1), 8);
}

TEST_F(SheetCast, RefusedSpellsAskAgainWithoutAWord) {
  // Position 2, spell 3: armour class of a fight only; 4, spell 7: the
  // chest's spell. Then 0 cancels.
  ASSERT_TRUE(Sheet(1, "type 2\ntype 4\n" + Shot("sheet_cast_refused") + "type 0\n"));
  EXPECT_EQ(Now(0, 3), 20);
  EXPECT_EQ(Now(0, 7), 20);
  // In town even the light spell is refused; the heal is not.
  g.PartyState[PartyState::Floor] = 0;
  ASSERT_TRUE(Sheet(1, "type 3\ntype 0\n"));
  EXPECT_EQ(Now(0, 4), 20);
}

TEST_F(SheetCast, WholePartySpellsTakeNoTargetAndTheProtectionTakesAPower) {
  ASSERT_TRUE(Sheet(1, "type 3\n"));  // light
  EXPECT_EQ(g.GameState[GameState::CasterTarget], 0);
  EXPECT_EQ(Now(0, 4), 19);
  ASSERT_TRUE(Sheet(1, "type 5\ntype 2\nkey Enter\n"));  // spell 17: the party's protection, power 2
  EXPECT_EQ(Now(0, 17), 18);
}

TEST_F(SheetCast, TheTargetQuestionGoesBackToTheStart) {
  // Back from the target question: the list comes again; a click on the
  // back button there, then "0" at the list.
  ASSERT_TRUE(Sheet(1, "type 1\ntype 4\ntype 0\ntype 1\nclick 520 260\ntype 0\n"));
  EXPECT_EQ(Now(0, 1), 20);
}

TEST_F(SheetCast, OnASpellSealSquareTheCastIsPaidAndSaysItIsLost) {
  g.FloorMap(5, 5, 0) = 305;
  g.PartyCombat(0, PartyCombat::Multiplier) = 1;
  g.GameState[GameState::MessageTime] = 10000;
  ASSERT_TRUE(Sheet(1, "type 3\ntype x\n" + GridShot("seal") + "type x\n"));
  EXPECT_NE(ScreenText("seal").find("しかし呪文は失われている"), std::string::npos);
  EXPECT_EQ(Now(0, 4), 19);
  EXPECT_EQ(g.GameState[GameState::SpellCode], 4) << "SPL is not called";
  EXPECT_EQ(g.PartyState[PartyState::LightSpell], 0);
  EXPECT_EQ(Mult(0), 0);
  EXPECT_EQ(g.GameState[GameState::PowerMultiplier], 0);
}

TEST_F(SheetCast, TwoDigitPositionsAfterEnter) {
  Know(0, {2, 5, 6, 8, 9, 10, 11, 12});  // thirteen spells listed
  ASSERT_TRUE(Sheet(1, "key Enter\n" + Shot("sheet_cast_two_digits") + "type 1\ntype 2\n"));
  EXPECT_EQ(Now(0, 12), 19) << "position 12 is spell 12 (level 3)";
  // "4" first cancels the whole action.
  ASSERT_TRUE(Sheet(1, "key Enter\ntype 4\n"));
  EXPECT_EQ(Now(0, 12), 19);
}

TEST_F(SheetCast, ALevelCostSpellAsksFirst) {
  // The mage: 31, 50, 58, 59 listed; 50 is position 2. Enter is no answer:
  // the question stays until "n".
  ASSERT_TRUE(Sheet(3, "type 2\n" + Shot("sheet_cast_level_question") + "key Enter\n" + GridShot("level_enter") +
                           "type n\ntype 0\n"));
  EXPECT_NE(ScreenText("level_enter").find("レベルが下がってもよろしいですか ?"), std::string::npos);
  EXPECT_EQ(Now(2, 50), 9);
  EXPECT_EQ(g.MemberValues(2, MemberValues::Level), 40);
  // Yes: the miracle route pays one point and one level whatever the code
  // (a fixed code here: the cure).
  g.SpellTable(50, SpellTable::Target) = 1;
  g.SpellTable(50, SpellTable::Power) = 3;
  g.MemberStats(1, MemberStats::Condition) = 1001;
  ASSERT_TRUE(Sheet(3, "type 2\nclick 314 220\n"));
  EXPECT_EQ(Now(2, 50), 8);
  EXPECT_EQ(g.MemberValues(2, MemberValues::Level), 39);
  EXPECT_EQ(g.GameState[GameState::PowerMultiplier], 1);
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 1) << "the miracle was worked";
}

// The random miracle's code is drawn after the level question; one that can
// do nothing where the party stands (codes 1, 2 and 6, anything on a
// spell-seal square) is paid like any other and then said to be without
// effect, so that casting again is no free second draw.
TEST_F(SheetCast, ADrawnMiracleThatCanDoNothingHereIsPaidAndSaysSo) {
  struct Case {
    float floor, square;
    int code;
    bool worked;
  } cases[] = {{3, 0, 1, false}, {3, 0, 2, false}, {3, 0, 6, false}, {0, 0, 1, false},
               {3, 5, 3, false}, {0, 5, 3, true},  {3, 0, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.floor) + " " + std::to_string(c.square) + " " + std::to_string(c.code));
    const uint32_t state = MiracleCase(c.floor, c.square, c.code, 7);
    // Without effect, the message waits for a key.
    ASSERT_TRUE(Sheet(3, "type 2\ntype y\n" +
                             (c.worked ? std::string() : GridShot("miracle_here") + Shot("sheet_miracle_paid") + "key Enter\n")));
    if (!c.worked) {
      const uint32_t after = con::RndState();
      con::SetRndState(state);
      con::Rnd();
      EXPECT_EQ(after, con::RndState()) << "the code's draw alone";
    }
    EXPECT_EQ(ScreenText("miracle_here").find("この場所では効果がない") != std::string::npos, !c.worked);
    EXPECT_EQ(Now(2, 50), 8) << "paid";
    EXPECT_EQ(g.MemberValues(2, MemberValues::Level), 39) << "paid";
    EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), c.worked ? 1 : 1001);
  }
}

// A miracle whose code the player picks from the offered ones is turned down
// before the point and the level are paid when it can do nothing here.
TEST_F(SheetCast, APickedMiracleThatCanDoNothingHereIsRefusedUnpaid) {
  Know(2, {53});  // the list: 31, 50, 53, 58, 59
  struct Case {
    float floor, square;
    int code;
    bool worked;
  } cases[] = {{3, 0, 1, false}, {3, 0, 2, false}, {3, 0, 6, false}, {0, 0, 8, false},
               {0, 0, 1, false}, {3, 5, 3, false}, {0, 5, 3, true},  {3, 0, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.floor) + " " + std::to_string(c.square) + " " + std::to_string(c.code));
    // The first of the three codes offered is the one wanted; "1" picks it.
    MiracleCase(c.floor, c.square, c.code, 8);
    ASSERT_TRUE(Sheet(3, "type 3\ntype y\ntype 1\n" +
                             (c.worked ? std::string() : GridShot("miracle_here") + "key Enter\n")));
    EXPECT_EQ(ScreenText("miracle_here").find("この場所では効果がない") != std::string::npos, !c.worked);
    EXPECT_EQ(Now(2, 53), c.worked ? 8 : 9);
    EXPECT_EQ(g.MemberValues(2, MemberValues::Level), c.worked ? 39 : 40);
    EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), c.worked ? 1 : 1001);
  }
}

TEST_F(SheetCast, TheMemorySpellStoresMapDisplays) {
  Points(2, 1, 20, 20);
  g.GameState[GameState::MemoryUses] = 3;
  // Spell 59 is position 4; power typed 2; then "no".
  ASSERT_TRUE(Sheet(3, "type 4\ntype 2\nkey Enter\n" + Shot("sheet_cast_memory") + "type 1\ntype n\n"));
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 13);
  EXPECT_EQ(Now(2, 59), 18);
  EXPECT_EQ(Mult(2), 0);
  EXPECT_EQ(g.GameState[GameState::MapRequest], 0);
  // Confused: yes shows the refusal and no map; the uses stay.
  g.GameState[GameState::Affliction] = 3;
  g.GameState[GameState::MemoryUses] = 900;
  Points(2, 1, 9, 9);  // no power question
  ASSERT_TRUE(Sheet(3, "type 4\nclick 250 340\n"));
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 905);
  EXPECT_EQ(g.GameState[GameState::MapRequest], 0);
}

TEST_F(SheetCast, TheTypedNameRoute) {
  g.DefeatedMonsters[2000] = 1;
  const std::string heal = con::ToUtf8(g.SpellNames[1]);
  const std::string unknown = con::ToUtf8(g.SpellNames[2]);
  // An unknown spell's name asks again; the heal goes on to its target.
  ASSERT_TRUE(Sheet(1, "type " + unknown + "\nkey Enter\ntype " + heal + "\nkey Enter\ntype 1\ntype 2\nkey Enter\n"));
  EXPECT_EQ(Now(0, 1), 18);
  EXPECT_EQ(g.GameState[GameState::CasterTarget], 0);
  // An empty line leaves.
  ASSERT_TRUE(Sheet(1, "key Enter\n"));
}

// A typed name passes the list's own checks: a level-1 mage typing the
// miracle of level 7 (its class gains that level at 19) or the pass-wall
// (22) is asked again, and keeps its points and experience; so is a spell
// without a whole point left.
TEST_F(SheetCast, ATypedNameMakesTheListsChecks) {
  g.DefeatedMonsters[2000] = 1;
  Know(2, {53});
  g.MemberValues(2, MemberValues::Level) = 1;
  g.MemberValues(2, MemberValues::Experience) = 7;
  magic::PointsNow(g, 2, 1, SpellLevel(g, 59)) = 0.5f;
  for (int spell : {53, 58, 59}) {
    const float before = Now(2, spell);
    const std::string name = con::ToUtf8(g.SpellNames[spell]);
    ASSERT_TRUE(Sheet(3, "type " + name + "\nkey Enter\n" + GridShot("typed_refused") + Shot("sheet_cast_typed_refused") +
                             "key Enter\n"))
        << spell;
    const std::string grid = ScreenText("typed_refused");
    EXPECT_NE(grid.find("何の呪文を唱えますか ?"), std::string::npos) << spell << grid;
    EXPECT_EQ(grid.find("レベルが下がって"), std::string::npos) << spell;
    EXPECT_EQ(Now(2, spell), before) << spell;
  }
  EXPECT_EQ(g.MemberValues(2, MemberValues::Level), 1);
  EXPECT_EQ(g.MemberValues(2, MemberValues::Experience), 7);
  // At level 19 the miracle's name goes on to the level question.
  g.MemberValues(2, MemberValues::Level) = 19;
  ASSERT_TRUE(Sheet(3, "type " + con::ToUtf8(g.SpellNames[53]) + "\nkey Enter\n" + GridShot("typed_taken") +
                           "type n\nkey Enter\n"));
  EXPECT_NE(ScreenText("typed_taken").find("レベルが下がってもよろしいですか ?"), std::string::npos);
}

// Each screen of the cast read whole as the player meets it: the list in
// two digits, the target, the power typed and by buttons, the memory
// spell's uses, the typed name, the miracles offered and the dead to revive,
// a miracle without effect here, the cast lost on a seal square and the map
// refused to the confused.
TEST_F(SheetCast, EachScreenOfTheCastStandsWhole) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    int position;
    std::string script;  // CAPTURE or PAUSE where the screen is taken
    const char* expected;
  };
  const Case cases[] = {
      {"cast_two_digits.txt", [&] { Know(0, {2, 5, 6, 8, 9, 10, 11, 12}); }, 1, "key Enter\nCAPTURE\ntype 4\n",
       kCastTwoDigits},
      {"cast_target.txt", nullptr, 1, "type 1\nCAPTURE\ntype 0\ntype 0\n", kCastTarget},
      {"cast_power_typed.txt", nullptr, 1, "type 1\ntype 2\nCAPTURE\ntype 3\nkey Enter\n", kCastPowerTyped},
      {"cast_power_buttons.txt", [&] { Points(0, 0, 7, 20); }, 1, "click 100 260\nclick 60 310\nCAPTURE\ntype 1\n",
       kCastPowerButtons},
      {"cast_memory_power.txt",
       [&] {
         Points(2, 1, 20, 20);
         g.GameState[GameState::MemoryUses] = 3;
       },
       3, "type 4\nCAPTURE\ntype 2\nkey Enter\ntype n\n", kCastMemoryPower},
      {"cast_typed_name.txt", [&] { g.DefeatedMonsters[2000] = 1; }, 1, "CAPTURE\nkey Enter\n", kCastTypedName},
      {"cast_miracle_offers.txt",
       [&] {
         Know(2, {53});
         MiracleCase(3, 0, 3, 8);
       },
       3, "type 3\ntype y\nCAPTURE\ntype 1\n", kCastMiracleOffers},
      {"cast_miracle_revive.txt",
       [&] {
         MiracleCase(3, 0, 7, 7);
         MakeCharacter(1, "ボブ", 0, 1, 0, 50, 20000);
         MakeCharacter(3, "ドナ", 3, 1, 0, 20, 25000);
         Join(3);
       },
       3, "type 2\ntype y\nCAPTURE\ntype 0\nkey Enter\n", kCastMiracleRevive},
      {"cast_miracle_here.txt", [&] { MiracleCase(3, 0, 1, 7); }, 3, "type 2\ntype y\nCAPTURE\nkey Enter\n",
       kCastMiracleHere},
      {"cast_seal.txt",
       [&] {
         g.FloorMap(5, 5, 0) = 305;
         g.GameState[GameState::MessageTime] = 10000;
       },
       1, "type 3\ntype x\nCAPTURE\ntype x\n", kCastSeal},
      {"cast_confused.txt",
       [&] {
         g.GameState[GameState::Affliction] = 3;
         Points(2, 1, 9, 9);
       },
       3, "type 4\ntype y\nPAUSE\n", kCastConfused},
  };
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    if (c.prepare) c.prepare();
    ASSERT_TRUE(Sheet(c.position, testing_support::Captured(c.script, c.name))) << c.name;
    EXPECT_TRUE(testing_support::ScreenIs(c.name, c.expected));
  }
}

// A confused mage who answers yes to the memory spell's offer is held a
// second on "the spell could not be cast"; answering no goes straight back.
TEST_F(SheetCast, AConfusedMemoryCastIsHeldASecond) {
  auto castTime = [&](const char* answer) {
    g = Game{};
    SetUp();
    g.GameState[GameState::Affliction] = 3;
    Points(2, 1, 9, 9);
    g.GameState[GameState::MouseY] = 0;
    g.GameState[GameState::CharaFromWalk] = 0;
    double before = 0, after = 0;
    EXPECT_TRUE(RunScript(std::string("type 3\ntype 1\ntype 4\ntype ") + answer + "\ntype 0\ntype 0\n", [&] {
      before = con::Timer();
      CHARA(g);
      after = con::Timer();
    }));
    return after - before;
  };
  EXPECT_NEAR(castTime("y") - castTime("n"), 1.00, 0.001);
}

TEST(SheetCastRules, WhatTheSheetMayCastWhere) {
  Game g;
  FillRuleTables(g);
  struct Case {
    int spell;
    bool labyrinth, town;
  } cases[] = {{1, true, true},   {29, true, true},   {17, true, false}, {3, false, false}, {13, false, false},
               {7, false, false}, {42, false, false}, {4, true, false},  {26, true, false}, {12, true, false},
               {51, true, false}, {33, true, false},  {59, true, false}, {58, true, false}, {50, true, true},
               {53, true, true},  {2, false, false},  {32, false, false}, {55, false, false}};
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = 3;
    EXPECT_EQ(magic::SheetCastAllowed(g, c.spell), c.labyrinth) << c.spell;
    g.PartyState[PartyState::Floor] = 0;
    EXPECT_EQ(magic::SheetCastAllowed(g, c.spell), c.town) << c.spell;
  }
}

// The sheet's cast at the edges of its rules: the effects a priest's and a
// mage's spell may have on the sheet, where each goes next (the last priest
// spell and the first mage spell), the six target buttons.

using magic::SheetStep;

class PriestSheetCast : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    MakeCharacter(3, "アリス", 1, 1, 30, 40);
    Join(3);
    g.PartyState[PartyState::Floor] = 3;
    g.GameState[GameState::CurrentMember] = 3;
  }
  void Effect(int spell, float effect, float target = 2, float count = 2) {
    g.SpellTable(spell, SpellTable::Effect) = effect;
    g.SpellTable(spell, SpellTable::Target) = target;
    g.SpellTable(spell, SpellTable::Count) = count;
  }
};

TEST_F(PriestSheetCast, ThePriestsEffects4To12AndTheMagesUnder14StayInTheFight) {
  struct Case {
    int spell;
    float effect;
    bool allowed;
  } cases[] = {
      {1, 3, true},   {1, 4, false}, {1, 12, false}, {1, 13, true}, {30, 1, true}, {31, 1, false},
      {31, 13, false}, {31, 14, true}, {60, 16, true},
  };
  for (const Case& c : cases) {
    Effect(c.spell, c.effect);
    EXPECT_EQ(magic::SheetCastAllowed(g, c.spell), c.allowed) << c.spell << " " << c.effect;
  }
}

TEST_F(PriestSheetCast, WhereASpellGoesAfterItMayBeCast) {
  // The member on the sheet is roster slot 3: its own cast names 303, a
  // spell without a target 300.
  struct Case {
    int spell;
    float effect, target;
    SheetStep step;
    float casterTarget;  // -1: left as it was
    int school;
  } cases[] = {
      {1, 3, 1, SheetStep::PowerEligible, 303, 0},  {1, 3, 2, SheetStep::TargetChoice, -1, 0},
      {1, 13, 2, SheetStep::PowerEligible, 300, 0}, {30, 18, 2, SheetStep::TargetChoice, -1, 0},
      {30, 1, 1, SheetStep::PowerEligible, 303, 0}, {31, 14, 2, SheetStep::PowerEligible, 300, 1},
  };
  for (const Case& c : cases) {
    Effect(c.spell, c.effect, c.target);
    g.GameState[GameState::CasterTarget] = -1;
    magic::SheetCast sc;
    sc.spell = c.spell;
    EXPECT_EQ(magic::SheetCastUsability(g, sc), c.step) << c.spell << " " << c.effect;
    EXPECT_EQ(g.GameState[GameState::CasterTarget], c.casterTarget) << c.spell << " " << c.effect;
    EXPECT_EQ(sc.school, c.school) << c.spell;
  }
}

TEST_F(PriestSheetCast, SixTargetButtonsForAPartyOfSix) {
  EXPECT_EQ(magic::SpellTargetChoices(6).size(), 7u);
  EXPECT_EQ(magic::SpellTargetChoices(6).back().value, 6);
}

TEST_F(PriestSheetCast, TheActionAreaIsClearedFromRow13ToTheLastRowsLastButOneColumn) {
  for (int r = 12; r <= 23; ++r) {
    con::Locate(0, r);
    con::Print(std::string(r == 23 ? 79 : 80, 'x'));
  }
  con::Locate(79, 23);
  con::Print("y");
  ASSERT_EQ(Cells(23, 78, 2), "xy");
  ASSERT_EQ(Cells(12, 0, 80), std::string(80, 'x'));
  magic::ClearActionArea(0);
  EXPECT_EQ(Cells(12, 0, 80), std::string(80, 'x'));
  for (int r = 13; r <= 22; ++r) EXPECT_EQ(Cells(r, 0, 80), std::string(80, ' ')) << r;
  EXPECT_EQ(Cells(23, 0, 80), std::string(79, ' ') + "y");
}

}  // namespace
}  // namespace game::testing
