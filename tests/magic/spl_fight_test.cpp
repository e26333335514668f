// The spells of a fight, by effect family, with the generator's draws
// replayed so that each roll and each resistance draw is known in advance.
#include "common/draw_pins.h"
#include "game/items.h"
#include "game/packed.h"
#include "magic/spl_fixture.h"

#include <string>
#include <vector>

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
  float HP(int grp, int m) { return g.MonsterState(grp, m, MonsterState::HP); }
  // The one monster of the fight: group 3's ninth, with 40 hit points.
  void LastMonster(float level = 0) {
    Group(3, 9, 40, level);
    for (int m = 0; m < 8; ++m) g.MonsterState(3, m, MonsterState::HP) = 0;
  }
  void Spell(int s, float effect, float power, float count) {
    g.SpellTable(s, SpellTable::Effect) = effect;
    g.SpellTable(s, SpellTable::Target) = 3;
    g.SpellTable(s, SpellTable::Power) = power;
    g.SpellTable(s, SpellTable::Count) = count;
  }
};

TEST_F(SplFightTest, PriestDamageFellsAMonsterExactlyAtItsHitPointsAndBooksTheKill) {
  FixedDice(2, 1, 1);
  Group(1, 2, 5);
  g.MonsterState(1, 1, MonsterState::HP) = 6;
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
    g.MonsterGroupStats(0, MonsterGroupStats::FireResistFlag) = c.fireProof ? 10003 : 3;
    g.MonsterGroupStats(0, MonsterGroupStats::ColdResistFlag) = c.coldProof ? 10004 : 4;
    Cast(100 + c.s, 0, 10);
    EXPECT_EQ(HP(0, 0), 100 - c.dealt) << c.s << " " << c.fireProof << c.coldProof;
  }
  // A roll of 1 against a fire-proof monster still does 1.
  FixedDice(32, 1, 1);
  Group(0, 1, 100);
  g.MonsterGroupStats(0, MonsterGroupStats::FireResistFlag) = 10000;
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
      g.MonsterState(0, 0, MonsterState::Seals) = 110;
      const auto d = Draws(state, c.draws);
      const bool resisted = c.base > d[c.chanceDraw] * 100;
      Cast(static_cast<float>(c.code), 0 * 100 + 0);
      if (c.code == 122) {
        EXPECT_EQ(HP(0, 0), resisted ? 40 : 0) << state;
      } else if (c.code == 106) {
        EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Seals), resisted ? 110 : 111) << state;
      } else {
        EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Status), resisted ? 0 : 1) << state;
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
    g.MonsterState(0, 0, MonsterState::Status) = before;
    Draws(state, 3);
    Cast(109, 0);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Status), before < 1 ? 1 : before) << before;
  }
}

TEST_F(SplFightTest, NullificationOfAHundredAlwaysResistsAndTheGuardianFightStopsDeath) {
  for (int code : {122, 106, 109, 154, 147}) {
    Group(0, 1, 40, 0, 100);
    Cast(static_cast<float>(code), 0);
    EXPECT_EQ(HP(0, 0), 40) << code;
    EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Seals), 0) << code;
    EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Status), 0) << code;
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
    EXPECT_EQ(g.MonsterState(2, 0, MonsterState::Nullify), c.once);
    EXPECT_EQ(g.MonsterState(2, 1, MonsterState::Nullify), c.once);
    Cast(130, 20);
    EXPECT_EQ(g.MonsterState(2, 1, MonsterState::Nullify), c.twice);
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
  g.MonsterGroupStats(1, MonsterGroupStats::TypeCode) = 3000;
  Cast(148, 11);
  EXPECT_EQ(HP(1, 1), 40) << "only the undead vanish";
  g.MonsterGroupStats(1, MonsterGroupStats::TypeCode) = 9000;
  Cast(148, 11);
  EXPECT_EQ(HP(1, 1), 0);
  EXPECT_EQ(HP(1, 0), 40);
}

TEST_F(SplFightTest, TheMageDeathSpellSparesItsImmuneType) {
  ASSERT_EQ(g.SpellTable(47, SpellTable::Power), 9);
  Group(0, 3, 40);
  g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 9000;
  Cast(147, 0);
  EXPECT_EQ(g.GroupAlive[0], 3);
  g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 2000;
  const auto d = Draws(77, 2);
  const bool resisted = 30 > d[1] * 100;
  g.SpellTable(47, SpellTable::Target) = 1;
  Cast(147, 2);
  EXPECT_EQ(HP(0, 2), resisted ? 40 : 0);
}

