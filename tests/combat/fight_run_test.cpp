// A whole fight under the headless front end, through commands to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/testing.h"
#include "fight_fixture.h"
#include "game/mouse.h"
#include "game/procedures.h"

namespace game {
namespace {

using testing::FightParty;
using testing::Sj;

std::string Shot(const char* name) { return std::string(VORLANIS_BUILD_DIR) + "/" + name; }

TEST(FightRun, APartyFightsTheFloorOneMonstersToTheEnd) {
  FightParty p;
  p.Join(0, "ALICE");
  p.Join(1, "BOB");
  con::testing::HeadlessRun run;
  std::string script = "wait 30\nshot " + Shot("fight_menu.png") + "\ngrid " + Shot("fight_menu.txt") + "\n";
  // Fight for both, then accept; enough rounds for the monsters to fall.
  for (int round = 0; round < 12; ++round) script += "type 1\ntype 1\nshot " + Shot("fight_confirm.png") + "\ntype 1\n";
  run.script = script;
  bool returned = false;
  std::string exitGrid;
  con::testing::RunHeadless(run, [&] {
    InstallMouseClickHandler(p.g);
    con::SetRndState(4321);
    FIGHT(p.g);
    returned = true;
    exitGrid = con::GridUtf8();
    return 0;
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(exitGrid, std::string(24, '\n'));
  for (int k = 0; k < 4; ++k) EXPECT_LT(p.g.GroupAlive[k], 1) << k;
  const std::string menu = con::testing::HeadlessRun{}.script;  // keeps the include of testing used
  (void)menu;
}

}  // namespace
}  // namespace game
