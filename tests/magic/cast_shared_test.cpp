// The routines that every cast shares.
#include "game/fight_arrays.h"
#include "magic/cast_shared.h"

#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/items.h"
#include "game/member_caps.h"
#include "game/party_combat.h"
#include "sheet/sheet_fixture.h"

namespace game::testing {
namespace {

// Checks the helpers around a spell cast: the step through a wall, resistance and level terms, the
// booking of a kill, and the clearing of message rows. A test sets values in the shared game state
// g, hands a SplFrame naming target and caster to one routine, then reads the result from the
// frame, from g or from the console grid. SpellCode in g picks the screen layout, so it has to be
// set before the screen routines run. The screen tests first fill rows with x, so that a cell
// wiped by mistake shows as clearly as one left standing.
class CastSharedTest : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    MakeCharacter(0, "アリス", 1, 1, 10, 10);
    MakeCharacter(1, "ボブ", 2, 1, 10, 10);
    Join(0);
    Join(1);
  }
  // An item whose spell resistance is `percent`, or 0 when none has it.
  int ResistantItem(int percent) {
    // ICAL takes the item number from g and leaves its answer in ItemProps, so the search
    // overwrites both. It stops at the lowest number that fits.
    for (int n = 1; n <= 9900; ++n) {
      g.GameState[GameState::ItemNumber] = static_cast<float>(n);
      ICAL(g);
      if (static_cast<int>(g.ItemProps[ItemProps::Attribute]) % 1000 == percent) return n;
    }
    return 0;
  }
  // One item for each spell-resistance percent the item table has.
  std::map<int, int> ItemsByPercent() {
    std::map<int, int> items;
    for (int n = 1; n <= 9900; ++n) {
      g.GameState[GameState::ItemNumber] = static_cast<float>(n);
      ICAL(g);
      const int percent = static_cast<int>(g.ItemProps[ItemProps::Attribute]) % 1000;
      // emplace keeps the first entry of a percent, so the lowest item number stands for it. Zero
      // is left out, which also lets the search in Sum end, since each pick lowers the rest.
      if (percent > 0) items.emplace(percent, n);
    }
    return items;
  }
  // At most eight of the items' percents that sum to `sum` (empty if none do).
  static std::vector<int> PercentsSumming(const std::map<int, int>& items, int sum) {
    std::vector<int> found;
    return Sum(items, sum, 8, found) ? found : std::vector<int>{};
  }
  // Depth-first search, largest percent first, with found as the path so far. Each level starts
  // again from the largest, so a percent may be used more than once: with only 50 and 15 in the
  // table, 80 comes out as 50, 15, 15.
  static bool Sum(const std::map<int, int>& items, int sum, int left, std::vector<int>& found) {
    // Tested before the count of picks left, so a sum reached with exactly the last pick still
    // succeeds.
    if (sum == 0) return true;
    if (left == 0) return false;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (it->first > sum) continue;
      found.push_back(it->first);
      if (Sum(items, sum - it->first, left - 1, found)) return true;
      // The pick led nowhere and is taken back, so a failed search leaves found as it was on
      // entry.
      found.pop_back();
    }
    return false;
  }
  // Fills columns 0 to 78 and leaves the last one alone, which is why whole-row checks compare
  // only the first 79 cells.
  void Fill(int row) {
    con::Locate(0, row);
    con::Print(std::string(79, 'x'));
  }
};

// A position is facing x 10000 + x x 100 + y, on squares 0 to 19. 11907 is facing 1 at x 19, y 7,
// and one step wraps x to 0, giving 10007. Facing 0 raises y, 2 lowers it and 3 lowers x.
TEST_F(CastSharedTest, PassWallWrapsByFacingAndStaysPutInTheBonusLabyrinth) {
  struct Case {
    float from, to;
  } cases[] = {{11907, 10007}, {519, 500}, {20300, 20319}, {30007, 31907}, {1203, 1204}};
  for (const Case& c : cases) {
    g.PartyState[PartyState::Position] = c.from;
    g.GameState[GameState::BonusFloor] = 0;
    SplFrame f;
    PassWallStep(g, f);
    EXPECT_EQ(g.PartyState[PartyState::Position], c.to) << c.from;
  }
  g.PartyState[PartyState::Position] = 11907;
  g.GameState[GameState::BonusFloor] = 3;
  SplFrame f;
  PassWallStep(g, f);
  EXPECT_EQ(g.PartyState[PartyState::Position], 11907);
}

