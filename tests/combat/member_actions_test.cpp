// A member's spell, item and dispel in the schedule.
#include <gtest/gtest.h>

#include <memory>

#include "combat/fight_turns.h"
#include "console/numeric.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/procedures.h"
#include "game/routines.h"
#include "turn_fixture.h"

namespace game {
namespace {

using testing::FightParty;
using testing::Sj;
using testing::StateWhere;
using testing::TextAt;

struct MemberActs : ::testing::Test {
  std::unique_ptr<FightParty> p;
  void SetUp() override {
    con::Cls();
    p = std::make_unique<FightParty>();
    p->Join(0, "ALICE", 2, 2, 5, 40);  // a priest
    p->Join(1, "BOB", 0, 2, 5, 40);
    p->Group(0, 3, 9);
    p->f.FightSlot = 1;
  }
  float& Command() { return p->g.PartyCombat(1, PartyCombat::Command); }
};

TEST(ItemCastMultiplier, FollowsTheScrollIndexAndTheThousands) {
  const float cases[][2] = {{5798, 1}, {9018, 512}, {19018, 512}, {1, 1}, {1018, 2}, {3038, 1}, {3058, 8}};
  for (const auto& c : cases) EXPECT_EQ(ItemCastMultiplier(c[0]), c[1]) << c[0];
}

TEST_F(MemberActs, ASpellCostsItsPointsEvenWhereItIsLost) {
  int spell = 0;
  for (int s = 1; s <= 30 && spell == 0; ++s)
    if (p->g.SpellTable(s, SpellTable::Effect) != 15 && con::Mod(p->g.SpellTable(s, SpellTable::Flags), 10) != 0 &&
        con::Int(p->g.SpellTable(s, SpellTable::Flags) / 10000) == 0)
      spell = s;
  ASSERT_NE(spell, 0);
  struct Case { int square; float seal; bool cast; };
  const Case cases[] = {{0, 0, true}, {5, 0, false}, {0, 1, false}, {0, 2, true}};
  for (const Case& c : cases) {
    SetUp();
    p->f.FightSlot = 0;
    p->g.FloorMap(2, 3, 0) = static_cast<float>(c.square);
    p->f.FightSquareX = 2;
    p->f.FightSquareY = 3;
    p->g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.seal;
    const int column = SpellPointsColumn(p->g, spell);
    p->g.MemberStats(0, column) = 5;
    p->g.PartyCombat(0, PartyCombat::Command) = 2;
    p->g.PartyCombat(0, PartyCombat::Spell) = static_cast<float>(spell);
    p->g.PartyCombat(0, PartyCombat::Target) = 1;
    p->g.PartyCombat(0, PartyCombat::Multiplier) = 2;
    EXPECT_EQ(MemberNonMeleeAction(p->g, p->f), FightGo::On);
    EXPECT_EQ(p->g.MemberStats(0, column), 3) << c.square << " " << c.seal;
    // The code stays the plain spell number unless the cast went to the spell procedure.
    EXPECT_EQ(p->g.GameState[GameState::SpellCode] != static_cast<float>(spell), c.cast)
        << c.square << " " << c.seal;
    if (c.cast) {
      EXPECT_EQ(p->g.GameState[GameState::CasterTarget], 1);
    }
    EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Command), 0);
  }
}

TEST_F(MemberActs, AnItemIsUsedUpByChanceAndCastsWithItsPower) {
  // A scroll of the first thousand: always used up.
  float scroll = 0;
  for (int d = 17; d < 1000 && scroll == 0; d += 20) {
    p->g.GameState[GameState::ItemNumber] = static_cast<float>(d + 1);
    ICAL(p->g);
    if (con::Int(p->g.ItemProps[ItemProps::SpellUse] / 100) == 100) scroll = static_cast<float>(d + 1);
  }
  ASSERT_NE(scroll, 0);
  for (int square : {0, 5}) {
    SetUp();
    p->g.FloorMap(0, 0, 0) = static_cast<float>(square);
    p->g.MemberStats(1, MemberStats::ItemSlots + 2) = scroll;
    p->g.MemberStats(1, MemberStats::StatSlot + 2) = 1114;
    Command() = 34;
    p->g.PartyCombat(1, PartyCombat::Spell) = 12;
    p->g.GameState[GameState::PowerMultiplier] = 3;
    p->g.GameState[GameState::SpellCode] = 99;
    EXPECT_EQ(MemberNonMeleeAction(p->g, p->f), FightGo::On);
    EXPECT_EQ(p->g.MemberStats(1, MemberStats::ItemSlots + 2), 0) << square;
    EXPECT_EQ(p->g.MemberStats(1, MemberStats::StatSlot + 2), 114) << square;
    EXPECT_EQ(Command(), 0);
    EXPECT_EQ(p->g.GameState[GameState::SpellCode] != 99, square != 5) << square;
    EXPECT_EQ(p->g.GameState[GameState::PowerMultiplier], square == 5 ? 3 : 1) << square;
  }
}

