// The pub run whole in the game: a waiting character joins the party and
// shows on the town's panel; good and evil never together.
#include <gtest/gtest.h>

#include <string>

#include "town/town_run_fixture.h"

namespace game {
namespace {

using test::HeadlessGame;

TEST(PubRun, ACharacterJoinsThePartyAndShowsOnTheTownPanel) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  test::WriteSave(game, [](Game& g) {
    test::AddCharacter(g, 0, "TESTER", 0, 1);
    test::AddCharacter(g, 1, "VILLAIN", 3, 3);
    // Slot 2 has alignment 2, which clashes with neither 1 nor 3, so only the condition set below
    // keeps SLEEPER off the list.
    test::AddCharacter(g, 2, "SLEEPER", 0, 2);
    g.MemberStats(2, MemberStats::Condition) = 1001;  // poisoned: does not wait
  });
  game.Write("M-CITY.MID", "");
  // A digit means what the open screen makes of it: 1 enters the pub, opens the list of
  // candidates, then picks the first of them. On the second round the only candidate is VILLAIN,
  // whose alignment 3 clashes with TESTER's 1; one 0 then leaves the list and the next leaves the
  // pub.
  const std::string script =
      "grid @/town0.txt\n"
      "type 1\ngrid @/pub.txt\nshot @/pub.png\n"
      "type 1\ngrid @/add.txt\nshot @/add.png\n"
      "type 1\ngrid @/joined.txt\nshot @/joined.png\n"
      "type 1\nshot @/clash.png\ntype 1\ngrid @/clash.txt\ntype 0\n"
      "type 0\ngrid @/town.txt\nshot @/town.png\ntype #\n";
  ASSERT_EQ(game.Run(script), 0) << game.Output();
  // The panel has no TESTER before the visit, so finding the name there at the end proves that the
  // join put it there.
  EXPECT_EQ(game.Capture("town0.txt").find("TESTER"), std::string::npos);
  const std::string pub = game.Capture("pub.txt");
  // Two blanks lead an unlabelled name; the list to add from puts "1 " in their place.
  EXPECT_NE(pub.find("  TESTER"), std::string::npos) << pub;
  EXPECT_NE(pub.find("  VILLAIN"), std::string::npos) << pub;
  EXPECT_EQ(pub.find("SLEEPER"), std::string::npos) << pub;
  EXPECT_NE(pub.find("どうしますか ？"), std::string::npos) << pub;
  EXPECT_NE(game.Capture("add.txt").find("誰をパーティーに加えますか ?"), std::string::npos);
  EXPECT_NE(game.Capture("add.txt").find("1 TESTER"), std::string::npos) << game.Capture("add.txt");
  // TESTER is in the party on the right and no longer waits on the left.
  const std::string joined = game.Capture("joined.txt");
  EXPECT_NE(joined.find("  VILLAIN"), std::string::npos) << joined;
  EXPECT_NE(joined.find("\n" + std::string(47, ' ') + "TESTER       剣士"), std::string::npos) << joined;
  // The first and last finds coincide only if the name stands once on the screen, so a stale copy
  // in the waiting list would fail here.
  EXPECT_EQ(joined.find("TESTER"), joined.rfind("TESTER")) << joined;
  // The evil VILLAIN may not join a good party: the list comes again.
  EXPECT_NE(game.Capture("clash.txt").find("誰をパーティーに加えますか ?"), std::string::npos)
      << game.Capture("clash.txt");
  EXPECT_NE(game.Capture("town.txt").find("TESTER"), std::string::npos) << game.Capture("town.txt");
  // The pub's music is opened on entering and again when TESTER joins, since a join goes back
  // through the entrance. The refused VILLAIN and the way back to the menu send nothing, so the
  // closing follows directly.
  EXPECT_NE(game.SoundLog().find("CLOSE MIDI1\nOPEN SEQUENCER!M-PUB.MID ALIAS MIDI1\nPLAY MIDI1\n"
                                 "OPEN SEQUENCER!M-PUB.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"),
            std::string::npos)
      << game.SoundLog();
}

TEST(PubRun, MembersAreInspectedAndRemovedAndAWaitingNameShowsItsSheet) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  test::WriteSave(game, [](Game& g) {
    test::AddCharacter(g, 0, "ALPHA", 0, 1, 100);
    test::AddCharacter(g, 1, "BRAVO", 2, 2, 200);
    test::AddCharacter(g, 2, "WAITER", 1, 1);
    test::JoinParty(g, 0);
    test::JoinParty(g, 1);
  });
  // The click at 50, 20 falls on the first waiting row, which is WAITER's because the other two
  // are in the party. In the removal, 1 is a party position and takes ALPHA.
  const std::string script =
      "type 1\n"
      "click 50 20\ngrid @/sheet.txt\nshot @/sheet.png\ntype x\n"
      "type 3\ngrid @/look.txt\nshot @/look.png\ntype 0\n"
      "type 2\nshot @/remove.png\ntype 1\ngrid @/removed.txt\n"
      "type 0\ngrid @/town.txt\ntype #\n";
  ASSERT_EQ(game.Run(script), 0) << game.Output();
  EXPECT_NE(game.Capture("sheet.txt").find("WAITER"), std::string::npos) << game.Capture("sheet.txt");
  const std::string look = game.Capture("look.txt");
  EXPECT_NE(look.find("誰を見ますか ?"), std::string::npos) << look;
  EXPECT_NE(look.find("ALPHA"), std::string::npos) << look;
  EXPECT_NE(look.find("BRAVO"), std::string::npos) << look;
  // ALPHA is out and waits again; BRAVO moves up to position 1.
  const std::string removed = game.Capture("removed.txt");
  // A line break and two blanks place the name in the waiting list; a party member's name starts
  // at column 47.
  EXPECT_NE(removed.find("\n  ALPHA"), std::string::npos) << removed;
  EXPECT_NE(removed.find("\n" + std::string(47, ' ') + "BRAVO"), std::string::npos) << removed;
  const std::string town = game.Capture("town.txt");
  EXPECT_EQ(town.find("ALPHA"), std::string::npos) << town;
  EXPECT_NE(town.find("BRAVO"), std::string::npos) << town;
}

}  // namespace
}  // namespace game