TEST_F(CastSharedTest, EquipmentResistanceCountsEveryItemAndCapsAt80ThenAt95) {
  // Carried, not equipped, still counts.
  int item = 0;
  int percent = 0;
  // Tried from the largest down, so that eight copies pass the first cap if the table allows it:
  // eight of 50 make 400, cut to 80, and the bonus of 20 then gives 100, cut to 95.
  for (int p : {50, 40, 30, 25, 20, 15, 10, 5}) {
    if ((item = ResistantItem(p)) != 0) {
      percent = p;
      break;
    }
  }
  ASSERT_NE(item, 0);
  for (int n = 1; n <= 8; ++n) PutItem(0, n, static_cast<float>(item), false, false);
  const int raw = 8 * percent;
  g.PartyCombat(0, PartyCombat::SpellResistance) = 20;
  struct Case {
    // Conditions 1 and 1001 add the member's own bonus, while 11 and 20000 leave the items' share
    // alone.
    float condition;
    float want;
  } cases[] = {{1, std::min(95.f, std::min(80.f, float(raw)) + 20)},
               {1001, std::min(95.f, std::min(80.f, float(raw)) + 20)},
               {11, std::min(80.f, float(raw))},
               {20000, std::min(80.f, float(raw))}};
  for (const Case& c : cases) {
    g.MemberStats(0, MemberStats::Condition) = c.condition;
    SplFrame f;
    // A target member is counted from 1 in the frame, while the arrays in g count from 0: target 1
    // is member 0.
    f.target = 1;
    EquipmentResistance(g, f);
    EXPECT_EQ(f.resist, c.want) << c.condition;
  }
  // Empty slots: the bonus alone.
  g.PartyCombat(1, PartyCombat::SpellResistance) = 40;
  g.MemberStats(1, MemberStats::Condition) = 1001;
  SplFrame f;
  f.target = 2;
  EquipmentResistance(g, f);
  EXPECT_EQ(f.resist, 40);
}

TEST_F(CastSharedTest, LevelTermsFloorAtZero) {
  g.MonsterGroupStats(2, 2) = 250;
  g.MemberStats(0, MemberStats::LeftFloor) = 1;
  SplFrame f;
  f.target = 2;
  // A casting member is counted from 0, unlike a target member. Monster groups keep their own
  // number in either role.
  f.caster = 0;
  MonsterLevelResistance(g, f);
  EXPECT_EQ(f.levelTerm, 3);  // 2 x 2 - 1
  // Below a level word of 100 the hundreds are 0, so 0 - 1 would be negative and is held at 0.
  g.MonsterGroupStats(2, 2) = 99;
  MonsterLevelResistance(g, f);
  EXPECT_EQ(f.levelTerm, 0);

  g.MonsterGroupStats(1, 2) = 300;
  g.MemberStats(1, MemberStats::LeftFloor) = 0;
  g.MemberStats(1, MemberStats::StatColumn(Stat::Agility)) = 1118;  // agility 18 under item flags
  SplFrame m;
  m.target = 2;
  m.caster = 1;
  MemberLevelResistance(g, m);
  EXPECT_EQ(m.levelTerm, 7);  // (0 - 3) x 3 + 16
  g.MemberStats(1, MemberStats::StatColumn(Stat::Agility)) = 9;
  MemberLevelResistance(g, m);
  EXPECT_EQ(m.levelTerm, 0);
}

// The kill adds 1234 + 2 x 10000 to the 100 already there, which makes 21334: the second field
// counts in ten thousands. The kill count already stands at its cap and must not move.
TEST_F(CastSharedTest, KillByASpellCountsKillExperienceAndGroupLevel) {
  g.MemberValues(0, MemberValues::Kills) = kKillCap;
  g.MonsterGroupStats(1, 0) = 1234;
  g.MonsterGroupStats(1, 1) = 2;
  g.GroupAlive[1] = 1;
  g.GroupLevel[1] = 7;
  g.GameValues[GameValues::FightExperience] = 100;
  SplFrame f;
  f.target = 1;
  f.caster = 0;
  CountMonsterKill(g, f);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Kills), kKillCap);
  EXPECT_EQ(g.GameValues[GameValues::FightExperience], 21334);
  EXPECT_EQ(g.GroupLevel[1], 8);
  EXPECT_EQ(g.GroupAlive[1], 0);
  // A second kill on the emptied group must not take its living count below zero.
  CountMonsterKill(g, f);
  EXPECT_EQ(g.GroupAlive[1], 0);
}

