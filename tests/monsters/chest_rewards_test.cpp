// The chest's rewards with fixed random states: the gold pot and its share,
// the item of a prize, and the rare special items of the last prize.
#include "common/grid_text.h"
#include "monsters/chest_rewards.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/draw_pins.h"
#include "common/test_folder.h"
#include "frontend/front_ends.h"
#include "game/items.h"
#include "game/member_caps.h"
#include "game/mouse.h"
#include "monster_fixture.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Below;
using drawpin::Between;
using drawpin::Window;

// The last prize's message read whole: the rod, a stone kept, a stone that
// bursts, and then the burst (its colour drawn).
constexpr const char* kLastPrize[] = {R"(









                            P2は

                          MYSTIC ROD を手にいれた
)", R"(









                            P2は

                          MIRACLE STONE を手にいれた
)", R"(









                            P2は

                          MIRACLE STONE を手にいれた
)"};
// The screen once Enter has dismissed the message before it; only the exploding case is compared
// with it. The colour word is fixed, so the text fits just the state that the test's search finds
// first. Another search order may need another word.
constexpr char kStoneBursts[] = R"(











                      MIRACLE STONE は青い光を放って爆発した
)";


std::filesystem::path TempFile(const std::string& name) {
  return testing_support::OwnFile(name);
}

class Chest : public testing::MonsterFixture {
 protected:
  // Most tests here call the rewards with no script to press a key, so the message time is zero; a
  // test that wants to see a message on the screen sets its own time.
  void SetUp() override {
    MonsterFixture::SetUp();
    g.GameState[GameState::MessageTime] = 0;
  }
  // The first `able` members can act and the rest cannot. The count of able members is set by hand
  // because the pot is divided by it, while the gold is paid to the whole party.
  void Party(int members, int able, double gold = 0) {
    for (int s = 0; s < members; ++s) {
      Member(s, "P" + std::to_string(s), 0, 1, 10, 10, s < able ? 1 : 20000);
      g.MemberValues(s, MemberValues::Gold) = gold;
    }
    f.FightActiveMembers = static_cast<float>(able);
  }
  // A state whose next draw x 10 is at most 9 (no doubling of the pot).
  static uint32_t NoDoubling() {
    // The search itself moves the random state one draw past the seed it returns, so a caller must
    // set that seed again before the reward runs.
    for (uint32_t seed = 1;; ++seed) {
      con::SetRndState(seed);
      if (con::Rnd() * 10.0L <= 9) return seed;
    }
  }
};

TEST_F(Chest, GoldPotByLevelAndFloorSharedAmongTheAble) {
  struct Case { float level; float floor; int members, able; float share; };
  // The expected pots all fit 2 x level + INT(floor / 5) + 24: level 30 on floor 50 gives 60 + 10
  // + 24 = 94, and a third of it, rounded down, is 31. Level 500 on floor 1000 gives 1224, held at
  // 1060, and a sixth of that is 176.
  const Case cases[] = {
      {1, 1, 4, 4, 6},         // pot 26
      {500, 1000, 6, 6, 176},  // 1224 held at 1060
      {1, 1, 5, 2, 13},        // five members, two able: 26 / 2, paid to all five, the dead too
      {30, 50, 3, 3, 31},      // 60 + 10 + 24 = 94
  };
  for (const Case& c : cases) {
    // The cases change the size of the party, so the count starts again from 0 and the six members
    // of one case do not stay on in the next.
    g.PartyState[PartyState::Count] = 0;
    Party(c.members, c.able, 100);
    g.GroupLevel[0] = c.level;
    g.PartyState[PartyState::Floor] = c.floor;
    con::SetRndState(NoDoubling());
    ChestGoldReward(g, f);
    // Everyone starts with 100, which shows that the share is added to the gold and does not
    // replace it.
    for (int s = 0; s < c.members; ++s) EXPECT_EQ(g.MemberValues(s, MemberValues::Gold), 100 + c.share) << c.level;
  }
}

