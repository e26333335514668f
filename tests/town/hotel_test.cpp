#include "town/hotel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/grid_text.h"
#include "runtime/cp932.h"
#include "game/member_caps.h"
#include "town/town_fixture.h"

namespace game {
namespace {

// The room screen with the special room refused for want of gold, read whole.
constexpr char kHotelShort[] = R"(
                                    HOTEL

                           GUEST はどこで休みますか ?


                                 ＨＰ    50 / 100
                                                               宿泊料

             1   呪文の回復のためにロビーで休息するだけ           0

             2   大部屋       (１週に    1 ＨＰ回復)             10

             3   二人部屋     (１週に   10 ＨＰ回復)             50

             4   個室         (１週に  100 ＨＰ回復)            250

             5   特別室       (１週に 1000 ＨＰ回復)           1000

             0   外に出る


                  GUEST の所持金では足りません        所持金    100
)";


class Hotel : public testing::TownFixture {
 protected:
  void SetUp() override {
    TownFixture::SetUp();
    Member(0, "GUEST", 1, 5);
    Join(0);
    for (int l = 0; l < 8; ++l) {
      g.MemberStats(0, MemberStats::PriestPointsMax + l) = static_cast<float>(l + 1);
      g.MemberStats(0, MemberStats::MagePointsMax + l) = static_cast<float>(9 - l);
    }
  }
  double& Value(int i) { return g.MemberValues(0, i); }
  bool PointsFull() {
    for (int l = 0; l < 8; ++l)
      if (g.MemberStats(0, MemberStats::PriestPoints + l) != l + 1 ||
          g.MemberStats(0, MemberStats::MagePoints + l) != 9 - l)
        return false;
    return true;
  }
};

TEST_F(Hotel, AStayPaysWeekByWeekUntilTheHitPointsAreFullOrTheGoldRunsShort) {
  struct Case { int room; double hp, maxHp, gold; bool full; double hpAfter, goldAfter; bool points; };
  const Case cases[] = {
      {4, 95, 100, 1000, true, 100, 750, true},     // one week, charged in full
      {2, 1, 100, 35, false, 4, 5, true},           // three weeks paid, the fourth short
      {3, 1, 100, 49, false, 1, 49, false},         // not even the first week
      {5, 1, 100, 1000, true, 100, 0, true},        // gold equal to the fee pays
      {2, 120, 100, 10, true, 100, 0, true},        // above the maximum: one week, then the maximum
      {1, 5, 100, 0, true, 5, 0, true},             // the lobby: points only, for nothing
  };
  for (const Case& c : cases) {
    Value(MemberValues::HP) = c.hp;
    Value(MemberValues::MaxHP) = c.maxHp;
    Value(MemberValues::Gold) = c.gold;
    for (int l = 0; l < 16; ++l) g.MemberStats(0, MemberStats::PriestPoints + (l < 8 ? l : l + 8)) = 0;
    EXPECT_EQ(HotelStay(g, 0, c.room), c.full) << c.room << " " << c.gold;
    EXPECT_EQ(Value(MemberValues::HP), c.hpAfter) << c.room << " " << c.gold;
    EXPECT_EQ(Value(MemberValues::Gold), c.goldAfter) << c.room << " " << c.gold;
    EXPECT_EQ(PointsFull(), c.points) << c.room << " " << c.gold;
  }
}

// The week-by-week stay as the hotel once ran it; the stay worked out at once
// must leave exactly what this leaves.
struct Outcome {
  bool full;
  double hp, gold;
};
Outcome StayWeekByWeek(double hp, double maxHp, double gold, int room) {
  const HotelRoom r = HotelRoomOf(room);
  for (;;) {
    if (gold < r.fee) return {false, hp, gold};
    gold = static_cast<double>(static_cast<long double>(gold) - r.fee);
    if (room == 1) return {true, hp, gold};
    hp = static_cast<double>(static_cast<long double>(hp) + r.gain);
    if (hp >= maxHp) return {true, maxHp, gold};
  }
}

TEST_F(Hotel, AStayWorkedOutAtOnceEndsAsTheWeekByWeekStayDid) {
  struct Case { int room; double hp, maxHp, gold; };
  const Case cases[] = {
      {2, 1, 100, 35},     {2, 1, 100, 990},   {2, 1, 100, 1000},  {2, 0, 100, 9},     {3, 91, 100, 50},
      {3, 90, 100, 50},    {3, 89, 100, 99},   {4, 95, 100, 1000}, {4, 1, 1000, 2249}, {4, 1, 1000, 2250},
      {5, 1, 100000, 0},   {5, 1, 3000, 1999}, {5, 1, 3001, 3000}, {2, 120, 100, 10},  {2, 120, 100, 9},
      {2, 0.5, 3, 25.5},   {3, 2.25, 30, 1e9}, {1, 5, 100, 0},     {1, 5, 100, -1},    {5, -50, 2000, 5000},
      {2, 1, 3e6, kGoldCap},   {3, 0, 1e7, 4e6},   {4, 1, 12345, 30000.75},
  };
  for (const Case& c : cases) {
    const Outcome want = StayWeekByWeek(c.hp, c.maxHp, c.gold, c.room);
    Value(MemberValues::HP) = c.hp;
    Value(MemberValues::MaxHP) = c.maxHp;
    Value(MemberValues::Gold) = c.gold;
    EXPECT_EQ(HotelStay(g, 0, c.room), want.full) << c.room << " " << c.hp << " " << c.gold;
    EXPECT_EQ(Value(MemberValues::HP), want.hp) << c.room << " " << c.hp << " " << c.gold;
    EXPECT_EQ(Value(MemberValues::Gold), want.gold) << c.room << " " << c.hp << " " << c.gold;
  }
}

TEST_F(Hotel, AStayOfThreeHundredMillionHitPointsEndsAtOnce) {
  Value(MemberValues::HP) = 0;
  Value(MemberValues::MaxHP) = 300000000;
  Value(MemberValues::Gold) = kGoldCap;
  EXPECT_TRUE(HotelStay(g, 0, 2));
  EXPECT_EQ(Value(MemberValues::HP), 300000000);
  EXPECT_EQ(Value(MemberValues::Gold), kGoldCap - 3000000000.0);
}

TEST_F(Hotel, OnlyMembersWhoKeepHitPointsPayForARoom) {
  struct Case { float condition; bool rests; };
  const Case cases[] = {{1, true}, {1001, true}, {11, true}, {10000, false}, {10001, false},
                        {20000, false}, {25000, false}, {30000, false}};
  for (const Case& c : cases) {
    g.MemberStats(0, MemberStats::Condition) = c.condition;
    EXPECT_EQ(CanRestForHitPoints(c.condition), c.rests) << c.condition;
    Value(MemberValues::HP) = 40;
    Value(MemberValues::MaxHP) = 100;
    Value(MemberValues::Gold) = 1000;
    // Room 5, then "0" leaves a party of one for the town.
    Where where = Where::Hotel;
    Run("type 5\ntype 0\n", [&] { where = HotelEntrance(g); });
    if (c.rests) {
      EXPECT_EQ(where, Where::Hotel) << c.condition;
      EXPECT_EQ(Value(MemberValues::Gold), 0) << c.condition;
    } else {
      EXPECT_EQ(where, Where::Town) << c.condition;
      EXPECT_EQ(Value(MemberValues::Gold), 1000) << c.condition;
      EXPECT_EQ(Value(MemberValues::HP), 40) << c.condition;
    }
  }
}

TEST(HotelChoice, ClicksOnTheButtonsAndDigitKeys) {
  struct Case { float x, y; int choice; };
  const Case cases[] = {{118, 139, 1}, {466, 167, 1}, {200, 138, -1}, {200, 168, -1}, {200, 175, 2},
                        {200, 211, 3}, {200, 247, 4}, {200, 283, 5},  {200, 319, 0},  {200, 347, 0},
                        {200, 348, -1}, {117, 150, -1}, {467, 150, -1}};
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(HotelChoices(), c.x, c.y), c.choice) << c.x << "," << c.y;
  EXPECT_EQ(ChoiceOfKey(HotelChoices(), "0"), 0);
  EXPECT_EQ(ChoiceOfKey(HotelChoices(), "5"), 5);
  for (const char* k : {"6", "9", "a", "\x1e"}) EXPECT_EQ(ChoiceOfKey(HotelChoices(), k), -1) << k;
}

