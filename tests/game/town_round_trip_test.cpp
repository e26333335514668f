// A player's first evening in town, start to finish through the game itself:
// a character made at the guild joins the party at the pub, buys at the shop,
// puts the goods on from the sheet and changes two settings; after saving and
// starting again the party, the equipment, the gold and the settings are all
// as they were left.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "game/headless_run.h"
#include "town/town_run_fixture.h"

namespace game {
namespace {

using test::HeadlessGame;

// The gold in the last "所持金" of a grid (as the shop and the sheet print it).
std::string LastGold(const std::string& grid) {
  const std::string label = "所持金";
  std::string last;
  for (size_t at = grid.find(label); at != std::string::npos; at = grid.find(label, at + 1)) {
    size_t i = at + label.size();
    const size_t spaces = i;
    while (i < grid.size() && grid[i] == ' ') ++i;
    const size_t digits = i;
    while (i < grid.size() && grid[i] >= '0' && grid[i] <= '9') ++i;
    if (digits > spaces && i > digits) last = grid.substr(digits, i - digits);
  }
  return last;
}

// Whether the words stand in a grid one after another, each parted from the
// next by one or more blanks (a row of a table, its columns padded).
bool RowOfWords(const std::string& grid, std::initializer_list<std::string_view> words) {
  const std::string_view first = *words.begin();
  for (size_t at = grid.find(first); at != std::string::npos; at = grid.find(first, at + 1)) {
    size_t i = at + first.size();
    bool whole = true;
    for (auto w = words.begin() + 1; whole && w != words.end(); ++w) {
      const size_t gap = i;
      while (i < grid.size() && grid[i] == ' ') ++i;
      whole = i > gap && grid.compare(i, w->size(), *w) == 0;
      i += w->size();
    }
    if (whole) return true;
  }
  return false;
}

TEST(TownRoundTrip, PartyEquipmentGoldAndSettingsComeBackAfterSaving) {
  ASSERT_TRUE(HeadlessGame::Available()) << "build/game/ holds no game data";
  HeadlessGame game;

  // The guild: "ALAN", good, the first race; two points each on 体力 and 健康
  // make a fighter whatever the roll, the rest goes anywhere else.
  std::string script = "type 6\ntype 1\ntype ALAN\nkey Enter\ntype 1\ntype 1\ntype 1\ntype 1\ntype 2\ntype 2\n";
  for (int k = 3; k <= 8; ++k)
    for (int i = 0; i < 10; ++i) script += "type " + std::to_string(k) + "\n";
  script += "type 0\ntype 1\ntype 0\n";
  // The pub: ALAN joins; the settings: message time key 3, no question before
  // a discard, the short shop list.
  script += "type 1\ntype 1\ntype 1\ntype 4\ntype 1\ntype 3\ntype 2\ntype n\ntype 4\ntype y\ntype 0\ntype 0\n";
  // The shop: a DAGGER (20) and a ROBE (20); every new character has 101 or more.
  script += "type 2\ntype 1\ntype 2\ntype 9\ngrid @/bought.txt\ntype 0\ntype 0\n";
  // Back at the pub, the sheet of the only member: equip the dagger and the robe.
  script += "type 1\ntype 3\ntype 4\ntype 1\ntype 1\ngrid @/equipped.txt\ntype 0\ntype 0\n";
  script += "grid @/town.txt\ntype 9\nclick 300 410\n";
  ASSERT_EQ(game.Run(script), 0) << game.Output();

  const std::string bought = game.Capture("bought.txt");
  EXPECT_EQ(bought.find("ＴＹＰＥ"), std::string::npos) << "the short shop list\n" << bought;
  const std::string gold = LastGold(bought);
  ASSERT_FALSE(gold.empty()) << bought;
  const std::string equipped = game.Capture("equipped.txt");
  EXPECT_NE(equipped.find("*DAGGER"), std::string::npos) << equipped;
  EXPECT_NE(equipped.find("*ROBE"), std::string::npos) << equipped;
  const std::string town = game.Capture("town.txt");
  EXPECT_TRUE(RowOfWords(town, {"ALAN", "Ｇ  剣士", "9 "})) << "AC 9 with the robe\n" << town;

  // The next evening: the party is still formed, the robe still counts in the
  // armour class, the goods are still worn and the gold is what was left.
  ASSERT_EQ(game.Run("grid @/town2.txt\ntype 1\ntype 3\ngrid @/sheet2.txt\ntype 0\n"
                     "type 4\ntype 1\ngrid @/time2.txt\ntype 3\ntype 0\ntype 0\n"
                     "type 2\ntype 1\ngrid @/shop2.txt\ntype 0\ntype 0\ntype #\n",
                     "26/12/13 09:00:00"),
            0)
      << game.Output();
  EXPECT_EQ(game.Capture("town2.txt"), town);
  const std::string sheet = game.Capture("sheet2.txt");
  EXPECT_NE(sheet.find("Name   ALAN"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("*DAGGER"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("*ROBE"), std::string::npos) << sheet;
  EXPECT_EQ(LastGold(sheet), gold) << sheet;
  EXPECT_NE(game.Capture("time2.txt").find("(現在  9 )"), std::string::npos) << game.Capture("time2.txt");
  const std::string shop = game.Capture("shop2.txt");
  EXPECT_NE(shop.find("Page   1"), std::string::npos) << shop;
  EXPECT_EQ(shop.find("ＴＹＰＥ"), std::string::npos) << "the short shop list\n" << shop;
}

TEST(TownRoundTrip, GoldHandedOverOnTheSheetStaysWholeThroughASave) {
  ASSERT_TRUE(HeadlessGame::Available()) << "build/game/ holds no game data";
  HeadlessGame game;
  test::WriteSave(game, [](Game& g) {
    test::AddCharacter(g, 0, "GIVER", 0, 1, 5000);
    test::AddCharacter(g, 1, "TAKER", 0, 1, 1);
    test::JoinParty(g, 0);
    test::JoinParty(g, 1);
  });
  // The pub, the first member's sheet, "2 金を渡す", an amount typed with a
  // fraction: only whole gold changes hands.
  ASSERT_EQ(game.Run("type 1\ntype 3\ntype 1\ntype 2\ntype 2\ntype 50.7\nkey Enter\ngrid @/given.txt\n"
                     "type 0\ntype 0\ntype 0\ntype 9\nclick 300 410\n"),
            0)
      << game.Output();
  EXPECT_EQ(LastGold(game.Capture("given.txt")), "4950") << game.Capture("given.txt");

  ASSERT_EQ(game.Run("type 1\ntype 3\ngrid @/party.txt\ntype 0\ntype 0\ntype #\n"), 0) << game.Output();
  const std::string party = game.Capture("party.txt");
  EXPECT_TRUE(RowOfWords(party, {"GIVER", "0", "4950 "})) << party;
  EXPECT_TRUE(RowOfWords(party, {"TAKER", "0", "51 "})) << party;
}

}  // namespace
}  // namespace game
