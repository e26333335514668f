// The second half of the walk run whole through the headless front end: the
// camp on the way in, a step, the camp again and its ways out; a party that
// can no longer act.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "runtime/cp932.h"
#include "game/game.h"
#include "game/headless_run.h"
#include "game/new_game.h"
#include "game/packed.h"
#include "game/save_file.h"

namespace game {
namespace {

// The question before the end without saving, read whole.
constexpr char kQuitWithoutSaving[] = R"(
 BERYL         Ｇ  祈祷師            5    10            30 / 42         正常

 ALDO          Ｇ  剣士              5    10            30 / 42         正常

















                        ＳＡＶＥしないで終了しますか ?
)";


using test::HeadlessGame;

// Builds the state the runs start from: two members in roster slots 0 and 1, seated in that order,
// with the condition the test asks for (1 can act, 11 is asleep). The state is not saved here; the
// caller does that before Run.
std::unique_ptr<Game> TwoMembers(const HeadlessGame& game, float condition) {
  auto g = std::make_unique<Game>();
  NewGameState(*g);
  const char* names[] = {"ALDO", "BERYL"};
  for (int s = 0; s < 2; ++s) {
    g->MemberNames[s] = names[s];
    g->MemberStats(s, MemberStats::Condition) = condition;
    // The slot serves as the first part of the class code, which gives the two members the
    // different classes seen in the captured panel.
    g->MemberStats(s, MemberStats::ClassCode) = MakeClassCode(s, 1, 0);
    // These numbers are printed in kQuitWithoutSaving (5 and 30 / 42), so the expected screen has
    // to change with them.
    g->MemberValues(s, MemberValues::Level) = 5;
    g->MemberValues(s, MemberValues::HP) = 30;
    g->MemberValues(s, MemberValues::MaxHP) = 42;
  }
  g->PartyState[PartyState::Count] = 2;
  // Party places hold the roster slot plus one, so slots 0 and 1 are entered as 1 and 2.
  g->PartyState[PartyState::Members] = 1;
  g->PartyState[PartyState::Members + 1] = 2;
  g->GameState[GameState::MusicState] = 0;
  g->GameState[GameState::MusicType] = 0;
  game.Write("M-CITY.MID", "");  // the town's test of the music finds its file
  return g;
}

// The saved game read back from the game folder.
std::unique_ptr<Game> LoadBack(const HeadlessGame& game) {
  // Starts at a value other than 0, so a load that reports no status fails the check.
  int status = -1;
  auto back = test::LoadSavedGame(game, &status);
  EXPECT_EQ(status, 0);
  return back;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  // Moving on by one character counts overlapping matches too: "aa" is found twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(CampRun, TheCampOnTheWayInAStepAndTheEndWithoutSaving) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  auto g = TwoMembers(game, 1);
  SaveGame(*g, (game.Dir() / "VOR95-U.DAT").string());
  // Kept as raw bytes, so the comparison at the end notices a change anywhere in the file.
  const std::string saved = game.Read("VOR95-U.DAT");
  // The keys go from the town (7) through the entrance (0) to the camp, reorder with 2 and 1,
  // leave the camp, step with 8 and return with c. Then # asks for the end and y confirms it.
  // Captures written under @/ are read back below with Capture.
  EXPECT_EQ(game.Run("type 7\n"
                     "type 0\n"
                     "grid @/camp.txt\nshot @/camp.png\n"
                     "type r\n"
                     "shot @/reorder.png\n"
                     "type 2\ntype 1\n"
                     "grid @/camp2.txt\n"
                     "type p\n"
                     "type n\n"
                     "type 8\n"
                     "grid @/step.txt\nshot @/step.png\n"
                     "type c\n"
                     "type #\n"
                     "grid @/quit.txt\nshot @/quit.png\n"
                     "type y\n"),
            0)
      << game.Output();
  // The camp's panel shows the party in its order, then in the new one.
  EXPECT_LT(game.Capture("camp.txt").find("ALDO"), game.Capture("camp.txt").find("BERYL"));
  // Choosing 2 and then 1 puts BERYL ahead of ALDO, and the expected quit screen has the same
  // order.
  EXPECT_LT(game.Capture("camp2.txt").find("BERYL"), game.Capture("camp2.txt").find("ALDO"));
  EXPECT_NE(game.Capture("quit.txt").find("ＳＡＶＥしないで終了しますか ?"), std::string::npos)
      << game.Capture("quit.txt");
  EXPECT_TRUE(testing_support::GridFileIs(game.Work() / "quit.txt", kQuitWithoutSaving));
  const std::string sound = game.SoundLog();
  // The three starts are the way in, the redraw after the reorder and the return by c after the
  // step.
  EXPECT_EQ(Count(sound, "-CAMP.MID ALIAS MIDI1\nPLAY MIDI1\n"), 3u) << sound;  // drawn again after the new order
  // One unbroken stretch of the log is searched, so the camp's music must be closed right before
  // the labyrinth's is opened.
  EXPECT_NE(sound.find("-CAMP.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\nOPEN SEQUENCER!M-DUNGEO.MID"),
            std::string::npos)
      << sound;
  EXPECT_EQ(game.Read("VOR95-U.DAT"), saved) << "nothing saved";
  EXPECT_FALSE(game.Read("1D95I.DAT").empty()) << "the floor-group file is written all the same";
}

TEST(CampRun, SavingAndEndingFromTheCampLeavesThePartyInTheLabyrinth) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  auto g = TwoMembers(game, 1);
  SaveGame(*g, (game.Dir() / "VOR95-U.DAT").string());
  EXPECT_EQ(game.Run("type 7\ntype 0\ntype 6\ntype y\n"), 0) << game.Output();
  auto back = LoadBack(game);
  EXPECT_EQ(back->PartyState[PartyState::Count], 2);
  // A party back in town would have floor 0, as after the wipe in the next test.
  EXPECT_EQ(back->PartyState[PartyState::Floor], 1);
  EXPECT_EQ(back->MemberStats(0, MemberStats::LeftFloor), 1);
  // The record is searched as code page 932 bytes, so the literal has to be converted before it
  // can match.
  EXPECT_NE(game.Read("RECORD.DAT").find(con::Sjis("地下")), std::string::npos);
}

