/*
 * Checks the temple's fees, lists and screens: healing and reviving, lifting curses, and finding
 * where each character is. Fees and menu choices are compared with tables by direct calls, without
 * a fixture. The screen tests fill the game state g first, call the screen function inside Run
 * with a script of keys and clicks, and then read g, the console lines or the captured text. A
 * capture shows the screen at its place in the script, so moving a grid command changes what the
 * later text checks see.
 */
#include "town/temple.h"

#include <gtest/gtest.h>

#include "runtime/cp932.h"
#include "town/fees.h"
#include "town/town_fixture.h"

namespace game {
namespace {

class Temple : public testing::TownFixture {};

// The fee adds up by the digits of the condition: 100 a level for the hundreds, 200 a level for
// the ten thousands and a flat 1 for the thousands, so 11101 at level 7 costs 1400 + 700 + 1 =
// 2101. Condition 20000 costs 250 a level and 25000 costs 500. The cap of 10000000 applies to the
// sum, flat 1 included: 11001 at level 50000 would otherwise come to 10000001.
TEST(TempleFee, ByConditionAndLevel) {
  struct Case { float condition; double level; double fee; };
  const Case cases[] = {
      {11, 7, 0},           {101, 7, 700},         {1001, 7, 1},          {1101, 7, 701},
      {10001, 7, 1400},     {10101, 7, 2100},      {11101, 7, 2101},      {20000, 7, 1750},
      {25000, 7, 3500},     {1001, 50000, 1},      {10101, 40000, 10000000},
      {25000, 40000, 20000000},  // no cap for the dead and souls
      {11001, 50000, 10000000},  // one over the cap
      {101, 99999.99609375, 9999999.609375},  // a fraction under it (a level from a file)
  };
  for (const Case& c : cases) EXPECT_EQ(TempleFee(c.condition, c.level), c.fee) << c.condition << " " << c.level;
}

// To be listed, a member needs a condition of 2 or more other than 30000, and a left floor of 0.
// Poison and paralysis are named together (1101), but petrification hides both (11101).
TEST_F(Temple, ListsThoseInNeedInTownWithTheirConditionNames) {
  struct Case { float condition, leftFloor; bool listed; const char* name; };
  const Case cases[] = {
      {0, 0, false, ""},          {1, 0, false, ""},         {30000, 0, false, ""},
      {20000, 3, false, "死亡"},  {11, 0, true, ""},         {101, 0, true, "麻痺"},
      {1001, 0, true, "毒"},      {1101, 0, true, "毒麻痺"}, {11101, 0, true, "石化"},
      {20000, 0, true, "死亡"},   {25000, 0, true, "霊魂"},
      {2, 0, true, ""},           {20000, 1, false, "死亡"},  // any word from 2 up; floor 1 is away
  };
  for (const Case& c : cases) {
    g.MemberStats(4, MemberStats::Condition) = c.condition;
    g.MemberStats(4, MemberStats::LeftFloor) = c.leftFloor;
    EXPECT_EQ(TempleInNeed(g, 4), c.listed) << c.condition;
    // The names in unlisted rows are never compared; they only fill the table.
    if (c.listed) {
      EXPECT_EQ(TempleConditionText(g, c.condition), S(c.name)) << c.condition;
    }
  }
}

// Both edges of a box belong to it: x from 260 to 372, and for the first box y from 188 to 226.
// The boxes start 54 apart (188, 242, 296, 350), which leaves gaps such as 227 to 241. A miss
// gives -1, because 0 is itself a choice, the lowest box.
TEST(TempleMenu, ClicksOnTheBoxesAndTheFourDigits) {
  struct Case { float x, y; int choice; };
  const Case cases[] = {{260, 188, 1}, {372, 226, 1}, {300, 187, -1}, {300, 227, -1}, {300, 241, -1},
                        {300, 242, 2}, {300, 296, 3}, {300, 334, 3},  {300, 350, 0},  {300, 388, 0},
                        {300, 389, -1}, {259, 200, -1}, {373, 200, -1}};
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(TempleMenuChoices(), c.x, c.y), c.choice) << c.x << "," << c.y;
  EXPECT_EQ(ChoiceOfKey(TempleMenuChoices(), "0"), 0);
  EXPECT_EQ(ChoiceOfKey(TempleMenuChoices(), "3"), 3);
  for (const char* k : {"4", "N", "n", "-", "Y", "a"}) EXPECT_EQ(ChoiceOfKey(TempleMenuChoices(), k), -1) << k;
}

// A party of two: slot 0 rich, slot 1 with 10 gold; slot 5 outside the party.
class Revival : public Temple {
 protected:
  void SetUp() override {
    Temple::SetUp();
    Member(0, "RICH", 0, 3);
    Member(1, "POOR", 0, 3);
    g.MemberValues(0, MemberValues::Gold) = 100000;
    g.MemberValues(1, MemberValues::Gold) = 10;
    Join(0);
    Join(1);
  }
};

// Patients come from all characters, payers only from the party: slot 5 never joins, yet it is row
// 1 of the first list.
TEST_F(Revival, TheFeeIsPaidByTheChosenMemberAndTheDeadComeBackOrBecomeSouls) {
  struct Case { float stat; float condition; float after; double hp; };
  const Case cases[] = {
      {30, 20000, 1, 40},     // margin 95 + 20 >= 100: always back, hit points full
      {0, 20000, 25000, 7},   // h + f = -28: margin INT(-76) + 75 = -1, never back
      {30, 25000, 1, 40},
      {30, 101, 1, 7},        // the living are cured; hit points stay
  };
  for (const Case& c : cases) {
    Member(5, "DEAD", 0, 4, c.condition, c.stat);
    g.MemberValues(5, MemberValues::HP) = 7;
    g.MemberValues(5, MemberValues::MaxHP) = 40;
    // Each case sets its own health modifier: one left from the case before
    // would make the soul's revival a matter of the draw.
    g.MemberFeatures(5, MemberFeatures::StatModifierColumn(Stat::Health)) = c.stat == 0 ? -28 : 0;
    // The case before has taken its fee from this purse, and the check below counts from a full
    // 100000.
    g.MemberValues(0, MemberValues::Gold) = 100000;
    // At level 4 the cases cost 1000, 1000, 2000 and 400, each more than the 10 gold of POOR, so
    // the refusal of row 2 happens in every case.
    const double fee = TempleFee(c.condition, 4);
    // Row 1 is the patient; the poor member cannot pay and is passed over.
    Run("type 1\ntype 2\ntype 9\ntype 1\ntype 0\n", [&] { EXPECT_EQ(TempleRevival(g), Where::Temple); });
    EXPECT_EQ(g.MemberStats(5, MemberStats::Condition), c.after) << c.condition;
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 100000 - fee) << c.condition;
    EXPECT_EQ(g.MemberValues(1, MemberValues::Gold), 10);
    EXPECT_EQ(g.MemberValues(5, MemberValues::HP), c.hp) << c.condition;
  }
}

