// The whole game under the headless front end: a character made at the
// guild is in the roster after saving, quitting and starting again.
#include <gtest/gtest.h>

#include <string>

#include "game/headless_run.h"

namespace game {
namespace {

using test::HeadlessGame;

std::string Row(const std::string& grid, int r) {
  size_t at = 0;
  for (int i = 0; i < r; ++i) at = grid.find('\n', at) + 1;
  return grid.substr(at, grid.find('\n', at) - at);
}

TEST(GuildGameRun, ACharacterMadeAtTheGuildIsSavedAndComesBack) {
  ASSERT_TRUE(HeadlessGame::Available()) << "build/game/ holds no game data";
  HeadlessGame game;
  // Town 6: the guild. Create "TARO": neutral, the first race; two points on
  // 健康 make a fighter possible whatever the roll; the rest anywhere.
  std::string script = "type 6\ntype 1\ntype TARO\nkey Enter\ntype 2\ntype 1\ntype 2\ntype 2\n";
  for (int k = 1; k <= 8; ++k)
    for (int i = 0; i < 10; ++i) script += "type " + std::to_string(k) + "\n";
  script += "type 0\ntype 1\ngrid @/menu.txt\ntype 0\ntype 9\nclick 300 410\n";
  ASSERT_EQ(game.Run(script), 0) << game.Output();
  EXPECT_NE(game.Capture("menu.txt").find("2   既成のキャラクターを操作する"), std::string::npos);

  ASSERT_EQ(game.Run("type 6\ntype 2\ngrid @/roster.txt\ntype 0\ntype 0\ntype #\n"), 0) << game.Output();
  const std::string roster = game.Capture("roster.txt");
  const std::string row = Row(roster, 1);
  EXPECT_EQ(row.substr(0, 7), "1  TARO") << roster;
  EXPECT_NE(row.find("Ｎ"), std::string::npos) << row;
  EXPECT_NE(row.find("正常"), std::string::npos) << row;
  EXPECT_EQ(Row(roster, 2), "") << "one character only";
}

}  // namespace
}  // namespace game