TEST_F(Chest, ASmallShareIsDrawnFromTwoToFive) {
  Party(6, 6);
  g.GroupLevel[0] = 1;
  g.PartyState[PartyState::Floor] = 1;
  // Kept in a variable because the same state is played twice, once by the reward and once by the
  // test.
  const uint32_t seed = NoDoubling();
  con::SetRndState(seed);
  ChestGoldReward(g, f);
  con::SetRndState(seed);
  // The draw that decides the doubling comes first and is passed over here; the next one is the
  // share. A draw of 0.5 gives INT(0.5 x 4 + 2) = 4.
  con::Rnd();
  const double share = static_cast<int>(con::Rnd() * 4.0L + 2);  // 26 / 6 = 4 is below 6
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), share);
  EXPECT_GE(share, 2);
  EXPECT_LE(share, 5);
}

// One doubling gives 452, or 226 each for two. Three give 1808, held at 1060, or 530 each. Were
// the pot held before the doublings, 226 would pass under the cap and three doublings would pay
// 904 each.
TEST_F(Chest, DoublingsComeBeforeTheCap) {
  Party(2, 2);
  g.GroupLevel[0] = 1;
  g.PartyState[PartyState::Floor] = 1000;  // pot 226, cap 1060
  uint32_t once = 0, many = 0;
  for (uint32_t seed = 1; (once == 0 || many == 0) && seed < 100000; ++seed) {
    con::SetRndState(seed);
    int doublings = 0;
    while (con::Rnd() * 10.0L > 9) ++doublings;
    if (doublings == 1 && once == 0) once = seed;
    // Two doublings would not do, since 226 x 4 = 904 is still below the cap of 1060; three are
    // the fewest that reach it.
    if (doublings >= 3 && many == 0) many = seed;
  }
  for (auto [seed, share] : {std::pair{once, 226.0}, std::pair{many, 530.0}}) {
    // The gold of the case before must go, because the balance is compared with the bare share.
    g.MemberValues(0, MemberValues::Gold) = 0;
    con::SetRndState(seed);
    ChestGoldReward(g, f);
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), share) << seed;
  }
}

TEST_F(Chest, GuardianFightPaysThirtyPerFloorAndGoldStopsAtTheCap) {
  // One able member out of three, each 10 short of the cap: all three must end exactly on it, so
  // the payment neither depends on being able nor runs over.
  Party(3, 1, kGoldCap - 10);
  g.PartyState[PartyState::Floor] = 300;
  g.GameState[GameState::GuardianFight] = 1;
  f.ChestPot = 0;  // entered straight from the prize loop
  ChestGoldShare(g, f);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(g.MemberValues(s, MemberValues::Gold), kGoldCap);
  // From nothing the full payment shows: 30 x 300 = 9000, not divided among the party.
  g.MemberValues(0, MemberValues::Gold) = 0;
  ChestGoldShare(g, f);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 9000);
  // One over the cap is held to it.
  g.MemberValues(0, MemberValues::Gold) = kGoldCap - 9000 + 1;
  ChestGoldShare(g, f);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), kGoldCap);
}

