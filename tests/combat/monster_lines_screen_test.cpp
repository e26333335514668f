// A monster's call for companions and its gaze read whole from the grid:
// who acts, on whom, and what came of it.
#include <gtest/gtest.h>

#include <memory>

#include "combat/fight_turns.h"
#include "common/grid_text.h"
#include "runtime/random.h"
#include "turn_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace monster_lines_screen {

using testing_support::GridNowIs;

constexpr char kCameCall[] = R"(







                        KOBOLD は

                          仲間を呼んだ

                          仲間が現れた
)";
constexpr char kRefusedCall[] = R"(







                        KOBOLD は

                          仲間を呼んだ

                          しかし仲間は現れなかった
)";

constexpr char kWardedGaze[] = R"(







                        KOBOLD は

                          CAROL を

                          睨みつけた

                              しかし　効果は無かった
)";

// The second monster of a group of three calls; a draw over 6 in 10 leaves
// the call unanswered.
TEST(MonsterLinesScreen, TheCallStandsWholeAnsweredOrNot) {
  struct Case {
    const char* name;
    bool answered;
    const char* expected;
  };
  const Case cases[] = {{"monster_call_came.txt", true, kCameCall}, {"monster_call_refused.txt", false, kRefusedCall}};
  for (const Case& c : cases) {
    con::Cls();
    auto p = std::make_unique<testing::FightParty>();
    p->Join(0, "ALICE", 0, 2, 5, 40);
    p->Group(0, 3, 9);
    p->g.GroupRoundSize(0, 0) = 3;
    p->g.MonsterState(0, 1, MonsterState::Action) = 3;
    testing::StateWhere([&] { return (con::Rnd() * 10 > 6) != c.answered; });
    p->f.FightRow = 1;
    p->f.FightSlot = 1;
    MonsterTurn(p->g, p->f);
    EXPECT_TRUE(GridNowIs(c.name, c.expected));
  }
}

// A sealed monster's gaze on the third member takes no draw and holds no one.
TEST(MonsterLinesScreen, AWardedGazeStandsWhole) {
  con::Cls();
  auto p = std::make_unique<testing::FightParty>();
  p->Join(0, "ALICE", 0, 2, 5, 40);
  p->Join(1, "BOB", 0, 2, 5, 40);
  p->Join(2, "CAROL", 0, 2, 5, 40);
  p->Group(0, 3, 9);
  p->g.MonsterState(0, 0, MonsterState::Seals) = 1000;
  p->g.MonsterState(0, 0, MonsterState::Action) = 35;
  p->f.FightRow = 1;
  p->f.FightSlot = 0;
  MonsterTurn(p->g, p->f);
  EXPECT_TRUE(GridNowIs("monster_gaze_warded.txt", kWardedGaze));
}

}  // namespace monster_lines_screen
}  // namespace game