TEST_F(SplFightTest, SleepTakesHoldByItsStrengthAndNotOnTheSleepless) {
  ASSERT_EQ(g.SpellTable(31, SpellTable::Count), 50);
  Group(0, 3, 40);
  g.MonsterState(0, 1, MonsterState::Status) = 2;
  Cast(131, 0);
  // Sleep wakes no stone: a status never falls.
  for (int m = 0; m < 3; ++m) EXPECT_EQ(g.MonsterState(0, m, MonsterState::Status), m == 1 ? 2 : 1) << m;
  Group(1, 2, 40);
  g.MonsterGroupStats(1, MonsterGroupStats::SleepResistFlag) = 10000;
  Cast(131, 10);
  EXPECT_EQ(g.MonsterState(1, 0, MonsterState::Status), 0);
  EXPECT_EQ(g.MonsterState(1, 1, MonsterState::Status), 0);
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
    g.MonsterState(0, 0, MonsterState::Seals) = c.from;
    StateWhere(2, [](const std::vector<double>& d) { return d[1] * 100 >= 30; });
    Cast(154, 0);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Seals), c.to) << c.code << " " << c.from;
  }
}

TEST_F(SplFightTest, WeakenedArmourScalesWithTheMultiplierUpToItsCaps) {
  ASSERT_EQ(g.SpellTable(35, SpellTable::Power), 2);
  struct Case {
    float n, armour;
  } cases[] = {{1, 12}, {2, 50}, {10, 210}, {11, 2210}, {100, 20010}, {200, 32000}};
  for (const Case& c : cases) {
    Group(0, 1, 40);
    g.MonsterState(0, 0, MonsterState::Armour) = 10;
    Cast(135, 0, c.n);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Armour), c.armour) << c.n;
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

// A monster's spells on the party where one step off would change them: the
// condition of a spell that picks sleep or paralysis by a draw of its own,
// the cutting spell that leaves its roll of hit points, and the damage that
// a member's resistance cuts to two thirds.

using drawpin::Above;
using drawpin::Any;
using drawpin::Below;
using drawpin::Between;
using drawpin::Window;

TEST_F(SplFightTest, AConditionOfEitherKindDrawsItsKindBeforeTheNextMemberIsTried) {
  // Spell 31 of power 4 on every member: per member, the equipment's resist
  // draw (nothing worn: never resists), the level's (above 0.95 it holds),
  // then INT(draw x 2) + 1: sleep or paralysis. The next member's first draw
  // follows the kind drawn for the first.
  struct Case {
    const char* what;
    Window kind, next;
    float condition;
  };
  const Case cases[] = {
      {"a low kind draw sleeps", Below(0.5L), Above(0.5L), 11},
      {"a high kind draw paralyses", Above(0.5L), Below(0.5L), 101},
  };
  for (const Case& c : cases) {
    g.SpellTable(31, SpellTable::Power) = 4;
    g.SpellTable(31, SpellTable::Target) = 2;
    Group(0, 1, 40);
    for (int s = 0; s < 3; ++s) g.MemberStats(s, MemberStats::Condition) = 1;
    const Window a = Any();
    const uint32_t seed = drawpin::StateFor({a, Above(0.96L), c.kind, c.next});
    Cast(231, 0);
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.condition) << c.what;
    EXPECT_GE(drawpin::DrawsSince(seed), 4) << c.what;
  }
}

TEST_F(SplFightTest, TheCuttingSpellLeavesItsRollOrOnePointOnAMember) {
  // Spell 25 (eight sides of 99) on member 2: the member is left with
  // INT(draw x 8) + 1 hit points, or 1 when it had no more than that.
  struct Case {
    const char* what;
    double hp;
    Window roll;
    double left;
  };
  const Case cases[] = {
      {"ten cut to a roll of three", 10, Between(0.25L, 0.375L), 3},
      {"three with a roll of three keeps three", 3, Between(0.25L, 0.375L), 3},
      {"two under a roll of three is left one", 2, Between(0.25L, 0.375L), 1},
      {"five under a roll of eight is left one", 5, Above(0.875L), 1},
  };
  for (const Case& c : cases) {
    g.SpellTable(25, SpellTable::Target) = 1;
    Group(0, 1, 40);
    g.MemberValues(1, MemberValues::HP) = c.hp;
    const uint32_t seed = drawpin::StateFor({c.roll});
    Cast(225, 2);
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), c.left) << c.what;
    EXPECT_EQ(drawpin::DrawsSince(seed), 1) << c.what;
  }
}

