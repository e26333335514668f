// The party panels on the text grid: the status panel row with its
// condition cells, the position numbers, the two-row variant and the boxes.
#include "game/panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/numform.h"
#include "party_fixture.h"

namespace game {
namespace {

class Panels : public testing::PartyFixture {
 protected:
  // The armour class the panels must show for position p: what the rebuild
  // of the combat table left, lowered by the protection spell.
  std::string ShownAC(int p) {
    const int s = static_cast<int>(g.PartyState[p]) - 1;
    return con::NumExpr(con::Ext(g.PartyCombat(p - 1, 9)) - g.MemberStats(s, MemberStats::ProtectionAC));
  }
};

TEST_F(Panels, StatusRowOfAMemberWithRisingHitPoints) {
  MakeCharacter(4, "ガルフ", 0, 2, 120, 150);
  g.MemberStats(4, MemberStats::ProtectionAC) = 3;
  Join(4);
  g.PartyCombat(0, 35) = 2;
  g.GameState[GameState::PanelPos] = 18;
  con::Locate(0, 18);
  con::Print(std::string(80, 'x'));  // an earlier drawing
  HYOJI(g);
  Screenshot("hyoji_town_row");

  EXPECT_EQ(con::TextColour(), 6);
  EXPECT_EQ(Cells(18, 0, 3), "xxx");  // columns 0 to 2 are the caller's
  EXPECT_EQ(Cells(18, 3, 17), S("ガルフ") + std::string(11, ' '));
  EXPECT_EQ(Cells(18, 20, 4), S("Ｎ") + "  ");
  EXPECT_EQ(Cells(18, 24, 7), "FIGHTER");
  const std::string ac = ShownAC(1);
  EXPECT_EQ(Cells(18, 38, static_cast<int>(ac.size())), ac);
  EXPECT_EQ(Cells(18, 44, 17), "       120+/ 150 ");
  EXPECT_EQ(Cells(18, 61, 19), std::string(18, ' ') + "x");  // no condition in town; 79 untouched
  for (int c = 3; c <= 60; ++c)
    if (Cells(18, c, 1) != " ") {
      EXPECT_EQ(con::GridColour(c, 18), 6) << c;
    }
}

TEST_F(Panels, TheArmourClassShownIsLoweredByTheProtectionSpell) {
  MakeCharacter(0, "A", 0, 1, 5, 5);
  Join(0);
  g.GameState[GameState::PanelPos] = 18;
  HYOJI(g);  // rebuilds the table, then the spell's lowering is taken off
  const float built = g.PartyCombat(0, 9);
  g.MemberStats(0, MemberStats::ProtectionAC) = built + 12;
  HYOJI(g);
  EXPECT_EQ(Cells(18, 38, 4), "-12 ");
}

struct ConditionCase {
  float condition;
  const char* col68;  // columns 68, 69
  const char* name;   // from the first name column
  const char* second; // three columns further on
};

const std::vector<ConditionCase> kConditions = {
    {1, "  ", "正常", "  "},     {11, "  ", "眠り", "  "},    {101, "  ", "麻痺", "  "},
    {111, "  ", "麻痺", "  "},   {1001, "－", "毒", "    "},  {1011, "－", "毒", " 眠り"},
    {1101, "－", "毒", " 麻痺"}, {1111, "－", "毒", " 麻痺"}, {10001, "  ", "石化", "  "},
    {10111, "  ", "石化", "  "}, {11001, "  ", "毒", " 石化"}, {11111, "  ", "毒", " 石化"},
    {20000, "  ", "死亡", "  "}, {25000, "  ", "霊魂", "  "}, {30000, "  ", "消失", "  "},
};

TEST_F(Panels, ConditionCellsOfTheStatusPanelInTheLabyrinth) {
  for (int i = 0; i < 6; ++i) {
    MakeCharacter(i, "M", 0, 1, 10, 10);
    Join(i);
  }
  g.PartyState[PartyState::Floor] = 3;
  g.GameState[GameState::PanelPos] = 18;
  for (size_t k = 0; k < kConditions.size(); k += 6) {
    con::Cls();
    for (int i = 0; i < 6; ++i)
      g.MemberStats(i, 0) = kConditions[std::min(k + i, kConditions.size() - 1)].condition;
    HYOJI(g);
    if (k == 0) Screenshot("hyoji_conditions");
    for (int i = 0; i < 6 && k + i < kConditions.size(); ++i) {
      const ConditionCase& c = kConditions[k + i];
      const int row = 18 + i;
      const std::string name = S(c.name);
      SCOPED_TRACE(c.condition);
      EXPECT_EQ(Cells(row, 68, 2), S(c.col68));
      EXPECT_EQ(Cells(row, 70, static_cast<int>(name.size())), name);
      const std::string second = S(c.second);
      EXPECT_EQ(Cells(row, 70 + static_cast<int>(name.size()), static_cast<int>(second.size())), second);
    }
  }
}

TEST_F(Panels, TwoRowVariantWithLevelSpellPointsAndCondition) {
  MakeCharacter(2, "ミラ", 6, 3, 40, 55, 1011);
  g.MemberValues(2, MemberValues::Level) = 12;
  for (int level = 1; level <= 8; ++level) {
    g.MemberStats(2, 51 + level) = 9;                       // priest maximum
    g.MemberStats(2, 43 + level) = static_cast<float>(level == 1 ? 10 : 9 - level);
    g.MemberStats(2, 67 + level) = level == 1 ? 0 : 5;      // mage: level-1 maximum 0
    g.MemberStats(2, 59 + level) = 5;
  }
  Join(2);
  g.PartyCombat(0, 35) = -1;
  g.PartyState[PartyState::Floor] = 1;
  HYOJI5(g);
  Screenshot("hyoji5_row");

  EXPECT_EQ(Cells(0, 0, 1), " ");
  EXPECT_EQ(Cells(0, 1, 14), S("ミラ") + std::string(10, ' '));
  EXPECT_EQ(Cells(0, 15, 4), S("Ｅ") + "  ");
  EXPECT_EQ(Cells(0, 19, 10), "BISHOP    ");
  EXPECT_EQ(Cells(0, 29, 9), "       12");
  const std::string ac = ShownAC(1);
  EXPECT_EQ(Cells(0, 41, static_cast<int>(ac.size())), ac);
  EXPECT_EQ(Cells(0, 48, 16), "        40-/ 55 ");
  EXPECT_EQ(Cells(0, 68, 11), S("－  毒 眠り"));
  // The priest school, all eight levels; the mage school not at all.
  EXPECT_EQ(Cells(1, 15, 32), " 10   7   6   5   4   3   2   1 ");
  EXPECT_EQ(Cells(1, 47, 33), std::string(33, ' '));
  EXPECT_EQ(con::TextColour(), 6);
}

TEST_F(Panels, TwoRowVariantShowsNoConditionInTown) {
  MakeCharacter(0, "A", 0, 1, 0, 5, 20000);
  Join(0);
  HYOJI5(g);
  EXPECT_EQ(Cells(0, 64, 16), std::string(16, ' '));
}

TEST_F(Panels, BoxOfTheSecondMemberInThePub) {
  MakeCharacter(0, "アレク", 0, 1, 10, 10);
  MakeCharacter(7, "ソフィア", 2, 1, 33, 61);
  g.MemberValues(7, MemberValues::Level) = 7;
  g.MemberValues(7, MemberValues::Experience) = 12345;
  g.MemberValues(7, MemberValues::Gold) = 678;
  const int stats[8] = {11, 12, 13, 14, 15, 16, 17, 18};
  for (int k = 0; k < Stat::Count; ++k)
    g.MemberStats(7, MemberStats::StatColumn(k)) = static_cast<float>(1100 + stats[k]);  // item flags above
  g.MemberStats(7, 52) = 4;
  for (int level = 1; level <= 8; ++level) g.MemberStats(7, 43 + level) = static_cast<float>(level);
  Join(0);
  Join(7);
  g.PartyCombat(1, 35) = 3;
  con::Locate(0, 20);
  con::Print("stale");
  HYOJI6(g);
  Screenshot("hyoji6_boxes");

  EXPECT_EQ(Cells(20, 0, 5), "     ");  // the screen was cleared
  // Box 2 (i = 1): rows 4, 5 and 6.
  EXPECT_EQ(Cells(5, 0, 2), "2 ");
  EXPECT_EQ(Cells(5, 2, 8), S("ソフィア"));
  EXPECT_EQ(Cells(4, 16, 6), "PRIEST");
  EXPECT_EQ(Cells(4, 30, 2), S("Ｇ"));
  EXPECT_EQ(Cells(4, 34, 9), "        7");
  const std::string ac = con::NumExpr(g.PartyCombat(1, 9));
  const std::string digits = ac.substr(1, ac.size() - 2);  // a whole positive number
  EXPECT_EQ(Cells(4, 47, 6), std::string(6 - digits.size(), ' ') + digits);
  EXPECT_EQ(Cells(4, 57, 16), "        33+/ 61 ");
  EXPECT_EQ(Cells(5, 15, 7), " 12345 ");
  EXPECT_EQ(Cells(5, 35, 5), " 678 ");
  EXPECT_EQ(Cells(5, 56, 24), "11 12 13 14 15 16 17 18 ");
  EXPECT_EQ(Cells(6, 14, 31), "  1   2   3   4   5   6   7   8");
  EXPECT_EQ(Cells(6, 45, 35), std::string(35, ' '));
  for (const int c : {16, 57, 67}) EXPECT_EQ(con::GridColour(c, 4), 6);
  // The box: white outline from (12, 72) to (638, 123), grey inside.
  const uint8_t* px = con::Pixels();
  EXPECT_EQ(px[72 * con::kWidth + 12], 15);
  EXPECT_EQ(px[123 * con::kWidth + 638], 15);
  EXPECT_EQ(px[80 * con::kWidth + 620], 1);
  EXPECT_EQ(px[130 * con::kWidth + 500], 0);
}

TEST_F(Panels, AGainOfOneHitPointShowsItsTrend) {
  MakeCharacter(4, "ガルフ", 0, 2, 120, 150);
  Join(4);
  g.PartyCombat(0, 35) = 1;
  g.GameState[GameState::PanelPos] = 18;
  HYOJI(g);
  EXPECT_EQ(Cells(18, 44, 17), "       120+/ 150 ");
}

// The two-row variant blanks columns 1 to 78 of each member's first row
// before writing it; column 0 and 79 are not its own.
TEST_F(Panels, TheTwoRowVariantBlanksItsFirstRowFromColumn1To78) {
  MakeCharacter(4, "ガルフ", 0, 2, 120, 150);
  Join(4);
  for (int r = 0; r <= 1; ++r) {
    con::Locate(0, r);
    con::Print(std::string(80, 'x'));
  }
  HYOJI5(g);
  EXPECT_EQ(Cells(0, 0, 1), "x");
  EXPECT_EQ(Cells(0, 79, 1), "x");
  EXPECT_EQ(Cells(0, 1, 78).find('x'), std::string::npos) << Cells(0, 1, 78);
}

}  // namespace
}  // namespace game
