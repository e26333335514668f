// The shop run whole in the game: from the town into the shop, buying,
// selling and identifying, and back to the town.
#include <gtest/gtest.h>

#include <string>

#include "runtime/cp932.h"
#include "town/town_run_fixture.h"

namespace game {
namespace {

using test::HeadlessGame;

TEST(ShopRun, BuySellAndIdentifyChangeTheGoldAndTheItems) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  test::WriteSave(game, [](Game& g) {
    test::AddCharacter(g, 0, "TESTER", 0, 1, 1000);
    g.MemberStats(0, MemberStats::ItemSlots) = 1;  // STAFF, identified
    g.MemberStats(0, MemberStats::StatSlot) = 112;
    g.MemberStats(0, MemberStats::ItemSlots + 1) = 21;  // a STAFF not identified
    test::JoinParty(g, 0);
  });
  game.Write("M-CITY.MID", "");
  const std::string script =
      "type 2\ngrid @/menu.txt\nshot @/menu.png\n"
      "type 1\ngrid @/buy.txt\nshot @/buy.png\n"
      "type 2\ngrid @/bought.txt\n"
      "type 0\ntype 2\ngrid @/sell.txt\nshot @/sell.png\n"
      "type 1\ngrid @/sold.txt\n"
      "type 0\ntype 4\ngrid @/identify.txt\nshot @/identify.png\n"
      "type 1\ngrid @/identified.txt\n"
      "type 0\ngrid @/after.txt\n"
      "type 0\ngrid @/town.txt\ntype #\n";
  ASSERT_EQ(game.Run(script), 0) << game.Output();
  EXPECT_NE(game.Capture("menu.txt").find("所持アイテム"), std::string::npos) << game.Capture("menu.txt");
  EXPECT_NE(game.Capture("menu.txt").find("TESTER は何をしますか ?"), std::string::npos);
  EXPECT_NE(game.Capture("menu.txt").find("所持金   1000"), std::string::npos);
  EXPECT_NE(game.Capture("buy.txt").find("Page   1"), std::string::npos) << game.Capture("buy.txt");
  EXPECT_NE(game.Capture("buy.txt").find("TESTER はどれを買いますか ?"), std::string::npos);
  // Row 2 is item 2, a DAGGER for 20: it joins the carried items below.
  EXPECT_NE(game.Capture("bought.txt").find("所持金   980"), std::string::npos) << game.Capture("bought.txt");
  EXPECT_NE(game.Capture("bought.txt").find("DAGGER"), std::string::npos);
  // Selling the STAFF (30) pays 15; the others move up.
  EXPECT_NE(game.Capture("sell.txt").find("どのアイテムを売りますか ?"), std::string::npos) << game.Capture("sell.txt");
  EXPECT_NE(game.Capture("sold.txt").find("所持金     995"), std::string::npos) << game.Capture("sold.txt");
  // Identifying the STAFF ? (item 21, 300) costs 150.
  EXPECT_NE(game.Capture("identify.txt").find("鑑別料"), std::string::npos) << game.Capture("identify.txt");
  EXPECT_NE(game.Capture("identified.txt").find("所持金     845"), std::string::npos)
      << game.Capture("identified.txt");
  const std::string after = game.Capture("after.txt");
  EXPECT_NE(after.find("所持金   845"), std::string::npos) << after;
  EXPECT_EQ(after.find("STAFF ?"), std::string::npos) << after;
  EXPECT_NE(game.Capture("town.txt").find("冒険者ギルド"), std::string::npos);
  // The shop's music from the town's choice to the shop's "0".
  EXPECT_NE(game.SoundLog().find("CLOSE MIDI1\nOPEN SEQUENCER!M-SHOP.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"),
            std::string::npos)
      << game.SoundLog();
}

}  // namespace
}  // namespace game
