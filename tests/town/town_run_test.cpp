// Whole runs of the game through the castle, the temple and the hotel, from
// a save with a roster, by keys and clicks as a player gives them.
#include <gtest/gtest.h>

#include <string>

#include "common/town_save.h"
#include "game/headless_run.h"

namespace game {
namespace {

using test::HeadlessGame;
using test::TownSave;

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

TEST(TownRun, TempleRevivesCuresAndLocatesAndGoesBackToTheTown) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  Roster().WriteTo(game);
  game.Write("M-CITY.MID", "");
  // Menu; revival: WIZARD (dead, row 1) then ROGUE (poisoned); the dead
  // PRIEST in the labyrinth is not listed. Then the search, the curse
  // removal for KNIGHT's unidentified bag, and out.
  ASSERT_EQ(game.Run("type 4\ngrid @/menu.txt\nshot @/temple_menu.png\ntype 1\ngrid @/list.txt\n"
                     "click 150 98\ngrid @/pay.txt\ntype 1\ntype 0\n"
                     "type 3\ngrid @/search.txt\nkey Enter\n"
                     "click 300 260\ntype 1\ngrid @/items.txt\nshot @/temple_items.png\ntype 2\ntype 0\n"
                     "click 300 360\ngrid @/town.txt\ntype #\n"),
            0)
      << game.Output();
  const std::string menu = game.Capture("menu.txt");
  for (const char* part : {"目的はどちらですか ?", "1   蘇生･回復", "2   解呪", "3   位置確認", "0   外に出る"})
    EXPECT_TRUE(Has(menu, part)) << part << "\n" << menu;
  const std::string list = game.Capture("list.txt");
  EXPECT_TRUE(Has(Row(list, 5), " 1   WIZARD")) << list;
  EXPECT_TRUE(Has(Row(list, 6), " 2   ROGUE")) << list;
  EXPECT_TRUE(Has(Row(list, 6), "毒")) << list;
  EXPECT_FALSE(Has(list, "PRIEST")) << list;
  EXPECT_TRUE(Has(game.Capture("pay.txt"), "蘇生のための祈祷料は  750  です"));
  const std::string search = game.Capture("search.txt");
  EXPECT_TRUE(Has(Row(search, 4), "地下 12 階  北 15  東 3")) << search;
  const std::string items = game.Capture("items.txt");
  EXPECT_TRUE(Has(items, "KNIGHT  どのアイテムを解呪しますか ?")) << items;
  EXPECT_TRUE(Has(game.Capture("town.txt"), "冒険者ギルド"));
  // The music: the temple's once per entry of its menu; the curse removal's
  // "0" at the question who enters closes it before the menu opens it again.
  EXPECT_EQ(game.SoundLog(),
            "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-GOD.MID ALIAS MIDI1\nPLAY MIDI1\n"
            "OPEN SEQUENCER!M-GOD.MID ALIAS MIDI1\nPLAY MIDI1\n"
            "OPEN SEQUENCER!M-GOD.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-GOD.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n");
}

TEST(TownRun, HotelLetsTheChosenMemberRestAndComesBackToTheQuestion) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  Roster().WriteTo(game);
  game.Write("M-CITY.MID", "");
  ASSERT_EQ(game.Run("type 3\ngrid @/who.txt\nshot @/hotel_who.png\ntype 1\ngrid @/rooms.txt\n"
                     "type 1\ngrid @/again.txt\ntype 0\ngrid @/town.txt\ntype #\n"),
            0)
      << game.Output();
  EXPECT_TRUE(Has(game.Capture("who.txt"), "誰が入りますか ?"));
  EXPECT_TRUE(Has(game.Capture("rooms.txt"), "KNIGHT はどこで休みますか ?"));
  EXPECT_TRUE(Has(game.Capture("again.txt"), "誰が入りますか ?"));
  EXPECT_TRUE(Has(game.Capture("town.txt"), "冒険者ギルド"));
  EXPECT_EQ(game.SoundLog(),
            "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-HOTEL.MID ALIAS MIDI1\nPLAY MIDI1\n"
            "OPEN SEQUENCER!M-HOTEL.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n");
}

}  // namespace
}  // namespace game