TEST_F(Chest, GoldMessageThenTheChestEndsWithItsMusicClosed) {
  const auto grid = TempFile("gold.txt"), log = TempFile("sound.log");
  con::HeadlessRun run;
  // The grid is written while the message still stands, and Enter then dismisses it. The message
  // time of 10000 set below keeps it on the screen that long.
  run.script = "grid " + grid.string() + "\nkey Enter\n";
  run.soundLog = log.string();
  std::string after;
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    Party(4, 4);
    g.GroupLevel[0] = 1;
    g.PartyState[PartyState::Floor] = 1;
    g.GameState[GameState::MessageTime] = 10000;
    // With music type 1 the end of the chest has a sound to close, which is the single line
    // expected in the sound log.
    g.GameState[GameState::MusicType] = 1;
    con::SetRndState(NoDoubling());
    ChestGoldReward(g, f);
    // Read when the reward has returned but before the run ends, to show that the message was
    // wiped.
    after = con::GridUtf8();
    return 0;
  });
  const std::string shown = testing_support::ReadWholeFile(grid);
  EXPECT_NE(shown.find("                            パーティーのメンバーは\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("                          それぞれ  6  の金を手にいれた\n"), std::string::npos) << shown;
  EXPECT_EQ(after.find("金"), std::string::npos) << after;
  EXPECT_EQ(testing_support::ReadWholeFile(log), "CLOSE WAVE1\n");
  std::filesystem::remove(grid);
  std::filesystem::remove(log);
}

TEST_F(Chest, TheEndBlanksColumnTenOfEachPartyRow) {
  std::string rows[5];
  con::HeadlessRun run;
  con::RunHeadless(run, [&] {
    Party(3, 3);
    // Five rows are filled for a party of three, so the last two show that the blanking stops with
    // the party. The text starts at column 8, which makes column 10 its third letter.
    for (int row = 18; row <= 22; ++row) {
      con::Locate(8, row);
      con::Print("xxxxx");
    }
    ChestEnd(g, f);
    for (int row = 18; row <= 22; ++row) rows[row - 18] = con::GridRow(row).substr(8, 5);
    return 0;
  });
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i], "xx xx") << "party row " << 18 + i;
  for (int i = 3; i < 5; ++i) EXPECT_EQ(rows[i], "xxxxx") << "not a party row: " << 18 + i;
}

TEST_F(Chest, OrdinaryItemIsStoredUnidentifiedInTheFreeSlot) {
  Party(2, 2);
  g.PartyState[PartyState::Floor] = 30000;
  g.MemberStats(1, MemberStats::SlotFlagsColumn(3)) = 1117;  // stale flags above the stat 17
  f.ChestPrize = 0;                                     // only the last prize may be special
  f.ChestItem = 1234;
  // Receiver and item slot count from 1: receiver 2 is row 1 of the member table, and slot 3 is
  // the column ItemSlots + 2.
  f.ChestReceiver = 2;
  f.ChestItemSlot = 3;
  // The first pass must cut the flags from 1117 to 17; the second starts from 17 and must leave it
  // so.
  for (uint32_t seed : {1u, 2u}) {
    con::SetRndState(seed);
    ChestItemAward(g, f);
    // The two draws that test for a special item are taken even for a prize that cannot be one, so
    // later draws keep their places.
    EXPECT_EQ(DrawsSince(seed), 2);
    EXPECT_EQ(g.MemberStats(1, MemberStats::ItemSlots + 2), 1234);
    EXPECT_EQ(g.MemberStats(1, MemberStats::SlotFlagsColumn(3)), 17);
    // The item number carries 10000 on top for an unidentified item: 1234 becomes 11234.
    EXPECT_EQ(g.GameState[GameState::ItemNumber], 11234);
  }
}

// The last prize on a deep floor: which special item a state gives, replayed
// from the draws in their order.
struct Special {
  // The order matters: the values index the table of seeds, and counted from Rod they index
  // kLastPrize.
  enum Kind { None, Rod, Kept, Exploded } kind = None;
  int colour = 0, fights = 0;
};
// Makes the draws in the same order and number as the award. A draw added, dropped or moved there
// has to be followed here, or the seeds found will stand for other outcomes.
Special Replay(uint32_t seed, double floor, int luck) {
  con::SetRndState(seed);
  Special s;
  // Both draws are made before either is tested, so a failed first test still uses two. On floor
  // 30000 the limits are 0.05 and (500 + 500) / 10000 = 0.1.
  const double d1 = con::Rnd(), d2 = con::Rnd();
  if (!(d1 * 200 < 10 && d2 * 10000 < floor / 60 + 500)) return s;
  if (con::Rnd() * 100.0 < 15) return s.kind = Special::Rod, s;
  s.colour = static_cast<int>(con::Rnd() * 7.0L);
  // Drawn for every colour, though only red (1) looks at it; skipping it for the others would
  // shift the draws that follow.
  const double again = con::Rnd();
  if (s.colour == 1 && again * 10 > 3) s.colour = 2 + static_cast<int>(con::Rnd() * 5.0L);
  // Floor 30000 with luck 18 gives 1500 + 300 + 90 = 1890, so the stone is kept on a draw below
  // 0.189.
  if (con::Rnd() * 10000.0 < floor / 20 + 300 + 5 * luck) return s.kind = Special::Kept, s;
  s.kind = Special::Exploded;
  // Between 4 and 8 fights, as the draw stays below 1.
  s.fights = static_cast<int>(con::Rnd() * 5.0L) + 4;
  return s;
}

