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

// The list of those found, before and after the first of them joined, and
// the word that nobody is here, read whole.
constexpr char kFoundList[] = R"(


                             だれを加えますか ?      0  加えない


                    1   GARY
                    2   IONA
                    3   LUKE
)";
constexpr char kFoundListAgain[] = R"(


                             だれを加えますか ?      0  加えない


                    1   GARY
                    2   LUKE
)";
constexpr char kFoundNobody[] = R"(




















                           だれも見つかりません
)";


using camp_test::ReadText;
using camp_test::RunScreen;
using camp_test::TempDir;

class Find : public testing::PartyFixture {
 protected:
  void SetUp() override {
    g = Game{};
    PartyFixture::SetUp();
    for (int s = 0; s < 4; ++s) {
      MakeCharacter(s, "M", 0, 1, 10, 10);
      Join(s);
      // The party's own places match too; members are never found.
      g.MemberStats(s, MemberStats::LeftFloor) = 5;
      g.MemberStats(s, MemberStats::LeftPosition) = 307;
    }
    g.CurrentFloor = 5;
    g.PartyState[PartyState::Floor] = 5;
    g.PartyState[PartyState::Position] = 30307;  // facing west at x 3, y 7
    g.GameState[GameState::MessageTime] = 0;
  }
  void Left(int s, const char* name, float floor, float position, float condition = 20000) {
    MakeCharacter(s, name, 0, 1, 0, 10, condition);
    g.MemberStats(s, MemberStats::LeftFloor) = floor;
    g.MemberStats(s, MemberStats::LeftPosition) = position;
  }
  std::vector<float> Order() const {
    std::vector<float> v;
    for (int p = 1; p <= g.PartyState[PartyState::Count]; ++p) v.push_back(g.PartyState[p]);
    return v;
  }
  TempDir dir;
};

TEST_F(Find, OnlyFloorXAndYCount) {
  struct Case {
    float floor, position, condition;
    bool found;
  };
  const Case cases[] = {
      {5, 307, 20000, true},     // left facing north
      {5, 20307, 1, true},       // facing south, well
      {5, 30307, 25000, true},   // a soul
      {6, 307, 1, false},        // another floor
      {5, 407, 1, false},        // another x
      {5, 306, 1, false},        // another y
      {0, 0, 1, false},          // in town
      {5, 307, 0, false},        // a free slot is nobody
  };
  for (const auto& c : cases) {
    Left(9, "X", c.floor, c.position, c.condition);
    EXPECT_EQ(LeftHere(g, 9), c.found) << c.floor << " " << c.position << " " << c.condition;
  }
  for (int s = 0; s < 4; ++s) EXPECT_FALSE(LeftHere(g, s)) << s;
}

TEST_F(Find, TakingThemOneAtATimeUntilThePartyIsFull) {
  Left(7, "GARY", 5, 307);
  Left(9, "IONA", 5, 10307, 1);
  Left(12, "LUKE", 5, 307);
  Left(13, "MAUD", 6, 307);
  ASSERT_TRUE(RunScreen(g, dir,
                        "grid " + dir / "count.txt" + "\nshot " + testing_support::ScreenFile("find_count.png") +
                            "\nclick 360 190\n"
                            "type 1\ngrid " +
                            dir / "list.txt" + "\nshot " + testing_support::ScreenFile("find_list.png") +
                            "\ntype 2\ngrid " + dir / "list2.txt" + "\ntype 3\ntype 2\n",
                        [&] { FindLeftCharacters(g); }));
  EXPECT_TRUE(testing_support::GridFileIs(dir.path / "list.txt", kFoundList));
  EXPECT_TRUE(testing_support::GridFileIs(dir.path / "list2.txt", kFoundListAgain));
  const std::string list = ReadText(dir.path / "list.txt");
  EXPECT_NE(list.find(" 1   GARY"), std::string::npos) << list;
  EXPECT_NE(list.find(" 3   LUKE"), std::string::npos) << list;
  EXPECT_NE(list.find("だれを加えますか ?"), std::string::npos) << list;
  const std::string list2 = ReadText(dir.path / "list2.txt");
  EXPECT_NE(list2.find(" 2   LUKE"), std::string::npos) << list2;
  EXPECT_EQ(list2.find("IONA"), std::string::npos) << list2;
  // The count screen draws its texts as pictures: nothing in the grid.
  EXPECT_EQ(ReadText(dir.path / "count.txt").find_first_not_of('\n'), std::string::npos);
  EXPECT_EQ(Order(), (std::vector<float>{1, 2, 3, 4, 10, 13}));
  EXPECT_EQ(g.MemberStats(9, MemberStats::Condition), 1);
  EXPECT_EQ(g.MemberStats(9, MemberStats::LeftFloor), 5);
}

