// A melee blow in a whole fight under the headless front end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/headless_run.h"
#include "combat/fight.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/mouse.h"

namespace game {
namespace {

using testing::FightParty;

// Pictures for looking at go to the screens folder; grids and logs the test reads stay in its own.
std::string MeleeShot(const char* name) {
  const std::string n = name;
  return n.ends_with(".png") ? testing_support::ScreenFile(n) : testing_support::OwnFile(n);
}

TEST(MeleeRun, TheAttackStaysOnScreenUntilAKey) {
  FightParty p;
  p.Join(0, "ALICE", 0, 2, 30);
  p.g.GameState[GameState::MessageTime] = 10000;
  con::HeadlessRun run;
  // Fight, accept, and look while the attack's pause waits for a key.
  std::string script = "wait 30\ntype 1\nwait 10\ntype 1\nwait 10\ngrid " + MeleeShot("melee_attack.txt") + "\nshot " +
                       MeleeShot("melee_attack.png") + "\n";
  for (int k = 0; k < 200; ++k) script += "type 1\n";
  run.script = script;
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(p.g);
    con::SetRndState(4318);
    FIGHT(p.g, 0);
    return 0;
  });
  const std::string grid = game::test::HeadlessGame::ReadFile(MeleeShot("melee_attack.txt"));
  std::vector<std::string> rows;
  for (size_t at = 0, end; (end = grid.find('\n', at)) != std::string::npos; at = end + 1) rows.push_back(grid.substr(at, end - at));
  ASSERT_EQ(rows.size(), 24u) << grid;
  EXPECT_EQ(rows[7].substr(24), "ALICE は") << grid;
  EXPECT_EQ(rows[9].substr(24), "BAT を") << grid;
  EXPECT_EQ(rows[11].substr(26), " 1  回攻撃して  1  回命中") << grid;
  EXPECT_EQ(rows[13].substr(28), " 2  のダメージを与えた") << grid;
  EXPECT_EQ(rows[15].substr(24), "BAT は倒れた") << grid;
}

}  // namespace
}  // namespace game
