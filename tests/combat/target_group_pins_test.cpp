// The groups a member may aim at: as many as stand in a row from the first,
// a group of a single monster counting as standing.
#include <gtest/gtest.h>

#include <string>

#include "combat/command_steps.h"
#include "combat/fight.h"
#include "console/console.h"
#include "console/testing.h"
#include "fight_fixture.h"
#include "game/mouse.h"
#include "game/party_combat.h"

namespace game {
namespace {

TEST(TargetGroupPins, AGroupOfOneMonsterCanBeAimedAt) {
  // A fighter types the number of the last group standing; a group past the
  // last one standing is not offered, and its key is not taken.
  struct Case {
    const char* what;
    float alive[4];
    const char* script;
    float target;
  };
  const Case cases[] = {
      {"the third of one", {2, 2, 1, 0}, "type 3\n", 20},
      {"the fourth of one", {2, 2, 2, 1}, "type 4\n", 30},
      {"no fourth while the fourth is empty", {2, 2, 1, 0}, "type 4\ntype 3\n", 20},
      {"no third or fourth after an empty third", {2, 2, 0, 1}, "type 3\ntype 4\ntype 2\n", 10},
  };
  for (const Case& c : cases) {
    testing::FightParty p;
    p.Join(0, "A");
    for (int k = 0; k < 4; ++k) {
      if (c.alive[k] > 0) p.Group(k, static_cast<int>(c.alive[k]));
    }
    p.f.FightEntryMember = 1;
    p.g.PartyCombat(0, PartyCombat::Command) = 1;
    CmdStep step = CmdStep::Multiplier;
    con::testing::HeadlessRun run;
    run.script = c.script;
    con::testing::RunHeadless(run, [&] {
      InstallMouseClickHandler(p.g);
      step = ChooseTargetGroup(p.g, p.f);
      return 0;
    });
    EXPECT_EQ(step, CmdStep::EndMember) << c.what;
    EXPECT_EQ(p.g.PartyCombat(0, PartyCombat::Target), c.target) << c.what;
  }
}

}  // namespace
}  // namespace game
