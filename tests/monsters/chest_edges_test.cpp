// The treasure chest at the edges of its draws: gold alone or a chest, the
// trap roll, disarming by name, reading the trap by skill, and the two
// chest spells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chest_fixture.h"
#include "common/draw_pins.h"
#include "game/chest_traps.h"
#include "game/packed.h"
#include "monsters/chest.h"
#include "monsters/chest_rewards.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

class ChestEdges : public testing::ChestFixture {
 protected:
  void SetUp() override {
    ChestFixture::SetUp();
    Member(0, "ANNA", 3, 1, 60, 60);   // class 3: m 10 by name, 5 by skill
    Member(1, "BORIS", 0, 1, 60, 60);  // class 0: m 2 by name
    for (int s = 0; s < 2; ++s) g.MemberValues(s, MemberValues::Gold) = 100;
    f.FightActiveMembers = 2;
  }
};

TEST_F(ChestEdges, GoldAloneAboveThreeInTenThenTheTrapOfEighteenths) {
  // INT(draw x 18), kinds 5, 9 and 12 drawn again, 16 and 17 held at 15.
  struct Case {
    float cls;
    std::vector<Window> draws;
    bool chest;
    float trap;
  };
  const Window a = Any();
  const Case cases[] = {
      {1, {Over(0.3L)}, false, -1},
      {1, {Under(0.3L), Below(1.0L / 18)}, true, 0},
      {2, {Above(0.3L), Under(1.0L / 18)}, true, 0},
      {2, {a, Over(1.0L / 18)}, true, 1},
      {2, {a, Under(5.0L / 18)}, true, 4},
      {2, {a, Over(5.0L / 18), Below(1.0L / 18)}, true, 0},
      {2, {a, Under(6.0L / 18), Between(1.0L / 18, 2.0L / 18)}, true, 1},
      {2, {a, Over(6.0L / 18)}, true, 6},
      {2, {a, Between(9.0L / 18, 10.0L / 18), Between(5.0L / 18, 6.0L / 18), Over(14.0L / 18)}, true, 14},
      {2, {a, Between(12.0L / 18, 13.0L / 18), Over(13.0L / 18)}, true, 13},
      {2, {a, Under(15.0L / 18)}, true, 14},
      {2, {a, Over(15.0L / 18)}, true, 15},
      {3, {a, Over(16.0L / 18)}, true, 15},
  };
  for (const Case& c : cases) {
    f = FightState{};
    f.FightActiveMembers = 2;
    f.FightEncounterKind = c.cls;
    f.ChestTrap = -1;
    g.MemberValues(0, MemberValues::Gold) = 100;
    g.GameState[GameState::SlotWork1 + 1] = 1;  // the last member's try, spent at an earlier chest
    const uint32_t seed = drawpin::StateFor(c.draws);
    Run("type 0\n", seed, [&] { TreasureChest(g, f); });
    SCOPED_TRACE(c.draws.size());
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold) == 100, c.chest);
    EXPECT_EQ(f.ChestTrap, c.trap);
    if (c.chest) {
      EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size()));
      EXPECT_EQ(g.GameState[GameState::SlotWork1 + 1], 0) << "every member may try this chest";
    }
  }
}

// A fight won over a member gone mad (roster slot + 1, from 1) leaves no
// chest: not even the gold draw is made.
TEST_F(ChestEdges, NoChestAfterTheMadMembersFight) {
  for (const float mad : {1.0f, 2.0f}) {
    f = FightState{};
    f.FightActiveMembers = 2;
    f.FightEncounterKind = 2;
    f.ChestTrap = -1;
    g.GameState[GameState::MadMember] = mad;
    const uint32_t seed = drawpin::StateFor({Any()});
    Run("type 0\n", seed, [&] { TreasureChest(g, f); });
    EXPECT_EQ(drawpin::DrawsSince(seed), 0) << mad;
    EXPECT_EQ(f.ChestTrap, -1) << mad;
  }
}

