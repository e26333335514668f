/*
 * Tests the ways out of the labyrinth from the camp: disbanding on the spot, saving and ending,
 * ending unsaved, and stepping out of the bonus labyrinth. The answers and the disbanding are
 * tried on their own first. LeaveLabyrinth then runs against scripted keys and clicks, and the
 * game state, the files in a temporary folder and the sound log are compared afterwards. It gives
 * a destination or nothing, and nothing means that the party stays in the labyrinth.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/grid_text.h"
#include "console/console.h"
#include "explore/camp_menu.h"
#include "explore/camp_test_util.h"
#include "game/party_combat.h"
#include "game/party_fixture.h"

namespace game {
namespace {

// The question before the party disbands, read whole.
constexpr char kDisbandQuestion[] = R"(




















                        本当に解散してよろしいですか ?
)";


using camp_test::CountColour;
using camp_test::ReadText;
using camp_test::RunScreen;
using camp_test::TempDir;

// Both boxes include their edge pixels: Y covers x 215 to 293 and N 303 to 381, each from y 390 to
// 428. The gap from 294 to 302 belongs to neither and gives 0, the value passed in for a miss.
TEST(LeaveAnswers, ClicksOnTheButtonsKeysByTheirLetters) {
  struct Case {
    float x, y;
    int answer;
  };
  const Case cases[] = {{215, 390, 'Y'}, {293, 428, 'Y'}, {294, 400, 0}, {302, 400, 0}, {303, 400, 'N'},
                        {381, 428, 'N'}, {214, 400, 0},   {382, 400, 0}, {250, 389, 0}, {250, 429, 0}};
  for (const auto& c : cases) EXPECT_EQ(ChoiceOfClick(LeaveAnswers(), c.x, c.y, 0), c.answer) << c.x << "," << c.y;
  for (const char* k : {"Y", "y", "5", "+"}) EXPECT_EQ(YesNoOfKey(k), 'Y') << k;
  for (const char* k : {"N", "n", "0", "-"}) EXPECT_EQ(YesNoOfKey(k), 'N') << k;
  for (const char* k : {"1", "\r", "q"}) EXPECT_EQ(YesNoOfKey(k), 0) << k;
}

TEST(DisbandParty, ClearsEachMembersProtectionAndThePartyWordsUpToTheIdentifySpell) {
  auto g = std::make_unique<Game>();
  for (int e = 0; e <= 19; ++e) g->PartyState[e] = 7;
  g->PartyState[PartyState::Count] = 2;
  // The party's list holds roster numbers counted from 1, so 1 and 4 stand for slots 0 and 3.
  g->PartyState[PartyState::Members] = 1;
  g->PartyState[PartyState::Members + 1] = 4;
  for (int s : {0, 3}) g->MemberStats(s, MemberStats::ProtectionAC) = 3;
  // Row 5 belongs to nobody in a party of two, so the clearing must reach beyond the members' own
  // rows.
  g->PartyCombat(5, 36) = 9;
  DisbandParty(*g);
  for (int s : {0, 3}) EXPECT_EQ(g->MemberStats(s, MemberStats::ProtectionAC), 0) << s;
  for (int e = 0; e <= PartyState::IdentifySpell; ++e) EXPECT_EQ(g->PartyState[e], 0) << e;
  EXPECT_EQ(g->PartyState[PartyState::IdentifySpell + 1], 7);
  EXPECT_EQ(g->PartyCombat(5, 36), 0);
}

// Two members from roster slots 0 and 3: the second one's place in the party differs from his
// slot. SetUp begins with a fresh Game and can be called again within a test, but it leaves w as
// it is.
class Leave : public testing::PartyFixture {
 protected:
  WalkState w;
  void SetUp() override {
    g = Game{};
    PartyFixture::SetUp();
    g.SoundNames[3] = "MIDI1";
    MakeCharacter(0, "ALDO", 0, 1, 10, 10);
    MakeCharacter(3, "BERYL", 0, 1, 10, 10, 20000);
    Join(0);
    Join(3);
    g.PartyState[PartyState::Floor] = 5;
    // Facing south at x 3, y 4: 2 * 10000 + 3 * 100 + 4.
    g.PartyState[PartyState::Position] = 20304;
    g.PartyState[PartyState::PreviousFloor] = 4;
    g.PartyState[PartyState::ProtectionSpell] = 1003;
    // Each of these words holds its own index, so one that was moved or cleared shows up.
    for (int e = 14; e <= 19; ++e) g.PartyState[e] = static_cast<float>(e);
    g.MemberStats(0, MemberStats::ProtectionAC) = 3;
    g.MemberStats(3, MemberStats::ProtectionAC) = 3;
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 37; ++c) g.PartyCombat(r, c) = 7;
    g.GameState[GameState::NoMapSave] = 1;
  }
  TempDir dir;
  std::optional<Where> next;
  bool Run(int choice, const std::string& script) {
    return RunScreen(g, dir, script, [&] { next = LeaveLabyrinth(g, w, choice); });
  }
};

// The floor and position have to reach the members before the party's words are cleared: the
// members end with 5 and 20304 while the words these came from are 0. In the other order they
// would be recorded at floor 0, in town.
TEST_F(Leave, DisbandingLeavesTheMembersWhereTheyStand) {
  ASSERT_TRUE(Run(3, "grid " + dir / "q.txt" + "\nshot " + testing_support::ScreenFile("camp_disband.png") + "\ntype y\n"));
  EXPECT_TRUE(testing_support::GridFileIs(dir.path / "q.txt", kDisbandQuestion));
  EXPECT_NE(ReadText(dir.path / "q.txt").find("本当に解散してよろしいですか ?"), std::string::npos)
      << ReadText(dir.path / "q.txt");
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(*next, Where::Town);
  for (int s : {0, 3}) {
    EXPECT_EQ(g.MemberStats(s, MemberStats::LeftFloor), 5) << s;
    EXPECT_EQ(g.MemberStats(s, MemberStats::LeftPosition), 20304) << s;
    EXPECT_EQ(g.MemberStats(s, MemberStats::ProtectionAC), 0) << s;
  }
  for (int e = 0; e <= 13; ++e) EXPECT_EQ(g.PartyState[e], 0) << e;
  for (int e = 14; e <= 19; ++e) EXPECT_EQ(g.PartyState[e], e) << e;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 37; ++c) EXPECT_EQ(g.PartyCombat(r, c), 0) << r << "," << c;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "VOR95-U.DAT"));
  EXPECT_EQ(ReadText(dir.path / "sound.log"), "CLOSE MIDI1\n");
}

TEST_F(Leave, NoGoesBackToTheCampWithNothingChanged) {
  // Neither the x nor the click at x 298, in the gap between the boxes, is an answer, so the
  // question stays until the n.
  ASSERT_TRUE(Run(6, "type x\nclick 298 400\ntype n\n"));
  EXPECT_FALSE(next.has_value());
  EXPECT_EQ(g.PartyState[PartyState::Count], 2);
  EXPECT_EQ(g.MemberStats(0, MemberStats::LeftFloor), 0);
  EXPECT_EQ(ReadText(dir.path / "sound.log"), "");
  // An answer by key leaves the buttons drawn.
  EXPECT_GT(CountColour(216, 391, 292, 427, 1), 0);
}

TEST_F(Leave, EndingWithoutSavingStillWritesTheMapButNoSave) {
  g.GameState[GameState::NoMapSave] = 0;
  ASSERT_TRUE(Run(10, "click 230 400\n"));
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(*next, Where::End);
  EXPECT_EQ(g.GameState[GameState::QuitWithoutSave], 1);
  EXPECT_EQ(g.MemberStats(0, MemberStats::LeftFloor), 5);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "VOR95-U.DAT"));
  // Counts the files with D95I in their names, each match adding 1: the map is written although
  // the save is not.
  int groupFiles = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir.path))
    groupFiles += f.path().filename().string().find("D95I") != std::string::npos;
  EXPECT_EQ(groupFiles, 1);
  // A click blanks both buttons before anything else.
  EXPECT_EQ(CountColour(215, 390, 381, 428, 1) + CountColour(215, 390, 381, 428, 15), 0);
}

TEST_F(Leave, SavingAndEnding) {
  ASSERT_TRUE(Run(6, "type Y\n"));
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(*next, Where::End);
  EXPECT_EQ(g.GameState[GameState::QuitWithoutSave], 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path / "VOR95-U.DAT"));
  // Unlike disbanding, saving keeps the party together, yet the members' places are recorded as
  // well.
  EXPECT_EQ(g.PartyState[PartyState::Count], 2);
  EXPECT_EQ(g.MemberStats(3, MemberStats::LeftPosition), 20304);
}

// A save that its own check refuses keeps no file, says so, and the camp
// comes back with the members still in the party, as they were.
TEST_F(Leave, ASaveThatWouldNotLoadComesBackToTheCamp) {
  g.MemberStats(3, MemberStats::PriestPointsMax) = -909523136;
  // Copied after the refused value is set, so that value is no difference. A place recorded in a
  // member before the save failed has to be taken back to pass.
  const auto before = std::make_unique<Game>(g);
  ASSERT_TRUE(Run(6, "type Y\ngrid " + dir / "told.txt" + "\nkey Enter\n"));
  EXPECT_FALSE(next.has_value());
  EXPECT_EQ(g.GameState[GameState::QuitWithoutSave], 0);
  EXPECT_TRUE(g.MemberStats == before->MemberStats);
  EXPECT_TRUE(g.PartyState == before->PartyState);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "VOR95-U.DAT"));
  const std::string told = ReadText(dir.path / "told.txt");
  EXPECT_NE(told.find("VOR95-U.DAT に書き込めませんでした（前のままです）"), std::string::npos) << told;
  EXPECT_NE(told.find("ＳＡＶＥしないで戻ります（ゲームはそのまま続けられます）"), std::string::npos) << told;
}

TEST_F(Leave, EveryItemTakesThePartyOutOfTheBonusLabyrinth) {
  // Floor 1 is the least a bonus labyrinth can be entered from.
  for (const float bonus : {5.0f, 1.0f}) {
    for (int choice : {6, 10}) {
      SetUp();
      g.GameState[GameState::BonusFloor] = bonus;
      g.GameState[GameState::GuardianFight] = 1;
      g.GameState[GameState::BonusPosition] = 1212;
      g.PartyState[PartyState::Floor] = bonus;
      // SetUp does not touch w, and leaving sets this word to 0, so each round sets it afresh.
      // 30411 is facing west at x 4, y 11.
      w.BonusReturnPosition = 30411;
      ASSERT_TRUE(Run(choice, "grid " + dir / "q.txt" + "\ntype y\n"));
      // Nothing ends here: the question asks about breaking off, never about quitting unsaved.
      const std::string question = ReadText(dir.path / "q.txt");
      EXPECT_NE(question.find("本当に中断してよろしいですか ?"), std::string::npos) << question;
      EXPECT_EQ(question.find("ＳＡＶＥしないで"), std::string::npos) << question;
      EXPECT_FALSE(next.has_value()) << choice << " " << bonus;
      // The floor number stays the same on the way out; only the position changes, here from 20304
      // to 30411.
      EXPECT_EQ(g.PartyState[PartyState::Floor], bonus);
      EXPECT_EQ(g.PartyState[PartyState::Position], 30411);
      EXPECT_EQ(w.BonusReturnPosition, 0);
      EXPECT_EQ(g.GameState[GameState::BonusFloor], 0);
      EXPECT_EQ(g.GameState[GameState::GuardianFight], 0);
      EXPECT_EQ(g.GameState[GameState::LeavingBonus], 0);
      EXPECT_EQ(g.MemberStats(0, MemberStats::LeftFloor), 0);
      EXPECT_EQ(g.GameState[GameState::QuitWithoutSave], 0);
    }
  }
}

}  // namespace
}  // namespace game
