// A strong party of six played whole through the headless front end: a
// resumed adventure, a lair fight to victory with its chest, and the spells
// cast from the camp's character sheet.
#include <gtest/gtest.h>

#include <string>

#include "explore/strong_party.h"
#include "game/headless_run.h"

namespace game {
namespace {

using test::HeadlessGame;

std::string Row(const std::string& grid, int r) {
  size_t at = 0;
  for (int i = 0; i < r; ++i) at = grid.find('\n', at) + 1;
  return grid.substr(at, grid.find('\n', at) - at);
}

// The party saved on floor 1 at `position`, its last move on the same square.
void WriteResume(const HeadlessGame& game, float position) {
  auto g = test::StrongParty();
  g->PartyState[PartyState::Floor] = 1;
  g->PartyState[PartyState::Position] = position;
  g->PartyState[PartyState::PreviousFloor] = 1;
  g->PartyState[PartyState::PreviousPosition] = position;
  g->PartyState[PartyState::DeepestFloor] = 1;
  // No pictures; the one adventure more makes the entrance stir the random
  // sequence by one draw more in their stead, so these runs meet what they
  // always met.
  g->GameState[GameState::MonsterPicturesOff] = 1;
  g->GameValues[GameValues::AdventureCount] += 1;
  test::WriteStrongSave(game, *g);
}

TEST(StrongPartyRun, LairFightIsWonAndItsExperienceAndKillsReachTheSheet) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  WriteResume(game, 808);  // (8, 8) facing north; (8, 9) ahead holds floor 1's lair
  std::string script = "type 8\ntype p\nclick 500 415\ntype 8\n";
  // Two rounds of the default commands, each confirmed.
  for (int i = 0; i < 14; ++i) script += "key Enter\n";
  script += "wait 10\ngrid @/chest.txt\n"
            "type 0\nwait 10\ngrid @/walk.txt\n"
            "type 1\nwait 5\ntype 1\ntype 1\nwait 5\ngrid @/sheet.txt\nclose\n";
  ASSERT_EQ(game.Run(script), 0) << game.Output();
  const std::string chest = game.Capture("chest.txt");
  EXPECT_NE(chest.find("宝箱をどうしますか ?"), std::string::npos) << chest;
  EXPECT_NE(Row(game.Capture("walk.txt"), 18).find("ALDO"), std::string::npos) << game.Capture("walk.txt");
  const std::string sheet = game.Capture("sheet.txt");
  EXPECT_NE(Row(sheet, 5).find("経験値  5000070"), std::string::npos) << sheet;
  EXPECT_NE(Row(sheet, 5).find("倒したモンスター  2"), std::string::npos) << sheet;
}

TEST(StrongPartyRun, AChestPictureThatIsNoBitmapIsSkippedAndTheDisarmListIgnoresItsGap) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  auto g = test::StrongParty();
  g->PartyState[PartyState::Floor] = g->PartyState[PartyState::PreviousFloor] = 1;
  g->PartyState[PartyState::Position] = g->PartyState[PartyState::PreviousPosition] = 808;
  g->PartyState[PartyState::DeepestFloor] = 1;
  g->GameState[GameState::MonsterPicturesOff] = 0;
  test::WriteStrongSave(game, *g);
  game.Write("VORLAN-T.BMP", "this is a text file, not a picture\n");
  std::string script = "type 8\ntype p\nclick 500 415\ntype 8\n";
  for (int i = 0; i < 14; ++i) script += "key Enter\n";
  // The chest menu; disarming by CORA (position 3): a click between the
  // list's two columns, where the keys of the second column stand.
  script += "wait 10\ngrid @/chest.txt\ntype 2\ntype 3\nwait 5\nclick 365 130\nwait 5\ngrid @/list.txt\n"
            "type 0\nwait 5\ngrid @/back.txt\ntype 0\nwait 10\ngrid @/walk.txt\nclose\n";
  ASSERT_EQ(game.Run(script), 0) << game.Output();
  EXPECT_NE(game.Capture("chest.txt").find("宝箱をどうしますか ?"), std::string::npos) << game.Capture("chest.txt");
  const std::string list = game.Capture("list.txt");
  EXPECT_NE(list.find("どの罠を解除しますか ?"), std::string::npos) << list;
  EXPECT_EQ(list.find("作動"), std::string::npos) << list;
  EXPECT_NE(game.Capture("back.txt").find("宝箱をどうしますか ?"), std::string::npos) << game.Capture("back.txt");
  EXPECT_NE(Row(game.Capture("walk.txt"), 18).find("ALDO"), std::string::npos) << game.Capture("walk.txt");
}

TEST(StrongPartyRun, LightFromTheSheetLastsOnTheWalkAndTheReturnSpellEndsInTown) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  WriteResume(game, 606);  // a quiet square of floor 1
  // FAEN (position 6, both schools): LUMEA from the priest list, back to the
  // walk, one step; then the camp again and HOMIRA home.
  ASSERT_EQ(game.Run("type 8\ntype p\n"
                     "type 1\ntype 6\ntype 1\ntype 1\ntype 4\nwait 5\nkey Enter\nwait 5\n"
                     "type 7\nwait 10\ngrid @/walk.txt\n"
                     "type 8\nwait 20\ngrid @/step.txt\n"
                     "type 1\nwait 10\ntype 1\ntype 6\ntype 1\ntype 1\ntype Q\nwait 10\n"
                     "grid @/town.txt\ntype 9\nwait 5\nclick 300 410\n"),
            0)
      << game.Output();
  EXPECT_NE(Row(game.Capture("walk.txt"), 0).find("照明残 99"), std::string::npos) << game.Capture("walk.txt");
  EXPECT_NE(Row(game.Capture("step.txt"), 0).find("照明残 98"), std::string::npos) << game.Capture("step.txt");
  EXPECT_NE(game.Capture("town.txt").find("迷宮内でＳＡＶＥしたところから再開"), std::string::npos)
      << game.Capture("town.txt");
}

// A key or click right behind a step, with no pause between, is the next
// command: the step's drop of typed-ahead keys never gets a script's input.
TEST(StrongPartyRun, InputRightAfterAStepIsTheNextCommand) {
  REQUIRE_GAME_FOLDER();
  // Forward, then the camp: by keys, and by clicks on the view and its corner.
  for (const char* steps : {"type 8\ntype 1\n", "click 320 150\nclick 100 350\n"}) {
    HeadlessGame game;
    WriteResume(game, 606);  // a quiet square of floor 1
    ASSERT_EQ(game.Run(std::string("type 8\ntype p\nclick 500 415\n") + steps + "grid @/camp.txt\nclose\n"), 0)
        << game.Output();
    // The camp lists the party from the top row; the walk keeps it at the bottom.
    EXPECT_NE(Row(game.Capture("camp.txt"), 0).find("ALDO"), std::string::npos) << steps << game.Capture("camp.txt");
  }
}

}  // namespace
}  // namespace game
