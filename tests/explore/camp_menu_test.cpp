/*
 * Drives the camp's menu with scripted keys and clicks and checks where it sends the party. The
 * first two tests ask the choice table directly, without a screen. The others run CampMenu whole
 * or just draw the screen or a label, and read the result from the game state, the text grid, the
 * pixels and the sound log. Within one test the game state carries over from run to run, so the
 * order of the cases can matter.
 */
#include "explore/camp_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "explore/camp_test_util.h"
#include "game/party_combat.h"
#include "game/party_fixture.h"
#include "game/tables.h"

namespace game {
namespace {

using camp_test::CountColour;
using camp_test::ReadText;
using camp_test::RunScreen;
using camp_test::TempDir;

// Letters answer in either case, and the digits tried stand for their own items. A miss gives
// kCampIgnored rather than 0, because 0 is an item here, the one that resumes the walk.
TEST(CampKeys, TheTableAndTheDigitsOnly) {
  struct Case {
    const char* key;
    int item;
  };
  const Case cases[] = {
      {"P", 0},  {"p", 0},  {"0", 0},  {"L", 1},  {"l", 1},  {"R", 2},  {"r", 2},  {"D", 3},
      {"d", 3},  {"F", 4},  {"f", 4},  {"J", 5},  {"j", 5},  {"S", 6},  {"s", 6},  {"T", 7},
      {"t", 7},  {"C", 8},  {"c", 8},  {"V", 9},  {"v", 9},  {"#", 10}, {"1", 1},  {"3", 3},
      {"6", 6},  {"9", 9},  {"A", kCampHelp}, {"a", kCampHelp}, {"M", kCampHelp}, {"m", kCampHelp},
      {"E", kCampIgnored}, {"x", kCampIgnored}, {"\x1e", kCampIgnored}, {"\r", kCampIgnored},
      {"\x1b", kCampIgnored}, {" ", kCampIgnored},
  };
  for (const auto& c : cases) EXPECT_EQ(ChoiceOfKey(CampChoices(), c.key, kCampIgnored), c.item) << c.key;
}

// Edges count as inside: item 0 answers at x 187 and no longer at 188. Its box starts at x 8, but
// item 3 below it only at 18. Item 0 also has a second box at the lower right, reaching to 611,
// 431.
TEST(CampClicks, EachRectangleIsItsDrawnBoxSaveTheFirst) {
  struct Case {
    float x, y;
    int item;
  };
  const Case cases[] = {
      {8, 256, 0},     {7, 256, kCampIgnored}, {187, 287, 0},   {188, 270, kCampIgnored},
      {200, 270, kCampIgnored},                {242, 256, 1},   {403, 287, 1},
      {458, 256, 2},   {611, 287, 2},          {612, 270, kCampIgnored},
      {17, 300, kCampIgnored},                 {18, 292, 3},    {187, 323, 3},
      {100, 290, kCampIgnored},                {242, 300, 4},   {458, 300, 5},
      {18, 328, 6},    {403, 359, 6},          {8, 340, kCampIgnored},
      {458, 340, 7},   {18, 364, 8},           {242, 395, 9},   {458, 364, kCampHelp},
      {20, 403, 10},   {401, 428, 10},         {19, 410, kCampIgnored},
      {458, 400, 0},   {611, 431, 0},          {500, 398, kCampIgnored},
  };
  for (const auto& c : cases) EXPECT_EQ(ChoiceOfClick(CampChoices(), c.x, c.y, kCampIgnored), c.item) << c.x << "," << c.y;
}

class Camp : public testing::PartyFixture {
 protected:
  WalkState w;
  void SetUp() override {
    PartyFixture::SetUp();
    FillNameTables(g);
    // These pieces come together in the music command: SEQUENCER! in front, A from the path, MID
    // as the ending and MIDI1 as the alias, giving OPEN SEQUENCER!A-CAMP.MID ALIAS MIDI1.
    g.SoundNames[0] = "MID";
    g.SoundNames[3] = "MIDI1";
    g.SoundNames[6] = "SEQUENCER!";
    g.MusicPath[2] = "A";
    MakeCharacter(0, "ALDO", 0, 1, 10, 10);
    Join(0);
    g.PartyState[PartyState::Floor] = 5;
    g.PartyState[PartyState::Position] = 305;
    g.GameState[GameState::MessageTime] = 0;
    g.GameState[GameState::NoMapSave] = 1;
    // All six rows are filled though only one member has joined, so the reset has to reach the
    // empty rows too.
    for (int r = 0; r < 6; ++r) g.PartyCombat(r, PartyCombat::DrainedLevels) = 2;
  }
  TempDir dir;
  Where next{};
  bool Run(const std::string& script) {
    return RunScreen(g, dir, script, [&] { next = CampMenu(g, w); });
  }
};

// The log must show the tune opened, played and closed in that order, and the text grid must end
// blank. Screen mode 5 becomes 0 because the camp keeps no mode above 2.
TEST_F(Camp, ResumingClosesTheMusicAndClearsTheScreen) {
  g.GameState[GameState::ScreenMode] = 5;
  ASSERT_TRUE(Run("shot " + dir / "camp.png" + "\nshot " + testing_support::ScreenFile("camp.png") + "\ntype p\n"));
  EXPECT_EQ(next, Where::ResumeAfterCamp);
  EXPECT_EQ(g.GameState[GameState::ScreenMode], 0);
  for (int r = 0; r < 6; ++r) EXPECT_EQ(g.PartyCombat(r, PartyCombat::DrainedLevels), 0) << r;
  EXPECT_EQ(ReadText(dir.path / "sound.log"),
            "OPEN SEQUENCER!A-CAMP.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n");
  EXPECT_EQ(con::GridUtf8().find_first_not_of('\n'), std::string::npos);
}

TEST_F(Camp, APartyOfOneInTheBonusLabyrinthGreysItems2And3AndRefuses3) {
  // Floor 1 is the least a bonus labyrinth can be entered from.
  for (const float bonus : {5.0f, 1.0f}) {
    g.GameState[GameState::BonusFloor] = bonus;
    g.GameState[GameState::MusicState] = 1;  // music off: only the close is sent
    // The digit 3, its letter and a click inside item 3's box (x 18 to 187, y 292 to 323) are all
    // refused, so the 0 that follows still reaches the menu and resumes.
    ASSERT_TRUE(Run("wait 5\nshot " + testing_support::ScreenFile("camp_bonus.png") +
                    "\ntype 3\ntype d\nclick 100 300\ntype 0\n")) << bonus;
    EXPECT_EQ(next, Where::ResumeAfterCamp) << bonus;
    // The log is compared whole in both rounds, so it has to start empty with each run.
    EXPECT_EQ(ReadText(dir.path / "sound.log"), "CLOSE MIDI1\n") << bonus;
    EXPECT_EQ(g.PartyState[PartyState::Count], 1) << bonus;
    EXPECT_EQ(CampItem6Label(g), con::Sjis("6 ボーナスダンジョンから通常の迷宮に戻る          (S)"));
  }
}

TEST_F(Camp, TheCampKeepsOnlyTheScreenModesUpTo2) {
  struct Case {
    float before, after;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {5, 0}};
  for (const auto& c : cases) {
    g.GameState[GameState::ScreenMode] = c.before;
    DrawCampScreen(g);
    EXPECT_EQ(g.GameState[GameState::ScreenMode], c.after) << c.before;
  }
}

TEST_F(Camp, LabelsInColour5WhereTheItemIsNotOpen) {
  struct Case {
    int size;
    float bonus;
    bool item2, item3, item4;  // greyed
  };
  const Case cases[] = {{1, 0, true, false, false}, {5, 0, false, false, false}, {6, 0, false, false, true},
                        {3, 5, false, true, false}, {3, 1, false, true, false}};
  for (const auto& c : cases) {
    for (int s = 1; s < c.size; ++s) {
      MakeCharacter(s, "M", 0, 1, 10, 10);
      Join(s);
    }
    g.GameState[GameState::BonusFloor] = c.bonus;
    con::Cls();
    DrawCampScreen(g);
    // A single pixel of colour 5 in the label's area counts as greyed. A party of one greys item
    // 2, a full party of six item 4, and a bonus floor item 3.
    EXPECT_EQ(CountColour(448, 264, 611, 282, 5) > 0, c.item2) << c.size;
    EXPECT_EQ(CountColour(8, 300, 187, 318, 5) > 0, c.item3) << c.size;
    EXPECT_EQ(CountColour(232, 300, 403, 318, 5) > 0, c.item4) << c.size;
    EXPECT_EQ(CountColour(448, 300, 611, 318, 5), 0);  // item 5 never
    // The next case joins its members onto ALDO alone; without this they would pile up on the
    // party of the case before.
    g.PartyState[PartyState::Count] = 1;
  }
}

TEST_F(Camp, Item6ByTheSituation) {
  struct Case {
    float expert, bonus;
    const char* label;
  };
  const Case cases[] = {
      {1, 0, "6 ＧＩＶＥ　ＵＰ（ＳＡＶＥしないで終了）          (S)"},
      {1, 4, "6 ボーナスダンジョンから通常の迷宮に戻る          (S)"},
      {0, 0, "6 現在の状態をＳＡＶＥしゲームを終了する          (S)"},
      {0, 4, "6 ボーナスダンジョンから通常の迷宮に戻る          (S)"},
  };
  // A bonus floor other than 0 decides the label in either mode; expert mode matters only outside
  // the bonus labyrinth.
  for (const auto& c : cases) {
    g.GameState[GameState::ExpertMode] = c.expert;
    g.GameState[GameState::BonusFloor] = c.bonus;
    EXPECT_EQ(CampItem6Label(g), con::Sjis(c.label));
  }
}

TEST_F(Camp, InExpertModeItem6AsksToEndWithoutSaving) {
  g.GameState[GameState::ExpertMode] = 1;
  // The n leads back to the menu, not to the walk, so a p is still needed to end the run.
  ASSERT_TRUE(Run("type 6\ngrid " + dir / "q.txt" + "\nshot " + testing_support::ScreenFile("camp_leave.png") +
                  "\ntype n\ntype p\n"));
  EXPECT_EQ(next, Where::ResumeAfterCamp);
  EXPECT_NE(ReadText(dir.path / "q.txt").find("ＳＡＶＥしないで終了しますか ?"), std::string::npos)
      << ReadText(dir.path / "q.txt");
}

TEST_F(Camp, TheCharacterSheetCanEndTheCampEitherWay) {
  MakeCharacter(1, "BERYL", 0, 1, 10, 10);
  Join(1);
  // "7 行動再開" in the sheet's member choice walks on at once; "0" there
  // comes back to the camp, which follows a party that is now in town.
  struct Case {
    float floor;
    const char* script;
    Where next;
  };
  const Case cases[] = {{5, "type l\ntype 7\n", Where::ResumeAfterCamp}, {0, "type l\ntype 0\n", Where::Town}};
  for (const auto& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    // Neither case has floor 9, so the camp must replace it with the party's own floor, 5 or 0.
    g.CurrentFloor = 9;
    g.GameState[GameState::MouseY] = 5000;
    ASSERT_TRUE(Run(c.script)) << c.script;
    EXPECT_EQ(next, c.next) << c.script;
    EXPECT_EQ(g.CurrentFloor, c.floor) << c.script;
    EXPECT_EQ(g.GameState[GameState::ChooserExtra], 0) << c.script;
    // Takes the log from its last CLOSE to the end, so nothing may follow the close. With no CLOSE
    // at all, rfind gives npos and substr throws, which fails the test too.
    EXPECT_EQ(ReadText(dir.path / "sound.log").substr(ReadText(dir.path / "sound.log").rfind("CLOSE")),
              "CLOSE MIDI1\n")
        << c.script;
  }
}

TEST_F(Camp, TheSheetsChoiceNumbersEveryMember) {
  MakeCharacter(1, "BERYL", 0, 1, 10, 10);
  Join(1);
  ASSERT_TRUE(Run("type l\ngrid " + dir / "who.txt" + "\ntype 0\ntype p\n"));
  EXPECT_EQ(next, Where::ResumeAfterCamp);
  const std::string who = ReadText(dir.path / "who.txt");
  for (const char* row : {"1ALDO", "2BERYL"}) EXPECT_NE(who.find(row), std::string::npos) << row << "\n" << who;
}

TEST_F(Camp, APartyOfOneCannotReorderButCanDisband) {
  struct Case {
    const char* script;
    Where next;
    float size;
  };
  // Item 2 with one member goes straight back to the menu; item 3 is the
  // first that asks before it leaves the menu.
  const Case cases[] = {{"type 2\ntype p\n", Where::ResumeAfterCamp, 1}, {"type 3\ntype y\n", Where::Town, 0}};
  // The disbanding case has to come last: it empties the party, and a case after it would start
  // without a member.
  for (const auto& c : cases) {
    ASSERT_TRUE(Run(c.script)) << c.script;
    EXPECT_EQ(next, c.next) << c.script;
    EXPECT_EQ(g.PartyState[PartyState::Count], c.size) << c.script;
  }
}

}  // namespace
}  // namespace game
