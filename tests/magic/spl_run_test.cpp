// The map command of the walk run whole through the headless front end:
// a resumed adventure on floor 1, a step onto the stairs, the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game.h"
#include "game/headless_run.h"
#include "game/new_game.h"
#include "game/packed.h"
#include "game/save_file.h"

namespace game {
namespace {

using test::HeadlessGame;

std::string GridRow(const std::string& grid, int r) {
  size_t at = 0;
  for (int i = 0; i < r; ++i) at = grid.find('\n', at) + 1;
  return grid.substr(at, grid.find('\n', at) - at);
}

TEST(SplRun, TheWalksMapCommandShowsTheMapAndSpendsOneUse) {
  ASSERT_TRUE(HeadlessGame::Available()) << "build/game/ holds no game data";
  HeadlessGame game;
  auto g = std::make_unique<Game>();
  NewGameState(*g);
  g->MemberNames[0] = "ALDO";
  g->MemberStats(0, MemberStats::Condition) = 1;
  g->MemberStats(0, MemberStats::ClassCode) = MakeClassCode(1, 1, 0);
  g->MemberValues(0, MemberValues::Level) = 5;
  g->MemberValues(0, MemberValues::HP) = 30;
  g->MemberValues(0, MemberValues::MaxHP) = 42;
  g->PartyState[PartyState::Count] = 1;
  g->PartyState[PartyState::Members] = 1;
  g->PartyState[PartyState::Floor] = 1;
  g->PartyState[PartyState::Position] = 1;  // (0, 1) facing north, one step from the stairs
  g->PartyState[PartyState::DeepestFloor] = 1;
  g->GameState[GameState::MemoryUses] = 3;
  g->GameState[GameState::MusicState] = 0;
  SaveGame(*g, (game.Dir() / "VOR95-U.DAT").string());
  EXPECT_EQ(game.Run("type 8\n"
                     "type p\n"
                     // Leave the camp that opens on arrival.
                     "click 500 415\n"
                     // One step onto the stairs up; stay on the floor.
                     "type 8\n"
                     "type n\n"
                     "type m\n"
                     "grid @/map.txt\nshot @/map.png\n"
                     "key Enter\n"
                     // Back from the map the walk's view is drawn again.
                     "grid @/after.txt\n"
                     "close\n"),
            0)
      << game.Output();
  const std::string map = game.Capture("map.txt");
  EXPECT_NE(GridRow(map, 3).find("地下 1 階"), std::string::npos) << map;
  EXPECT_NE(GridRow(map, 5).find("北に 2"), std::string::npos) << map;
  EXPECT_NE(GridRow(map, 9).find("北を向いています"), std::string::npos) << map;
  EXPECT_NE(GridRow(map, 12).find("MEMORY 呪文の効果 残り 2 回"), std::string::npos) << map;
  const std::string after = game.Capture("after.txt");
  EXPECT_NE(after.find("MEMORY残 2"), std::string::npos) << after;
}

}  // namespace
}  // namespace game
