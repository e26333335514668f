/*
 * Checks the camp screen that puts the party in a new order, first through its table of choices
 * alone and then by running the whole screen on scripted input. The table checks need no game
 * state: the position being filled and the party size go in, and a click or key is looked up in
 * the result. The screen runs begin with Party, which replaces the whole game state, and then let
 * RunScreen feed a script to ReorderParty. Afterwards they compare the party's order, the combat
 * rows that go with it, or text grids captured on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "explore/camp_menu.h"
#include "explore/camp_test_util.h"
#include "game/party_combat.h"
#include "game/party_fixture.h"

namespace game {
namespace {

using camp_test::ReadText;
using camp_test::RunScreen;
using camp_test::TempDir;

TEST(ReorderInput, ClicksAndKeysByTheDrawnBoxes) {
  struct Case {
    float x, y;
    int filling, size, what;
  };
  // The rows start 36 pixels apart, at y 139, 175 and 211, and include both edges, so 166 still
  // answers and 167 falls in the gap. A fourth row would begin at 139 + 3 x 36 = 247, which a
  // party of three must not answer.
  const Case cases[] = {
      {412, 62, 1, 3, kReorderCancel},  {484, 100, 2, 3, kReorderCancel}, {411, 80, 1, 3, kReorderIgnored},
      {532, 62, 2, 3, kReorderStepBack}, {604, 100, 2, 3, kReorderStepBack},
      {550, 80, 1, 3, kReorderIgnored},  // no step back at position 1
      {60, 139, 1, 3, 1},   {500, 166, 1, 3, 1},  {100, 167, 1, 3, kReorderIgnored},  // the gap
      {100, 175, 1, 3, 2},  {100, 238, 1, 3, 3},  {100, 247, 1, 3, kReorderIgnored},  // no fourth row
      {59, 150, 1, 3, kReorderIgnored},          {501, 150, 1, 3, kReorderIgnored},
  };
  for (const auto& c : cases) EXPECT_EQ(ChoiceOfClick(ReorderChoices(c.filling, c.size), c.x, c.y, kReorderIgnored), c.what) << c.x << "," << c.y;
  struct KeyCase {
    const char* key;
    int filling, size, what;
  };
  // 9 needs a position after the first, and a member's digit must not exceed the party size: with
  // three members 3 is a choice and 4 is not.
  const KeyCase keys[] = {
      {"0", 1, 3, kReorderCancel}, {"9", 1, 3, kReorderIgnored}, {"9", 2, 3, kReorderStepBack},
      {"3", 1, 3, 3},              {"4", 1, 3, kReorderIgnored}, {"x", 1, 3, kReorderIgnored},
      {"1", 2, 2, 1},
  };
  for (const auto& k : keys) EXPECT_EQ(ChoiceOfKey(ReorderChoices(k.filling, k.size), k.key, kReorderIgnored), k.what) << k.key;
}

class Reorder : public testing::PartyFixture {
 protected:
  // Takes at most four conditions, one per name; a longer list would read past the end of the
  // names.
  void Party(const std::vector<float>& conditions) {
    g = Game{};
    // Has to follow the reset, because the test that loops over cases calls Party again on a game
    // already changed by the case before.
    PartyFixture::SetUp();
    const char* names[] = {"ALDO", "BERYL", "CORA", "DIRK"};
    for (size_t i = 0; i < conditions.size(); ++i) {
      const int s = static_cast<int>(i) * 2;  // slots 0, 2, 4, 6
      MakeCharacter(s, names[i], 0, 1, 10, 10, conditions[i]);
      // Slots two apart keep roster numbers and positions from coinciding: position 2 holds 3
      // (slot 2 + 1), so a mix-up of the two shows in Order().
      Join(s);
      // The two command fields differ by a factor of 100, so a pair split while the rows moved can
      // be recognised later.
      g.PartyCombat(static_cast<int>(i), PartyCombat::Command) = static_cast<float>(100 * (i + 1));
      g.PartyCombat(static_cast<int>(i), PartyCombat::CommandEntered) = static_cast<float>(i + 1);
    }
  }
  std::vector<float> Order() const {
    std::vector<float> v;
    for (int p = 1; p <= g.PartyState[PartyState::Count]; ++p) v.push_back(g.PartyState[p]);
    return v;
  }
  std::vector<float> Commands() const {
    std::vector<float> v;
    // Positions count from 1 in PartyState but rows from 0 in PartyCombat, hence p - 1. Column 0
    // holds the values Party stored under Command.
    for (int p = 1; p <= g.PartyState[PartyState::Count]; ++p) v.push_back(g.PartyCombat(p - 1, 0));
    return v;
  }
  TempDir dir;
};

TEST_F(Reorder, EveryPositionIsNamedAndTheRowsTravel) {
  struct Case {
    std::vector<float> conditions;
    const char* script;
    std::vector<float> order, commands;
  };
  // Choosing 3, 1, 2 from the seated 1, 3, 5 gives 5, 1, 3, with commands 300, 100, 200. In the
  // last case the choice alone would give 3, 1, 5; BERYL is dead (20000) and CORA asleep (11), so
  // the upkeep turns it into 1, 5, 3.
  const Case cases[] = {
      {{1, 1, 1}, "type 3\ntype 1\ntype 2\n", {5, 1, 3}, {300, 100, 200}},
      {{1, 1, 1}, "type 2\ntype 9\ntype 3\ntype 1\ntype 2\n", {5, 1, 3}, {300, 100, 200}},  // a step back
      {{1, 1, 1}, "type 1\ntype 1\ntype 9\ntype 9\ntype 1\ntype 3\ntype 2\n", {1, 5, 3}, {100, 300, 200}},
      {{1, 1}, "click 100 180\nclick 100 140\n", {3, 1}, {200, 100}},
      {{1, 1, 1}, "type 2\ntype 0\n", {1, 3, 5}, {100, 200, 300}},  // cancelled
      // The order rule of the upkeep follows: the dead behind the living,
      // those who cannot act behind those who can.
      {{1, 20000, 11}, "type 2\ntype 1\ntype 3\n", {1, 5, 3}, {100, 300, 200}},
  };
  for (const auto& c : cases) {
    Party(c.conditions);
    // False means ReorderParty did not return on this script, and the comparisons below would then
    // describe an unfinished screen.
    ASSERT_TRUE(RunScreen(g, dir, c.script, [&] { ReorderParty(g); })) << c.script;
    EXPECT_EQ(Order(), c.order) << c.script;
    EXPECT_EQ(Commands(), c.commands) << c.script;
    // Here, unlike elsewhere, the command as entered travels with its member
    // too (the upkeep's own moves after it leave it with the position).
    const bool upkeepMoves = c.conditions != std::vector<float>(c.conditions.size(), 1);
    for (int p = 1; !upkeepMoves && p <= g.PartyState[PartyState::Count]; ++p)
      EXPECT_EQ(g.PartyCombat(p - 1, PartyCombat::CommandEntered) * 100, g.PartyCombat(p - 1, PartyCombat::Command))
          << c.script << " " << p;
  }
}

TEST_F(Reorder, TheNewOrderBuildsUpOnTheRight) {
  Party({1, 1, 1});
  // BERYL is placed first, CORA second and then taken back by 9; ALDO and CORA fill the last two
  // positions. The final choice is therefore 2, 1, 3, which is 3, 1, 5 in roster numbers.
  ASSERT_TRUE(RunScreen(g, dir,
                        "grid " + dir / "none.txt" + "\ntype 2\ngrid " + dir / "one.txt" + "\nshot " + testing_support::ScreenFile("reorder.png") +
                            "\ntype 3\ntype 9\ngrid " + dir / "back.txt" + "\ntype 1\ntype 3\n",
                        [&] { ReorderParty(g); }));
  // The step back is offered from the second choice on.
  EXPECT_EQ(ReadText(dir.path / "none.txt").find("9   戻る"), std::string::npos);
  const std::string one = ReadText(dir.path / "one.txt");
  EXPECT_NE(one.find(" 2 番目は誰にしますか ?"), std::string::npos) << one;
  EXPECT_NE(one.find(" 1  BERYL"), std::string::npos) << one;
  EXPECT_NE(one.find("9   戻る"), std::string::npos) << one;
  const std::string back = ReadText(dir.path / "back.txt");
  // CORA is number 3 in the list to choose from, so a 2 before her name could come only from the
  // new order.
  EXPECT_EQ(back.find(" 2  CORA"), std::string::npos) << back;
  EXPECT_NE(back.find(" 2 番目は誰にしますか ?"), std::string::npos) << back;
  EXPECT_EQ(Order(), (std::vector<float>{3, 1, 5}));
}

// A step back to the first position takes away the name placed there (a
// name that reaches the grid's last column) and the step back's
// own label.
constexpr char kBackToFirst[] = R"(




                    1 番目は誰にしますか ?        0   中止



      1   ABCDEFGHIJKLM   FIGHTER               10 / 10

      2   BERYL           FIGHTER               10 / 10
)";

TEST_F(Reorder, AStepBackToTheFirstLeavesNoMarkOfIt) {
  Party({1, 1});
  // Set after Party, whose reset would otherwise wipe the long name.
  g.MemberNames[0] = "ABCDEFGHIJKLM";
  // The closing 0 cancels the reorder, which lets ReorderParty return once the grid is captured.
  ASSERT_TRUE(RunScreen(g, dir, "type 1\ntype 9\ngrid " + dir / "first.txt" + "\ntype 0\n", [&] { ReorderParty(g); }));
  EXPECT_TRUE(testing_support::GridFileIs(dir.path / "first.txt", kBackToFirst));
}

}  // namespace
}  // namespace game
