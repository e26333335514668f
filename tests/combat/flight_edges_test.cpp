// The party's flight at the edges of its draws: the one-in-twenty failure,
// the one-in-ten success, and each member's agility and luck rolls.
#include <gtest/gtest.h>

#include <vector>

#include "combat/fight.h"
#include "common/draw_pins.h"
#include "fight_fixture.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

TEST(FlightEdges, EachDrawAgainstItsChanceInTurn) {
  struct Case {
    const char* what;
    std::vector<Window> draws;
    float agility1, luck1;  // the first member's; the second has agility 9, luck 0
    float swamp, affliction, surprise, bonus;
    FightGo go;
    int used;
  };
  const Window pass = Below(0.95L), noLuck = Below(0.9L);
  // The first member passes on its agility when its draw x 36 is not above
  // it; the second, with no luck, only on its agility of 9.
  const Case cases[] = {
      {"one in twenty fails", {Over(0.95L)}, 18, 9, 0, 0, 0, 0, FightGo::On, 1},
      {"one in ten succeeds", {Below(0.95L, 0.05L), Over(0.9L)}, 18, 9, 0, 0, 0, 0, FightGo::Exit, 2},
      {"the bonus labyrinth fails after its draw", {pass}, 18, 9, 0, 0, 0, 1, FightGo::On, 1},
      {"the free round succeeds", {Under(0.95L), Below(0.9L)}, 18, 9, 0, 0, 1, 0, FightGo::Exit, 2},
      {"agility exactly reached passes", {pass, noLuck, At(0.5L), Above(0.25L), Below(0.25L), Any()}, 18, 9, 0, 0,
       0, 0, FightGo::Exit, 6},
      {"agility and luck both beaten fail", {pass, Under(0.9L), Above(0.5L, 1.0L / 36), Above(0.25L)}, 18, 9, 0, 0, 0,
       0, FightGo::On, 4},
      {"luck exactly reached passes", {pass, noLuck, Above(0.5L), At(0.25L), Below(0.25L), Any()}, 18, 9, 0, 0, 0, 0,
       FightGo::Exit, 6},
      // The first draw meets agility, the second luck.
      {"agility over the first draw", {pass, noLuck, Between(0.3L, 0.45L), Above(0.55L), Below(0.25L), Any()}, 18, 9, 0,
       0, 0, 0, FightGo::Exit, 6},
      {"the second member fails on its own draw", {pass, noLuck, Below(0.5L), Any(), Over(0.25L), Any()}, 18, 9, 0, 0, 0,
       0, FightGo::On, 6},
      {"the swamp takes two from agility", {pass, noLuck, Over(0.5L), Above(0.25L)}, 20, 9, 1, 0, 0, 0, FightGo::On, 4},
      {"the swamp at the edge", {pass, noLuck, At(0.5L), Above(0.25L), Below(7.0L / 36), Any()}, 20, 9, 1, 0, 0, 0,
       FightGo::Exit, 6},
      {"weariness takes five from both", {pass, noLuck, Above(0.5L, 1.0L / 36), Over(0.25L)}, 23, 14, 0, 2, 0, 0,
       FightGo::On, 4},
      {"weariness at the agility edge", {pass, noLuck, At(0.5L), Above(0.25L), Below(4.0L / 36), Any()}, 23, 14, 0, 2, 0,
       0, FightGo::Exit, 6},
      {"weariness at the luck edge", {pass, noLuck, Above(0.5L), At(0.25L), Below(4.0L / 36), Any()}, 23, 14, 0, 2, 0,
       0, FightGo::Exit, 6},
  };
  for (const Case& c : cases) {
    testing::FightParty p;
    p.Join(0, "A");
    p.Join(1, "B");
    p.Group(0, 1);
    p.g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Agility)) = c.agility1;
    p.g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = c.luck1;
    p.g.PartyCombat(1, PartyCombat::EffectiveStatColumn(Stat::Agility)) = 9;
    p.g.PartyCombat(1, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 0;
    p.g.PartyCombat(0, PartyCombat::Command) = 6;
    p.f.FightSwamp = c.swamp;
    p.g.GameState[GameState::Affliction] = c.affliction;
    p.f.FightSurprise = c.surprise;
    p.g.GameState[GameState::BonusFloor] = c.bonus;
    const uint32_t seed = drawpin::StateFor(c.draws);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FleeAttempt(p.g, p.f), c.go);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
    EXPECT_EQ(p.f.FightFleeFailed, c.go == FightGo::On ? 1 : 0);
  }
}

// A group present whose flag says the party cannot flee stops the flight
// after the first draw, whichever group it is and whatever its monster id.
TEST(FlightEdges, AGroupThatHoldsThePartyStopsTheFlight) {
  struct Case {
    int group;
    float id;
  };
  for (const Case c : {Case{0, 0}, Case{3, 5}}) {
    testing::FightParty p;
    p.Join(0, "A");
    p.Group(0, 1);
    p.Group(c.group, 1, 5, c.id);
    p.g.MonsterGroupStats(c.group, MonsterGroupStats::NoFlightFlag) = 10000;
    p.g.PartyCombat(0, PartyCombat::Command) = 6;
    const uint32_t seed = drawpin::StateFor({Below(0.95L), Over(0.9L)});
    EXPECT_EQ(FleeAttempt(p.g, p.f), FightGo::On) << c.group;
    EXPECT_EQ(drawpin::DrawsSince(seed), 1) << c.group;
  }
}

}  // namespace
}  // namespace game
