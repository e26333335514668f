/*
 * Checks the two questions asked at the bottom of the labyrinth and the renewal that follows two
 * YES answers. The first tests take the parts alone: clicks and keys turned into answers, the flag
 * packed into a shared element, and the reset of the roster. The Bottom fixture then puts a party
 * on floor 30000, and its scripts answer BottomOfLabyrinth as a player would. A NO at either
 * question returns to the walk with the flag set and the characters untouched, while two YES
 * answers save the renewed game and end it.
 */
#include "explore/labyrinth_bottom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/test_folder.h"
#include "runtime/random.h"
#include "explore/camp_test_util.h"
#include "game/choices.h"
#include "game/party_fixture.h"
#include "labyrinth/floor_fixture.h"
#include "labyrinth/flread.h"

namespace game {
namespace {

using camp_test::ReadText;
using camp_test::RunScreen;
using camp_test::TempDir;

TEST(BottomAnswers, TheBandBetweenTheButtonsIsSplitAtX315) {
  struct Case {
    float x, y;
    int top, answer;
  };
  // The buttons take x 180 to 450 and y from top to top + 56, edges included: 210 to 266 for the
  // first question, 270 to 326 for the second. One pixel outside gives 0. The split has no gap, so
  // 314 is still YES and 315 already NO.
  const Case cases[] = {
      {180, 210, 210, 'Y'}, {450, 266, 210, 'N'}, {300, 240, 210, 'Y'}, {314, 240, 210, 'Y'}, {315, 240, 210, 'N'},
      {179, 240, 210, 0},   {451, 240, 210, 0},   {200, 209, 210, 0},   {200, 267, 210, 0},
      {200, 270, 270, 'Y'}, {400, 326, 270, 'N'}, {200, 266, 270, 0},   {200, 327, 270, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LargeYesNoOfClick({c.top}, c.x, c.y), c.answer) << c.x << "," << c.y;
  for (const char* k : {"Y", "y", "+", "5"}) EXPECT_EQ(YesNoOfKey(k), 'Y') << k;
  for (const char* k : {"N", "n", "-", "0"}) EXPECT_EQ(YesNoOfKey(k), 'N') << k;
  // A key that is neither answer gives 0, which leaves the question standing.
  for (const char* k : {"1", "\r", "\x1e"}) EXPECT_EQ(YesNoOfKey(k), 0) << k;
}

TEST(BottomFlag, OnlyTheUnitsDigitOfItsElement) {
  Game g;
  float& e = g.MemberStats(GlobalRow::Afflictions, MemberStats::GlobalColumn);
  // The element's higher digits hold something else, so setting and clearing the flag must give
  // back exactly 15070 or 15060.
  for (const float tens : {15070.0f, 15060.0f}) {
    e = tens;
    SetBottomFlag(g, 1);
    EXPECT_EQ(e, tens + 1);
    EXPECT_EQ(BottomFlag(g), 1) << tens;
    SetBottomFlag(g, 0);
    EXPECT_EQ(e, tens);
  }
}

TEST(RenewRoster, EachBlockItResetsEndsWhereItShould) {
  auto g = std::make_unique<Game>();
  for (int s = 0; s < 20; ++s)
    for (int c = 0; c <= 83; ++c) g->MemberStats(s, c) = 9;
  // The fill runs one past 1999, the last entry to be reset, so that a loop going too far would
  // show.
  for (int i = 0; i <= 2000; ++i) {
    g->DefeatedMonsters[i] = 7;
    g->ShopStock[i] = 1;
  }
  // Fills one word beyond the deepest floor's check as well; it must still be 7 afterwards.
  for (int e = PartyState::PreviousFloor; e <= PartyState::DeepestFloorCheck + 1; ++e) g->PartyState[e] = 7;
  // The next labyrinth's shop seed, INT(draw x 1000) + 1, from the top draws.
  drawpin::StateFor({drawpin::Above(0.9991L)});
  RenewRoster(*g);
  // A draw just above 0.9991 gives INT(999.1) + 1 = 1000, the highest seed the formula can reach.
  EXPECT_EQ(g->LabyrinthFlags[LabyrinthFlags::ShopSeed], 1000);
  // The party's words of this labyrinth, up to the deepest floor's check.
  for (int e = PartyState::PreviousFloor; e <= PartyState::DeepestFloorCheck; ++e)
    EXPECT_EQ(g->PartyState[e], 0) << e;
  EXPECT_EQ(g->PartyState[PartyState::DeepestFloorCheck + 1], 7);
  struct Case {
    int column;
    float value;
  };
  // Condition and class stay; the stats take 15, the rest of the record 0.
  const Case cases[] = {{1, 9}, {2, 0}, {5, 0}, {6, 15}, {13, 15}, {14, 0}, {82, 0}, {83, 0}};
  // The first and last roster slots stand for all 20, and the columns sit on both sides of each
  // border: 5 and 6, 13 and 14.
  for (int s : {0, 19})
    for (const auto& c : cases) EXPECT_EQ(g->MemberStats(s, c.column), c.value) << s << " " << c.column;
  EXPECT_EQ(g->DefeatedMonsters[0], 0);
  EXPECT_EQ(g->DefeatedMonsters[1999], 0);
  EXPECT_EQ(g->DefeatedMonsters[DefeatedMonsters::SettingsWord], 7);
  EXPECT_EQ(g->ShopStock[4], 25555);
  EXPECT_EQ(g->ShopStock[1999], 25555);
  EXPECT_EQ(g->ShopStock[2000], 1) << "the save's check sum, no stock";
}

class Bottom : public testing::PartyFixture {
 protected:
  WalkState w;
  void SetUp() override {
    PartyFixture::SetUp();
    fixture::WalledFloor(g);
    fixture::PlaceParty(g, Facing::East, 9, 9);
    MakeCharacter(0, "ALDO", 3, 1, 50, 80, 1001);
    // Dead, left on floor 700 and never joined to the party: the renewal has to reach characters
    // outside the party too.
    MakeCharacter(4, "ERIN", 1, 1, 0, 30, 20000);
    g.MemberStats(4, MemberStats::LeftFloor) = 700;
    g.MemberStats(4, MemberStats::LeftPosition) = 1203;
    // The item 55 and the stat 2318 are values a renewal must replace, so finding 55 again after a
    // NO shows that nothing was reset.
    g.MemberStats(0, MemberStats::ItemSlots) = 55;
    g.MemberStats(0, MemberStats::StatSlot) = 2318;
    Join(0);
    g.PartyState[PartyState::Floor] = 30000;
    g.PartyState[PartyState::Position] = MakePosition(Facing::East, 9, 9);
    g.PartyState[PartyState::DeepestFloor] = 30000;
    g.GameState[GameState::DeepestCheck] = DeepestCheckOf(30000);
    // The number counts from zero: 998 is shown on the screen as labyrinth 999.
    g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = 998;
    g.GameValues[GameValues::AdventureCount] = 12;
    g.GameValues[GameValues::ShopSpending] = 4321;
    g.DefeatedMonsters[5] = 7;
    g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 1;
  }
  TempDir dir;
  // Holds what BottomOfLabyrinth returned, so it means something only after a Run that came to its
  // end.
  Where next{};
  bool Run(const std::string& script) {
    return RunScreen(g, dir, script, [&] { next = BottomOfLabyrinth(g, w); });
  }
};

TEST_F(Bottom, NoAtEitherQuestionWalksOnWithTheFlagSet) {
  // Two scripts refuse the first question, by key and by the leftmost NO pixel column. The other
  // two accept it and refuse the second, where a click needs y from 270 on.
  for (const char* script : {"type n\n", "click 315 240\n", "type y\ntype -\n", "click 300 240\nclick 400 300\n"}) {
    // The game carries over from script to script, so the flag set by the last one has to be
    // cleared for the check to prove anything.
    SetBottomFlag(g, 0);
    ASSERT_TRUE(Run(script)) << script;
    EXPECT_EQ(next, Where::ReadCommand) << script;
    EXPECT_EQ(BottomFlag(g), 1) << script;
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 50) << script;
    EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), 55) << script;
  }
}

