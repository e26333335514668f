// A member gone mad in the first roster slot is met as any other mad member
// is: the duel rolls no monster level.
#include <gtest/gtest.h>

#include <cstdint>

#include "combat/fight.h"
#include "console/console.h"
#include "console/random.h"
#include "console/testing.h"
#include "fight_fixture.h"

namespace game {
namespace mad_duel_mutant_pins {

using testing::FightParty;

// The duel with a mad member rolls no monster level, whichever roster slot
// went mad: the same two members in either order, the first of them mad,
// leave the generator at the same place once the fight first waits, from
// each of a few starting states (a draw more or less would show in one).
TEST(MadDuel, TheRosterSlotOfTheMadMemberDrawsNothingMore) {
  for (const uint32_t seed : {1u, 777u, 12345u, 99991u}) {
    uint32_t after[2] = {};
    for (int first : {0, 1}) {
      FightParty p;
      p.Join(first, "MAD");
      p.Join(1 - first, "MAD");
      p.g.GameState[GameState::MadMember] = static_cast<float>(first + 1);
      con::SetRndState(seed);
      con::testing::HeadlessRun run;
      con::testing::RunHeadless(run, [&] {
        FIGHT(p.g, 1);
        return 0;
      });
      after[first] = con::RndState();
    }
    EXPECT_EQ(after[0], after[1]) << seed;
  }
}

}  // namespace mad_duel_mutant_pins
}  // namespace game
