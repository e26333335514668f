// The spells of a fight, by effect family, with the generator's draws
// replayed so that each roll and each resistance draw is known in advance.
#include "game/items.h"
#include "magic/spl_fixture.h"

namespace game::testing {
namespace {

class SplFightTest : public SplFixture {
 protected:
  // Spell s made into a fixed-damage spell: `count` dice of one side.
  void FixedDice(int s, float count, float target) {
    g.SpellTable(s, SpellTable::Power) = 1;
    g.SpellTable(s, SpellTable::Count) = count;
    g.SpellTable(s, SpellTable::Target) = target;
  }
  float HP(int grp, int m) { return g.MonsterState(grp, m, MonsterCol::HP); }
};

TEST_F(SplFightTest, PriestDamageFellsAMonsterExactlyAtItsHitPointsAndBooksTheKill) {
  FixedDice(2, 1, 1);
  Group(1, 2, 5);
  g.MonsterState(1, 1, MonsterCol::HP) = 6;
  Cast(102, 0 * 100 + 10, 5);  // monster 0 of group 1
  EXPECT_EQ(HP(1, 0), 0);
  EXPECT_EQ(HP(1, 1), 6) << "one monster only";
  EXPECT_EQ(g.GroupAlive[1], 1);
  EXPECT_EQ(g.GroupLevel[1], 1);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Kills), 1);
  EXPECT_EQ(g.GameValues[GameValues::FightExperience], 10007);
  Cast(102, 0 * 100 + 11, 5);
  EXPECT_EQ(HP(1, 1), 1);
  Cast(102, 0 * 100 + 10, 5);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Kills), 1) << "a fallen monster is not struck again";
}

TEST_F(SplFightTest, TheCuttingSpellLeavesItsRollAndNeverKills) {
  ASSERT_EQ(g.SpellTable(25, SpellTable::Power), 99);
  ASSERT_EQ(g.SpellTable(25, SpellTable::Count), 8);
  for (uint32_t state : {3u, 40u, 512u, 7777u}) {
    Group(0, 1, 5);
    // Draws: the nullify test, then the roll.
    const int roll = static_cast<int>(Draws(state, 2)[1] * 8) + 1;
    Cast(125, 0 * 100 + 0);
    EXPECT_EQ(HP(0, 0), roll <= 5 ? roll : 1) << state;
  }
  Group(0, 1, 5);
  Group(1, 1, 5, 0, 100);
  g.GameState[GameState::GuardianFight] = 1;
  g.SpellTable(25, SpellTable::Target) = 3;
  Cast(125, 0);
  EXPECT_EQ(HP(0, 0), 5) << "the guardian fight ends the cast at the first monster struck";
}

TEST_F(SplFightTest, AMonstersDamageSpellKillsAMemberAndKeepsTheMadMember) {
  FixedDice(2, 50, 2);
  Group(0, 1, 50, 0);
  g.MemberValues(1, MemberValues::HP) = 7;
  g.GameState[GameState::MadMember] = 3;
  Cast(202, 0);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 0);
  EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 0);
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 20000);
  EXPECT_EQ(g.MemberValues(2, MemberValues::HP), 10) << "the mad member is not struck";
  EXPECT_EQ(g.GameState[GameState::MadMember], 3) << "held by roster number, not moved by a death";
}

TEST_F(SplFightTest, TheStoneShieldCutsAMonstersDamageToATenth) {
  struct Case {
    float dice, left;
  } cases[] = {{9, 30}, {25, 28}};
  for (const Case& c : cases) {
    FixedDice(2, c.dice, 1);
    Group(0, 1, 50, 0);
    g.GameState[GameState::StoneEffect] = 3021;
    g.MemberValues(0, MemberValues::HP) = 30;
    Cast(202, 1);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.left) << c.dice;
  }
}

TEST_F(SplFightTest, FireColdAndBlastMeetTheMonstersResistances) {
  struct Case {
    int s;
    bool fireProof, coldProof;
    float dealt;
  } cases[] = {
      {32, true, false, 6}, {32, false, true, 12}, {32, true, true, 7}, {40, true, true, 7}, {40, true, false, 12},
      {40, false, true, 6}, {38, true, true, 6},   {38, true, false, 10}, {38, false, false, 10},
  };
  for (const Case& c : cases) {
    FixedDice(c.s, 1, 1);
    Group(0, 1, 100);
    g.MonsterGroupStats(0, GroupCol::FireResist) = c.fireProof ? 10003 : 3;
    g.MonsterGroupStats(0, GroupCol::ColdResist) = c.coldProof ? 10004 : 4;
    Cast(100 + c.s, 0, 10);
    EXPECT_EQ(HP(0, 0), 100 - c.dealt) << c.s << " " << c.fireProof << c.coldProof;
  }
  // A roll of 1 against a fire-proof monster still does 1.
  FixedDice(32, 1, 1);
  Group(0, 1, 100);
  g.MonsterGroupStats(0, GroupCol::FireResist) = 10000;
  Cast(132, 0, 1);
  EXPECT_EQ(HP(0, 0), 99);
}

