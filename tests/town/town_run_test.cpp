// Whole runs of the game through the castle, the temple and the hotel, from
// a save with a roster, by keys and clicks as a player gives them.
#include <gtest/gtest.h>

#include <string>

#include "town/town_save.h"

namespace game {
namespace {

using test::HeadlessGame;
using test::TownSave;

#define REQUIRE_GAME_FOLDER() ASSERT_TRUE(HeadlessGame::Available()) << "build/game/ holds no game data"

std::string Row(const std::string& grid, int r) {
  size_t at = 0;
  for (int i = 0; i < r; ++i) at = grid.find('\n', at) + 1;
  return grid.substr(at, grid.find('\n', at) - at);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A fighter with the experience for levels 2 and 3 (1000, 1590, then 2528),
// a mage and, outside the party, a poisoned thief and a dead priest in the
// labyrinth.
TownSave Roster() {
  TownSave save;
  save.Character(0, {"KNIGHT", 1, 0, 1, 8, 8, 1600, 5000})
      .Character(1, {"WIZARD", 20000, 1, 3, 0, 12, 0, 40})
      .Character(2, {"ROGUE", 1001, 3, 7, 5, 20, 0, 0})
      .Character(3, {"PRIEST", 20000, 2, 9, 0, 30, 0, 0, 12, 10000 + 3 * 100 + 15})
      .Item(0, 1, 5, true, true)
      .Item(0, 2, 37, false)
      .Party({0, 1});
  return save;
}

TEST(TownRun, CastleRaisesOneLevelAtATimeUntilTheExperienceRunsShort) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  Roster().WriteTo(game);
  game.Write("M-CITY.MID", "");
  ASSERT_EQ(game.Run("type 5\nshot @/castle_entrance.png\ntype 1\ngrid @/level2.txt\nshot @/castle_level.png\n"
                     "type y\ngrid @/level3.txt\ntype 1\ngrid @/short.txt\nshot @/castle_short.png\n"
                     "type 1\nclick 300 410\ntype 0\ngrid @/again.txt\ntype 0\ntype #\n"),
            0)
      << game.Output();
  EXPECT_EQ(Row(game.Capture("level2.txt"), 2), "                   KNIGHT は  2  レベルになった");
  EXPECT_EQ(Row(game.Capture("level3.txt"), 2), "                   KNIGHT は  3  レベルになった");
  const std::string level3 = game.Capture("level3.txt");
  EXPECT_TRUE(Has(Row(level3, 21), "KNIGHT はさらにレベル判定を受けますか ?")) << level3;
  EXPECT_TRUE(Has(Row(level3, 7), "体力度")) << level3;
  const std::string shortfall = game.Capture("short.txt");
  EXPECT_EQ(Row(shortfall, 7), "                                     LEVEL   3");
  EXPECT_EQ(Row(shortfall, 19), "                   次のレベルになるには 経験値が  928  不足です");
  // "0" leaves a party of two for the question who enters, the music playing on.
  EXPECT_TRUE(Has(game.Capture("again.txt"), "誰が入りますか ?"));
  EXPECT_EQ(game.SoundLog(),
            "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-CASTLE.MID ALIAS MIDI1\nPLAY MIDI1\n"
            "OPEN SEQUENCER!M-CASTLE.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n");
}

TEST(TownRun, CastleToTheLimitForAPartyOfOneEndsAtTheShortfallAndLeavesForTheTown) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  TownSave save = Roster();
  save.Party({0});
  save.WriteTo(game);
  game.Write("M-CITY.MID", "");
  ASSERT_EQ(game.Run("type 5\ntype 2\ngrid @/short.txt\ntype 0\ngrid @/town.txt\ntype #\n"), 0) << game.Output();
  const std::string shortfall = game.Capture("short.txt");
  EXPECT_EQ(Row(shortfall, 7), "                                     LEVEL   3") << shortfall;
  EXPECT_TRUE(Has(game.Capture("town.txt"), "冒険者ギルド"));
  EXPECT_EQ(game.SoundLog(),
            "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-CASTLE.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n");
}

}  // namespace
}  // namespace game
