// The labyrinth run whole through the headless front end: into the
// labyrinth from the town, a walk on floor 1 and back up the stairs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "game/game.h"
#include "game/headless_run.h"
#include "game/new_game.h"
#include "game/packed.h"
#include "game/random_table.h"
#include "game/save_file.h"
#include "labyrinth/floor_build.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/visited_map.h"

namespace game {
namespace {

// The two questions at the bottom of the labyrinth, read whole.
constexpr char kBottom[] = R"(




                   Ｃ Ｏ Ｎ Ｇ Ｒ Ａ Ｔ Ｕ Ｌ Ａ Ｔ Ｉ Ｏ Ｎ


                     あなたは第 1 の迷宮の最深部に到達した

                       もういちど別の迷宮に挑戦しますか ?








   ALDO             Ｇ  剣士           10           30 / 42           正常
   BERYL            Ｇ  祈祷師         10           30 / 42           正常
)";
constexpr char kBottomSure[] = R"(





                         本当に更新してよろしいですか ?


                       更新を選択するとパーティは地上にもどり

                     経験値やアイテム等はほぼ初期状態になります







   ALDO             Ｇ  剣士           10           30 / 42           正常
   BERYL            Ｇ  祈祷師         10           30 / 42           正常
)";


using test::HeadlessGame;

// Two characters in the party, with MIDI music on (the town's file present);
// WriteSave writes it with the game's own writer.
std::unique_ptr<Game> TwoMemberParty(const HeadlessGame& game) {
  auto g = std::make_unique<Game>();
  NewGameState(*g);
  const char* names[] = {"ALDO", "BERYL"};
  for (int s = 0; s < 2; ++s) {
    g->MemberNames[s] = names[s];
    g->MemberStats(s, MemberStats::Condition) = 1;
    g->MemberStats(s, MemberStats::ClassCode) = MakeClassCode(s, 1, 0);
    g->MemberValues(s, MemberValues::Level) = 5;
    g->MemberValues(s, MemberValues::HP) = 30;
    g->MemberValues(s, MemberValues::MaxHP) = 42;
    g->MemberValues(s, MemberValues::Gold) = 500;
  }
  g->PartyState[PartyState::Count] = 2;
  g->PartyState[PartyState::Members] = 1;
  g->PartyState[PartyState::Members + 1] = 2;
  g->GameState[GameState::MusicState] = 0;
  g->GameState[GameState::MusicType] = 0;
  game.Write("M-CITY.MID", "");
  return g;
}

void WriteSave(const HeadlessGame& game, Game& g) { SaveGame(g, (game.Dir() / "VOR95-U.DAT").string()); }

std::string WalkRow(const std::string& grid, int r) {
  size_t at = 0;
  for (int i = 0; i < r; ++i) at = grid.find('\n', at) + 1;
  return grid.substr(at, grid.find('\n', at) - at);
}

TEST(WalkRun, NewDescentWalksOnFloorOneAndClimbsBackToTown) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  auto g = TwoMemberParty(game);
  WriteSave(game, *g);
  EXPECT_EQ(game.Run("type 7\n"
                     "grid @/entrance.txt\nshot @/entrance.png\n"
                     "type 0\n"
                     // The camp opens once before the walk; its "0 行動を再開する" button
                     // lies outside the stairs question, which ignores the click.
                     "click 500 415\n"
                     "grid @/stairs.txt\nshot @/stairs.png\n"
                     "type n\n"
                     "shot @/start.png\n"
                     "type 8\nshot @/step1.png\n"
                     "type 8\nshot @/step2.png\n"
                     "type 2\nshot @/around.png\n"
                     "type 8\ntype 8\n"
                     "grid @/back.txt\nshot @/back.png\n"
                     "type y\n"
                     "grid @/town.txt\nshot @/town.png\n"
                     "type #\n"),
            0)
      << game.Output();
  const std::string entrance = game.Capture("entrance.txt");
  EXPECT_NE(WalkRow(entrance, 2).find("パーティーは"), std::string::npos) << entrance;
  EXPECT_NE(WalkRow(entrance, 5).find("｢ヴォルランの迷宮｣ に入っていきます"), std::string::npos) << entrance;
  EXPECT_NE(WalkRow(entrance, 8).find(" 1 回目の冒険です"), std::string::npos) << entrance;
  const std::string stairs = game.Capture("stairs.txt");
  EXPECT_NE(WalkRow(stairs, 8).find("登り階段があります"), std::string::npos) << stairs;
  EXPECT_NE(WalkRow(stairs, 10).find("登りますか ?"), std::string::npos) << stairs;
  EXPECT_NE(WalkRow(game.Capture("back.txt"), 8).find("登り階段があります"), std::string::npos) << game.Capture("back.txt");
  EXPECT_NE(game.Capture("town.txt").find("地下迷宮に入る"), std::string::npos) << game.Capture("town.txt");
  const std::string sound = game.SoundLog();
  const size_t walking = sound.find("OPEN SEQUENCER!M-DUNGEO.MID ALIAS MIDI1\nPLAY MIDI1\n");
  EXPECT_NE(walking, std::string::npos) << sound;
  EXPECT_NE(sound.find("CLOSE MIDI1\nOPEN SEQUENCER!M-CITY.MID", walking), std::string::npos) << sound;
  EXPECT_FALSE(game.Read("1D95I.DAT").empty()) << "the floor-group file of floors 1 to 10";
}

