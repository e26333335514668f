// The victory's lines, read whole from the grid while their message waits.
#include <gtest/gtest.h>

#include <memory>

#include "combat/fight_turns.h"
#include "common/grid_text.h"
#include "console/console.h"
#include "console/testing.h"
#include "fight_fixture.h"
#include "game/mouse.h"

namespace game {
namespace {

using testing_support::GridAndShot;
using testing_support::GridText;
using testing_support::Screen;

constexpr char kVictoryLines[] = R"(









                            パーティーのメンバーは

                          それぞれ  5  の経験値を得た






   ALDO            Ｎ   FIGHTER        10           40 / 40           正常
   BERYL           Ｎ   FIGHTER        10           40 / 40           正常
   CARA            Ｎ   FIGHTER        10            0 / 0            死亡
)";

// Ten points of experience for two members who can act: five each; the dead
// third member gets nothing.
TEST(VictoryScreen, TheSharedExperienceStandsUntilTheMessageIsTaken) {
  auto p = std::make_unique<testing::FightParty>();
  for (int k = 0; k < 4; ++k) {
    p->f.FightGroupIds[k] = -1;
    p->f.FightGroupSeen[k] = 0;
  }
  p->Join(0, "ALDO");
  p->Join(1, "BERYL");
  p->Join(2, "CARA", 0, 2, 5, 0);
  p->g.MemberStats(2, MemberStats::Condition) = 20000;
  p->g.GameValues[GameValues::FightExperience] = 10;
  p->g.GameState[GameState::MessageTime] = 10000;
  con::Cls();
  con::testing::HeadlessRun run;
  run.script = GridAndShot("victory.txt") + "type x\n";
  con::testing::RunHeadless(run, [&] {
    InstallMouseClickHandler(p->g);
    FightVictory(p->g, p->f);
    return 0;
  });
  EXPECT_EQ(GridText("victory.txt"), Screen(kVictoryLines));
}

}  // namespace
}  // namespace game