TEST_F(Find, TheLastRosterSlotCountsAndTheNinthRowAnswersItsDigit) {
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
  for (int s = 4; s <= 12; ++s) Left(s, names[s - 4], 5, 307);
  Left(19, "TOBY", 5, 307);
  // Ten found: "9" takes the ninth (slot 12), then the ninth of the nine
  // left is the last roster slot.
  ASSERT_TRUE(RunScreen(g, dir, "type 1\ntype 9\ntype 9\n", [&] { FindLeftCharacters(g); }));
  EXPECT_EQ(Order(), (std::vector<float>{1, 2, 3, 4, 13, 20}));
}

TEST_F(Find, AFoundCharacterTakesAClearRow) {
  Left(9, "IONA", 5, 307, 1);
  // Row 4 (position 5) still holds what an earlier fifth member left there.
  for (int c = 0; c < 37; ++c) g.PartyCombat(4, c) = 9;
  ASSERT_TRUE(RunScreen(g, dir, "type 1\ntype 1\n", [&] { FindLeftCharacters(g); }));
  ASSERT_EQ(Order(), (std::vector<float>{1, 2, 3, 4, 10}));
  CCHEC3(g);
  for (int c : {PartyCombat::Command, PartyCombat::Target, PartyCombat::Spell, PartyCombat::DrainedLevels,
                PartyCombat::SpellStatBonus, PartyCombat::SpellStatBonusColumn(Stat::Charm), PartyCombat::Multiplier,
                PartyCombat::FirstTarget, PartyCombat::HPChange, PartyCombat::CommandEntered})
    EXPECT_EQ(g.PartyCombat(4, c), 0) << c;
  EXPECT_EQ(g.PartyCombat(4, PartyCombat::ArmourClass), 10);
}

TEST_F(Find, LeavingThemOrFindingNobody) {
  Left(7, "GARY", 5, 307);
  for (const char* script : {"click 400 190\n", "type 0\n", "type 1\nclick 480 40\n", "type 1\ntype 0\n"}) {
    ASSERT_TRUE(RunScreen(g, dir, script, [&] { FindLeftCharacters(g); })) << script;
    EXPECT_EQ(g.PartyState[PartyState::Count], 4) << script;
  }
  Left(7, "GARY", 4, 307);
  g.GameState[GameState::MessageTime] = 10000;
  ASSERT_TRUE(RunScreen(g, dir, "grid " + dir / "nobody.txt" + "\nshot " + testing_support::ScreenFile("find_nobody.png") + "\ntype x\n",
                        [&] { FindLeftCharacters(g); }));
  EXPECT_TRUE(testing_support::GridFileIs(dir.path / "nobody.txt", kFoundNobody));
  const std::string nobody = ReadText(dir.path / "nobody.txt");
  EXPECT_NE(nobody.find("だれも見つかりません"), std::string::npos) << nobody;
  EXPECT_EQ(con::GridColour(27, 20), 7);
}

// The list's clicks on the pixels either side of each edge of the back
// button and of the first row. After the click "1" takes the first left in
// the list: the order joined tells which row (if any) the click took.
TEST_F(Find, TheListAnswersClicksToTheEdgesOfItsButtons) {
  const std::vector<float> none = {1, 2, 3, 4}, nothing = {1, 2, 3, 4, 8}, first = {1, 2, 3, 4, 8, 13},
                           second = {1, 2, 3, 4, 13, 8};
  struct Case {
    int x, y;
    const std::vector<float>* order;
  };
  const Case cases[] = {
      {440, 28, &none},     {520, 62, &none},     {439, 28, &nothing}, {440, 27, &nothing},
      {521, 62, &nothing},  {520, 63, &nothing},  {172, 90, &first},   {308, 107, &first},
      {171, 90, &nothing},  {172, 89, &nothing},  {309, 107, &nothing}, {308, 108, &second},
  };
  for (const Case& c : cases) {
    SetUp();
    Left(7, "GARY", 5, 307);
    Left(12, "LUKE", 5, 307);
    const std::string click = "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
    ASSERT_TRUE(RunScreen(g, dir, "type 1\n" + click + "type 1\ntype 0\n", [&] { FindLeftCharacters(g); }));
    EXPECT_EQ(Order(), *c.order) << c.x << "," << c.y;
  }
}

TEST_F(Find, AFullPartyGoesStraightBack) {
  for (int s = 4; s < 6; ++s) {
    MakeCharacter(s, "M", 0, 1, 10, 10);
    Join(s);
  }
  Left(7, "GARY", 5, 307);
  con::Cls();
  ASSERT_TRUE(RunScreen(g, dir, "", [&] { FindLeftCharacters(g); }));
  EXPECT_EQ(g.PartyState[PartyState::Count], 6);
}

}  // namespace
}  // namespace game