TEST_F(SplFightTest, AResistingMemberTakesTwoThirdsOfTheRoll) {
  // Spell 2 made 30 dice of one side on member 2, whose spell resistance is
  // 95: after the 30 dice, a draw x 100 under 95 resists.
  struct Case {
    const char* what;
    Window chance;
    double left;
  };
  const Case cases[] = {
      {"resisted under 95: 20 of 30", Below(0.95L), 80},
      {"just over 95: all 30", drawpin::Over(0.95L), 70},
  };
  for (const Case& c : cases) {
    g.SpellTable(2, SpellTable::Power) = 1;
    g.SpellTable(2, SpellTable::Count) = 30;
    g.SpellTable(2, SpellTable::Target) = 1;
    Group(0, 1, 40);
    g.MemberValues(1, MemberValues::HP) = 100;
    g.PartyCombat(1, PartyCombat::SpellResistance) = 95;
    std::vector<Window> draws(30, Any());
    draws.push_back(c.chance);
    const uint32_t seed = drawpin::StateFor(draws);
    Cast(202, 2);
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), c.left) << c.what;
    EXPECT_EQ(drawpin::DrawsSince(seed), 31) << c.what;
  }
}

TEST_F(SplFightTest, EverySpellOverAllGroupsReachesTheLastMonster) {
  struct Case {
    const char* what;
    int spell;
    float effect, power, count;
    int column;
    float before, after;
  } cases[] = {
      {"a mage's damage", 31, 4, 1, 10, MonsterState::HP, 40, 30},
      {"a priest's damage", 1, 6, 1, 10, MonsterState::HP, 40, 30},
      {"a priest's nullification down", 1, 12, 0, 0, MonsterState::Nullify, 50, 5},
      {"a mage's sleep", 31, 7, 1, 1000, MonsterState::Status, 0, 1},
      {"a priest's damage on one point left", 1, 6, 1, 10, MonsterState::HP, 1, 0},
  };
  for (const Case& c : cases) {
    Spell(c.spell, c.effect, c.power, c.count);
    LastMonster();
    g.MonsterState(3, 8, c.column) = c.before;
    if (c.column == MonsterState::Nullify) {
      Cast(static_cast<float>(100 + c.spell), 0);
    } else {
      drawpin::StateFor({Above(0.5L)});  // nullification 0 never holds
      Cast(static_cast<float>(100 + c.spell), 0);
    }
    EXPECT_EQ(g.MonsterState(3, 8, c.column), c.after) << c.what;
  }
}

TEST_F(SplFightTest, FireAndColdHalveFrom10000) {
  // Ten dice of one side: 10 points; INT(half + 1) on a group proof against
  // the element, a fifth more on one proof against the other.
  struct Case {
    float effect, fire, cold, hp;
  } cases[] = {
      {1, 10000, 0, 34}, {1, 9999, 0, 30}, {2, 0, 10000, 34}, {2, 0, 9999, 30},
      {2, 10000, 0, 28}, {1, 0, 10000, 28},
  };
  for (const Case& c : cases) {
    Spell(31, c.effect, 1, 10);
    LastMonster();
    g.MonsterGroupStats(3, MonsterGroupStats::FireResistFlag) = c.fire;
    g.MonsterGroupStats(3, MonsterGroupStats::ColdResistFlag) = c.cold;
    Cast(131, 0);
    EXPECT_EQ(g.MonsterState(3, 8, MonsterState::HP), c.hp) << c.effect << " " << c.fire << " " << c.cold;
  }
}