// A dead member who fails becomes a soul (25000), but a soul who fails goes to 30000, which the
// temple does not list. The fee at level 2 is 2 * 500 = 1000.
TEST_F(Revival, ASoulThatFailsIsLostAndLeavesAnEmptyList) {
  Member(5, "SOUL", 0, 2, 25000, 0);
  g.MemberFeatures(5, MemberFeatures::StatModifierColumn(Stat::Health)) = -28;
  // The first grid is taken before a patient is chosen, the second while the payer is being asked
  // for. The closing click lands on the row of RICH, whose gold pays.
  Run("grid " + Capture("temple_list.txt") + "\nshot " + Capture("temple_list.png") + "\ntype 1\ngrid " +
          Capture("temple_pay.txt") + "\nshot " + Capture("temple_pay.png") + "\nclick 100 150\n",
      [&] { EXPECT_EQ(TempleRevival(g), Where::Temple); });
  EXPECT_EQ(g.MemberStats(5, MemberStats::Condition), 30000);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 99000) << "paid also when the revival fails";
  const std::string list = ReadCapture("temple_list.txt");
  for (const char* part : {"だれを助けますか ?", "0   戻る", " 1   SOUL", "Level  2 ", "霊魂"})
    EXPECT_NE(list.find(part), std::string::npos) << part << "\n" << list;
  const std::string pay = ReadCapture("temple_pay.txt");
  for (const char* part : {"                   蘇生のための祈祷料は  1000  です", " 1   RICH", " 2   POOR",
                           "       100000", "だれが料金を支払いますか ?", "0  戻る"})
    EXPECT_NE(pay.find(part), std::string::npos) << part << "\n" << pay;
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Items 9901, 9908 and 9916 are free, while their neighbours 9900 and 9917 are not, so these cases
// hold both ends of the special range. Item 0, the broken item, is free too.
TEST(CurseRemoval, TheFeeIsHalfThePriceAndNothingForSpecialAndBrokenItems) {
  struct Case { float item; int32_t fee; };
  const Case cases[] = {{5, 45},   {18, 50},  {37, 500}, {10000, 748500}, {9900, 741000},
                        {9901, 0}, {9908, 0}, {9916, 0}, {9917, 247500},    {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(CurseRemovalFee(c.item), c.fee) << c.item;
}

class CurseRemovalRun : public Temple {
 protected:
  void SetUp() override {
    Temple::SetUp();
    Member(0, "HOLDER", 0, 3, 20000);  // the condition is not looked at
    Join(0);
    // Slot 1: item 5, identified and equipped and cursed; slot 2: item 37
    // unidentified; slot 3: a broken item; stats 11, 12, 13 below the flags.
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(0, MemberStats::StatColumn(k)) = static_cast<float>(11 + k);
    Put(1, 5, 11100);
    Put(2, 37, 0);
    // A broken item has item number 0, just like an empty slot; only the 100 in its flags tells
    // the two apart.
    Put(3, 0, 100);
  }
  void Put(int k, float item, float flags) {
    g.MemberStats(0, MemberStats::ItemSlots + k - 1) = item;
    // The flags share a column with a stat, which keeps the two lowest digits: slot 1 becomes 11 +
    // 11100 = 11111. The stats must therefore be written before the flags are added, and a second
    // Put on the same slot would add its flags to the first.
    g.MemberStats(0, MemberStats::SlotFlagsColumn(k)) += flags;
  }
  float Slot(int k) { return g.MemberStats(0, MemberStats::ItemSlots + k - 1); }
  float Flags(int k) { return g.MemberStats(0, MemberStats::SlotFlagsColumn(k)); }
};

TEST_F(CurseRemovalRun, ARemovedItemsFollowersMoveUpWithTheirFlagsAndTheStatsStay) {
  g.MemberValues(0, MemberValues::Gold) = 45;  // exactly the fee of item 5
  Run("grid " + Capture("curse_list.txt") + "\nshot " + Capture("curse_list.png") +
          "\ntype 1\ngrid " + Capture("curse_after.txt") + "\ntype 1\ntype 0\n",
      [&] { EXPECT_EQ(TempleCurseRemoval(g), Where::Temple); });
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
  EXPECT_EQ(Slot(1), 37);
  EXPECT_EQ(Slot(2), 0);
  EXPECT_EQ(Slot(3), 0);
  // Only the part from the hundreds up moves. The broken item brings its 100 from slot 3 to slot
  // 2, giving 12 + 100 = 112, while slot 1 takes item 37's empty flags and falls back to 11.
  const float flags[] = {11, 112, 13, 14, 15, 16, 17, 18};
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(Flags(k), flags[k - 1]) << k;

  const std::string list = ReadCapture("curse_list.txt");
  for (const char* part : {"HOLDER  どのアイテムを解呪しますか ?", "祈祷料", " 1 *LONG SWORD", " 2  BAG ?", " 3  BROKEN ITEM",
                           "所持金     45", "0   戻る"})
    EXPECT_NE(list.find(part), std::string::npos) << part << "\n" << list;
  // The second "1" asked for item 37's fee of 500 with no gold: refused.
  const std::string after = ReadCapture("curse_after.txt");
  EXPECT_NE(after.find(" 2  BROKEN ITEM"), std::string::npos) << after;
  EXPECT_EQ(after.find(" 3 "), std::string::npos) << after;
}

// The script picks EMPTY first, and the capture after it must show the question again; then it
// picks HOLDER, clicks the third row and leaves with 0.
TEST_F(CurseRemovalRun, ThePartyChoosesWhoEntersAndAMemberWithoutItemsBringsTheQuestionBack) {
  Member(1, "EMPTY", 0, 3);
  Join(1);
  g.MemberValues(0, MemberValues::Gold) = 1000;
  Run("type 2\ngrid " + Capture("curse_who.txt") + "\ntype 1\nclick 200 170\ntype 0\n",
      [&] { EXPECT_EQ(TempleCurseRemoval(g), Where::Temple); });
  EXPECT_NE(ReadCapture("curse_who.txt").find("誰が入りますか ?"), std::string::npos);
  // Member 2 has nothing; member 1's row 3 (y 157 to 185) is the broken item, free.
  EXPECT_EQ(Slot(3), 0);
  // Slot 3 held item number 0 before the click as well, so the drop from 113 to 13 is what shows
  // the removal.
  EXPECT_EQ(Flags(3), 13) << "the broken item's identified digit went with it";
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 1000);
}

TEST_F(Temple, CharacterSearchListsEveryCharacterWhereHeIs) {
  Member(0, "HOME", 0, 12, 1101);
  Member(2, "DOWN", 2, 3, 20000);
  g.MemberStats(2, MemberStats::LeftFloor) = 30000;
  g.MemberStats(2, MemberStats::LeftPosition) = 31907;  // facing 3, x 19, y 7
  Member(19, "LAST", 1, 99999999, 30000);
  // The check on grid cell 1, 1 below expects this colour, set before the call.
  con::Color(6);
  Run("wait 60\nshot " + Capture("search.png") + "\nclick 5 5\n",
      [&] { EXPECT_EQ(TempleCharacterSearch(g), Where::Temple); });
  // Condition 1101 shows as paralysis alone here, though TempleConditionText names poison as well.
  EXPECT_EQ(Line(1), " HOME             FIGHTER          12    麻痺      街にいる");
  EXPECT_EQ(Line(2), "");
  // The position 31907 splits into 3, 19 and 07; the line prints the 7 as north and the 19 as
  // east, and leaves out the facing.
  EXPECT_EQ(Line(3), " DOWN             PRIEST            3    死亡      地下 30000 階  北 7  東 19");
  EXPECT_EQ(Line(20), " LAST             MAGE       99999999    消失      街にいる");
  EXPECT_EQ(con::GridColour(1, 1), 6);
  EXPECT_EQ(Line(23), "                                Click Left Button");
}

}  // namespace
}  // namespace game
