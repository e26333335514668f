/*
 * Checks what a fallen party leaves behind in the game state, and which place the game goes to
 * next. The fixture builds four characters, joins three of them and fills the party's values with
 * non-zero numbers, so that both clearing and keeping show. Some tests play the whole wipe-out
 * through Run, where a script supplies the keys and captures the screen; others call
 * LeaveWipedOutParty directly, with no prompt to answer. Both ways work on the same g and w, which
 * the tests read afterwards.
 */
#include "explore/wipe_out.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "game/new_game.h"
#include "game/party_combat.h"
#include "game/party_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A folder of its own for a run that saves.
struct WipeOutFolder {
  fs::path path;
  WipeOutFolder() {
    // The counter outlives each object, so successive folders in one process are run1, run2 and so
    // on and never share files.
    static int made = 0;
    path = testing_support::OwnFolder() / ("run" + std::to_string(++made));
    fs::create_directories(path);
  }
  ~WipeOutFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

class WipeOut : public testing::PartyFixture {
 protected:
  WalkState w;
  void SetUp() override {
    folder_.Enter("vorlanis-wipe-");
    NewGameState(g);
    PartyFixture::SetUp();
    // The third number is the HP and the last the condition: ALDO starts with 3 HP in condition
    // 11.
    MakeCharacter(0, "ALDO", 0, 1, 3, 10, 11);       // asleep
    MakeCharacter(1, "BERYL", 0, 1, 0, 10, 25000);   // a soul
    MakeCharacter(2, "CORA", 0, 1, 4, 10, 10001);    // petrified
    MakeCharacter(5, "DIRK", 0, 1, 10, 10, 1);       // not in the party
    Join(0);
    Join(1);
    Join(2);
    g.PartyState[PartyState::Floor] = 12;
    g.PartyState[PartyState::Position] = 10307;  // facing east at x 3, y 7
    g.PartyState[PartyState::PreviousFloor] = 11;
    g.PartyState[PartyState::LightSpell] = 1999;
    g.PartyState[PartyState::DeepestFloor] = 40;
    g.PartyState[PartyState::SavedMessageTime] = 77;
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 37; ++c) g.PartyCombat(r, c) = 5;
    g.GameState[GameState::MessageTime] = 0;
  }
  void TearDown() override { folder_.Leave(); }

  // The wipe-out under the headless front end in `dir`; where it goes next.
  Where Run(const WipeOutFolder& dir, const std::string& script) {
    con::HeadlessRun run;
    run.dir = dir.path.string();
    run.script = script;
    // The callback's own return value goes to RunHeadless, so the destination comes out through
    // this captured variable.
    Where next{};
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      next = PartyWipedOut(g, w);
      return 0;
    });
    return next;
  }

 private:
  testing_support::TestFolder folder_;
};

// The notice's own reads that drop typed-ahead keys never get the script's
// key: a key typed at once is the answer to the prompt.
TEST_F(WipeOut, AKeyTypedAtOnceAnswersThePrompt) {
  WipeOutFolder dir;
  EXPECT_EQ(Run(dir, "type x\n"), Where::TownMusic);
}

TEST_F(WipeOut, EveryMemberDiesWhereThePartyStoodAndTheGameIsSaved) {
  // The folder must outlive Run, because the grid and the save are looked for in it afterwards.
  WipeOutFolder dir;
  g.PartyState[PartyState::IdentifySpell] = 7;  // goes with the party too
  // The grid waits until the blinking prompt has come up.
  EXPECT_EQ(Run(dir, "wait 100\ngrid " + (dir.path / "wipe.txt").string() + "\nshot " +
                             testing_support::ScreenFile("wipe_out.png") + "\ntype x\nshot " +
                             testing_support::ScreenFile("wipe_out_after.png") + "\n"),
            Where::TownMusic);
  const std::string grid = testing_support::ReadWholeFile(dir.path / "wipe.txt");
  EXPECT_NE(grid.find("全員倒れてしまった !"), std::string::npos) << grid;
  // The leading newline ties the 30 spaces to the start of a row, so the prompt must begin exactly
  // at column 30, counted from zero.
  const size_t prompt = grid.find("\n" + std::string(30, ' ') + "Click Left Button");
  // Stops the test here if the prompt is missing, since npos would carry the iterator below past
  // the end of the text.
  ASSERT_NE(prompt, std::string::npos) << grid;
  // The match starts at the newline ending the row above, which the count leaves out: 13 earlier
  // ones plus that one put the prompt on row 14, counted from zero.
  EXPECT_EQ(std::count(grid.begin(), grid.begin() + static_cast<long>(prompt), '\n'), 13) << "on row 14\n" << grid;

  // Conditions 11 and 10001 both become 20000, while 25000 stays as it was. HP is left alone.
  const float conditions[] = {20000, 25000, 20000};
  const double hp[] = {3, 0, 4};
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(g.MemberStats(s, MemberStats::Condition), conditions[s]) << s;
    EXPECT_EQ(g.MemberValues(s, MemberValues::HP), hp[s]) << s;
    EXPECT_EQ(g.MemberStats(s, MemberStats::LeftFloor), 12) << s;
    EXPECT_EQ(g.MemberStats(s, MemberStats::LeftPosition), 10307) << s;
  }
  EXPECT_EQ(g.MemberStats(5, MemberStats::Condition), 1);
  EXPECT_EQ(g.MemberStats(5, MemberStats::LeftFloor), 0);
  // The cleared range includes IdentifySpell itself, set to 7 above; DeepestFloor keeps its 40.
  for (int e = 0; e <= PartyState::IdentifySpell; ++e) EXPECT_EQ(g.PartyState[e], 0) << e;
  EXPECT_EQ(g.PartyState[PartyState::DeepestFloor], 40);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 36; ++c) EXPECT_EQ(g.PartyCombat(r, c), 0) << r << "," << c;
    // Clearing stops after column 35, so the last column still holds the 5 from SetUp.
    EXPECT_EQ(g.PartyCombat(r, 36), 5) << r;
  }
  EXPECT_TRUE(fs::exists(dir.path / "VOR95-U.DAT"));
  // Pixels are stored row by row: this is x 300, y 200.
  EXPECT_EQ(con::Pixels()[200 * con::kWidth + 300], 10);
}

TEST_F(WipeOut, APartyFallenInTheBonusLabyrinthLeavesIt) {
  WipeOutFolder dir;
  g.GameState[GameState::BonusFloor] = 12;
  g.GameState[GameState::GuardianFight] = 1;
  w.BonusReturnPosition = 10307;
  LeaveWipedOutParty(g, w);
  EXPECT_EQ(g.GameState[GameState::BonusFloor], 0);
  EXPECT_EQ(g.GameState[GameState::GuardianFight], 0);
  EXPECT_EQ(w.BonusReturnPosition, 0);
  EXPECT_EQ(g.MemberStats(0, MemberStats::LeftFloor), 12);
}

TEST_F(WipeOut, AnEmptyPartyChangesNoRecord) {
  // The three characters have already joined, so only the zero count keeps their records from
  // being changed; ALDO stays at condition 11.
  g.PartyState[PartyState::Count] = 0;
  LeaveWipedOutParty(g, w);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 11);
  EXPECT_EQ(g.MemberStats(0, MemberStats::LeftFloor), 0);
  EXPECT_EQ(g.PartyState[PartyState::Members], 0);
}

}  // namespace
}  // namespace game
