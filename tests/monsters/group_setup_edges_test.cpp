// A group's size and recognition at the edges of their draws.
#include <gtest/gtest.h>

#include <vector>

#include "common/draw_pins.h"
#include "game/monster_group.h"
#include "monster_fixture.h"
#include "monsters/group_setup.h"

namespace game {
namespace {

using drawpin::Any;
using drawpin::Above;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

using GroupSetupEdges = testing::MonsterFixture;

TEST_F(GroupSetupEdges, RecognitionUnderTwiceTheKnowledgeInSixtyThenOneDieARoll) {
  // Knowledge 15: recognised when the first draw x 60 is below 30. Size code
  // 320: two rolls of INT(draw x 3 + 1).
  struct Case {
    std::vector<Window> draws;
    float unidentified, alive;
  };
  const Case cases[] = {
      {{At(0.5L), Below(1.0L / 3), Below(1.0L / 3)}, 1, 2},
      {{Under(0.5L), Between(1.0L / 3, 2.0L / 3), Between(1.0L / 3, 2.0L / 3)}, 0, 4},
      {{Any(), Under(2.0L / 3), Above(2.0L / 3)}, -1, 5},
      {{Any(), Under(1.0L / 3), Above(2.0L / 3)}, -1, 4},
      {{Any(), Over(1.0L / 3), Below(1.0L / 3)}, -1, 3},
      {{Any(), Below(1.0L / 3), Over(2.0L / 3)}, -1, 4},
  };
  for (const Case& c : cases) {
    g.GroupUnidentified[1] = 1;
    f.FightTopKnowledge = 15;
    g.MonsterGroupStats(1, MonsterGroupStats::GroupSize) = 320;
    const uint32_t seed = drawpin::StateFor(c.draws);
    RollGroupSize(g, f, 1);
    if (c.unidentified >= 0) {
      EXPECT_EQ(g.GroupUnidentified[1], c.unidentified);
    }
    EXPECT_EQ(g.GroupAlive[1], c.alive);
    EXPECT_EQ(DrawsSince(seed), 3);
  }
}

// No group holds more than nine: size code 218 is eight and one die of two,
// 217 seven and one die of two.
TEST_F(GroupSetupEdges, AGroupIsHeldToNine) {
  struct Case {
    float code;
    Window die;
    float alive;
  };
  const Case cases[] = {
      {217, Over(0.5L), 9},  {218, Under(0.5L), 9}, {218, At(0.5L), 9},  // ten held to nine
      {217, Under(0.5L), 8},
  };
  for (const Case& c : cases) {
    f.FightTopKnowledge = 15;
    g.MonsterGroupStats(1, MonsterGroupStats::GroupSize) = c.code;
    const uint32_t seed = drawpin::StateFor({Any(), c.die});
    RollGroupSize(g, f, 1);
    EXPECT_EQ(g.GroupAlive[1], c.alive) << c.code << " " << c.die;
    EXPECT_EQ(DrawsSince(seed), 2);
  }
}

}  // namespace
}  // namespace game
