// The shared routines of a cast at the edges of their rules: the rows a
// fight's cast clears, which of a member's slots count for resistance and
// where its two caps bite, the pass-wall step on a bonus floor.
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/items.h"
#include "game/fight_arrays.h"
#include "game/party_combat.h"
#include "magic/cast_shared.h"
#include "sheet/sheet_fixture.h"

namespace game::testing {
namespace {

class CastSharedPins : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    MakeCharacter(0, "アリス", 1, 1, 10, 10);
    MakeCharacter(1, "ボブ", 2, 1, 10, 10);
    Join(0);
    Join(1);
  }
  // One item for each spell-resistance percent the item table has.
  std::map<int, int> ItemsByPercent() {
    std::map<int, int> items;
    for (int n = 1; n <= 9900; ++n) {
      g.GameState[GameState::ItemNumber] = static_cast<float>(n);
      ICAL(g);
      const int percent = static_cast<int>(g.ItemProps[ItemProps::Attribute]) % 1000;
      if (percent > 0) items.emplace(percent, n);
    }
    return items;
  }
  // At most eight of the items' percents that sum to `sum` (empty if none do).
  static std::vector<int> PercentsSumming(const std::map<int, int>& items, int sum) {
    std::vector<int> found;
    return Sum(items, sum, 8, found) ? found : std::vector<int>{};
  }
  static bool Sum(const std::map<int, int>& items, int sum, int left, std::vector<int>& found) {
    if (sum == 0) return true;
    if (left == 0) return false;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (it->first > sum) continue;
      found.push_back(it->first);
      if (Sum(items, sum - it->first, left - 1, found)) return true;
      found.pop_back();
    }
    return false;
  }
  void Fill(int row) {
    con::Locate(0, row);
    con::Print(std::string(79, 'x'));
  }
};

TEST_F(CastSharedPins, ResistanceCountsTheEighthSlotOnlyAndCapsAt80ThenAt95) {
  const std::map<int, int> items = ItemsByPercent();
  ASSERT_FALSE(items.empty());
  const int some = items.begin()->first;
  const std::vector<int> to81 = PercentsSumming(items, 81), to80 = PercentsSumming(items, 80);
  ASSERT_FALSE(to81.empty());
  ASSERT_FALSE(to80.empty());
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
    for (int n = 1; n <= 8; ++n) PutItem(1, n, 0);
    for (size_t n = 0; n < c.slots.size(); ++n) {
      if (c.slots[n] != 0) PutItem(1, static_cast<int>(n) + 1, static_cast<float>(items.at(c.slots[n])));
    }
    g.MemberStats(1, MemberStats::ItemSlots + 8) = c.beyond == 0 ? 0 : static_cast<float>(items.at(c.beyond));
    g.MemberStats(1, MemberStats::Condition) = c.condition;
    g.PartyCombat(1, PartyCombat::SpellResistance) = c.bonus;
    SplFrame f;
    f.target = 2;
    EquipmentResistance(g, f);
    EXPECT_EQ(f.resist, c.want) << c.what;
  }
}

TEST_F(CastSharedPins, AFightsMessageAreaIsClearedFromRow7To15) {
  g.GameState[GameState::SpellCode] = 114;
  for (int r = 6; r <= 16; ++r) Fill(r);
  ClearSpellMessageArea(g);
  for (int r = 6; r <= 16; ++r) {
    const bool cleared = r >= 7 && r <= 15;
    EXPECT_EQ(Cells(r, 8, 71), "x" + std::string(70, cleared ? ' ' : 'x')) << r;
  }
}

TEST_F(CastSharedPins, PassWallStaysPutOnTheFirstBonusFloor) {
  for (const float bonus : {0.f, 1.f}) {
    g.PartyState[PartyState::Position] = 11907;
    g.GameState[GameState::BonusFloor] = bonus;
    SplFrame f;
    PassWallStep(g, f);
    EXPECT_EQ(g.PartyState[PartyState::Position], bonus == 0 ? 10007 : 11907) << bonus;
  }
}

TEST_F(CastSharedPins, TheMessageLineAndTheTownCastRowsAreClearedExactly) {
  for (int r = 8; r <= 10; ++r) Fill(r);
  ClearSpellMessageLine();
  EXPECT_EQ(con::GridRow(9).substr(0, 79), std::string(24, 'x') + std::string(45, ' ') + std::string(10, 'x'));
  EXPECT_EQ(con::GridRow(8).substr(0, 79), std::string(79, 'x'));
  EXPECT_EQ(con::GridRow(10).substr(0, 79), std::string(79, 'x'));

  g.GameState[GameState::SpellCode] = 0;  // out of a fight
  for (int r = 13; r <= 17; ++r) Fill(r);
  SplFrame f;
  EndSpellCast(g, f);
  for (int r = 13; r <= 17; ++r) {
    const bool cleared = r == 14 || r == 16;
    EXPECT_EQ(con::GridRow(r).substr(0, 79),
              std::string(19, 'x') + std::string(50, cleared ? ' ' : 'x') + std::string(10, 'x')) << r;
  }
}

// The level term is the thousands-free part of the member's level word, and
// counts twice against the caster's hundreds of levels, three times over.
TEST_F(CastSharedPins, AMembersLevelTermDropsTheThousands) {
  g.MemberStats(1, MemberStats::LeftFloor) = 1500;
  EXPECT_EQ(MemberLevelTerm(g, 1), 500);
  g.MonsterGroupStats(1, MonsterGroupStats::Level) = 300;
  g.MemberStats(1, MemberStats::StatSlot + 4) = 10;
  SplFrame m;
  m.target = 2;
  m.caster = 1;
  MemberLevelResistance(g, m);
  EXPECT_EQ(m.levelTerm, 2991);  // (2 x 500 - 3) x 3
}

// The kill count stops at its most, and only above it: a count a save left
// just under the most still counts on.
TEST_F(CastSharedPins, TheKillCountIsCutOnlyAboveItsMost) {
  g.GroupAlive[1] = 5;
  SplFrame f;
  f.target = 1;
  f.caster = 0;
  g.MemberValues(0, MemberValues::Kills) = 999999999997.5;
  CountMonsterKill(g, f);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Kills), 999999999998.5);
}

// Shoes and power rings keep a stat index in the thousands of the same
// field: only the percent below counts as resistance.
TEST_F(CastSharedPins, TheThousandsOfAnItemsAttributeAreNoResistance) {
  for (int n = 1; n <= 8; ++n) PutItem(1, n, 0);
  PutItem(1, 1, 16);  // shoes: attribute 4000
  g.GameState[GameState::ItemNumber] = 16;
  ICAL(g);
  ASSERT_EQ(g.ItemProps[ItemProps::Attribute], 4000);
  g.MemberStats(1, MemberStats::Condition) = 1;
  g.PartyCombat(1, PartyCombat::SpellResistance) = 0;
  SplFrame f;
  f.target = 2;
  EquipmentResistance(g, f);
  EXPECT_EQ(f.resist, 0);
}

}  // namespace
}  // namespace game::testing