TEST_F(Bottom, TheCongratulationAndTheQuestions) {
  // The clicks at y 200 and 267 miss the buttons of 210 to 266 and x is no answer, so the first
  // question is still waiting when y comes.
  ASSERT_TRUE(Run("grid " + dir / "first.txt" + "\nshot " + testing_support::ScreenFile("bottom_first.png") +
                  "\n"
                  "click 300 200\nclick 300 267\ntype x\ntype y\n"
                  "grid " +
                  dir / "second.txt" + "\nshot " + testing_support::ScreenFile("bottom_second.png") + "\ntype n\n"));
  const std::string first = ReadText(dir.path / "first.txt");
  EXPECT_NE(first.find("Ｃ Ｏ Ｎ Ｇ Ｒ Ａ Ｔ Ｕ Ｌ Ａ Ｔ Ｉ Ｏ Ｎ"), std::string::npos) << first;
  EXPECT_NE(first.find("あなたは第 999 の迷宮の最深部に到達した"), std::string::npos) << first;
  EXPECT_NE(first.find("もういちど別の迷宮に挑戦しますか ?"), std::string::npos) << first;
  const std::string second = ReadText(dir.path / "second.txt");
  // The congratulation must be gone by the time the second question stands.
  EXPECT_EQ(second.find("Ｃ Ｏ Ｎ"), std::string::npos) << second;
  EXPECT_NE(second.find("本当に更新してよろしいですか ?"), std::string::npos) << second;
  EXPECT_NE(second.find("経験値やアイテム等はほぼ初期状態になります"), std::string::npos) << second;
}