TEST(WalkRun, ResumingShowsTheAdventureUnderWayAndKeepsItsCount) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  auto g = TwoMemberParty(game);
  g->GameValues[GameValues::AdventureCount] = 99999999;
  g->PartyState[PartyState::Floor] = 1;
  g->PartyState[PartyState::Position] = 1;  // (0, 1) facing north, one step from the stairs
  g->PartyState[PartyState::DeepestFloor] = 1;
  WriteSave(game, *g);
  EXPECT_EQ(game.Run("type 8\n"
                     "grid @/entrance.txt\n"
                     "type p\n"
                     "click 500 415\n"
                     "type 2\ntype 8\n"
                     "grid @/stairs.txt\n"
                     "type y\n"
                     "type 9\n"
                     "click 300 410\n"),
            0)
      << game.Output();
  EXPECT_NE(WalkRow(game.Capture("entrance.txt"), 8).find(" 99999999 回目の冒険です"), std::string::npos)
      << game.Capture("entrance.txt");
  EXPECT_NE(WalkRow(game.Capture("stairs.txt"), 8).find("登り階段があります"), std::string::npos)
      << game.Capture("stairs.txt");
  int status = -1;
  auto back = test::LoadSavedGame(game, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(back->MemberStats(GlobalRow::AdventureHigh, MemberStats::GlobalColumn) * 10000.0 +
                back->MemberStats(GlobalRow::AdventureLow, MemberStats::GlobalColumn),
            99999999);
  EXPECT_EQ(back->PartyState[PartyState::Floor], 0) << "back in town";
}

// A folder that holds the name of the floor-group file makes its write fail
// every time; after one retry the player goes on and reaches the town.
TEST(WalkRun, AGroupFileThatCannotBeWrittenDoesNotKeepThePartyFromTheTown) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  auto g = TwoMemberParty(game);
  g->PartyState[PartyState::Floor] = 1;
  g->PartyState[PartyState::Position] = 1;  // (0, 1) facing north, one step from the stairs
  g->PartyState[PartyState::DeepestFloor] = 1;
  WriteSave(game, *g);
  std::filesystem::create_directory(game.Dir() / "1D95I.DAT");
  EXPECT_EQ(game.Run("type 8\ntype p\nclick 500 415\ntype 2\ntype 8\ntype y\n"
                     "wait 10\ngrid @/first.txt\nkey Enter\n"
                     "wait 10\ngrid @/offer.txt\nshot @/offer.png\ntype n\n"
                     "grid @/town.txt\ntype #\n"),
            0)
      << game.Output();
  const std::string first = game.Capture("first.txt"), offer = game.Capture("offer.txt");
  EXPECT_NE(first.find("準備ができたら"), std::string::npos) << first;
  EXPECT_EQ(first.find("記録せずに"), std::string::npos) << first;
  EXPECT_NE(offer.find("記録せずに先へ進みます"), std::string::npos) << offer;
  EXPECT_NE(game.Capture("town.txt").find("地下迷宮に入る"), std::string::npos) << game.Capture("town.txt");
  EXPECT_TRUE(std::filesystem::is_directory(game.Dir() / "1D95I.DAT"));
}

// The saved game read back from the game folder.
std::unique_ptr<Game> LoadWalkBack(const HeadlessGame& game) {
  int status = -1;
  auto back = test::LoadSavedGame(game, &status);
  EXPECT_EQ(status, 0);
  return back;
}

// The trap positions bought on the deepest floor belong to the labyrinth just
// finished: the renewal's save no longer holds them for the next start.
TEST(WalkRun, TheRenewalForgetsTheTrapPositionsOfTheFinishedLabyrinth) {
  REQUIRE_GAME_FOLDER();
  // Floor 30000 of the first labyrinth as the game builds it: its bottom
  // square, where the party saved.
  auto built = std::make_unique<Game>();
  con::SetRndState(con::kRndInitialState);
  FillRandomTable(*built);
  FloorBuild b;
  b.BuildFloor = kLastFloor;
  b.FloorSlot = FloorSlotOf(kLastFloor);
  BuildFloorLayout(*built, b);
  ASSERT_EQ(SquareAt(*built, b.EndX, b.EndY), 50);

  HeadlessGame game;
  auto g = TwoMemberParty(game);
  g->PartyState[PartyState::Floor] = kLastFloor;
  g->PartyState[PartyState::Position] = MakePosition(Facing::North, b.EndX, b.EndY);
  g->PartyState[PartyState::DeepestFloor] = kLastFloor;
  g->GameState[GameState::TrapRevealFloor] = -kLastFloor;  // bought: stored for the next start
  WriteSave(game, *g);
  ASSERT_EQ(LoadWalkBack(game)->GameState[GameState::TrapRevealFloor], kLastFloor);
  // Going on from the save, past the entrance and the camp, counts as
  // arriving on the square.
  EXPECT_EQ(game.Run("type 8\ntype p\nclick 500 415\ngrid @/bottom.txt\nshot " + testing_support::ScreenFile("bottom.png") +
                     "\ntype y\ngrid @/bottom_sure.txt\nshot " + testing_support::ScreenFile("bottom_sure.png") +
                     "\ntype y\n"),
            0)
      << game.Output();
  EXPECT_TRUE(testing_support::GridFileIs(game.Work() / "bottom.txt", kBottom));
  EXPECT_TRUE(testing_support::GridFileIs(game.Work() / "bottom_sure.txt", kBottomSure));
  EXPECT_NE(game.Capture("bottom.txt").find("の迷宮の最深部に到達した"), std::string::npos)
      << game.Capture("bottom.txt");
  auto back = LoadWalkBack(game);
  EXPECT_EQ(back->MemberStats(GlobalRow::TrapRevealFloor, MemberStats::GlobalColumn), 0);
  EXPECT_EQ(back->GameState[GameState::TrapRevealFloor], 0);
  EXPECT_EQ(back->MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn), 1) << "renewed";
}

}  // namespace
}  // namespace game