TEST_F(CastSharedTest, EndOfACastClearsTheCastersMultiplierAndItsLines) {
  g.PartyCombat(1, PartyCombat::Multiplier) = 1005;
  g.PartyCombat(0, PartyCombat::Multiplier) = 3;
  g.GameState[GameState::PowerMultiplier] = 5;
  g.GameState[GameState::SpellCode] = 1000;  // a teleport out of a fight that moved the party
  for (int r = 7; r <= 16; ++r) {
    con::Locate(0, r);
    con::Print(std::string(79, 'x'));
  }
  SplFrame f;
  // Only a member's cast resets a multiplier, and only that of the member in casterSlot, so member
  // 0 keeps 3.
  f.memberCast = true;
  f.casterSlot = 1;
  EndSpellCast(g, f);
  EXPECT_EQ(g.PartyCombat(1, PartyCombat::Multiplier), 0);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Multiplier), 3);
  EXPECT_EQ(g.GameState[GameState::PowerMultiplier], 0);
  // Column 8 keeps its x: the wiped area begins at column 9 and is 70 wide.
  EXPECT_EQ(Cells(7, 8, 71), "x" + std::string(70, ' '));
  EXPECT_EQ(Cells(16, 19, 3), "xxx");

  // A cast outside a fight: rows 14 and 16 from column 19, 50 wide.
  g.GameState[GameState::SpellCode] = 26;
  SplFrame monster;  // a monster's cast leaves the party's rows alone
  EndSpellCast(g, monster);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Multiplier), 3);
  EXPECT_EQ(Cells(16, 18, 52), "x" + std::string(50, ' ') + "x");
}

TEST_F(CastSharedTest, MessagePlacesInAndOutOfAFight) {
  // 14 and 114 are the same spell out of and in a fight. The added hundred moves the message from
  // row 16 to row 9.
  g.GameState[GameState::SpellCode] = 14;
  LocateSpellMessage(g);
  EXPECT_EQ(con::CursorCol(), 24);
  EXPECT_EQ(con::CursorRow(), 16);
  g.GameState[GameState::SpellCode] = 114;
  LocateSpellMessage(g);
  EXPECT_EQ(con::CursorRow(), 9);

  // The half shows the rounding: 1234.5 is drawn as 1235, right-aligned in nine cells.
  g.MemberValues(1, MemberValues::HP) = 1234.5;
  SplFrame f;
  f.target = 2;
  RedrawMemberHP(g, f);
  EXPECT_EQ(Cells(19, 45, 9), "     1235");
  g.GameState[GameState::SpellCode] = 14;
  // Wipes the number drawn above, so that blank cells afterwards prove that nothing is drawn out
  // of a fight.
  con::Locate(0, 19);
  con::Print(std::string(60, ' '));
  RedrawMemberHP(g, f);
  EXPECT_EQ(Cells(19, 45, 9), std::string(9, ' '));
}

TEST_F(CastSharedTest, ResistanceCountsTheEighthSlotOnlyAndCapsAt80ThenAt95) {
  const std::map<int, int> items = ItemsByPercent();
  ASSERT_FALSE(items.empty());
  // The map is sorted, so this is the smallest percent, far from hiding behind a cap only if it is
  // below 80.
  const int some = items.begin()->first;
  const std::vector<int> to81 = PercentsSumming(items, 81), to80 = PercentsSumming(items, 80);
  ASSERT_FALSE(to81.empty());
  ASSERT_FALSE(to80.empty());
  // The sums sit right at the caps. Condition 11 shows the first cap without a bonus, 81 becoming
  // 80. Condition 1 adds the bonus to 80: 16 gives 96, cut to 95, 15 lands on 95 exactly, and 14
  // stays at 94.
  struct Case {
    const char* what;
    std::vector<int> slots;  // percents of slots 1, 2, ...; 0 leaves one empty
    int beyond;              // the percent of an item in the column after slot 8
    float condition, bonus, want;
  } cases[] = {
      {"slot 8 alone", {0, 0, 0, 0, 0, 0, 0, some}, 0, 11, 0, static_cast<float>(some)},
      {"not past slot 8", {some}, some, 11, 0, static_cast<float>(some)},
      {"81 down to 80", to81, 0, 11, 0, 80},
      {"80 and 16 down to 95", to80, 0, 1, 16, 95},
      {"80 and 15", to80, 0, 1, 15, 95},
      {"80 and 14", to80, 0, 1, 14, 94},
  };
  for (const Case& c : cases) {
    // The cases share one member, so the slots are emptied first, or items of the case before
    // would count too.
    for (int n = 1; n <= 8; ++n) PutItem(1, n, 0);
    for (size_t n = 0; n < c.slots.size(); ++n) {
      if (c.slots[n] != 0) PutItem(1, static_cast<int>(n) + 1, static_cast<float>(items.at(c.slots[n])));
    }
    // Slot 1 is at ItemSlots itself, so + 8 is the first column past slot 8. Its value must not be
    // added.
    g.MemberStats(1, MemberStats::ItemSlots + 8) = c.beyond == 0 ? 0 : static_cast<float>(items.at(c.beyond));
    g.MemberStats(1, MemberStats::Condition) = c.condition;
    g.PartyCombat(1, PartyCombat::SpellResistance) = c.bonus;
    SplFrame f;
    f.target = 2;
    EquipmentResistance(g, f);
    EXPECT_EQ(f.resist, c.want) << c.what;
  }
}