TEST(CampRun, APartyThatCannotActIsWipedOutAtTheHeadOfTheStep) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  auto g = TwoMembers(game, 11);  // both asleep
  // A floor above 0 in the save makes the run begin in the labyrinth, so the script opens with a
  // step instead of 7 and 0.
  g->PartyState[PartyState::Floor] = 1;
  g->PartyState[PartyState::Position] = 10001;  // (0, 1) facing east
  g->PartyState[PartyState::DeepestFloor] = 1;
  // The members' own floor and position agree with the party's, and the wipe has to leave them so:
  // the last loop expects the same 1 and 10001.
  for (int s = 0; s < 2; ++s) {
    g->MemberStats(s, MemberStats::LeftFloor) = 1;
    g->MemberStats(s, MemberStats::LeftPosition) = 10001;
  }
  SaveGame(*g, (game.Dir() / "VOR95-U.DAT").string());
  // The step (8) sets off the wipe. Its message is captured first, x then leads on to the town,
  // and # ends the run from there.
  EXPECT_EQ(game.Run("type 8\n"
                     "type p\n"
                     "click 500 415\n"
                     "wait 200\n"
                     "grid @/wipe.txt\nshot @/wipe.png\n"
                     "type x\n"
                     "grid @/town.txt\nshot @/town.png\n"
                     "type #\n"),
            0)
      << game.Output();
  EXPECT_NE(game.Capture("wipe.txt").find("全員倒れてしまった !"), std::string::npos) << game.Capture("wipe.txt");
  EXPECT_NE(game.Capture("town.txt").find("地下迷宮に入る"), std::string::npos) << game.Capture("town.txt");
  auto back = LoadBack(game);
  // The party is dissolved and its floor is the town's 0, while its members stay in the roster
  // with the place where they fell.
  EXPECT_EQ(back->PartyState[PartyState::Count], 0);
  EXPECT_EQ(back->PartyState[PartyState::Floor], 0);
  for (int s = 0; s < 2; ++s) {
    // 20000 is the condition of the dead, in place of the sleep (11) both started with.
    EXPECT_EQ(back->MemberStats(s, MemberStats::Condition), 20000) << s;
    EXPECT_EQ(back->MemberStats(s, MemberStats::LeftFloor), 1) << s;
    EXPECT_EQ(back->MemberStats(s, MemberStats::LeftPosition), 10001) << s;
  }
}

}  // namespace
}  // namespace game
