// The action menu under the sheet: what it offers, what it refuses, and
// which key or click chooses what.
#include "sheet/action_menu.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <string>
#include <vector>

#include "console/console.h"

namespace game {
namespace {

// The baseline for the tests below: every one of the nine choices is drawn available and none is
// refused. Three items held with one worn leaves something to give, so a case that changes one
// field shows that field's effect alone.
ActionMenuState Able() {
  ActionMenuState m;
  m.partySize = 3;
  m.canAct = true;
  m.hasSpellPoints = true;
  m.hasGold = true;
  m.slot1Empty = false;
  m.held = 3;
  m.equipped = 1;
  m.canIdentify = true;
  return m;
}

// Drawn availability and refusal of choices 1..9, as two strings of digits
// ("1" available / refused).
std::string Drawn(const ActionMenuState& m) {
  std::string s;
  for (int c = 1; c <= 9; ++c) s += ActionAvailable(m, c) ? '1' : '0';
  return s;
}
// Kept apart from Drawn because the two answers are not opposites. With nothing held, choice 8 is
// neither drawn available nor refused; with the partner's last slot broken, choice 3 is both.
std::string Refused(const ActionMenuState& m) {
  std::string s;
  for (int c = 1; c <= 9; ++c) s += ActionRefused(m, c) ? '1' : '0';
  return s;
}

TEST(ActionMenu, WhatIsOfferedAndWhatIsRefused) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*change)(ActionMenuState&);
    const char* drawn;
    const char* refused;
  };
  const std::vector<Case> cases = {
      {"able member", [](ActionMenuState&) {}, "111111111", "000000000"},
      {"asleep", [](ActionMenuState& m) { m.canAct = false; }, "011100101", "100011010"},
      {"party of one", [](ActionMenuState& m) { m.partySize = 1; }, "100111111", "011000000"},
      {"everything worn", [](ActionMenuState& m) { m.equipped = 3; }, "110111111", "001000000"},
      {"no gold", [](ActionMenuState& m) { m.hasGold = false; }, "101111111", "010000000"},
      {"no spell points", [](ActionMenuState& m) { m.hasSpellPoints = false; }, "011111111", "100000000"},
      {"class cannot identify", [](ActionMenuState& m) { m.canIdentify = false; }, "111111101", "000000010"},
      // Identifying is drawn red but accepted with nothing to identify.
      {"nothing held",
       [](ActionMenuState& m) {
         m.slot1Empty = true;
         m.held = m.equipped = 0;
       },
       "110000001", "001111100"},
      // Slot 1 empty with others held (a record packed by no one): giving is
      // refused for the empty first slot alone.
      {"slot 1 empty", [](ActionMenuState& m) { m.slot1Empty = true; }, "110000001", "001111100"},
      {"partner full",
       [](ActionMenuState& m) {
         // With a party of two there is only one possible receiver, so that member's eighth slot
         // decides whether giving is refused.
         m.partySize = 2;
         m.otherSlot8Item = true;
       },
       "110111111", "001000000"},
      // A broken item in the partner's last slot: drawn yellow, refused.
      {"partner's last slot broken",
       [](ActionMenuState& m) {
         m.partySize = 2;
         m.otherSlot8Flag = true;
       },
       "111111111", "001000000"},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, or one case's change would carry over into the next.
    ActionMenuState m = Able();
    c.change(m);
    EXPECT_EQ(Drawn(m), c.drawn) << c.what;
    EXPECT_EQ(Refused(m), c.refused) << c.what;
  }
}

TEST(ActionMenu, ClicksChooseByTheWidenedBoxes) {
  // The edges are inclusive: choice 1 takes x 9 to 145, while 8 and 146 miss. Rows meet without a
  // gap, y 394 giving choice 1 and y 395 choice 4. A miss is -1, distinct from 0, which goes back.
  struct Case {
    float x, y;
    int choice;
  };
  const std::vector<Case> cases = {
      {9, 377, 1},   {145, 394, 1}, {8, 380, 0 - 1}, {146, 380, -1}, {186, 380, 2}, {544, 380, 3},
      {100, 395, 4}, {200, 400, 5}, {400, 412, 6},   {100, 413, 7},  {100, 431, 7}, {250, 500, 8},
      {400, 420, 9}, {582, 377, 0}, {620, 431, 0},   {581, 400, -1}, {300, 300, -1}, {100, 376, -1},
      {170, 400, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(ActionMenuChoices(), c.x, c.y), c.choice) << c.x << ", " << c.y;
}

TEST(ActionMenu, KeysChooseByLetterOrDigitAndEverythingElseGoesBack) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"s", 1}, {"S", 1}, {"g", 2}, {"T", 3}, {"e", 4}, {"U", 5}, {"w", 6}, {"D", 7}, {"i", 8}, {"L", 9},
      {"1", 1}, {"9", 9}, {"0", 0}, {"b", 0}, {"B", 0}, {"\r", 0}, {"\x1b", 0}, {" ", 0}, {"\x1e", 0},
      {"x", 0}, {"\x82", 0},
  };
  // The failure message gives the key's character code, since several of the keys are control
  // characters that would not print.
  for (const auto& [key, choice] : cases) EXPECT_EQ(ActionMenuKey(key), choice) << static_cast<int>(key[0]);
}

TEST(ActionMenu, UnavailableLabelsAreRedWithoutABoxAndTheNinthIsAlwaysYellow) {
  // Pixels left by an earlier drawing would spoil the checks below that expect 0 where no box
  // stands.
  con::Cls();
  ActionMenuState m = Able();
  // This makes choices 1, 5, 6 and 8 unavailable and leaves the others as they were.
  m.canAct = false;
  DrawActionMenu(m);
  const uint8_t* px = con::Pixels();
  // The pixels lie row by row in one array, so y is multiplied by the screen width.
  auto at = [px](int x, int y) { return px[y * con::kWidth + x]; };
  EXPECT_EQ(con::GridColour(0, 21), 2) << "cast";
  EXPECT_EQ(at(9, 377), 0);
  EXPECT_EQ(con::GridColour(22, 21), 6) << "give money";
  // An available choice has a box: its corner is in frame colour 15, and one pixel further in lies
  // the fill, colour 1.
  EXPECT_EQ(at(186, 377), 15);
  EXPECT_EQ(at(187, 378), 1);
  EXPECT_EQ(con::GridColour(22, 22), 2) << "use";
  EXPECT_EQ(at(346, 395), 0) << "no box for 6 either";
  EXPECT_EQ(con::GridColour(22, 23), 2) << "identify";
  EXPECT_EQ(con::GridColour(42, 23), 6) << "features";
  EXPECT_EQ(at(582, 377), 15) << "back";
}

}  // namespace
}  // namespace game
