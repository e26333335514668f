// The one way out of every fight.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "common/test_folder.h"
#include "frontend/front_ends.h"
#include "game/party_combat.h"
#include "monster_fixture.h"
#include "monsters/fight_exit.h"

namespace game {
namespace {

using FightExitTest = testing::MonsterFixture;

TEST_F(FightExitTest, ClearsTheFightBonusesClosesTheMusicAndLeavesABlackScreen) {
  const std::filesystem::path log = testing_support::OwnFile("exit.log");
  // The smallest and the fullest party: rows from n up have no member, so their figures must
  // survive the exit.
  for (int n : {1, 6}) {
    con::HeadlessRun run;
    run.soundLog = log.string();
    con::RunHeadless(run, [&] {
      g.PartyState[PartyState::Count] = 0;
      for (int s = 0; s < n; ++s) Member(s, "M", 0, 1, 5, 1000000);
      // The 7 in every cell tells a cleared figure (0) from an untouched one.
      for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 37; ++c) g.PartyCombat(r, c) = 7;
      g.GameState[GameState::MusicState] = 1;  // music off: the command goes all the same
      g.GameState[GameState::MusicType] = 0;
      g.GameState[GameState::FightEndFlag] = 1;
      f.GroupTablesHeld = true;
      // Painted over first, so the black screen checked below has to come from the exit itself.
      con::BoxFill(0, 0, 639, 431, 4);
      FightExit(g, f);
      return 0;
    });
    // With n = 1, cell (0, 24) becomes 0, while (0, 23), (0, 35) and (1, 24) keep their 7.
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 37; ++c)
        EXPECT_EQ(g.PartyCombat(r, c), r < n && c >= 24 && c <= 34 ? 0 : 7) << n << " " << r << " " << c;
    EXPECT_EQ(g.GameState[GameState::FightEndFlag], 0);
    EXPECT_FALSE(f.GroupTablesHeld);
    EXPECT_EQ(testing_support::ReadWholeFile(log), "CLOSE MIDI1\n");
    EXPECT_EQ(con::GridUtf8(), std::string(24, '\n'));
    // A step of 997 is one row of 640 and 357 pixels more, so the samples wander across the
    // columns instead of testing the same few.
    for (int i = 0; i < 640 * 432; i += 997) ASSERT_EQ(con::Pixels()[i], 0);
  }
  std::filesystem::remove(log);
}

}  // namespace
}  // namespace game