TEST_F(CastSharedTest, AFightsMessageAreaIsClearedFromRow7To15) {
  g.GameState[GameState::SpellCode] = 114;
  // Rows 6 and 16 are filled as well, as the neighbours that must survive.
  for (int r = 6; r <= 16; ++r) Fill(r);
  ClearSpellMessageArea(g);
  for (int r = 6; r <= 16; ++r) {
    const bool cleared = r >= 7 && r <= 15;
    EXPECT_EQ(Cells(r, 8, 71), "x" + std::string(70, cleared ? ' ' : 'x')) << r;
  }
}

TEST_F(CastSharedTest, PassWallStaysPutOnTheFirstBonusFloor) {
  // Bonus 0 is the control: it shows that this position does move, so staying put at 1 is the
  // bonus floor's doing.
  for (const float bonus : {0.f, 1.f}) {
    g.PartyState[PartyState::Position] = 11907;
    g.GameState[GameState::BonusFloor] = bonus;
    SplFrame f;
    PassWallStep(g, f);
    EXPECT_EQ(g.PartyState[PartyState::Position], bonus == 0 ? 10007 : 11907) << bonus;
  }
}

TEST_F(CastSharedTest, TheMessageLineAndTheTownCastRowsAreClearedExactly) {
  for (int r = 8; r <= 10; ++r) Fill(r);
  ClearSpellMessageLine();
  // The line is wiped from column 24, where the fight's message starts, through column 68.
  EXPECT_EQ(con::GridRow(9).substr(0, 79), std::string(24, 'x') + std::string(45, ' ') + std::string(10, 'x'));
  EXPECT_EQ(con::GridRow(8).substr(0, 79), std::string(79, 'x'));
  EXPECT_EQ(con::GridRow(10).substr(0, 79), std::string(79, 'x'));

  g.GameState[GameState::SpellCode] = 0;  // out of a fight
  for (int r = 13; r <= 17; ++r) Fill(r);
  SplFrame f;
  EndSpellCast(g, f);
  for (int r = 13; r <= 17; ++r) {
    // Row 15 lies between the two cleared rows and must stay.
    const bool cleared = r == 14 || r == 16;
    EXPECT_EQ(con::GridRow(r).substr(0, 79),
              std::string(19, 'x') + std::string(50, cleared ? ' ' : 'x') + std::string(10, 'x')) << r;
  }
}

// The level term is the thousands-free part of the member's level word, and
// counts twice against the caster's hundreds of levels, three times over.
TEST_F(CastSharedTest, AMembersLevelTermDropsTheThousands) {
  g.MemberStats(1, MemberStats::LeftFloor) = 1500;
  EXPECT_EQ(MemberLevelTerm(g, 1), 500);
  g.MonsterGroupStats(1, MonsterGroupStats::Level) = 300;
  // Agility 10 adds nothing to the term, so the result is the level part alone.
  g.MemberStats(1, MemberStats::StatColumn(Stat::Agility)) = 10;
  SplFrame m;
  m.target = 2;
  m.caster = 1;
  MemberLevelResistance(g, m);
  EXPECT_EQ(m.levelTerm, 2991);  // (2 x 500 - 3) x 3
}

// The kill count stops at its most, and only above it: a count a save left
// just under the most still counts on.
TEST_F(CastSharedTest, TheKillCountIsCutOnlyAboveItsMost) {
  g.GroupAlive[1] = 5;
  SplFrame f;
  f.target = 1;
  f.caster = 0;
  // One kill more gives the cap less 0.5, which must be kept as it is and not rounded up to the
  // cap.
  g.MemberValues(0, MemberValues::Kills) = kKillCap - 1.5;
  CountMonsterKill(g, f);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Kills), kKillCap - 0.5);
}

// Shoes and power rings keep a stat index in the thousands of the same
// field: only the percent below counts as resistance.
TEST_F(CastSharedTest, TheThousandsOfAnItemsAttributeAreNoResistance) {
  for (int n = 1; n <= 8; ++n) PutItem(1, n, 0);
  PutItem(1, 1, 16);  // shoes: attribute 4000
  g.GameState[GameState::ItemNumber] = 16;
  ICAL(g);
  // Makes sure of the table's value first: 4000 leaves 0 below the thousands, so any resistance
  // found would come from the stat index.
  ASSERT_EQ(g.ItemProps[ItemProps::Attribute], 4000);
  g.MemberStats(1, MemberStats::Condition) = 1;
  // Condition 1 lets the bonus count, so it is set to 0 to keep it out of the result.
  g.PartyCombat(1, PartyCombat::SpellResistance) = 0;
  SplFrame f;
  f.target = 2;
  EquipmentResistance(g, f);
  EXPECT_EQ(f.resist, 0);
}

}  // namespace
}  // namespace game::testing
