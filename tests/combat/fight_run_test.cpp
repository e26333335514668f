// A whole fight under the headless front end, through commands to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
using testing::Sj;

// Pictures for looking at go to the screens folder; grids and logs the test reads stay in its own.
std::string Shot(const char* name) {
  const std::string n = name;
  return n.ends_with(".png") ? testing_support::ScreenFile(n) : testing_support::OwnFile(n);
}

TEST(FightRun, APartyFightsTheFloorOneMonstersToTheEnd) {
  FightParty p;
  p.Join(0, "ALICE");
  p.Join(1, "BOB");
  p.g.GameState[GameState::MusicState] = 0;
  const std::string log = Shot("fight_sound.log");
  std::filesystem::remove(log);
  con::HeadlessRun run;
  run.soundLog = log;
  std::string script = "wait 30\nshot " + Shot("fight_menu.png") + "\ngrid " + Shot("fight_menu.txt") + "\n";
  // Fight for both, then accept, round after round until the fight is over.
  for (int round = 0; round < 40; ++round) script += "type 1\ntype 1\nshot " + Shot("fight_run_confirm.png") + "\ntype 1\n";
  run.script = script;
  bool returned = false;
  std::string exitGrid;
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(p.g);
    con::SetRndState(4321);
    FIGHT(p.g, 0);
    returned = true;
    exitGrid = con::GridUtf8();
    return 0;
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(exitGrid, std::string(24, '\n'));
  // Either side is down: no monster stands, or no member can fight on.
  bool monsters = false, members = false;
  for (int k = 0; k < 4; ++k) monsters = monsters || (p.g.MonsterId[k] >= 0 && p.g.GroupAlive[k] > 0);
  for (int s = 0; s < 2; ++s) {
    const float w = p.g.MemberStats(s, MemberStats::Condition);
    members = members || w < 100 || w == 1001;
  }
  EXPECT_FALSE(monsters && members);
  EXPECT_EQ(p.g.GameState[GameState::ShopApproach], 30);
  for (int c = 24; c <= 34; ++c) EXPECT_EQ(p.g.PartyCombat(0, c), 0) << c;

  const std::string menu = game::test::HeadlessGame::ReadFile(Shot("fight_menu.txt"));
  EXPECT_NE(menu.find("ALICE は どうしますか ?"), std::string::npos) << menu;
  EXPECT_NE(menu.find("1 直接戦闘     (F)"), std::string::npos) << menu;

  // The fight music opens at every round and the alias closes at the end.
  const std::string sound = game::test::HeadlessGame::ReadFile(log);
  const std::string open = "OPEN SEQUENCER!M-FIGHT.MID ALIAS MIDI1";
  ASSERT_NE(sound.find(open), std::string::npos) << sound;
  EXPECT_LT(sound.find("CLOSE MIDI1"), sound.find(open)) << sound;
  EXPECT_NE(sound.find(open, sound.find(open) + 1), std::string::npos) << sound;
  EXPECT_EQ(sound.substr(sound.rfind("CLOSE")), "CLOSE MIDI1\n") << sound;
}

}  // namespace
}  // namespace game