TEST_F(SplFightTest, AmuletsGuardMembersAgainstTheirElementAndWeakenAgainstTheOther) {
  // Item 100 is the amulet against fire, 200 the one against cold.
  for (float item : {100.0f, 200.0f}) {
    g.GameState[GameState::ItemNumber] = item;
    ICAL(g);
    ASSERT_EQ(static_cast<int>(g.ItemProps[ItemProps::Attribute]) % 1000, 0);
  }
  struct Case {
    int s;
    float item, left;
  } cases[] = {{32, 100, 80}, {32, 200, 67}, {40, 100, 67}, {40, 200, 80}, {38, 100, 70}, {32, 0, 70}};
  for (const Case& c : cases) {
    FixedDice(c.s, 30, 1);
    Group(0, 1, 50, 0);
    g.MemberValues(0, MemberValues::HP) = 100;
    g.MemberValues(0, MemberValues::MaxHP) = 100;
    if (c.item > 0) {
      PutItem(0, 3, c.item, true, true);
    } else {
      PutItem(0, 3, 100, true, false);  // carried, not worn
    }
    Cast(200 + c.s, 1);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.left) << c.s << " " << c.item;
  }
}

TEST_F(SplFightTest, DeathSilenceAndHoldFollowTheirDrawsInOrder) {
  // Against monsters of level 0 the resist chances are the bases: death 43,
  // silence 20, hold 25 after the sleep-resistance draw.
  struct Case {
    int code;
    int draws;
    int chanceDraw;
    double base;
  } cases[] = {{122, 2, 1, 43}, {106, 2, 1, 20}, {109, 3, 2, 25}};
  for (const Case& c : cases) {
    for (uint32_t state : {11u, 222u, 3333u, 44444u, 9u}) {
      Group(0, 1, 40);
      g.MonsterState(0, 0, MonsterCol::Seals) = 110;
      const auto d = Draws(state, c.draws);
      const bool resisted = c.base > d[c.chanceDraw] * 100;
      Cast(static_cast<float>(c.code), 0 * 100 + 0);
      if (c.code == 122) {
        EXPECT_EQ(HP(0, 0), resisted ? 40 : 0) << state;
      } else if (c.code == 106) {
        EXPECT_EQ(g.MonsterState(0, 0, MonsterCol::Seals), resisted ? 110 : 111) << state;
      } else {
        EXPECT_EQ(g.MonsterState(0, 0, MonsterCol::Status), resisted ? 0 : 1) << state;
      }
    }
  }
}

TEST_F(SplFightTest, ThePriestHoldDoesNotLowerAStonedMonster) {
  // A draw at which the hold takes (25 percent resist at level 0).
  uint32_t state = 1;
  while (25 > Draws(state, 3)[2] * 100) ++state;
  for (float before : {0.f, 1.f, 2.f}) {
    Group(0, 1, 40);
    g.MonsterState(0, 0, MonsterCol::Status) = before;
    Draws(state, 3);
    Cast(109, 0);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterCol::Status), before < 1 ? 1 : before) << before;
  }
}

TEST_F(SplFightTest, NullificationOfAHundredAlwaysResistsAndTheGuardianFightStopsDeath) {
  for (int code : {122, 106, 109, 154, 147}) {
    Group(0, 1, 40, 0, 100);
    Cast(static_cast<float>(code), 0);
    EXPECT_EQ(HP(0, 0), 40) << code;
    EXPECT_EQ(g.MonsterState(0, 0, MonsterCol::Seals), 0) << code;
    EXPECT_EQ(g.MonsterState(0, 0, MonsterCol::Status), 0) << code;
  }
  Group(0, 1, 40);
  g.GameState[GameState::GuardianFight] = 1;
  con::SetRndState(12345);
  Cast(122, 0);
  EXPECT_EQ(HP(0, 0), 40);
  EXPECT_EQ(con::RndState(), 12345u) << "nothing drawn";
}

