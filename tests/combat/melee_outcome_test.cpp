// What a member's melee attack comes to: misses, damage with its doublings,
// the critical blow and the credit of a kill.
#include <gtest/gtest.h>

#include <memory>

#include "combat/fight_turns.h"
#include "combat/melee.h"
#include "runtime/numeric.h"
#include "game/member_caps.h"
#include "turn_fixture.h"

namespace game {
namespace {

using testing::FightParty;
using testing::Sj;
using testing::StateWhere;
using testing::TextAt;

// Pins single melee attacks to exact results by choosing the generator state beforehand. Each test
// starts from a fresh party facing three monsters of 20 hit points, adjusts the stats it needs,
// sets the random state and then calls Attack. Attack resets the slot, target and command but
// leaves the generator alone, so the state must be set before it. Results are read back from the
// screen text and the game tables.
struct MeleeFight : ::testing::Test {
  std::unique_ptr<FightParty> p;
  void SetUp() override {
    con::Cls();
    p = std::make_unique<FightParty>();
    p->Join(0, "ALICE");  // a fighter of level 5, bare-handed: one blow of one die of 2
    p->Group(0, 3, 20);
    p->g.MonsterGroupStats(0, MonsterGroupStats::Exp) = 7;
    p->g.MonsterGroupStats(0, MonsterGroupStats::ExpHigh) = 2;
    for (int m = 0; m < 3; ++m) p->g.MonsterState(0, m, MonsterState::Armour) = 100;  // hit chance 95
  }
  void Attack(int monster) {
    p->f.FightSlot = 0;
    p->f.FightAttacker = 0;
    p->f.FightMeleeDamage = 0;
    p->g.PartyCombat(0, PartyCombat::Target) = static_cast<float>(monster);
    p->g.PartyCombat(0, PartyCombat::Command) = 1;
    con::Color(5);
    PrepareWeaponAttack(p->g, p->f);
  }
  // A blow that connects and rolls 1 on its die.
  static bool HitForOne() { return con::Int(con::Rnd() * 100 + 1) <= 95 && con::Int(con::Rnd() * 2 + 1) == 1; }
};

TEST_F(MeleeFight, EveryBlowMissesWhileTheChanceIsBelowZero) {
  // Level 5 against armour -100 gives about 5 x (5 - 100), far below zero, where even a roll of 1
  // misses. The seed therefore has no bearing on the result.
  p->g.MonsterState(0, 1, MonsterState::Armour) = -100;
  con::SetRndState(77);
  Attack(1);
  EXPECT_EQ(TextAt(26, 11), Sj(" 1  回攻撃して"));
  EXPECT_EQ(TextAt(30, 13), Sj("はずれた !"));
  EXPECT_EQ(TextAt(0, 13).find(Sj("ダメージ")), std::string::npos);
  EXPECT_EQ(p->g.MonsterState(0, 1, MonsterState::HP), 20);
  EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Command), 0);
}

TEST_F(MeleeFight, DamageIsDoubledAgainstAHelplessMonsterAndKillsAtExactlyItsHitPoints) {
  struct Case { float status, hp; bool killed; float left; const char* line; };
  // The die's 1 plus the bonus of 4 makes 5, doubled to 10 for status 1 or 2. Each pair of hit
  // points sits at the damage and one above it.
  const Case cases[] = {
      {0, 5, true, 0, " 5  のダメージを与えた"},
      {0, 6, false, 1, " 5  のダメージを与えた"},
      {1, 10, true, 0, " 10  のダメージを与えた"},
      {2, 11, false, 1, " 10  のダメージを与えた"},
  };
  for (const Case& c : cases) {
    // Rebuilds the party and clears the screen, or the previous case's kill, count and death line
    // would carry over.
    SetUp();
    p->g.PartyCombat(0, PartyCombat::DamageBonus) = 4;
    p->g.MonsterState(0, 2, MonsterState::Status) = c.status;
    p->g.MonsterState(0, 2, MonsterState::HP) = c.hp;
    StateWhere(HitForOne);
    Attack(2);
    EXPECT_EQ(TextAt(26, 11), Sj(" 1  回攻撃して  1  回命中")) << c.hp;
    EXPECT_EQ(TextAt(28, 13), Sj(c.line)) << c.hp;
    EXPECT_EQ(p->g.MonsterState(0, 2, MonsterState::HP), c.left) << c.hp;
    EXPECT_EQ(TextAt(24, 15), c.killed ? Sj("KOBOLD は倒れた") : "") << c.hp;
    EXPECT_EQ(p->g.GroupAlive[0], c.killed ? 2 : 3) << c.hp;
    EXPECT_EQ(p->g.MemberValues(0, MemberValues::Kills), c.killed ? 1 : 0) << c.hp;
  }
}

TEST_F(MeleeFight, ACriticalBlowKillsAtOnceAndCreditsTheKill) {
  // With this value the first hit is critical, so only the hit roll needs pinning.
  p->g.GameState[GameState::StoneEffect] = 3;
  p->g.MemberValues(0, MemberValues::Kills) = kKillCap;
  p->g.GameValues[GameValues::FightExperience] = 100;
  p->g.MonsterState(0, 0, MonsterState::HP) = 5000;
  StateWhere([] { return con::Int(con::Rnd() * 100 + 1) <= 95; });
  Attack(0);
  EXPECT_EQ(TextAt(26, 11), Sj("攻撃して致命傷を与えた"));
  EXPECT_TRUE(TextAt(28, 13).empty());
  EXPECT_EQ(TextAt(24, 15), Sj("KOBOLD は倒れた"));
  EXPECT_EQ(p->g.MonsterState(0, 0, MonsterState::HP), 0);
  // The kill count stays at its cap, yet experience is still credited.
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::Kills), kKillCap);
  // ExpHigh counts in ten-thousands: 2 x 10000 + 7.
  EXPECT_EQ(p->g.GameValues[GameValues::FightExperience], 100 + 7 + 20000);
  EXPECT_EQ(p->g.GroupAlive[0], 2);
}

TEST_F(MeleeFight, TheLastKillOfAGroupLeavesItsCountAtZero) {
  p->g.GameState[GameState::StoneEffect] = 3;
  // Monster 1 still has hit points, so the blow kills it; the count must not drop to -1.
  p->g.GroupAlive[0] = 0;  // already counted out by a spell
  StateWhere([] { return con::Int(con::Rnd() * 100 + 1) <= 95; });
  Attack(1);
  EXPECT_EQ(p->g.GroupAlive[0], 0);
}

TEST_F(MeleeFight, AKillOfTwoLeavesOneStanding) {
  p->g.GameState[GameState::StoneEffect] = 3;
  // Above zero the same kill takes exactly one off.
  p->g.GroupAlive[0] = 2;
  StateWhere([] { return con::Int(con::Rnd() * 100 + 1) <= 95; });
  Attack(1);
  EXPECT_EQ(p->g.GroupAlive[0], 1);
}

}  // namespace
}  // namespace game