// The congratulation clears columns 10 to 69 of row 1 and the second
// question its band, columns 9 to 74 of rows 4 to 14: nothing around them.
constexpr char kSecondOverFilledRows[] = R"(
################################################################################
##########                                                            ##########
################################################################################
################################################################################
#########                                                                  #####
#########                本当に更新してよろしいですか ?                    #####
#########                                                                  #####
#########                                                                  #####
#########              更新を選択するとパーティは地上にもどり              #####
#########                                                                  #####
#########            経験値やアイテム等はほぼ初期状態になります            #####
#########                                                                  #####
#########                                                                  #####
#########                                                                  #####
#########                                                                  #####
################################################################################
)";

TEST_F(Bottom, TheSecondQuestionClearsItsBandAndNoMore) {
  // Calls RunScreen itself, since the rows have to be filled inside the same run, just before the
  // questions are drawn over them.
  ASSERT_TRUE(RunScreen(g, dir, "type y\ngrid " + dir / "second.txt" + "\ntype n\n", [&] {
    for (int row = 0; row <= 15; ++row) {
      con::Locate(0, row);
      con::Print(std::string(80, '#'));
    }
    next = BottomOfLabyrinth(g, w);
  }));
  EXPECT_TRUE(testing_support::GridFileIs(dir.path / "second.txt", kSecondOverFilledRows));
}

// The second question's YES answers from the top row of its button.
TEST_F(Bottom, TheSecondYesAnswersFromItsTopRow) {
  // The last n is there to catch a miss: if the click at y 270 were not taken, it would answer NO
  // and next would be ReadCommand instead of End.
  ASSERT_TRUE(Run("type y\nclick 180 270\ntype n\n"));
  EXPECT_EQ(next, Where::End);
}