TEST_F(ChestEdges, DisarmingByNameAgainstSkillTimesClassAndLuck) {
  // The right name: a = draw x 215 below skill x m, b = draw x 100 above 3.
  // A wrong name is saved while luck is above draw x 110.
  struct Case {
    const char* what;
    int member;
    float trap;
    const char* key;
    std::vector<Window> draws;
    ChestStep step;
  };
  const Case cases[] = {
      {"thief under 180", 1, 4, "5", {Under(180.0L / 215), Above(0.03L, 0.01L)}, ChestStep::Opening},
      {"thief over 180", 1, 4, "5", {Over(180.0L / 215), Above(0.03L)}, ChestStep::Menu},
      {"thief, b under 3", 1, 4, "5", {Below(0.1L), Under(0.03L)}, ChestStep::Menu},
      {"fighter under 36", 2, 4, "5", {Under(36.0L / 215), Above(0.03L)}, ChestStep::Opening},
      {"fighter over 36", 2, 4, "5", {Over(36.0L / 215), Above(0.03L)}, ChestStep::Menu},
      {"wrong name saved under the luck", 2, 1, "1", {Under(0.5L)}, ChestStep::Menu},
      {"wrong name struck at the luck", 2, 1, "1", {At(0.5L), Any(), Any(), Any()}, ChestStep::Opening},
      // A thief with another skill (class 6): m 9.
      {"thief and more under 162", 3, 4, "5", {Under(162.0L / 215), Above(0.03L)}, ChestStep::Opening},
      {"thief and more over 162", 3, 4, "5", {Over(162.0L / 215), Above(0.03L)}, ChestStep::Menu},
  };
  Member(2, "CLEO", 6, 1, 60, 60);
  Skill(1, 18, 55);
  Skill(2, 18, 55);
  Skill(3, 18, 55);
  for (const Case& c : cases) {
    f.ChestTrap = c.trap;
    const uint32_t seed = drawpin::StateFor(c.draws);
    const ChestStep step =
        RunStep("type " + std::to_string(c.member) + "\ntype " + c.key + "\n", seed, ChestDisarmByName);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(step, c.step);
    if (c.trap == 4) {
      EXPECT_EQ(drawpin::DrawsSince(seed), 2);
    }
  }
}

TEST_F(ChestEdges, ReadingTheTrapBySkillNeedsTheDrawBetweenTheFloorAndSkillTimesFive) {
  // ANNA (m 5): r = draw x 110 must lie above t = 26 - skill (at most 5)
  // and below skill x 5. A true reading takes one draw, a misreading more.
  struct Case {
    float skill;
    Window r;
    bool right;
  };
  const Case cases[] = {
      {15, Under(75.0L / 110), true}, {15, Over(75.0L / 110), false},  {15, Over(5.0L / 110), true},
      {15, Under(5.0L / 110), false}, {22, Between(4.0L / 110, 5.0L / 110), true},
      {21, Between(4.0L / 110, 5.0L / 110), false}, {26, Under(0.01L), true},
      {20, Between(5.0L / 110, 6.0L / 110), true},  // 26 - 20 = 6, held at 5
      {11, drawpin::At(0.5L), false},                 // r = 55, not below 11 x 5
  };
  f.ChestTrap = 7;
  for (const Case& c : cases) {
    for (int k = 0; k < 6; ++k) g.GameState[GameState::SlotWork1 + k] = 0;
    Skill(1, c.skill, 0);
    const uint32_t seed = drawpin::StateFor({c.r});
    EXPECT_EQ(RunStep("type 1\n", seed, ChestIdentifyBySkill), ChestStep::Menu);
    EXPECT_EQ(drawpin::DrawsSince(seed) == 1, c.right) << c.skill;
  }
}

