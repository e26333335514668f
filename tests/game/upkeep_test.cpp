// Party upkeep: the per-step hit points (CCHEC) and the party list (CCHEC2).
#include "game/upkeep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "common/draw_pins.h"
#include "runtime/random.h"
#include "game/items.h"
#include "game/packed.h"
#include "party_fixture.h"

namespace game {
namespace {

// Pixels are stored row after row, con::kWidth to a row, so the index is y * width + x. The value
// is a colour number, and nothing checks the bounds.
int UpkeepAt(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

class PartyList : public testing::PartyFixture {
 protected:
  // A party of the roster numbers given, each with the condition given; the
  // PartyCombat row of each member is marked with its roster number so that
  // the rows can be followed.
  void MakeParty(const std::vector<int>& rosterNumbers, const std::vector<float>& conditions) {
    // The row written is the loop index, so it matches the member only when the party is empty at
    // the call. Tests that call this more than once set PartyState[0] back to 0 first.
    for (size_t i = 0; i < rosterNumbers.size(); ++i) {
      // PartyState and MarchOrder hold roster numbers from 1, while MemberStats and MemberValues
      // are indexed from 0, so roster number 8 is slot 7.
      const int s = rosterNumbers[i] - 1;
      MakeCharacter(s, "M" + std::to_string(rosterNumbers[i]), 0, 1, 10, 10, conditions[i]);
      Join(s);
      // The value names the member and the column it came from: column 35 of roster number 4 holds
      // 435. After CCHEC2 a cell therefore tells whether it moved.
      for (int c = 0; c < 37; ++c) g.PartyCombat(static_cast<int>(i), c) = static_cast<float>(100 * rosterNumbers[i] + c);
    }
  }
  // Reads all six places and not just the party's size, so a stale number left behind the last
  // member makes a comparison fail.
  std::vector<int> Members() {
    std::vector<int> m;
    for (int i = 1; i <= 6; ++i) m.push_back(static_cast<int>(g.PartyState[i]));
    return m;
  }
  // Looks up each condition through the party list, so the result follows the new order after
  // CCHEC2 although the roster records stay in their slots.
  std::vector<float> Conditions() {
    std::vector<float> w;
    for (int i = 1; i <= g.PartyState[0]; ++i) w.push_back(g.MemberStats(static_cast<int>(g.PartyState[i]) - 1, 0));
    return w;
  }
};

// Three groups come out one after another, each in its former order: 1 and 1001 first, then 101
// and 11, then 20000 and 25000. Members 2 and 4 so pass member 3, and member 1 drops behind member
// 6.
TEST_F(PartyList, StablePartitionByCondition) {
  MakeParty({1, 2, 3, 4, 5, 6}, {20000, 1, 101, 1001, 25000, 11});
  g.GameState[GameState::ScreenMode] = 2;
  CCHEC2(g);
  EXPECT_EQ(Conditions(), (std::vector<float>{1, 1001, 101, 11, 20000, 25000}));
  EXPECT_EQ(Members(), (std::vector<int>{2, 4, 3, 6, 1, 5}));
  // Columns 0 to 35 moved with each member; column 36 stayed with the position.
  for (int p = 1; p <= 6; ++p) {
    // The roster number now at this place tells which marks its row must carry: place 2 holds
    // member 4, so its column 0 must be 400.
    const int r = static_cast<int>(g.PartyState[p]);
    EXPECT_EQ(g.PartyCombat(p - 1, 0), 100 * r) << p;
    EXPECT_EQ(g.PartyCombat(p - 1, 35), 100 * r + 35) << p;
    EXPECT_EQ(g.PartyCombat(p - 1, 36), 100 * p + 36) << p;
  }
  EXPECT_EQ(g.GameState[GameState::ScreenMode], 2);
  EXPECT_EQ(con::GridUtf8(), std::string(24, '\n'));  // mode 2 draws nothing
}

TEST_F(PartyList, GroupsThatKeepTheirOrder) {
  struct Case {
    std::vector<float> before, after;
  };
  // The cases mark the borders of the groups: 10001 and 10111 belong to the middle one with 11,
  // 1001 ranks level with 1, and 25000 level with 20000. Members of one group must not change
  // places, even when their conditions differ.
  const std::vector<Case> cases = {
      {{10001, 1, 20000}, {1, 10001, 20000}},
      {{11, 1001}, {1001, 11}},
      {{25000, 20000, 25000}, {25000, 20000, 25000}},
      {{1001, 1, 1001, 1}, {1001, 1, 1001, 1}},
      {{20000, 10111, 11}, {10111, 11, 20000}},
  };
  for (const Case& c : cases) {
    // One fixture serves all the cases, so the party is emptied here and Join starts again at the
    // first place.
    g.PartyState.fill(0);
    std::vector<int> numbers;
    for (size_t i = 0; i < c.before.size(); ++i) numbers.push_back(static_cast<int>(i) + 1);
    MakeParty(numbers, c.before);
    g.GameState[GameState::ScreenMode] = 2;
    CCHEC2(g);
    EXPECT_EQ(Conditions(), c.after);
  }
}

// Condition 30000 marks a lost member. Roster number 8 goes from the second place, the rows of 2
// and 9 move up one, and the freed last row is zeroed up to column 35. The roster record keeps its
// condition, but its floor, position and hit points are cleared.
TEST_F(PartyList, ALostMemberLeavesTheListTheRowsAndTheMarchingOrder) {
  MakeParty({5, 8, 2, 9}, {1, 30000, 1, 1});
  g.MemberStats(7, MemberStats::LeftFloor) = 12;
  g.MemberStats(7, MemberStats::LeftPosition) = 10305;
  g.MemberValues(7, MemberValues::HP) = 4;
  const float marchOrder[] = {2, 8, 5, 9};
  for (int k = 0; k < 4; ++k) g.MarchOrder[k] = marchOrder[k];
  g.GameState[GameState::ScreenMode] = 2;
  CCHEC2(g);
  EXPECT_EQ(Members(), (std::vector<int>{5, 2, 9, 0, 0, 0}));
  EXPECT_EQ(g.PartyState[0], 3);
  EXPECT_EQ(g.PartyCombat(1, 7), 207);
  EXPECT_EQ(g.PartyCombat(2, 7), 907);
  EXPECT_EQ(g.PartyCombat(3, 0), 0);
  EXPECT_EQ(g.PartyCombat(3, 35), 0);
  EXPECT_EQ(g.PartyCombat(1, 36), 836);  // stays with the position
  EXPECT_EQ(g.PartyCombat(3, 36), 936);
  EXPECT_EQ(g.MarchOrder[0], 2);
  EXPECT_EQ(g.MarchOrder[1], 5);
  EXPECT_EQ(g.MarchOrder[2], 9);
  EXPECT_EQ(g.MarchOrder[3], 0);
  EXPECT_EQ(g.MemberStats(7, 0), 30000);
  EXPECT_EQ(g.MemberStats(7, MemberStats::LeftFloor), 0);
  EXPECT_EQ(g.MemberStats(7, MemberStats::LeftPosition), 0);
  EXPECT_EQ(g.MemberValues(7, MemberValues::HP), 0);
}

TEST_F(PartyList, TwoLostAndAnOrderWithoutThem) {
  MakeParty({1, 2, 3, 4}, {30000, 1, 30000, 11});
  // The values 10 to 17 match no roster number in this party, so taking out members 1 and 3 must
  // leave all eight places as they are.
  for (int k = 0; k < 8; ++k) g.MarchOrder[k] = static_cast<float>(k + 10);
  g.GameState[GameState::ScreenMode] = 2;
  CCHEC2(g);
  EXPECT_EQ(Members(), (std::vector<int>{2, 4, 0, 0, 0, 0}));
  for (int k = 0; k < 8; ++k) EXPECT_EQ(g.MarchOrder[k], k + 10);
}

// A lost member leaves the marching order from whichever of the party's
// places holds it, the last too, and not from a place past the party's size;
// a full party loses one as any other.
TEST_F(PartyList, ALostMemberLeavesTheOrderFromThePartysPlacesOnly) {
  struct Case {
    std::vector<int> party;
    std::vector<float> conditions;
    std::vector<float> order, orderAfter;
    std::vector<int> members;
  };
  // In the first case the lost 1 stands third of three and is replaced by 0. In the second it
  // stands fifth with a party of four, so it stays. In the third the places behind it close up and
  // the sixth becomes 0.
  const Case cases[] = {
      {{1, 2, 3}, {30000, 1, 1}, {2, 3, 1, 0}, {2, 3, 0, 0}, {2, 3, 0, 0, 0, 0}},
      {{1, 2, 3, 4}, {30000, 1, 1, 1}, {2, 4, 3, 9, 1}, {2, 4, 3, 9, 1}, {2, 3, 4, 0, 0, 0}},
      {{1, 2, 3, 4, 5, 6}, {1, 1, 30000, 1, 1, 1}, {1, 2, 3, 4, 5, 6}, {1, 2, 4, 5, 6, 0}, {1, 2, 4, 5, 6, 0}},
  };
  for (const Case& c : cases) {
    g.PartyState[0] = 0;
    // An order left by the case before could otherwise hold the lost member's number in a place
    // this case doesn't set.
    for (int k = 0; k < 8; ++k) g.MarchOrder[k] = 0;
    MakeParty(c.party, c.conditions);
    for (size_t k = 0; k < c.order.size(); ++k) g.MarchOrder[static_cast<int>(k)] = c.order[k];
    g.GameState[GameState::ScreenMode] = 2;
    CCHEC2(g);
    EXPECT_EQ(Members(), c.members) << c.party.size();
    for (size_t k = 0; k < c.orderAfter.size(); ++k)
      EXPECT_EQ(g.MarchOrder[static_cast<int>(k)], c.orderAfter[k]) << c.party.size() << " place " << k;
  }
}

TEST_F(PartyList, AllLostEmptiesTheParty) {
  MakeParty({3, 4}, {30000, 30000});
  g.GameState[GameState::ScreenMode] = 5;
  // Row 18 is the first row of the party list. With nobody left no row is drawn, so this text must
  // survive, though the mode still goes from 5 to 2.
  con::Locate(0, 18);
  con::Print("old row");
  CCHEC2(g);
  EXPECT_EQ(g.PartyState[0], 0);
  EXPECT_EQ(Members(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g.GameState[GameState::ScreenMode], 2);
  EXPECT_EQ(Cells(18, 0, 7), "old row");
}

TEST_F(PartyList, DrawnRowOfAPoisonedMember) {
  MakeParty({3, 7}, {1, 1001});
  // Writes roster slot 6 again after it has joined. The party list holds only its number 7, so the
  // row is drawn from the new record.
  MakeCharacter(6, "リオ", 2, 3, 57, 120, 1001);
  g.PartyCombat(1, 9) = 4;
  g.MemberStats(6, MemberStats::ProtectionAC) = 1;
  // Column 35 is the change in hit points per step, the same cell that CCHEC fills. The first
  // member's 1 shows as a plus after the hit points.
  g.PartyCombat(1, 35) = -2;
  g.PartyCombat(0, 35) = 1;
  g.GameState[GameState::ScreenMode] = 5;
  // Mode 5 asks for one drawing of the list and is set to 2 by it, whereas mode 0 draws and stays
  // 0, and mode 2 draws nothing.
  CCHEC2(g);
  Screenshot("party_list_rows");

  EXPECT_EQ(g.GameState[GameState::ScreenMode], 2);
  // A full-width character takes two cells, so the pieces add up to 3 + 4 + 12 + 2 + 3 + 6 + 8 + 3
  // + 4 = 45 columns.
  EXPECT_EQ(Cells(19, 0, 45), "   " + S("リオ") + std::string(12, ' ') + S("Ｅ") + "   PRIEST" +
                                  std::string(8, ' ') + " 3 " + std::string(4, ' '));
  EXPECT_EQ(Cells(19, 45, 16), "       57-/ 120 ");
  EXPECT_EQ(Cells(19, 68, 4), S("－毒"));
  EXPECT_EQ(con::GridColour(70, 19), 6);
  // The bar: magenta from x 1 to 11 (INT(57 x 20 / 120) + 2), black behind it to x 23.
  const int y1 = 18 * 2 + 305;
  // The bar of the second member starts at y 341, 18 pixels below the first one's 323, and is 18
  // pixels high, so y1 + 17 is its last line.
  EXPECT_EQ(UpkeepAt(1, y1), 7);
  EXPECT_EQ(UpkeepAt(11, y1 + 17), 7);
  EXPECT_EQ(UpkeepAt(12, y1), 0);
  EXPECT_EQ(UpkeepAt(23, y1), 0);
  // A normal member at full hit points: a cyan bar to x 21.
  EXPECT_EQ(UpkeepAt(21, 323), 11);
  EXPECT_EQ(UpkeepAt(22, 323), 0);
  EXPECT_EQ(Cells(18, 70, 4), S("正常"));
  EXPECT_EQ(Cells(18, 45, 11), "       10+/");  // a gain of 1 a step
}

TEST_F(PartyList, DeadAndSoulRowsAndTheMadMember) {
  MakeParty({1, 2, 3}, {1, 20000, 25000});
  for (int r = 0; r < 3; ++r) g.PartyCombat(r, 35) = 0;
  // With no change per step the place of the sign stays blank, so the mad member's row shows only
  // the question mark where the hit points would be.
  g.GameState[GameState::MadMember] = 1;
  g.GameState[GameState::ScreenMode] = 0;
  CCHEC2(g);
  EXPECT_EQ(g.GameState[GameState::ScreenMode], 0);
  EXPECT_EQ(Cells(18, 45, 11), "       ?  /");
  EXPECT_EQ(Cells(19, 68, 6), S("  死亡"));
  EXPECT_EQ(Cells(20, 68, 6), S("  霊魂"));
  // "×" in blue, no bar.
  int blue = 0;
  // Counts blue over the whole bar area of the second row, since only the presence of the sign
  // matters here and not its exact shape.
  for (int y = 18 * 2 + 305; y <= 18 * 2 + 322; ++y)
    for (int x = 1; x <= 23; ++x) blue += UpkeepAt(x, y) == 3;
  EXPECT_GT(blue, 0);
}

// A member neither well nor poisoned (asleep here) has a red bar.
TEST_F(PartyList, TheBarOfAnAsleepMemberIsRed) {
  MakeParty({3}, {11});
  g.GameState[GameState::ScreenMode] = 0;
  CCHEC2(g);
  EXPECT_EQ(UpkeepAt(1, 18 + 305), 5);
}

TEST(HitPointBar, EndsWithinItsColumns) {
  struct Case {
    double hp, maxHp;
    int end;
  };
  // The end is INT(hp x 20 / maximum) + 2, held between 2 and 22: 9 of 10 gives 18 + 2 = 20, and
  // 19 of 20 gives 21. A maximum of 0 gives 2 whatever the hit points.
  const std::vector<Case> cases = {
      {0, 10, 2}, {57, 120, 11}, {10, 10, 22}, {9, 10, 20}, {15, 10, 22}, {5000, 3, 22}, {0, 0, 2}, {5, 0, 2},
      // One step past each limit is held at it.
      {20, 20, 22}, {21, 20, 22},  // 22, then 23 held at 22
      {0, 20, 2},   {-1, 20, 2},   // 2, then 1 held at 2
      {19, 20, 21},
  };
  for (const Case& c : cases) EXPECT_EQ(HitPointBarEnd(c.hp, c.maxHp), c.end) << c.hp << " of " << c.maxHp;
}

}  // namespace
}  // namespace game

// ---- CCHEC ------------------------------------------------------------------------

namespace game {
namespace {

// Rings that give or take hit points at each step: item 459 is a plain ring
// of +5, item 239 a cursed ring of -3.
constexpr float kRingPlus5 = 459;
constexpr float kRingPlus1 = 59;
constexpr float kRingMinus3 = 239;

class StepUpkeep : public testing::PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    MakeCharacter(0, "A", 0, 1, 50, 100);
    Join(0);
  }
  // Slots 1 to 8 lie in columns 14 to 21. The flags are written afresh with the equipped digit at
  // 0, so a test that wants the item equipped adds 1000 after this call.
  void Carry(int slot, int n, float item, bool identified = true) {
    g.MemberStats(slot, 13 + n) = item;
    g.MemberStats(slot, MemberStats::SlotFlagsColumn(n)) = 10 + (identified ? 100 : 0);  // stat 10, flags above
  }
  // The resistance draw: 2 x 健康 + 幸運 against r x 110.
  void Resistance(int slot, int health, int luck) {
    // The stat is the low two digits, and the digit above them is read first and put back so that
    // the flag there survives. Carry writes a stat of 10 beneath its flags, so call this after
    // Carry, as WorkedCases does.
    g.MemberStats(slot, MemberStats::StatColumn(Stat::Health)) =
        static_cast<float>(Digit(g.MemberStats(slot, MemberStats::StatColumn(Stat::Health)), 2) * 100 + health);
    g.MemberStats(slot, MemberStats::StatColumn(Stat::Luck)) =
        static_cast<float>(Digit(g.MemberStats(slot, MemberStats::StatColumn(Stat::Luck)), 2) * 100 + luck);
  }
};

struct StepCase {
  const char* what;
  // A 0 leaves its slot empty, which places a later ring in a chosen slot.
  std::vector<float> items;  // carried in slots 1, 2, ...
  float condition;
  double hp, maxHp;
  // 2 x 55 + 0 is 110, which lies above r x 110 for every draw below 1, while 0 lies above none.
  int health, luck;          // 0, 0: the draw never resists; 55, 0: it always does
  double hpAfter;
  // The change is the sum of the rings carried, and it is recorded even in a step that withholds
  // the ring: at 25 with the +5 ring it is 5 although the hit points fall to 15.
  float conditionAfter, change;
  const char* cells;         // columns 45 to 60 of row 18
};

TEST_F(StepUpkeep, WorkedCases) {
  // With a maximum of 100 the poison takes 10, or 6 when resisted, and the limit for a healing
  // ring is 20. At 20 or less the ring spares its bearer the poison. Above that the poison comes
  // first and the ring counts only if more than 20 are left: 30 - 10 = 20 stays 20, but 31 - 10 =
  // 21 becomes 26. A loss that ends at 0 kills, while standing at 0 without a loss does not.
  const std::vector<StepCase> cases = {
      {"ring +5, poisoned, at 20: spared the poison", {kRingPlus5}, 1001, 20, 100, 0, 0, 25, 1001, 5,
       "       25+/ 100 "},
      {"ring +5, poisoned, at 25: below a fifth after the poison, ring withheld", {kRingPlus5}, 1001, 25, 100, 0, 0,
       15, 1001, 5, "       15-/ 100 "},
      {"ring +5, poisoned, at 21: not spared, and below a fifth after the poison", {kRingPlus5}, 1001, 21, 100, 0,
       0, 11, 1001, 5, "       11-/ 100 "},
      {"ring +5, poisoned, at 30: 20 after the poison, ring withheld", {kRingPlus5}, 1001, 30, 100, 0, 0, 20, 1001,
       5, "       20-/ 100 "},
      {"ring +5, poisoned, at 31: a fifth after the poison, ring given", {kRingPlus5}, 1001, 31, 100, 0, 0, 26, 1001,
       5, "       26-/ 100 "},
      {"ring +5, poisoned, at 40", {kRingPlus5}, 1001, 40, 100, 0, 0, 35, 1001, 5, "       35-/ 100 "},
      {"cursed ring -3 at 2 kills", {kRingMinus3}, 1, 2, 100, 0, 0, 0, 20000, -3, "        0-/ 100 "},
      {"both rings", {kRingPlus5, 0, kRingMinus3}, 1, 50, 100, 0, 0, 52, 1, 2, "       52+/ 100 "},
      {"poisoned, no ring", {}, 1001, 50, 100, 0, 0, 40, 1001, 0, "       40-/ 100 "},
      {"poisoned, resisting", {}, 1001, 50, 100, 55, 0, 44, 1001, 0, "       44-/ 100 "},
      {"poisoned, maximum below 10", {}, 1001, 5, 9, 0, 0, 4, 1001, 0, "        4-/ 9 "},
      {"poisoned at 0 dies", {}, 1001, 0, 100, 0, 0, 0, 20000, 0, "        0-/ 100 "},
      {"at 0 without poison lives", {}, 1, 0, 100, 0, 0, 0, 1, 0, "        0 / 100 "},
      {"above the maximum is cut", {}, 1, 130, 100, 0, 0, 100, 1, 0, "      100 / 100 "},
      {"dead: held at 0, rings ignored", {kRingPlus5}, 20000, 7, 100, 0, 0, 0, 20000, 0, "        0 / 100 "},
      {"ring +1, poisoned, at 20: spared the poison", {kRingPlus1}, 1001, 20, 100, 0, 0, 21, 1001, 1,
       "       21+/ 100 "},
      {"ring +1, poisoned, at 25: below a fifth after the poison, ring withheld", {kRingPlus1}, 1001, 25, 100, 0, 0,
       15, 1001, 1, "       15-/ 100 "},
      {"ring +1 at 50", {kRingPlus1}, 1, 50, 100, 0, 0, 51, 1, 1, "       51+/ 100 "},
      {"ring +5 in the last slot", {0, 0, 0, 0, 0, 0, 0, kRingPlus5}, 1, 50, 100, 0, 0, 55, 1, 5,
       "       55+/ 100 "},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the row printed for the case before, so that leftover cells can't pass for this
    // one's.
    con::Cls();
    for (int n = 1; n <= 8; ++n) Carry(0, n, 0, false);
    // An empty slot must not be flagged identified, because that would make it a broken item.
    for (size_t k = 0; k < c.items.size(); ++k) Carry(0, static_cast<int>(k) + 1, c.items[k], c.items[k] != 0);
    g.MemberStats(0, 0) = c.condition;
    // Column 22 is where a ninth slot would lie (13 + 9), so reading one slot too many would add 5
    // to the change.
    g.MemberStats(0, 22) = kRingPlus5;  // the last save's hit point piece, next to slot 8: no item
    g.MemberValues(0, MemberValues::HP) = c.hp;
    g.MemberValues(0, MemberValues::MaxHP) = c.maxHp;
    Resistance(0, c.health, c.luck);
    g.GameState[GameState::ScreenMode] = 1;
    // Sets another colour first, so that the 6 found afterwards must come from CCHEC.
    con::Color(2);
    CCHEC(g);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.hpAfter);
    EXPECT_EQ(g.MemberStats(0, 0), c.conditionAfter);
    EXPECT_EQ(g.PartyCombat(0, 35), c.change);
    EXPECT_EQ(Cells(18, 45, static_cast<int>(std::string(c.cells).size())), c.cells);
    EXPECT_EQ(con::TextColour(), 6);
    if (c.hp == 25) Screenshot("step_upkeep");
  }
}

TEST_F(StepUpkeep, EveryCarriedRingCountsEquippedOrNotIdentifiedOrNot) {
  Carry(0, 2, kRingPlus5, false);
  Carry(0, 4, kRingPlus5, true);
  // The thousands digit marks the slot as equipped. This ring and the unidentified, unequipped one
  // in slot 2 count alike: 5 + 5 = 10, and 50 becomes 60.
  g.MemberStats(0, MemberStats::SlotFlagsColumn(4)) += 1000;  // slot 4 equipped
  Carry(0, 6, 0, true);         // a broken item
  g.GameState[GameState::ScreenMode] = 2;
  CCHEC(g);
  EXPECT_EQ(g.PartyCombat(0, 35), 10);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 60);
  EXPECT_EQ(g.GameState[GameState::ItemNumber], 0);  // slot 8, empty, was not decoded
}