TEST_F(SplFightTest, AMonstersDeathSpellSparesTheShieldedParty) {
  Group(0, 1, 40, 0);
  g.GameState[GameState::StoneEffect] = 1001;
  Cast(222, 1);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 1);
  g.GameState[GameState::StoneEffect] = 0;
  // Draws: the equipment test, then the chance test: 40 against a group of
  // level 0 for a member of agility 10 who has not left the town.
  StateWhere(2, [](const std::vector<double>& d) { return d[1] * 100 >= 40; });
  g.MemberStats(0, MemberStats::Condition) = 10001;
  Cast(222, 1);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 20000);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 0);
}

TEST_F(SplFightTest, LoweringTheNullificationTakesFortyFiveDownToNothing) {
  struct Case {
    float from, once, twice;
  } cases[] = {{30, 0, 0}, {0, 0, 0}, {100, 55, 10}};
  for (const Case& c : cases) {
    Group(2, 2, 40, 0, c.from);
    Cast(130, 20);
    EXPECT_EQ(g.MonsterState(2, 0, MonsterCol::Nullify), c.once);
    EXPECT_EQ(g.MonsterState(2, 1, MonsterCol::Nullify), c.once);
    Cast(130, 20);
    EXPECT_EQ(g.MonsterState(2, 1, MonsterCol::Nullify), c.twice);
  }
}

TEST_F(SplFightTest, AnnihilationByPaymentFellsOneMonsterPerOddStep) {
  ASSERT_EQ(g.SpellTable(60, SpellTable::Power), 3);
  struct Case {
    float n;
    int felled;
  } cases[] = {{1, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 3}, {16, 4}, {100, 9}};
  for (const Case& c : cases) {
    Group(1, 9, 5000, 999);
    Cast(160, 10, c.n);
    EXPECT_EQ(9 - g.GroupAlive[1], c.felled) << c.n;
    EXPECT_EQ(g.MemberValues(0, MemberValues::Kills), c.felled);
    g.MemberValues(0, MemberValues::Kills) = 0;
  }
}

TEST_F(SplFightTest, AnnihilationOfTheWeakAndOfTheUndead) {
  ASSERT_EQ(g.SpellTable(43, SpellTable::Power), 2);
  Group(0, 2, 40, 8);
  Group(3, 1, 40, 9);
  Cast(143, 0, 1);
  EXPECT_EQ(g.GroupAlive[0], 0);
  EXPECT_EQ(g.GroupAlive[3], 1);
  Group(3, 1, 40, 13);
  Cast(143, 0, 2);
  EXPECT_EQ(g.GroupAlive[3], 0);
  ASSERT_EQ(g.SpellTable(48, SpellTable::Count), 9);
  Group(1, 2, 40);
  g.MonsterGroupStats(1, GroupCol::TypeCode) = 3000;
  Cast(148, 11);
  EXPECT_EQ(HP(1, 1), 40) << "only the undead vanish";
  g.MonsterGroupStats(1, GroupCol::TypeCode) = 9000;
  Cast(148, 11);
  EXPECT_EQ(HP(1, 1), 0);
  EXPECT_EQ(HP(1, 0), 40);
}

TEST_F(SplFightTest, TheMageDeathSpellSparesItsImmuneType) {
  ASSERT_EQ(g.SpellTable(47, SpellTable::Power), 9);
  Group(0, 3, 40);
  g.MonsterGroupStats(0, GroupCol::TypeCode) = 9000;
  Cast(147, 0);
  EXPECT_EQ(g.GroupAlive[0], 3);
  g.MonsterGroupStats(0, GroupCol::TypeCode) = 2000;
  const auto d = Draws(77, 2);
  const bool resisted = 30 > d[1] * 100;
  g.SpellTable(47, SpellTable::Target) = 1;
  Cast(147, 2);
  EXPECT_EQ(HP(0, 2), resisted ? 40 : 0);
}

TEST_F(SplFightTest, SleepTakesHoldByItsStrengthAndNotOnTheSleepless) {
  ASSERT_EQ(g.SpellTable(31, SpellTable::Count), 50);
  Group(0, 3, 40);
  g.MonsterState(0, 1, MonsterCol::Status) = 2;
  Cast(131, 0);
  // Sleep wakes no stone: a status never falls.
  for (int m = 0; m < 3; ++m) EXPECT_EQ(g.MonsterState(0, m, MonsterCol::Status), m == 1 ? 2 : 1) << m;
  Group(1, 2, 40);
  g.MonsterGroupStats(1, GroupCol::SleepResist) = 10000;
  Cast(131, 10);
  EXPECT_EQ(g.MonsterState(1, 0, MonsterCol::Status), 0);
  EXPECT_EQ(g.MonsterState(1, 1, MonsterCol::Status), 0);
}

