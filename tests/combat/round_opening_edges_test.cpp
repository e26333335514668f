// The round's opening at the edges of its draws: each group's chance to be
// identified, the round's die, and the initiative of members and monsters.
#include <gtest/gtest.h>

#include <vector>

#include "combat/fight.h"
#include "common/draw_pins.h"
#include "fight_fixture.h"

namespace game {
namespace {

using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

TEST(RoundOpeningEdges, EachGroupIsIdentifiedUnderTwiceTheTopKnowledge) {
  // Knowledge 25: a group is identified when its draw x 100 is below 50.
  struct Case {
    std::vector<Window> draws;
    float first, second, third, fourth;
  };
  const Window a = Any();
  const Case cases[] = {
      {{At(0.5L), Below(0.5L), drawpin::Above(0.5L), Below(0.5L)}, 1, 0, 1, 0},
      {{Under(0.5L), drawpin::Above(0.5L), a, a}, 0, 1, -1, -1},
  };
  for (const Case& c : cases) {
    testing::FightParty p;
    p.g.GameState[GameState::MonsterPicturesOff] = 1;
    p.f.FightTopKnowledge = 25;
    for (int k = 0; k < 4; ++k) p.g.GroupUnidentified[k] = 1;
    const uint32_t seed = drawpin::StateFor(c.draws);
    RoundStart(p.g, p.f);
    EXPECT_EQ(drawpin::DrawsSince(seed), 4);
    const float want[] = {c.first, c.second, c.third, c.fourth};
    for (int k = 0; k < 4; ++k)
      if (want[k] >= 0) {
        EXPECT_EQ(p.g.GroupUnidentified[k], want[k]) << k;
        // The group the monsters came from is marked seen, the first one too.
        EXPECT_EQ(p.f.FightGroupSeen[k], want[k] == 0 ? 1 : 0) << k;
      }
  }
}

// With pictures on, the round shows the picture of each group with a
// monster left, and only those.
TEST(RoundOpeningEdges, OnlyAGroupWithMonstersLeftShowsItsPicture) {
  testing::FightParty p;
  p.g.GameState[GameState::MonsterPicturesOff] = 0;
  p.f.FightTopKnowledge = 0;
  p.Group(1, 1);
  p.f.FightGroupIndex = 9;
  RoundStart(p.g, p.f);
  EXPECT_EQ(p.f.FightGroupIndex, 1);
}

TEST(RoundOpeningEdges, TheDieGrowsWhileItsDrawIsAboveThreeInTenAndEveryoneRollsIt) {
  // Member agility 10 and monster speed 10: 20 + INT(draw x die) each, the
  // member's swamp loss INT(draw x 4) drawn before its roll.
  struct Case {
    const char* what;
    float swamp;
    std::vector<Window> draws;
    float member, monster;
    float stone = 0;  // the stone's effect: 7 puts the members 100 ahead
  };
  const Window up = drawpin::Above(0.3L);
  const Case cases[] = {
      {"die 5", 0, {Under(0.3L), Between(0.8L, 1), Below(0.2L)}, 24, 20},
      {"die 5, just under its top", 0, {Below(0.3L), Under(0.8L), drawpin::Above(0.8L)}, 23, 24},
      {"die 6", 0, {Over(0.3L), Below(0.3L), drawpin::Above(5.0L / 6), Below(1.0L / 6)}, 25, 20},
      {"die 12 after seven, no eighth draw", 0, {up, up, up, up, up, up, up, drawpin::Above(11.0L / 12), Below(1.0L / 12)},
       31, 20},
      {"the swamp's draw first", 1, {Below(0.3L), drawpin::Above(0.75L), Below(0.2L), Between(0.8L, 1)}, 17, 24},
      {"the swamp's draw under a quarter", 1, {Below(0.3L), Under(0.25L), Between(0.8L, 1), Below(0.2L)}, 24, 20},
      {"the stone's seventh effect", 0, {Under(0.3L), Between(0.8L, 1), Below(0.2L)}, 124, 20, 7},
  };
  for (const Case& c : cases) {
    testing::FightParty p;
    p.Join(0, "A");
    p.g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Agility)) = 10;
    p.Group(0, 1);
    p.g.MonsterSpeed(0, 0) = 10;
    p.f.FightSwamp = c.swamp;
    p.g.GameState[GameState::StoneEffect] = c.stone;
    const uint32_t seed = drawpin::StateFor(c.draws);
    RollInitiative(p.g, p.f);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(p.g.ActionOrder(0, 0), c.member);
    EXPECT_EQ(p.g.ActionOrder(1, 0), c.monster);
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size()));
  }
}

TEST(RoundOpeningEdges, EveryMonsterOfEveryGroupRollsAndNoneGoesPast300) {
  // Agility and speed 150: 300 + INT(draw x 5), held at 300. The die's draw,
  // the member's and the monsters' in turn, nine in each of four groups.
  testing::FightParty p;
  p.Join(0, "A");
  p.g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Agility)) = 150;
  for (int k = 0; k < 4; ++k) {
    p.Group(k, 9);
    for (int m = 0; m < 9; ++m) p.g.MonsterSpeed(k, m) = 150;
  }
  std::vector<Window> draws = {Under(0.3L), Between(0.2L, 0.4L), Between(0.2L, 0.4L)};
  while (draws.size() < 38) draws.push_back(drawpin::Any());
  const uint32_t seed = drawpin::StateFor(draws);
  RollInitiative(p.g, p.f);
  EXPECT_EQ(drawpin::DrawsSince(seed), 38);
  EXPECT_EQ(p.g.ActionOrder(0, 0), 300);
  for (int k = 0; k < 4; ++k)
    for (int m = 0; m < 9; ++m) EXPECT_EQ(p.g.ActionOrder(k + 1, m), 300) << k << " " << m;
}

}  // namespace
}  // namespace game