// The lobby's pass leaves the hotel as "0" does; a room that fills the hit
// points goes back to the entry.
TEST_F(Hotel, TheLobbyLeavesAndAFullRoomGoesBackToTheEntry) {
  struct Case {
    const char* key;
    Where where;
  };
  for (const Case& c : {Case{"1", Where::Town}, Case{"2", Where::Hotel}}) {
    Value(MemberValues::HP) = 99;
    Value(MemberValues::MaxHP) = 100;
    Value(MemberValues::Gold) = 1000;
    Where where = Where::Pub;
    Run(std::string("type ") + c.key + "\n", [&] { where = HotelEntrance(g); });
    EXPECT_EQ(where, c.where) << c.key;
  }
}

TEST_F(Hotel, APartyOfOneRestsAndSeesTheRoomScreenAgainThenLeavesForTheTown) {
  Value(MemberValues::HP) = 40;
  Value(MemberValues::MaxHP) = 100;
  Value(MemberValues::Gold) = 1100;
  // Room 5 at 40 / 100: one week.
  Where where = Where::Hotel;
  Run("grid " + Capture("hotel_rooms.txt") + "\nshot " + Capture("hotel_rooms.png") + "\ntype 5\n",
      [&] { where = HotelEntrance(g); });
  EXPECT_EQ(where, Where::Hotel) << "full hit points go back to the entry";
  EXPECT_EQ(Value(MemberValues::HP), 100);
  EXPECT_EQ(Value(MemberValues::Gold), 100);
  // Hurt again with 100 gold: rooms at full points did nothing before; now
  // the special room is short of gold, and the message waits for a key.
  Value(MemberValues::HP) = 50;
  g.GameState[GameState::MessageTime] = 10000;
  Run("type 5\ngrid " + Capture("hotel_short.txt") + "\ntype x\ngrid " + Capture("hotel_again.txt") + "\ntype 0\n",
      [&] { where = HotelEntrance(g); });
  EXPECT_EQ(where, Where::Town);
  // At full hit points the rooms are passed over; "0" leaves.
  Value(MemberValues::HP) = 100;
  Run("type 2\ntype 3\nclick 200 250\ntype 0\n", [&] { where = HotelEntrance(g); });
  EXPECT_EQ(where, Where::Town);
  EXPECT_EQ(Value(MemberValues::Gold), 100);
  const std::string rooms = ReadCapture("hotel_rooms.txt");
  for (const char* part : {"HOTEL", "GUEST はどこで休みますか ?", "ＨＰ    40 / 100", "宿泊料", "所持金    1100",
                           "1   呪文の回復のためにロビーで休息するだけ           0",
                           "5   特別室       (１週に 1000 ＨＰ回復)           1000", "0   外に出る"})
    EXPECT_NE(rooms.find(part), std::string::npos) << part << "\n" << rooms;
  EXPECT_NE(ReadCapture("hotel_short.txt").find("GUEST の所持金では足りません"), std::string::npos);
  EXPECT_TRUE(testing_support::GridFileIs(Capture("hotel_short.txt"), kHotelShort));
  const std::string again = ReadCapture("hotel_again.txt");
  EXPECT_EQ(again.find("足りません"), std::string::npos) << again;
  EXPECT_NE(again.find("ＨＰ    50 / 100"), std::string::npos) << again;
  EXPECT_NE(again.find("所持金    100"), std::string::npos) << again;
}