TEST_F(SplFightTest, TheSleepFlagHoldsFrom10000) {
  // A mage's sleep of strength 1000 (never resisted by level) on a group
  // whose sleep flag is just under or at its edge; a priest's paralysis,
  // whose flag resists at a draw x 20 above 1, likewise.
  struct Case {
    const char* what;
    int spell;
    float effect, flag;
    std::vector<Window> draws;
    float status;
  } cases[] = {
      {"sleep, 9999", 31, 7, 9999, {Above(0.5L), Any()}, 1},
      {"sleep, 10000", 31, 7, 10000, {Above(0.5L)}, 0},
      {"paralysis, 9999", 1, 8, 9999, {Above(0.5L), Above(0.5L), Above(0.5L)}, 1},
      {"paralysis, 10000", 1, 8, 10000, {Above(0.5L), Above(0.5L)}, 0},
  };
  for (const Case& c : cases) {
    Spell(c.spell, c.effect, 1, 1000);
    LastMonster();
    g.MonsterGroupStats(3, MonsterGroupStats::SleepResistFlag) = c.flag;
    drawpin::StateFor(c.draws);
    Cast(static_cast<float>(100 + c.spell), 0);
    EXPECT_EQ(g.MonsterState(3, 8, MonsterState::Status), c.status) << c.what;
  }
}

TEST_F(SplFightTest, AConditionSpellOfPower4DrawsItsKind) {
  // Power 4: INT(draw x 2) + 1, sleep or paralysis; power 3 stones without
  // a draw for its kind.
  struct Case {
    float power;
    std::vector<Window> draws;
    float status;
    int drawsMade;
  } cases[] = {
      {4, {Above(0.5L), Below(0.5L), Above(0.5L)}, 1, 3},
      {4, {Above(0.5L), Above(0.5L), Above(0.5L)}, 2, 3},
      {3, {Above(0.5L), Above(0.5L)}, 2, 2},
  };
  for (const Case& c : cases) {
    Spell(31, 7, c.power, 1000);
    LastMonster();
    const uint32_t from = drawpin::StateFor(c.draws);
    Cast(131, 0);
    EXPECT_EQ(g.MonsterState(3, 8, MonsterState::Status), c.status) << c.power;
    EXPECT_EQ(drawpin::DrawsSince(from), c.drawsMade) << c.power;
  }
}

TEST_F(SplFightTest, ArmourClassRisesTo10000OnAMemberAnd32000OnAMonster) {
  // Spell 35 (power 2): a monster of level 0 (power 1) on the party, each
  // member's armour class up by 2 at most to 10000; a member's cast of
  // multiplier 1 on the monsters, their armour up by 2 at most to 32000.
  struct Case {
    float from, member, monster;
  } cases[] = {{9997, 9999, 31999}, {9998, 10000, 32000}, {9999, 10000, 32000}};
  for (const Case& c : cases) {
    g.SpellTable(35, SpellTable::Target) = 2;
    Group(0, 1, 40);
    g.PartyCombat(1, PartyCombat::ArmourClass) = c.from;
    drawpin::StateFor({Above(0.5L)});  // no spell resistance: never resists
    Cast(235, 2);
    EXPECT_EQ(g.PartyCombat(1, PartyCombat::ArmourClass), c.member) << c.from;
    g.SpellTable(35, SpellTable::Target) = 3;
    g.MonsterState(0, 0, MonsterState::Armour) = c.from + 22000;
    Cast(135, 0);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Armour), c.monster) << c.from;
  }
}

TEST_F(SplFightTest, SpellResistanceRisesBy20UnderEightyForTheChosenMemberOnly) {
  struct Case {
    float target, bonus;
    float after[3];
  } cases[] = {
      {2, 79, {79, 99, 79}},
      {2, 80, {80, 80, 80}},
      {3, 60, {80, 80, 80}},
  };
  for (const Case& c : cases) {
    g.SpellTable(57, SpellTable::Target) = c.target;
    for (int p = 0; p < 3; ++p) g.PartyCombat(p, PartyCombat::SpellResistance) = c.bonus;
    Cast(157, 1);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(g.PartyCombat(p, PartyCombat::SpellResistance), c.after[p]) << c.target << " " << p;
  }
}

TEST_F(SplFightTest, AMemberLeftWithOnePointLives) {
  // A monster's spell 32 made one die of 9 sides on member 2.
  g.SpellTable(32, SpellTable::Power) = 9;
  for (const double hp : {9.0, 10.0}) {
    Group(0, 1, 40);
    g.MemberValues(1, MemberValues::HP) = hp;
    g.MemberStats(1, MemberStats::Condition) = 1;
    drawpin::StateFor({Above(8.0L / 9)});  // the die shows 9
    Cast(232, 2);
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), hp - 9) << hp;
    EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), hp == 10 ? Cond::Normal : Cond::Dead) << hp;
  }
}

}  // namespace
}  // namespace game::testing