TEST_F(Bottom, TheRenewalSavesTheNextLabyrinthAndEnds) {
  ASSERT_TRUE(Run("type y\ntype 5\n"));
  EXPECT_EQ(next, Where::End);
  EXPECT_EQ(g.GameState[GameState::QuitWithoutSave], 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path / "VOR95-U.DAT"));
  // The save turns labyrinth 999 back into the first.
  EXPECT_EQ(g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn), 0);
  EXPECT_EQ(BottomFlag(g), 0);
  // Slot 0 is in the party, 4 is a character outside it and 19 was never created; all three get
  // the same starting values.
  for (int s : {0, 4, 19}) {
    EXPECT_EQ(g.MemberValues(s, MemberValues::Level), 1) << s;
    EXPECT_EQ(g.MemberValues(s, MemberValues::HP), 10) << s;
    EXPECT_EQ(g.MemberValues(s, MemberValues::MaxHP), 10) << s;
    EXPECT_EQ(g.MemberValues(s, MemberValues::Experience), 10000) << s;
    EXPECT_EQ(g.MemberValues(s, MemberValues::Gold), 1000) << s;
    EXPECT_EQ(g.MemberStats(s, MemberStats::StatSlot), 15) << s;
    EXPECT_EQ(g.MemberStats(s, MemberStats::ItemSlots), 0) << s;
    EXPECT_EQ(g.MemberStats(s, MemberStats::LeftFloor), 0) << s;
  }
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 1) << "the poison is cured on the way to town";
  EXPECT_EQ(g.MemberStats(4, MemberStats::Condition), 20000);
  EXPECT_EQ(g.MemberStats(19, MemberStats::Condition), 0);
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 103);
  EXPECT_EQ(g.PartyState[PartyState::Count], 1);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
  EXPECT_EQ(g.PartyState[PartyState::DeepestFloor], 0);
  EXPECT_EQ(g.GameValues[GameValues::AdventureCount], 0);
  // The shop spending outlives the renewal, unlike the adventure count just above.
  EXPECT_EQ(g.GameValues[GameValues::ShopSpending], 4321);
  EXPECT_EQ(g.DefeatedMonsters[5], 0);
  EXPECT_EQ(g.DefeatedMonsters[DefeatedMonsters::SettingsWord], 1);
  // The first four entries and entry 123 are checked one by one; 4 and 1999 show the 25555 of the
  // general fill.
  EXPECT_EQ(g.ShopStock[0], -30000);
  EXPECT_EQ(g.ShopStock[1], -29450);
  EXPECT_EQ(g.ShopStock[2], 23443);
  EXPECT_EQ(g.ShopStock[3], 25055);
  EXPECT_EQ(g.ShopStock[4], 25555);
  EXPECT_EQ(g.ShopStock[123], 25055);
  EXPECT_EQ(g.ShopStock[1999], 25555);
}

TEST_F(Bottom, TheRenewalTakesTheUnfitOutOfTheParty) {
  MakeCharacter(2, "CARL", 0, 1, 5, 30, 10001);  // petrified
  MakeCharacter(3, "DANA", 0, 1, 5, 30, 1011);   // poisoned and asleep
  MakeCharacter(6, "GRETA", 0, 1, 5, 30, 1);
  // The party now stands in the order of slots 0, 4, 2, 3, 6. The dead, the petrified and the
  // sleeping member have to go, while the merely poisoned ALDO stays.
  Join(4);
  Join(2);
  Join(3);
  Join(6);
  ASSERT_TRUE(Run("type y\ntype y\n"));
  EXPECT_EQ(g.PartyState[PartyState::Count], 2);
  // Members are stored as roster slot plus one, so 1 and 7 are slots 0 and 6. Those who remain
  // close up to the front and the places behind them are zeroed.
  EXPECT_EQ(g.PartyState[PartyState::Members], 1);
  EXPECT_EQ(g.PartyState[PartyState::Members + 1], 7);
  for (int p = 2; p < 6; ++p) EXPECT_EQ(g.PartyState[PartyState::Members + p], 0) << p;
  // Those taken out keep their conditions; DANA stays poisoned and asleep at 1011, though ALDO's
  // poison is cured on the same way to town.
  EXPECT_EQ(g.MemberStats(2, MemberStats::Condition), 10001);
  EXPECT_EQ(g.MemberStats(3, MemberStats::Condition), 1011);
}

}  // namespace
}  // namespace game
