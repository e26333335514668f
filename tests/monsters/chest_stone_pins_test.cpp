// The colour of a miracle stone where its second draw decides it: the red
// one is drawn again among the five after it only on that draw's say.
#include <gtest/gtest.h>

#include <vector>

#include "common/draw_pins.h"
#include "console/testing.h"
#include "game/mouse.h"
#include "monster_fixture.h"
#include "monsters/chest_rewards.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Below;
using drawpin::Between;
using drawpin::Window;

class ChestStonePins : public testing::MonsterFixture {};

TEST_F(ChestStonePins, TheRedStoneIsDrawnAgainOnlyWhenItsOwnDrawSaysSo) {
  // On floor 30,000 the last prize is special under 1 in 20 and then under
  // 1 in 10; no rod above 0.15. The colour is INT(draw x 7); red (1) is
  // drawn again as 2 + INT(draw x 5) when the next draw x 10 is above 3;
  // the stone is kept when the draw after is under 0.189 (luck 18).
  // The windows sit where INT(draw x 5) and INT(draw x 6) part.
  struct Case {
    const char* what;
    Window again;
    std::vector<Window> after;
    float item;
  };
  const Case cases[] = {
      {"just over three in ten: drawn again", Between(0.301L, 0.39L), {Between(0.17L, 0.19L), Below(0.1L)}, 9911},
      {"just under it: red kept", Between(0.28L, 0.299L), {Below(0.1L)}, 9910},
      {"drawn again high, then kept", Above(0.9L), {Between(0.6L, 0.79L), Below(0.1L)}, 9914},
  };
  for (const Case& c : cases) {
    std::vector<Window> draws = {Below(0.05L), Below(0.1L), Above(0.15L), Between(1.0L / 7, 2.0L / 7), c.again};
    draws.insert(draws.end(), c.after.begin(), c.after.end());
    con::testing::HeadlessRun run;
    run.script = "key Enter\nkey Enter\nkey Enter\n";
    int used = 0;
    con::testing::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      g.PartyState[PartyState::Count] = 0;
      for (int s = 0; s < 3; ++s) Member(s, "P" + std::to_string(s), 0, 1, 10, 10, 1);
      f.FightActiveMembers = 3;
      g.PartyState[PartyState::Floor] = 30000;
      g.MemberStats(2, MemberStats::StatSlot + 6) = 18;
      g.GameState[GameState::StoneEffect] = 0;
      g.GameState[GameState::MessageTime] = 0;
      f.ChestPrize = 2;
      f.ChestItem = 77;
      f.ChestReceiver = 3;
      f.ChestItemSlot = 5;
      const uint32_t seed = drawpin::StateFor(draws);
      ChestItemAward(g, f);
      used = drawpin::DrawsSince(seed);
      return 0;
    });
    EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots + 4), c.item) << c.what;
    EXPECT_EQ(g.GameState[GameState::StoneEffect], 0) << c.what;
    EXPECT_EQ(used, static_cast<int>(draws.size())) << c.what;
  }
}

}  // namespace
}  // namespace game
