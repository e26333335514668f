// The settings and record screens reached through the whole game: the
// entrance's message time, the camp's help pages, options and adventure
// record with its ranking file, then saving from the camp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/cp932.h"
#include "game/game.h"
#include "game/headless_run.h"
#include "game/new_game.h"
#include "game/packed.h"
#include "game/save_file.h"

namespace game {
namespace {

using test::HeadlessGame;

// State is built in memory, written as a save file and played by one scripted run; the checks then
// read that run's screen captures, its ranking file and the save it leaves behind.
TEST(SettingsGameRun, EntranceCampHelpOptionsAndTheRecordThroughTheGame) {
  ASSERT_TRUE(HeadlessGame::Available()) << "build/game/ holds no game data";
  HeadlessGame game;
  auto g = std::make_unique<Game>();
  NewGameState(*g);
  g->MemberNames[0] = "ALDO";
  g->MemberStats(0, MemberStats::Condition) = 1;
  g->MemberStats(0, MemberStats::ClassCode) = MakeClassCode(0, 1, 0);
  g->MemberValues(0, MemberValues::Level) = 5;
  g->MemberValues(0, MemberValues::HP) = 30;
  g->MemberValues(0, MemberValues::MaxHP) = 42;
  // This amount comes back in the record screen's total of gold, which the test expects to read
  // 777.
  g->MemberValues(0, MemberValues::Gold) = 777;
  g->PartyState[PartyState::Count] = 1;
  g->PartyState[PartyState::Members] = 1;
  // Zero is what the entrance must show as the current message time before the script changes it.
  g->GameState[GameState::MessageTime] = 0;
  g->GameState[GameState::MusicState] = 0;
  game.Write("M-CITY.MID", "");
  // Run is given only the script, so the party reaches the game through this file: set every field
  // before saving.
  SaveGame(*g, (game.Dir() / "VOR95-U.DAT").string());
  // Each grid or shot stands before the key that leaves its screen. The message time is captured
  // first and only then is 5 typed, so time.txt still shows 0 while the final save holds 2500. A
  // nonzero result ends the test, since the captures below depend on the whole script.
  ASSERT_EQ(game.Run("type 7\n"
                     "type c\ngrid @/time.txt\ntype 5\n"
                     "grid @/entrance.txt\ntype 0\n"
                     "type a\ngrid @/controls.txt\ntype x\n"
                     "type 7\ngrid @/traps.txt\ntype x\n"
                     "type 9\ngrid @/record.txt\nshot @/record.png\n"
                     "type t\nshot @/playtime.png\ntype x\n"
                     "type r\ntype e\n"
                     "type 8\nshot @/options.png\ntype 0\n"
                     "type 6\ntype y\n"),
            0)
      << game.Output();
  EXPECT_NE(game.Capture("time.txt").find("(現在  0 )"), std::string::npos) << game.Capture("time.txt");
  EXPECT_NE(game.Capture("entrance.txt").find("移動中に使用する Ｋｅｙ"), std::string::npos) << game.Capture("entrance.txt");
  EXPECT_NE(game.Capture("controls.txt").find("(Hit 3 or M or V Key)"), std::string::npos);
  EXPECT_NE(game.Capture("traps.txt").find("何人かがアイテムを失う"), std::string::npos) << game.Capture("traps.txt");
  const std::string record = game.Capture("record.txt");
  EXPECT_NE(record.find("手に入れたゴールドの総額       777"), std::string::npos) << record;
  EXPECT_EQ(record.find("現在探検中の迷宮"), std::string::npos) << "the first labyrinth";
  // Read yields the file's raw bytes, so the Japanese headings are converted with Sjis here, while
  // the screen captures are compared as UTF-8.
  const std::string ranking = game.Read("RANKING.TXT");
  EXPECT_NE(ranking.find(con::Sjis("冒険回数") + "\r\n 1 \r\n"), std::string::npos) << "the adventure under way";
  EXPECT_NE(ranking.find(con::Sjis("起動回数") + "\r\n 1 " + con::Sjis("回") + "\r\n"), std::string::npos);
  // 0x1A is the DOS end-of-file character, expected as the very last byte.
  EXPECT_EQ(ranking.back(), '\x1a');
  // The message time chosen at the entrance is kept by the save.
  int status = -1;
  // status starts at -1, so a load that never reports success fails the assertion before the
  // loaded state is used.
  const auto back = test::LoadSavedGame(game, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(back->PartyState[PartyState::SavedMessageTime], 2500);
}

}  // namespace
}  // namespace game