// An empty slot is looked up only when its own flags call it identified (a
// broken item): after the step the game's item at hand is item 0, decoded
// for the last slot, not the unidentified ring of the first.
TEST_F(StepUpkeep, AnEmptySlotIsDecodedByItsOwnFlags) {
  for (int n = 1; n <= 8; ++n) Carry(0, n, 0, false);
  Carry(0, 1, kRingPlus5, false);
  Carry(0, 8, 0, true);
  g.GameState[GameState::ScreenMode] = 2;
  CCHEC(g);
  EXPECT_EQ(g.PartyCombat(0, 35), 5);
  const ItemPropValues broken = ItemPropsOf(0);
  for (int e = 0; e < ItemProps::Count; ++e) EXPECT_EQ(g.ItemProps[e], broken[e]) << e;
  // Shows that the ring and item 0 differ in at least this property. Were they equal, the
  // comparison above would pass with the ring still at hand.
  EXPECT_NE(ItemPropsOf(kRingPlus5)[ItemProps::DiceCount], broken[ItemProps::DiceCount]);
}

TEST_F(StepUpkeep, OneResistanceDrawPerPoisonDamageOnly) {
  struct Case {
    const char* what;
    float condition;
    double hp;
    std::vector<float> items;
    int draws;
  };
  // A draw belongs to poison damage that is really dealt. At 20 of 100 the ring spares the member
  // and nothing is drawn, at 21 it doesn't, and 21000 has the poison digit but is dead.
  const std::vector<Case> cases = {
      {"poisoned", 1001, 50, {}, 1},
      {"poisoned and asleep", 1011, 50, {}, 1},
      {"not poisoned", 1, 50, {}, 0},
      {"poisoned, spared by a ring at a fifth", 1001, 20, {kRingPlus5}, 0},
      {"poisoned with a ring above a fifth", 1001, 21, {kRingPlus5}, 1},
      {"dead with the poison digit", 21000, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int n = 1; n <= 8; ++n) Carry(0, n, 0, false);
    for (size_t k = 0; k < c.items.size(); ++k) Carry(0, static_cast<int>(k) + 1, c.items[k]);
    g.MemberStats(0, 0) = c.condition;
    g.MemberValues(0, MemberValues::HP) = c.hp;
    g.GameState[GameState::ScreenMode] = 2;
    con::SetRndState(1234);
    for (int d = 0; d < c.draws; ++d) con::Rnd();
    // The state after the expected number of draws from a fixed seed. CCHEC then starts from the
    // same seed, so one draw too many or too few ends in a different state.
    const uint32_t expected = con::RndState();
    con::SetRndState(1234);
    CCHEC(g);
    EXPECT_EQ(con::RndState(), expected);
  }
}

