// The schedule's weariness and swamp losses at the edges of their draws.
#include <gtest/gtest.h>

#include <vector>

#include "combat/fight.h"
#include "common/draw_pins.h"
#include "runtime/random.h"
#include "fight_fixture.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

TEST(ScheduleEdges, WearinessTakesAQuarterAndADrawOfItThenTheSwampThreeToFive) {
  // Initiative 300 under weariness: q = 75, a loss of 75 + INT(draw x 75);
  // on the swamp a loss of 3 + INT(draw x 3), drawn after the weariness.
  struct Case {
    float initiative;
    bool weary, swamp;
    std::vector<Window> draws;
    float after;
  };
  const Case cases[] = {
      {300, true, false, {Under(1.0L / 75)}, 225},
      {300, true, false, {Over(74.0L / 75)}, 151},
      {4, false, true, {Under(1.0L / 3)}, 1},
      {4, false, true, {Over(1.0L / 3)}, 0},
      {4, false, true, {Over(2.0L / 3)}, -1},
      {300, true, true, {Under(1.0L / 75), Above(2.0L / 3)}, 220},
      // Weariness lifts an order of 0 to 1, after its draw (of nothing).
      {0, true, false, {drawpin::Any()}, 1},
  };
  for (const Case& c : cases) {
    testing::FightParty p;
    p.Join(0, "A");
    p.Group(0, 1);
    p.g.MemberStats(0, MemberStats::Condition) = 11;  // asleep: loses its initiative but never acts
    p.g.PartyCombat(0, PartyCombat::Command) = 1;
    p.g.PartyCombat(0, PartyCombat::Spell) = 0;
    p.g.ActionOrder(0, 0) = c.initiative;
    p.g.GameState[GameState::Affliction] = c.weary ? 2 : 0;
    p.f.FightSwamp = c.swamp ? 1 : 0;
    const uint32_t seed = drawpin::StateFor(c.draws);
    InitiativeSchedule(p.g, p.f);
    EXPECT_EQ(p.g.ActionOrder(0, 0), c.after) << c.initiative << " " << c.weary << c.swamp;
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size())) << c.initiative << " " << c.weary << c.swamp;
  }
}

// A full party of six, weary and on the swamp: the losses and the ticks go
// through its six members and no further.
TEST(ScheduleEdges, AFullPartyIsScheduledToItsLastMember) {
  testing::FightParty p;
  for (int s = 0; s < 6; ++s) {
    p.Join(s, "M");
    p.g.MemberStats(s, MemberStats::Condition) = 11;  // asleep: never acts
    p.g.PartyCombat(s, PartyCombat::Command) = 1;
    p.g.ActionOrder(0, s) = 20;
  }
  p.Group(0, 1);
  p.g.GameState[GameState::Affliction] = 2;
  p.f.FightSwamp = 1;
  const uint32_t seed = con::RndState();
  FightGo go = FightGo::Exit;
  EXPECT_NO_THROW(go = InitiativeSchedule(p.g, p.f));
  EXPECT_EQ(go, FightGo::On);
  EXPECT_EQ(drawpin::DrawsSince(seed), 12);
}

// The ticks run down to 1 through every group and every monster: the last
// monster of the last group, on tick 1, flees; each group's count for the
// round is taken first.
TEST(ScheduleEdges, TheLastMonsterOfTheLastGroupActsOnTheLastTick) {
  testing::FightParty p;
  p.Join(0, "A");
  for (int k = 0; k < 4; ++k) {
    p.Group(k, 9);
    p.g.GroupRoundSize(k, 1) = 5;
  }
  p.g.MonsterState(3, 8, MonsterState::Action) = 4;
  p.g.ActionOrder(4, 8) = 1;
  InitiativeSchedule(p.g, p.f);
  EXPECT_EQ(p.g.MonsterState(3, 8, MonsterState::HP), 0);
  EXPECT_EQ(p.g.GroupAlive[3], 8);
  EXPECT_EQ(p.g.GroupRoundSize(3, 0), 9);
  EXPECT_EQ(p.g.GroupRoundSize(3, 1), 0);
}

}  // namespace
}  // namespace game