TEST_F(MemberActs, ADispelDestroysUndeadWithoutCredit) {
  p->g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 9000;
  p->g.GroupUnidentified[0] = 0;
  p->g.GroupNames(0, 0) = "ZOMBIE";
  p->g.PartyCombat(1, PartyCombat::EffectiveStats + 3) = 60;
  p->g.PartyCombat(1, PartyCombat::Target) = 2;
  Command() = 3;
  StateWhere([] {
    for (int m = 0; m < 3; ++m) {
      if (con::Rnd() * 20 > 19) return false;
      con::Rnd();
    }
    return true;
  });
  MemberNonMeleeAction(p->g, p->f);
  EXPECT_EQ(TextAt(24, 7), Sj("BOB は"));
  EXPECT_EQ(TextAt(24, 9), Sj("ZOMBIE の 解呪を行った"));
  EXPECT_EQ(TextAt(26, 13), Sj(" 3  匹の ZOMBIE の呪いを解いた"));
  EXPECT_EQ(p->g.GroupAlive[0], 0);
  for (int m = 0; m < 3; ++m) EXPECT_EQ(p->g.MonsterState(0, m, MonsterState::HP), 0);
  EXPECT_EQ(p->g.GameValues[GameValues::FightExperience], 0);
  EXPECT_EQ(p->g.MemberValues(1, MemberValues::Kills), 0);
  EXPECT_EQ(Command(), 0);
}

TEST_F(MemberActs, ADispelFailsOnTheLivingTheUnknownAndTheUnlucky) {
  struct Case { float type, unidentified, faith; };
  const Case cases[] = {{8, 0, 60}, {9, 1, 60}, {9, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    p->g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = c.type * 1000;
    p->g.GroupUnidentified[0] = c.unidentified;
    p->g.PartyCombat(1, PartyCombat::EffectiveStats + 3) = c.faith;
    Command() = 3;
    MemberNonMeleeAction(p->g, p->f);
    EXPECT_EQ(TextAt(30, 13), Sj("しかし　効果は無かった")) << c.type;
    EXPECT_EQ(p->g.GroupAlive[0], 3) << c.type;
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A member casting the random miracle (spell 50) from party slot 0.
std::unique_ptr<FightParty> MiracleCaster(float square, float seal) {
  auto p = std::make_unique<FightParty>();
  con::Cls();
  p->Join(0, "ALICE", 1, 2, 500, 40);
  p->Join(1, "BOB", 0, 2, 5, 40);
  p->Group(0, 3, 9);
  p->g.MonsterGroupStats(0, MonsterGroupStats::Exp) = 10;
  p->g.FloorMap(0, 0, 0) = square;
  p->g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = seal;
  p->g.MemberStats(0, SpellPointsColumn(p->g, 50)) = 3;
  p->g.PartyCombat(0, PartyCombat::Command) = 2;
  p->g.PartyCombat(0, PartyCombat::Spell) = 50;
  p->g.PartyCombat(0, PartyCombat::Multiplier) = 1;
  p->f.FightSlot = 0;
  return p;
}

TEST(MemberMiracle, OnASealSquareTheCastIsShownAndPaidButNothingHappens) {
  ASSERT_EQ(FightParty().g.SpellTable(50, SpellTable::Effect), 15);
  auto p = MiracleCaster(5, 0);
  EXPECT_EQ(MemberNonMeleeAction(p->g, p->f), FightGo::On);
  EXPECT_EQ(p->g.MemberStats(0, SpellPointsColumn(p->g, 50)), 2);
  EXPECT_EQ(p->g.GameState[GameState::MiracleSpell], 50);
  for (int m = 0; m < 3; ++m) EXPECT_EQ(p->g.MonsterState(0, m, MonsterState::HP), 9);
  EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Command), 0);
}

TEST(MemberMiracle, ASealedFloorDoesNotStopAMiracle) {
  // The first state at which the random miracle is the one that ends every monster.
  for (uint32_t s = 1; s < 400; ++s) {
    auto p = MiracleCaster(0, 1);
    con::SetRndState(s);
    MemberNonMeleeAction(p->g, p->f);
    if (p->g.GameState[GameState::CellOrMiracle] != 1) continue;
    for (int m = 0; m < 3; ++m) EXPECT_EQ(p->g.MonsterState(0, m, MonsterState::HP), 0);
    EXPECT_EQ(p->g.GroupAlive[0], 0);
    EXPECT_EQ(p->g.GameValues[GameValues::FightExperience], 30);
    EXPECT_EQ(p->g.MemberValues(0, MemberValues::Kills), 3);
    return;
  }
  FAIL() << "no state gave the miracle of code 1";
}

}  // namespace
}  // namespace game
