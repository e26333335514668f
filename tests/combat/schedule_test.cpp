// The round's schedule: the initiative that weariness and the swamp take, and
// who of the party strikes at which tick.
#include <gtest/gtest.h>

#include <cstdint>

#include "combat/fight.h"
#include "console/console.h"
#include "runtime/random.h"
#include "fight_fixture.h"
#include "game/party_combat.h"

namespace game {
namespace {

using testing::FightParty;

TEST(ScheduleInitiative, WearinessAndTheSwampLowerTheInitiative) {
  struct Case { float command, initiative; bool weary, swamp; float least, most; };
  const Case cases[] = {
      {1, 3, true, false, 3, 3},        // q = 0: nothing lost
      {1, 4, true, false, 3, 3},
      {1, 300, true, false, 151, 225},  // q = 75: 75 to 149
      {5, 300, true, false, 300, 300},  // only fighters tire
      {5, -2, true, false, 1, 1},       // but every slot is raised to 1
      {5, -2, false, true, -2, -2},     // no floor without weariness
      {4, 4, false, true, -1, 1},       // an item user sinks into the swamp
      {1, 4, false, true, -1, 1},
      {2, 4, false, true, 4, 4},        // a caster does not
      {1, 3, true, true, -2, 0},        // the swamp after the floor of weariness
  };
  for (const Case& c : cases) {
    float least = 1000, most = -1000;
    FightParty p;
    p.Join(0, "A");
    p.Group(0, 1);
    p.g.MemberStats(0, MemberStats::Condition) = 11;  // asleep: tired all the same, but never acting
    // Enough draws to meet both ends of the widest range.
    const uint32_t seeds = c.most - c.least > 10 ? 400 : 40;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
      p.g.PartyCombat(0, PartyCombat::Command) = c.command;
      p.g.PartyCombat(0, PartyCombat::Spell) = 0;
      p.g.ActionOrder(0, 0) = c.initiative;
      p.g.GameState[GameState::Affliction] = c.weary ? 2 : 0;
      p.f.FightSwamp = c.swamp ? 1 : 0;
      con::SetRndState(seed * 7919);
      InitiativeSchedule(p.g, p.f);
      const float v = p.g.ActionOrder(0, 0);
      if (v < least) least = v;
      if (v > most) most = v;
    }
    EXPECT_EQ(least, c.least) << c.command << " " << c.initiative;
    EXPECT_EQ(most, c.most) << c.command << " " << c.initiative;
  }
}

// A seed whose first draw rolls a blow of 95 or less.
uint32_t SeedFirstBlowAtMost95(uint32_t from) {
  for (uint32_t s = from;; ++s) {
    con::SetRndState(s);
    if (static_cast<int>(con::Rnd() * 100 + 1) <= 95) return s;
  }
}

TEST(ScheduleTurns, TheFirstMemberWhoseTickHasComeStrikesTheSharedTarget) {
  // Two members aim at one monster of 1 hit point, whose first hit slays.
  struct Case { float init0, init1, condition0, fleeFailed; int striker; };
  const Case cases[] = {
      {200, 200, 1, 0, 0},     // a tie: the lower slot first
      {200, 250, 1, 0, 1},
      {300, 1, 1, 0, 0},       // the first tick
      {0, -5, 1, 0, -1},       // below every tick: never
      {300, 300, 1, 1, -1},    // the flight failed: the party stands still
      {300, 100, 11, 0, 1},    // asleep: passed over at every tick
      {300, 100, 101, 0, 1},   // paralysed
      {100, 300, 1001, 1, -1},
      {100, 50, 1001, 0, 0},   // poisoned, yet it acts
  };
  for (const Case& c : cases) {
    FightParty p;
    p.Join(0, "A", 1, 2, 1);
    p.Join(1, "B", 1, 2, 1);
    p.Group(0, 1, 1);
    p.g.GameState[GameState::StoneEffect] = 3;
    for (int s = 0; s < 2; ++s) {
      p.g.PartyCombat(s, PartyCombat::Command) = 1;
      p.g.PartyCombat(s, PartyCombat::Target) = 0;
      p.g.PartyCombat(s, PartyCombat::HitBonus) = 200;
    }
    p.g.ActionOrder(0, 0) = c.init0;
    p.g.ActionOrder(0, 1) = c.init1;
    p.g.MemberStats(0, MemberStats::Condition) = c.condition0;
    p.f.FightFleeFailed = c.fleeFailed;
    con::SetRndState(SeedFirstBlowAtMost95(1));
    EXPECT_EQ(InitiativeSchedule(p.g, p.f), FightGo::On);
    for (int s = 0; s < 2; ++s)
      EXPECT_EQ(p.g.PartyCombat(s, PartyCombat::Command), s == c.striker ? 0 : 1) << c.init0 << " " << c.init1;
    EXPECT_EQ(p.g.MonsterState(0, 0, MonsterState::HP), c.striker < 0 ? 1 : 0);
    EXPECT_EQ(p.g.GroupAlive[0], c.striker < 0 ? 1 : 0);
    EXPECT_EQ(p.g.GroupRoundSize(0, 0), 1);
  }
}

TEST(ScheduleTurns, OnlyTheFrontThreeStrikeAndEachOnlyItsOwnMonster) {
  con::Cls();
  FightParty p;
  for (int s = 0; s < 5; ++s) p.Join(s, "M", 0, 2, 1);
  p.Group(0, 3, 1000000);
  p.g.MonsterState(0, 1, MonsterState::HP) = 0;  // slot 1's monster fell before
  for (int s = 0; s < 5; ++s) {
    p.g.PartyCombat(s, PartyCombat::Command) = 1;
    p.g.PartyCombat(s, PartyCombat::Target) = static_cast<float>(s % 3);
    p.g.PartyCombat(s, PartyCombat::HitBonus) = 200;
    p.g.ActionOrder(0, s) = 300;
  }
  con::SetRndState(12);
  InitiativeSchedule(p.g, p.f);
  const float expected[5] = {0, 1, 0, 1, 1};
  for (int s = 0; s < 5; ++s) EXPECT_EQ(p.g.PartyCombat(s, PartyCombat::Command), expected[s]) << s;
  EXPECT_EQ(p.g.MonsterState(0, 1, MonsterState::HP), 0);
  EXPECT_EQ(p.Row(6, 60, 5), " 0   ");
}

}  // namespace
}  // namespace game