// Telling the trap is for a member who has not tried at this chest, the
// first and the last included; a lone member is not asked. A member without
// the thief's skill reads it under skill x 1.
TEST_F(ChestEdges, TellingTheTrapByWhoHasNotTriedAndTheirSkill) {
  struct Case {
    const char* what;
    int members;
    float tried1, tried2;
    const char* keys;
    float skill2;
    Window r;
    int used;
  };
  const Case cases[] = {
      {"a lone member", 1, 0, 1, "", 18, Between(6.0L / 110, 70.0L / 110), 1},
      {"only the first has not tried", 2, 0, 1, "type 1\n", 18, Between(6.0L / 110, 70.0L / 110), 1},
      {"only the last has not tried", 2, 1, 0, "type 2\n", 18, Between(6.0L / 110, 17.0L / 110), 1},
      {"both have tried", 2, 1, 1, "type 1\n", 18, Any(), 0},
      {"no thief, under its skill", 2, 1, 0, "type 2\n", 10, Under(10.0L / 110), 1},
      {"no thief, over its skill", 2, 1, 0, "type 2\n", 10, Over(10.0L / 110), 2},
  };
  f.ChestTrap = 7;
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = static_cast<float>(c.members);
    g.GameState[GameState::SlotWork1] = c.tried1;
    g.GameState[GameState::SlotWork1 + 1] = c.tried2;
    Skill(1, 15, 0);
    Skill(2, c.skill2, 0);
    // A misreading draws the kind it shows next: one that has a name.
    const uint32_t seed = drawpin::StateFor({c.r, Between(1.0L / 15, 4.0L / 15)});
    EXPECT_EQ(RunStep(c.keys, seed, ChestIdentifyBySkill), ChestStep::Menu) << c.what;
    // A wrong turn here may leave the next case waiting for good: stop at the first.
    ASSERT_EQ(drawpin::DrawsSince(seed), c.used) << c.what;
  }
}

// A lone member forces the chest and meets its trap.
TEST_F(ChestEdges, ALoneMemberSetsTheTrapOffOnItself) {
  g.PartyState[PartyState::Count] = 1;
  f.ChestTrap = TrapKind::HandlerPoisoned;
  EXPECT_EQ(RunStep("", 1, ChestForceOpen), ChestStep::Opening);
  EXPECT_EQ(f.ChestMember, 1);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), Cond::Poisoned);
}

TEST_F(ChestEdges, TheChestSpellsReadUnderNinetyFiveAndDisarmUpToFifty) {
  g.PartyState[PartyState::Count] = 1;
  g.MemberStats(0, MemberStats::KnownSpells + 1) = 10;  // spell 7
  g.MemberStats(0, MemberStats::KnownSpells + 8) = 10;  // spell 42
  f.ChestTrap = 7;
  struct Case {
    bool disarm;
    Window draw;
    ChestStep step;
    bool oneDraw;
  };
  const Case cases[] = {
      {false, Under(0.95L), ChestStep::Menu, true},
      {false, Over(0.95L), ChestStep::Menu, false},
      {true, At(0.5L), ChestStep::Opening, true},
      {true, Over(0.5L), ChestStep::Menu, true},
  };
  for (const Case& c : cases) {
    g.MemberStats(0, MemberStats::PriestPoints + 1) = 2;
    g.MemberStats(0, MemberStats::MagePoints + 3) = 2;
    const uint32_t seed = drawpin::StateFor({c.draw});
    EXPECT_EQ(RunStep("", seed, c.disarm ? ChestDisarmSpell : ChestIdentifySpell), c.step);
    EXPECT_EQ(drawpin::DrawsSince(seed) == 1, c.oneDraw) << c.disarm;
  }
}