TEST_F(Chest, TheLastPrizeMayBeARodOrAStoneThatIsKeptOrExplodes) {
  const double floor = 30000;
  const int luck = 18;
  uint32_t seeds[4] = {};
  // Runs until each of the three special kinds has its first seed. Zero stands for not found,
  // which is why the seeds start at 1.
  for (uint32_t seed = 1; seed < 2000000 && (!seeds[1] || !seeds[2] || !seeds[3]); ++seed) {
    const Special s = Replay(seed, floor, luck);
    if (!seeds[s.kind]) seeds[s.kind] = seed;
  }
  for (int kind = Special::Rod; kind <= Special::Exploded; ++kind) {
    ASSERT_NE(seeds[kind], 0u) << kind;
    const Special expected = Replay(seeds[kind], floor, luck);
    const auto grid = TempFile("special_" + std::to_string(kind) + ".txt");
    con::HeadlessRun run;
    const auto then = TempFile("special_then_" + std::to_string(kind) + ".txt");
    // Two screens are taken, one before and one after the first Enter, because a stone that bursts
    // shows a second message.
    run.script = "grid " + grid.string() + "\nkey Enter\ngrid " + then.string() + "\nshot " +
                 testing_support::ScreenFile("chest_special_" + std::to_string(kind) + ".png") + "\nkey Enter\n";
    std::string after;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      g.PartyState[PartyState::Count] = 0;
      Party(3, 3);
      g.PartyState[PartyState::Floor] = static_cast<float>(floor);
      g.MemberStats(2, MemberStats::StatColumn(Stat::Luck)) = luck;
      // Stale flags over a stat of 15. What is left of them tells the outcomes apart: 15 for a
      // stone that is kept, 115 for the rod and for the slot emptied by a burst.
      g.MemberStats(2, MemberStats::SlotFlagsColumn(5)) = 11000 + 15;
      g.GameState[GameState::StoneEffect] = 0;
      g.GameState[GameState::MessageTime] = 0;
      f.ChestPrize = 2;
      // An ordinary item that a special one must displace; finding 77 in the slot would mean the
      // special branch was not taken.
      f.ChestItem = 77;
      f.ChestReceiver = 3;
      f.ChestItemSlot = 5;
      // The replays above have moved the random state, so it is set again right before the award.
      con::SetRndState(seeds[kind]);
      ChestItemAward(g, f);
      after = con::GridUtf8();
      return 0;
    });
    SCOPED_TRACE(kind);
    const std::string shown = testing_support::ReadWholeFile(grid);
    EXPECT_TRUE(testing_support::GridFileIs(grid, kLastPrize[kind - Special::Rod]));
    if (expected.kind == Special::Exploded) {
      EXPECT_TRUE(testing_support::GridFileIs(then, kStoneBursts));
    }
    std::filesystem::remove(grid);
    EXPECT_EQ(g.GameState[GameState::MessageTime], 0);  // the forced wait puts the time back
    const float item = g.MemberStats(2, MemberStats::ItemSlots + 4);
    const float flags = g.MemberStats(2, MemberStats::SlotFlagsColumn(5));
    switch (expected.kind) {
      case Special::Rod:
        EXPECT_EQ(item, 9916);
        EXPECT_EQ(flags, 115);
        EXPECT_NE(shown.find("MYSTIC ROD を手にいれた"), std::string::npos) << shown;
        break;
      case Special::Kept:
        // The seven stones lie in a row from 9909 to 9915 by colour; red, colour 1, is 9910.
        EXPECT_EQ(item, 9909 + expected.colour);
        EXPECT_EQ(flags, 15);
        EXPECT_EQ(g.GameState[GameState::StoneEffect], 0);
        EXPECT_NE(shown.find("MIRACLE STONE を手にいれた"), std::string::npos) << shown;
        break;
      default:
        EXPECT_EQ(item, 0);
        EXPECT_EQ(flags, 115);
        // Fights and colour share one number, the colour counted from 1: 6 fights with colour 2
        // give 3000 + 60 + 3 = 3063.
        EXPECT_EQ(g.GameState[GameState::StoneEffect], 3000 + expected.fights * 10 + expected.colour + 1);
        EXPECT_EQ(after, std::string(24, '\n'));  // the screen is cleared after the explosion
        break;
    }
    EXPECT_NE(shown.find("P2は"), std::string::npos) << shown;
  }
}