// The poison is cut to two thirds only when 2 x health + luck lies above
// the draw x 110: at 55 the edge is the draw 0.5 itself.
TEST_F(StepUpkeep, ThePoisonIsResistedOnlyAboveTheDraw) {
  struct Case { drawpin::Window draw; double hpAfter; };
  // 2 x 20 + 15 is 55, and 0.5 x 110 is 55 as well. Just under 0.5 the poison is resisted and 50
  // falls to 44; at 0.5 the two are equal, which is not above, so the full 10 is taken.
  const Case cases[] = {{drawpin::Under(0.5L), 44}, {drawpin::At(0.5L), 40}, {drawpin::Over(0.5L), 40}};
  for (const Case& c : cases) {
    g.MemberStats(0, 0) = 1001;
    g.MemberValues(0, MemberValues::HP) = 50;
    Resistance(0, 20, 15);
    g.GameState[GameState::ScreenMode] = 2;
    // Picks a generator state whose next draw falls in the wanted window, so the draw must be the
    // first one CCHEC makes.
    con::SetRndState(drawpin::StateFor({c.draw}));
    const uint32_t before = con::RndState();
    CCHEC(g);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.hpAfter) << c.draw;
    EXPECT_EQ(drawpin::DrawsSince(before), 1) << c.draw;
  }
}

TEST_F(StepUpkeep, NothingPrintedWhileTheViewHasTheScreen) {
  MakeCharacter(1, "B", 0, 1, 10, 100, 1001);
  Join(1);
  // Unlike CCHEC2, which draws its list in mode 5, CCHEC prints in neither of these modes.
  for (const float mode : {2.0f, 5.0f}) {
    g.GameState[GameState::ScreenMode] = mode;
    con::Cls();
    CCHEC(g);
    EXPECT_EQ(con::GridUtf8(), std::string(24, '\n'));
  }
  // The poison still works without printing. Only a fall is checked, because the draw decides how
  // much is lost.
  EXPECT_LT(g.MemberValues(1, MemberValues::HP), 10);
}

TEST_F(StepUpkeep, AnEmptyPartyOnlySetsTheColour) {
  // Only the count is cleared. The character stays in the roster with 50 hit points, which must
  // not change.
  g.PartyState[0] = 0;
  con::Color(3);
  CCHEC(g);
  EXPECT_EQ(con::TextColour(), 6);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 50);
}

}  // namespace
}  // namespace game