TEST(HotelWeeks, TheWeeksEndOnTheMaximumAndTheGoldPaysWholeWeeks) {
  // Room 3: 50 gold and 10 hit points a week.
  struct Case {
    const char* what;
    double hp, maxHp, gold;
    con::Ext weeks;
    bool full;
  };
  const Case cases[] = {
      {"thirty to go: three weeks", 0, 30, 1000, 3, true},
      {"thirty-one to go: four", 0, 31, 1000, 4, true},
      {"at the maximum: one week", 30, 30, 1000, 1, true},
      {"three weeks paid exactly", 0, 30, 150, 3, true},
      {"a gold short of three", 0, 30, 149, 2, false},
      {"one week's fee exactly", 0, 30, 50, 1, false},
      {"a gold short of one", 0, 30, 49, 0, false},
  };
  for (const Case& c : cases) {
    const HotelWeeks w = HotelWeeksOf(c.hp, c.maxHp, c.gold, 3);
    EXPECT_EQ(w.weeks, c.weeks) << c.what;
    EXPECT_EQ(w.full, c.full) << c.what;
  }
}

// Hit points so large that a week's gain is below the sum's last place: the
// stay is the least count of weeks whose sum, as the game adds it, reaches the
// maximum. At 2^66 the sum steps by 8: 2^66 + 16380 rounds up to the maximum
// 2^66 + 16384 (a tie to the even step), 2^66 + 16379 down below it.
TEST(HotelWeeks, WhereTheSumRoundsTheStayIsTheFirstWeekThatReachesTheMaximum) {
  const double hp = std::ldexp(1.0, 66);
  const HotelWeeks w = HotelWeeksOf(hp, hp + 16384, 1e6, 2);  // room 2: 10 gold, 1 hit point
  EXPECT_EQ(w.weeks, 16380);
  EXPECT_TRUE(w.full);
}

// The lobby is free: one pass, which counts as a full stay, whatever the
// gold (none at all is enough) and the hit points.
TEST(HotelWeeks, TheLobbyIsOnePassThatEndsTheStay) {
  for (const double gold : {0.0, 1000.0}) {
    const HotelWeeks w = HotelWeeksOf(10, 30, gold, 1);
    EXPECT_EQ(w.weeks, 1) << gold;
    EXPECT_TRUE(w.full) << gold;
  }
}

}  // namespace
}  // namespace game