TEST_F(ChestEdges, TheItemCeilingStepsByItsDraws) {
  // Level 3 on floor 1000 starts at 1 + 50 + 10 = 61: +10 while the draw x 3
  // is above 2, +500 (and the tens again) when the next x 7 is above 6; a
  // ceiling above 17 and twice the floor falls to twice the floor; the roll
  // starts again while the last draw x 11 + 1 is below the ceiling / 1000.
  struct Case {
    float level, floor;
    std::vector<Window> draws;
    float ceiling;
  };
  const Window a = Any(), stop = Below(2.0L / 3), plain = Below(6.0L / 7);
  const Case cases[] = {
      {3, 1000, {Under(2.0L / 3), plain, a}, 61},
      {3, 1000, {stop, Under(6.0L / 7), a}, 61},
      {3, 1000, {Over(2.0L / 3), stop, plain, a}, 71},
      {3, 1000, {stop, Over(6.0L / 7), stop, plain, a}, 561},
      {3, 5, {stop, plain, a}, 11},
      {3, 5, {Above(2.0L / 3), stop, plain, a}, 10},
      {20000, 30000, {stop, plain, Over(7.5L / 11)}, 8500},
      {20000, 30000, {stop, plain, Under(7.5L / 11), stop, plain, Above(7.5L / 11)}, 8500},
      // A ceiling of 6500 puts the retry's bound on a draw, a half: there it holds.
      {10000, 29800, {stop, plain, At(0.5L)}, 6500},
      // 13300 held to twice floor 6000, 12000, is tested as 11999 and kept as 10000.
      {50000, 6000, {stop, plain, Over(10.999L / 11)}, 10000},
  };
  for (const Case& c : cases) {
    g.GroupLevel[0] = c.level;
    g.PartyState[PartyState::Floor] = c.floor;
    const uint32_t seed = drawpin::StateFor(c.draws);
    EXPECT_EQ(ChestItemCeiling(g), c.ceiling) << c.level << " " << c.floor << " " << c.draws.size();
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size())) << c.level << " " << c.floor;
  }
}

TEST_F(ChestEdges, TheItemIsDrawnAgainBelowSevenTenthsAndAboveNinetyFiveHundredByTheFloor) {
  // Each candidate takes two draws: INT(draw x ceiling) + 1, then the draw
  // that keeps an item above 9500 only when x 30000 it is not above the
  // floor - 10000 (half of it on floor 25000).
  struct Case {
    float floor, ceiling;
    std::vector<Window> draws;
    float lo, hi;  // the item
  };
  const Window a = Any();
  const Case cases[] = {
      {200, 100, {Between(0.69L, 0.7L), a}, 70, 70},
      {200, 100, {Under(0.69L), a, Above(0.99L), a}, 100, 100},
      {200, 99, {Under(0.01L), a}, 1, 1},
      {3, 11, {Between(5.0L / 11, 6.0L / 11), a, Under(1.0L / 11), a}, 1, 1},
      {25000, 10000, {Above(0.9501L), At(0.5L)}, 9502, 10000},
      {25000, 10000, {Above(0.9501L), Over(0.5L), Between(0.7L, 0.95L), a}, 7001, 9500},
      {25000, 10000, {Between(0.9499L, 0.95L), Above(0.9L)}, 9500, 9500},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    const uint32_t seed = drawpin::StateFor(c.draws);
    const float item = ChestDrawItem(g, c.ceiling);
    EXPECT_GE(item, c.lo) << c.floor << " " << c.ceiling;
    EXPECT_LE(item, c.hi) << c.floor << " " << c.ceiling;
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size())) << c.floor << " " << c.ceiling;
  }
}

