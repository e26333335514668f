// What the labyrinth leaves behind on the road back to town: the protection
// each member of the roster wears.
#include "game/labyrinth_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"

namespace game {
namespace {

// Roster slots 0 to 19 lose the protection spell's armour class; a place
// holding no slot of the roster (0 or 21) is passed over.
TEST(ClearLabyrinthState, ClearsTheProtectionOfEveryMemberOfTheRoster) {
  auto g = std::make_unique<Game>();
  const float places[] = {1, 20, 21, 0};
  g->PartyState[PartyState::Count] = 4;
  for (int p = 1; p <= 4; ++p) g->PartyState[PartyState::Members + p - 1] = places[p - 1];
  for (int s = 0; s < 20; ++s) g->MemberStats(s, MemberStats::ProtectionAC) = 5;
  ASSERT_NO_THROW(ClearLabyrinthState(*g));
  for (int s = 0; s < 20; ++s)
    EXPECT_EQ(g->MemberStats(s, MemberStats::ProtectionAC), s == 0 || s == 19 ? 0 : 5) << s;
}

}  // namespace
}  // namespace game
