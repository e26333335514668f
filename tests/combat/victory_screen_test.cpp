// The victory's lines, read whole from the grid while their message waits.
#include <gtest/gtest.h>

#include <memory>

#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "common/grid_text.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/upkeep.h"

namespace game {
namespace {

using testing_support::GridAndShot;
using testing_support::GridText;
using testing_support::Screen;

// CARA keeps her row but has no part in the sharing: the pool of 10 is divided between the two
// able members, so the line says 5, where counting her would have given 3.
constexpr char kVictoryLines[] = R"(









                            パーティーのメンバーは

                          それぞれ  5  の経験値を得た






   ALDO            Ｎ   FIGHTER        10           40 / 40           正常
   BERYL           Ｎ   FIGHTER        10           40 / 40           正常
   CARA            Ｎ   FIGHTER        10            0 / 0            死亡
)";

// The plus after ALDO's 40 comes from his HPChange of 3, and the two poisoned members carry a
// minus before 毒. FINN's HP of 0 still stands beside a maximum of 40.
constexpr char kRows[] = R"(


















   ALDO            Ｎ   FIGHTER        10           40+/ 40           正常
   BERYL           Ｎ   FIGHTER        10           33 / 40         －毒
   CARA            Ｎ   FIGHTER        10           21 / 40         －毒 眠り
   DORN            Ｎ   FIGHTER        10           40 / 40           麻痺
   ELKE            Ｎ   FIGHTER        10           40 / 40           石化
   FINN            Ｎ   FIGHTER        10            0 / 40           霊魂
)";
// The party's rows are the same as in kRows: settling ALDO's 2 drained levels only adds the line
// on row 10.
constexpr char kDrained[] = R"(










                        ALDO は  2  レベル分の経験値を失った







   ALDO            Ｎ   FIGHTER        10           40+/ 40           正常
   BERYL           Ｎ   FIGHTER        10           33 / 40         －毒
   CARA            Ｎ   FIGHTER        10           21 / 40         －毒 眠り
   DORN            Ｎ   FIGHTER        10           40 / 40           麻痺
   ELKE            Ｎ   FIGHTER        10           40 / 40           石化
   FINN            Ｎ   FIGHTER        10            0 / 40           霊魂
)";

// Ten points of experience for two members who can act: five each; the dead
// third member gets nothing.
TEST(VictoryScreen, TheSharedExperienceStandsUntilTheMessageIsTaken) {
  auto p = std::make_unique<testing::FightParty>();
  // No monster group stands in the four places, so the victory has no kinds to mark.
  for (int k = 0; k < 4; ++k) {
    p->f.FightGroupIds[k] = -1;
    p->f.FightGroupSeen[k] = 0;
  }
  p->Join(0, "ALDO");
  p->Join(1, "BERYL");
  // The last argument gives CARA the 0 / 0 of her row; the other two keep the helper's 40.
  p->Join(2, "CARA", 0, 2, 5, 0);
  p->g.MemberStats(2, MemberStats::Condition) = 20000;
  p->g.GameValues[GameValues::FightExperience] = 10;
  // A long message time, so that the script's shot finds the lines still standing and the typed x
  // ends the wait.
  p->g.GameState[GameState::MessageTime] = 10000;
  con::Cls();
  con::HeadlessRun run;
  // The shot comes before the key, since the key takes the message away.
  run.script = GridAndShot("victory.txt") + "type x\n";
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(p->g);
    FightVictory(p->g, p->f);
    return 0;
  });
  EXPECT_EQ(GridText("victory.txt"), Screen(kVictoryLines));
}

// The party's rows as the upkeep redraws them after a fight, one member in
// each state it writes: well, poisoned, poisoned and asleep, paralysed, of
// stone, a soul, and a ring's gain; then a member's drained levels settled.
TEST(VictoryScreen, TheRowsShowEveryConditionAndTheDrainedLevelsAreSaid) {
  auto p = std::make_unique<testing::FightParty>();
  struct Member { const char* name; double hp; float condition; };
  // Condition is read by its decimal places: 1 is well, 10 more asleep, 100 more paralysed, 1000
  // more poisoned. CARA's 1011 is 1 + 10 + 1000 and so shows both 毒 and 眠り.
  const Member members[] = {{"ALDO", 40, 1},     {"BERYL", 33, 1001}, {"CARA", 21, 1011},
                            {"DORN", 40, 101},   {"ELKE", 40, 10001}, {"FINN", 0, 25000}};
  for (int s = 0; s < 6; ++s) {
    p->Join(s, members[s].name);
    p->g.MemberValues(s, MemberValues::HP) = members[s].hp;
    p->g.MemberStats(s, MemberStats::Condition) = members[s].condition;
  }
  p->g.PartyCombat(0, PartyCombat::HPChange) = 3;
  p->g.PartyCombat(0, PartyCombat::DrainedLevels) = 2;
  p->g.GameState[GameState::MessageTime] = 10000;
  p->g.GameState[GameState::ScreenMode] = 0;  // the rows drawn
  con::Cls();
  con::HeadlessRun run;
  // Each shot has its own x: the first ends TMWAIT after the redraw, the second the wait on the
  // drained levels' line.
  run.script = GridAndShot("victory_rows.txt") + "type x\n" + GridAndShot("victory_drained.txt") + "type x\n";
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(p->g);
    // CCHEC2 also moves the unfit behind the fit; the members joined in an order it leaves alone,
    // so row and slot agree.
    CCHEC2(p->g);
    TMWAIT(p->g);
    SettleDrainedLevels(p->g, p->f);
    return 0;
  });
  EXPECT_TRUE(testing_support::ScreenIs("victory_rows.txt", kRows));
  EXPECT_TRUE(testing_support::ScreenIs("victory_drained.txt", kDrained));
}

}  // namespace
}  // namespace game