TEST_F(ChestEdges, TheLastPrizeIsSpecialUnderOneInTwentyAndTheFloorsChance) {
  // Prize 2 on a floor above 2000: special when the draw x 200 is below 10
  // and the next x 10000 below floor / 60 + 500 (600 on floor 6000); then
  // the rod under 15 in 100, else a stone of colour INT(draw x 7), kept
  // when a draw x 10000 is below floor / 20 + 300 (+ 5 x luck 0).
  struct Case {
    const char* what;
    float floor;
    std::vector<Window> draws;
    float item;
    float luck;
  };
  const Window a = Any(), twentieth = Below(0.05L), sixth = Below(0.06L);
  const Case cases[] = {
      {"ordinary over one in twenty", 6000, {Over(0.05L), sixth}, 77, 0},
      {"ordinary over the floor's chance", 6000, {twentieth, Over(0.06L)}, 77, 0},
      {"the rod", 6000, {Under(0.05L), sixth, Below(0.15L)}, 9916, 0},
      {"the rod under the floor's chance", 6000, {twentieth, Under(0.06L), Below(0.15L)}, 9916, 0},
      {"the rod under fifteen", 6000, {twentieth, sixth, Under(0.15L)}, 9916, 0},
      {"a stone over it, kept", 6000, {twentieth, sixth, Above(0.15L, 0.01L), Below(1.0L / 7), a, Below(0.06L)}, 9909, 0},
      // The keep at its bound, floor / 20 + 300 in 10000: a burst stone draws
      // its fights and leaves a broken item.
      {"a stone at the keep bursts", 6000, {twentieth, sixth, Above(0.15L), Above(2.0L / 7), a, At(0.06L), a}, 0, 0},
      {"a stone just under it on floor 6760, kept", 6760,
       {twentieth, sixth, Above(0.15L), Below(1.0L / 7), a, Under(0.0638L)}, 9909, 0},
      {"floor 2000 never", 2000, {twentieth, Below(0.0533L)}, 77, 0},
      {"floor 2001", 2001, {twentieth, Below(0.0533L), Below(0.15L)}, 9916, 0},
      // Floor 7500's chance, 625 in 10000, is a sixteenth, a draw: there it is ordinary.
      {"ordinary at the floor's chance on floor 7500", 7500, {twentieth, At(0.0625L)}, 77, 0},
      // The receiver's luck, five times over: 625 with luck 5 (a draw), 690 with luck 18.
      {"a stone at the keep with luck 5 bursts", 6000,
       {twentieth, sixth, Above(0.15L), Above(2.0L / 7), a, At(0.0625L), a}, 0, 5},
      {"a stone under the keep with luck 18, kept", 6000,
       {twentieth, sixth, Above(0.15L), Below(1.0L / 7), a, Under(0.069L)}, 9909, 18},
      {"a stone at the keep with luck 18 bursts", 6000,
       {twentieth, sixth, Above(0.15L), Above(2.0L / 7), a, At(0.069L), a}, 0, 18},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    g.MemberStats(0, MemberStats::ItemSlots + 4) = 0;
    g.MemberStats(0, MemberStats::SlotFlagsColumn(5)) = 15;
    g.MemberStats(0, MemberStats::StatColumn(Stat::Luck)) = c.luck;
    g.MemberStats(0, MemberStats::StatColumn(Stat::Charm)) = 0;
    g.GameState[GameState::StoneEffect] = 0;
    f.ChestPrize = 2;
    f.ChestItem = 77;
    f.ChestReceiver = 1;
    f.ChestItemSlot = 5;
    const uint32_t seed = drawpin::StateFor(c.draws);
    Run("key Enter\nkey Enter\nkey Enter\n", seed, [&] { ChestItemAward(g, f); });
    SCOPED_TRACE(c.what);
    EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots + 4), c.item);
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size()));
  }
}

TEST_F(ChestEdges, ThePotDoublesAboveNineInTenAndASmallShareIsDrawn) {
  // Level 1 on floor 1: a pot of 26, doubled while the draw x 10 is above 9,
  // held at 61; a share below 6 becomes INT(draw x 4 + 2).
  struct Case {
    int able;
    std::vector<Window> draws;
    double share;
  };
  const Case cases[] = {
      {4, {Under(0.9L)}, 6},
      {4, {Over(0.9L), Below(0.9L)}, 13},
      {4, {Over(0.9L), Above(0.9L), Below(0.9L)}, 15},
      {5, {Below(0.9L), Under(0.25L)}, 2},
      {5, {Below(0.9L), At(0.25L)}, 3},
      {5, {Below(0.9L), Over(0.75L)}, 5},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    for (int s = 0; s < 5; ++s) {
      Member(s, "P" + std::to_string(s), 0, 1, 10, 10, s < c.able ? 1 : 20000);
      g.MemberValues(s, MemberValues::Gold) = 0;
    }
    f.FightActiveMembers = static_cast<float>(c.able);
    g.GroupLevel[0] = 1;
    g.PartyState[PartyState::Floor] = 1;
    const uint32_t seed = drawpin::StateFor(c.draws);
    Run("", seed, [&] { ChestGoldReward(g, f); });
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), c.share) << c.able << " " << c.draws.size();
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size())) << c.able;
  }
}

}  // namespace
}  // namespace game