TEST_F(Chest, TheRedStoneIsDrawnAgainOnlyWhenItsOwnDrawSaysSo) {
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
  // In the first case INT(draw x 5) is 0 for the whole window, so red becomes colour 2 and item
  // 9911, where a factor of 6 would give 9912. In the last, INT(draw x 5) is 3, which makes colour
  // 5 and item 9914.
  const Case cases[] = {
      {"just over three in ten: drawn again", Between(0.301L, 0.39L), {Between(0.17L, 0.19L), Below(0.1L)}, 9911},
      {"just under it: red kept", Between(0.28L, 0.299L), {Below(0.1L)}, 9910},
      {"drawn again high, then kept", Above(0.9L), {Between(0.6L, 0.79L), Below(0.1L)}, 9914},
  };
  for (const Case& c : cases) {
    // The shared opening, in the order of the draws: two for a special item, one that refuses the
    // rod, one that lands on red, then the draw under test.
    std::vector<Window> draws = {Below(0.05L), Below(0.1L), Above(0.15L), Between(1.0L / 7, 2.0L / 7), c.again};
    draws.insert(draws.end(), c.after.begin(), c.after.end());
    con::HeadlessRun run;
    run.script = "key Enter\nkey Enter\nkey Enter\n";
    int used = 0;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      g.PartyState[PartyState::Count] = 0;
      for (int s = 0; s < 3; ++s) Member(s, "P" + std::to_string(s), 0, 1, 10, 10, 1);
      f.FightActiveMembers = 3;
      g.PartyState[PartyState::Floor] = 30000;
      g.MemberStats(2, MemberStats::StatColumn(Stat::Luck)) = 18;
      g.GameState[GameState::StoneEffect] = 0;
      g.GameState[GameState::MessageTime] = 0;
      f.ChestPrize = 2;
      f.ChestItem = 77;
      f.ChestReceiver = 3;
      f.ChestItemSlot = 5;
      // Found after all the setup and directly before the award, so that no other draw comes
      // between.
      const uint32_t seed = drawpin::StateFor(draws);
      ChestItemAward(g, f);
      used = drawpin::DrawsSince(seed);
      return 0;
    });
    EXPECT_EQ(g.MemberStats(2, MemberStats::ItemSlots + 4), c.item) << c.what;
    EXPECT_EQ(g.GameState[GameState::StoneEffect], 0) << c.what;
    // The red stone that stays red uses six draws and the redrawn ones seven; a redraw made
    // without need, or left out, shows in this count even if the item agrees.
    EXPECT_EQ(used, static_cast<int>(draws.size())) << c.what;
  }
}

}  // namespace
}  // namespace game