TEST_F(SplFightTest, AMonstersConditionSpellMarksTheConditionWord) {
  struct Case {
    float power, from, to;
  } cases[] = {{1, 1001, 1011}, {2, 1001, 1101}, {3, 1001, 11001}, {1, 10001, 10011}, {1, 101, 111}, {2, 11, 111}};
  for (const Case& c : cases) {
    g.SpellTable(31, SpellTable::Power) = c.power;
    g.SpellTable(31, SpellTable::Target) = 1;
    Group(0, 1, 40);
    g.MemberStats(1, MemberStats::Condition) = c.from;
    // Draws: the equipment test, then the resist test (40 and above passes).
    StateWhere(2, [](const std::vector<double>& d) { return d[1] * 100 >= 40; });
    Cast(231, 2);
    EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), c.to) << c.power << " " << c.from;
  }
  g.MemberStats(2, MemberStats::Condition) = 20000;
  g.GameState[GameState::MadMember] = 1;
  g.SpellTable(31, SpellTable::Target) = 2;
  g.SpellTable(31, SpellTable::Power) = 3;
  g.MemberStats(0, MemberStats::Condition) = 1;
  Cast(231, 0);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 1) << "the mad member is skipped";
  EXPECT_EQ(g.MemberStats(2, MemberStats::Condition), 20000);
}

TEST_F(SplFightTest, SealsSetTheDigitsThatTheirCodeNames) {
  struct Case {
    float code, from, to;
  } cases[] = {{1, 0, 10}, {2, 0, 100}, {3, 0, 1000}, {4, 1, 111}, {5, 0, 1010},
               {6, 0, 1100}, {7, 1, 1111}, {8, 0, 1100}, {0, 1, 1}, {7, 1111, 1111}};
  for (const Case& c : cases) {
    g.SpellTable(54, SpellTable::Power) = c.code;
    Group(0, 1, 40);
    g.MonsterState(0, 0, MonsterCol::Seals) = c.from;
    StateWhere(2, [](const std::vector<double>& d) { return d[1] * 100 >= 30; });
    Cast(154, 0);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterCol::Seals), c.to) << c.code << " " << c.from;
  }
}

TEST_F(SplFightTest, WeakenedArmourScalesWithTheMultiplierUpToItsCaps) {
  ASSERT_EQ(g.SpellTable(35, SpellTable::Power), 2);
  struct Case {
    float n, armour;
  } cases[] = {{1, 12}, {2, 50}, {10, 210}, {11, 2210}, {100, 20010}, {200, 32000}};
  for (const Case& c : cases) {
    Group(0, 1, 40);
    g.MonsterState(0, 0, MonsterCol::Armour) = 10;
    Cast(135, 0, c.n);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterCol::Armour), c.armour) << c.n;
  }
  // A monster of level 999 raises a member's armour class by 4 x 66.
  Group(0, 1, 40, 999);
  g.PartyCombat(2, PartyCombat::ArmourClass) = 5;
  g.MemberStats(2, MemberStats::Condition) = 20000;
  Cast(239, 0);
  EXPECT_EQ(g.PartyCombat(2, PartyCombat::ArmourClass), 269) << "the dead are struck too";
  g.PartyCombat(2, PartyCombat::ArmourClass) = 9900;
  Cast(239, 0);
  EXPECT_EQ(g.PartyCombat(2, PartyCombat::ArmourClass), 10000);
}

TEST_F(SplFightTest, SpellResistanceRisesByTwentyUpToEighty) {
  g.GameState[GameState::MadMember] = 2;
  for (int i = 0; i < 5; ++i) Cast(157, 0);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::SpellResistance), 80);
  EXPECT_EQ(g.PartyCombat(1, PartyCombat::SpellResistance), 0) << "not the mad member";
  EXPECT_EQ(g.PartyCombat(2, PartyCombat::SpellResistance), 80);
  Cast(57, 0);
  g.PartyCombat(0, PartyCombat::SpellResistance) = 0;
  Cast(57, 0);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::SpellResistance), 0) << "nothing outside a fight";
}

}  // namespace
}  // namespace game::testing
