// The dispel at the edges of its draws: the one-in-twenty resistance, then
// the margin of level and faith against the monster's level.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/fight_turns.h"
#include "common/draw_pins.h"
#include "console/console.h"
#include "fight_fixture.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::At;
using drawpin::Below;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

TEST(DispelEdges, EachUndeadMeetsTheOneInTwentyThenTheMargin) {
  // Margin: INT(level / 5) (at most 3000) + 5 - the monster's level, at
  // least -10; destroyed unless margin + 2 x (faith - 10) is below draw x 100.
  struct Case {
    const char* what;
    double level;
    float faith, monsterLevel;
    std::vector<Window> draws;
    bool destroyed;
    int used;
    float alive = 1;   // the group's count
    int monster = 0;   // the one undead of the group
    float hp = 9;
    int group = 0;     // the undead group, the target's tens
  };
  const Window stays = Below(0.95L);
  const Case cases[] = {
      {"one in twenty", 50, 20, 0, {Over(0.95L)}, false, 1},
      {"under one in twenty", 50, 20, 0, {Under(0.95L), Below(0.35L)}, true, 2},
      {"under 35", 50, 20, 0, {Below(0.95L, 0.05L), Under(0.35L)}, true, 2},
      {"over 35", 50, 20, 0, {stays, Over(0.35L)}, false, 2},
      {"the level term held at 3000", 20000, 10, 3000, {stays, Over(0.05L)}, false, 2},
      {"the level term at 3000", 20000, 10, 3000, {stays, Under(0.05L)}, true, 2},
      {"the margin raised to -10", 0, 40, 100, {stays, At(0.5L)}, true, 2},
      {"the margin raised to -10, over", 0, 40, 100, {stays, Over(0.5L)}, false, 2},
      {"a level term of 3001 held at 3000", 15005, 10, 3000, {stays, Above(0.05L, 0.01L)}, false, 2},
      {"a margin of -11 raised to -10", 0, 40, 16, {stays, At(0.5L)}, true, 2},
      {"a group counted out draws nothing", 50, 20, 0, {Under(0.95L), Below(0.35L)}, false, 0, 0},
      {"the ninth monster", 50, 20, 0, {Under(0.95L), Below(0.35L)}, true, 2, 1, 8},
      {"one hit point", 50, 20, 0, {Under(0.95L), Below(0.35L)}, true, 2, 1, 0, 1},
      {"the fourth group", 50, 20, 0, {Under(0.95L), Below(0.35L)}, true, 2, 1, 0, 9, 3},
  };
  for (const Case& c : cases) {
    con::Cls();
    auto p = std::make_unique<testing::FightParty>();
    p->Join(0, "ALICE", 2, 2, c.level, 40);
    p->Group(c.group, 1, 9);
    p->g.MonsterState(c.group, 0, MonsterState::HP) = 0;
    p->g.MonsterState(c.group, c.monster, MonsterState::HP) = c.hp;
    p->g.GroupAlive[c.group] = c.alive;
    p->g.MonsterGroupStats(c.group, MonsterGroupStats::TypeCode) = 9000;
    p->g.MonsterGroupStats(c.group, MonsterGroupStats::Level) = c.monsterLevel;
    p->g.GroupUnidentified[c.group] = 0;
    p->g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Faith)) = c.faith;
    p->g.PartyCombat(0, PartyCombat::Target) = static_cast<float>(10 * c.group);
    p->g.PartyCombat(0, PartyCombat::Command) = 3;
    p->f.FightSlot = 0;
    const uint32_t seed = drawpin::StateFor(c.draws);
    MemberNonMeleeAction(p->g, p->f);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(p->g.GroupAlive[c.group], c.destroyed ? c.alive - 1 : c.alive);
    EXPECT_EQ(p->g.MonsterState(c.group, c.monster, MonsterState::HP), c.destroyed ? 0 : c.hp);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
    // One destroyed is told as such.
    EXPECT_EQ(con::GridRow(13).find(testing::Sj("匹の")) != std::string::npos, c.destroyed);
  }
}

}  // namespace
}  // namespace game
