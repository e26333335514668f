// Making the groups ready from their rows: size, recognition, each monster's
// values and spell slots, and the copied members' opponents.
#include <gtest/gtest.h>

#include "game/monster_group.h"
#include "game/party_combat.h"
#include "monster_fixture.h"
#include "monsters/group_setup.h"

namespace game {
namespace {

namespace C = MonsterGroupStats;
using GroupSetup = testing::MonsterFixture;

// Read by its digits, a size code is the die's sides (hundreds), the rolls (tens) and a fixed part
// (units): 223 is 3 plus two rolls of 1 to 2, so 5 to 7. Code 422 could reach 2 + 8 = 10 and is
// held to 9. With 0 sides, as in 30, a roll still takes its draw and gives INT(0 + 1) = 1, hence
// three monsters. The draws are one for recognition and one for each roll.
TEST_F(GroupSetup, GroupSizeFromItsCodeAtMostNine) {
  struct Case { float code; int fewest, most, draws; };
  for (const Case c : {Case{320, 2, 6, 3}, Case{223, 5, 7, 3}, Case{422, 4, 9, 3}, Case{30, 3, 3, 4},
                       Case{1, 1, 1, 1}, Case{0, 0, 0, 1}, Case{110, 1, 1, 2}}) {
    int low = 99, high = -1;
    // Both ends must turn up among these 399 seeds, since the exact lowest and highest counts are
    // asked for, not just a range that holds them.
    for (uint32_t seed = 1; seed < 400; ++seed) {
      g.MonsterGroupStats(2, C::GroupSize) = c.code;
      con::SetRndState(seed);
      RollGroupSize(g, f, 2);
      ASSERT_EQ(DrawsSince(seed), c.draws) << c.code;
      low = std::min(low, static_cast<int>(g.GroupAlive[2]));
      high = std::max(high, static_cast<int>(g.GroupAlive[2]));
    }
    EXPECT_EQ(low, c.fewest) << c.code;
    EXPECT_EQ(high, c.most) << c.code;
  }
}

// The chance is twice the knowledge in sixty, so 30 recognises for certain and 0 cannot, whatever
// the draw. Affliction 3 keeps the group unidentified even at 30. The seen mark is indexed by the
// group's origin, not its number; origin -1 leaves no mark though the group is recognised.
TEST_F(GroupSetup, KnowledgeRecognisesTheGroupUnlessConfused) {
  struct Case { float knowledge, affliction, origin; float unidentified, seen; };
  for (const Case c : {Case{30, 0, 1, 0, 1}, Case{0, 0, 1, 1, 0}, Case{30, 3, 1, 1, 0}, Case{30, 0, -1, 0, 0}}) {
    g.GroupUnidentified[1] = 1;
    f.FightGroupSeen.fill(0);
    f.FightGroupOrigin[1] = c.origin;
    f.FightTopKnowledge = c.knowledge;
    g.GameState[GameState::Affliction] = c.affliction;
    g.MonsterGroupStats(1, C::GroupSize) = 1;
    RollGroupSize(g, f, 1);
    EXPECT_EQ(g.GroupUnidentified[1], c.unidentified) << c.knowledge << " " << c.affliction;
    EXPECT_EQ(f.FightGroupSeen[1], c.seen) << c.knowledge << " " << c.affliction << " " << c.origin;
  }
  // A group of origin 0 marks the first origin seen.
  f.FightGroupSeen.fill(0);
  // Knowledge 30, affliction 0 and size code 1 still stand from the last case, so this roll
  // recognises the group for certain.
  f.FightGroupOrigin[1] = 0;
  RollGroupSize(g, f, 1);
  EXPECT_EQ(f.FightGroupSeen[0], 1);
}

// An ability digit 1 to 8 sets its column (from 5 on, the next one too);
// any other digit leaves both as they were.
TEST_F(GroupSetup, AbilityDigitsOneToEight) {
  // Digit n stands for the digits 2 to n + 1 written in a row. The last four go to the first
  // column and those before them to the second: 6 is 234567, split into 4567 and 23. The 77 put in
  // beforehand tells a column left alone from one set to 0.
  struct Case { int digit; float first, second; };
  for (const Case c : {Case{0, 77, 77}, Case{1, 2, 77}, Case{2, 23, 77}, Case{3, 234, 77}, Case{4, 2345, 77},
                       Case{5, 3456, 2}, Case{6, 4567, 23}, Case{7, 5678, 234}, Case{8, 6789, 2345},
                       Case{9, 77, 77}}) {
    g.MonsterState(2, 1, 4) = 77;
    g.MonsterState(2, 1, 5) = 77;
    SetMonsterAbility(g, 2, 1, c.digit, 0);
    EXPECT_EQ(g.MonsterState(2, 1, 4), c.first) << c.digit;
    EXPECT_EQ(g.MonsterState(2, 1, 5), c.second) << c.digit;
  }
}

TEST_F(GroupSetup, EachMonsterRollsSpeedThenHitPoints) {
  // 3412 is three rolls of a four-sided die plus 12; the hit points are two six-sided dice plus
  // 10. That makes five draws a monster.
  g.MonsterGroupStats(0, C::SpeedCode) = 3412;
  g.MonsterGroupStats(0, C::HPDice) = 6;
  g.MonsterGroupStats(0, C::HPDiceCount) = 2;
  g.MonsterGroupStats(0, C::HPBase) = 10;
  g.MonsterGroupStats(0, C::AC) = -5;
  g.MonsterGroupStats(0, C::TypeCode) = 13095;
  g.MonsterGroupStats(0, C::MagicCode) = 8801;
  g.GroupAlive[0] = 2;
  g.GroupUnidentified[0] = 1;
  g.GroupNames(0, 0) = "SUPER SPHINX";
  g.GroupNames(0, 1) = "SPHINX";
  const uint32_t seed = 42;
  con::SetRndState(seed);
  SetupGroupMonsters(g, f, 0);
  // The replay takes all of one monster's draws before the next one's. Rolling both speeds first
  // would give the same number of draws but other values.
  con::SetRndState(seed);
  for (int m = 0; m < 2; ++m) {
    int speed = 12, hp = 10;
    for (int i = 0; i < 3; ++i) speed += static_cast<int>(con::Rnd() * 4.0L + 1);
    for (int i = 0; i < 2; ++i) hp += static_cast<int>(con::Rnd() * 6.0L + 1);
    EXPECT_EQ(g.MonsterSpeed(0, m), speed);
    EXPECT_EQ(g.MonsterState(0, m, MonsterState::MaxHP), hp);
    EXPECT_EQ(g.MonsterState(0, m, MonsterState::HP), hp);
    EXPECT_EQ(g.MonsterState(0, m, MonsterState::Armour), -5);
    EXPECT_EQ(g.MonsterState(0, m, MonsterState::Nullify), 95);
    const float slots[4] = {6789, 2345, 6789, 2345};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(g.MonsterState(0, m, 4 + c), slots[c]);
  }
  EXPECT_EQ(g.MonsterSpeed(0, 2), 0);
  // While unidentified, the group is listed by its second name. Group 0 stands on row 1, with its
  // count of 2 behind the padded name.
  EXPECT_EQ(con::GridRow(1).substr(10, 47), " 1  SPHINX" + std::string(34, ' ') + " 2 ");
  EXPECT_EQ(con::GridColour(11, 1), 7);
  EXPECT_EQ(con::GridColour(14, 1), 6);
  EXPECT_EQ(f.FightGroupIndex, 0);
}

TEST_F(GroupSetup, SpeedRollsAreTheWholeThousandsAndMagePointsAlone) {
  // Everything above the hundreds counts the rolls, so 12345 is twelve rolls of 1 to 3 plus 45, or
  // 57 to 81. No hit dice are set for this group, which leaves the twelve speed draws alone.
  g.MonsterGroupStats(3, C::SpeedCode) = 12345;
  g.MonsterGroupStats(3, C::MagicCode) = 301;
  g.GroupAlive[3] = 1;
  const uint32_t seed = con::RndState();
  SetupGroupMonsters(g, f, 3);
  EXPECT_EQ(DrawsSince(seed), 12);
  EXPECT_GE(g.MonsterSpeed(3, 0), 45 + 12);
  EXPECT_LE(g.MonsterSpeed(3, 0), 45 + 36);
  EXPECT_EQ(g.MonsterState(3, 0, 4), 0);
  EXPECT_EQ(g.MonsterState(3, 0, 5), 0);
  EXPECT_EQ(g.MonsterState(3, 0, 6), 234);
  EXPECT_EQ(g.MonsterState(3, 0, 7), 0);
}

TEST_F(GroupSetup, CopiedMembersBecomeOneMonsterWithTheirOwnValues) {
  Member(0, "A", 0, 10, 1500000000.0, 1500000000.0);
  Member(1, "B", 0);
  Member(2, "C", 0);
  g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Agility)) = 17;
  g.PartyCombat(0, PartyCombat::ArmourClass) = -3;
  // For a copied member the monster id is a party position counted from 1, so 1 leads to row 0 of
  // the combat table.
  g.MonsterId[1] = 1;
  g.MonsterGroupStats(1, C::MagicCode) = 2001;
  g.GroupNames(1, 0) = g.GroupNames(1, 1) = "Mysterious FIGHTER";
  SetupMemberOpponent(g, f, 1);
  EXPECT_EQ(g.GroupAlive[1], 1);
  EXPECT_EQ(g.MonsterSpeed(1, 0), 17);
  // The member's 1,500,000,000 hit points are held to 1,000,000,000 in the copy.
  EXPECT_EQ(g.MonsterState(1, 0, MonsterState::MaxHP), 1000000000.f);
  EXPECT_EQ(g.MonsterState(1, 0, MonsterState::Armour), -3);
  EXPECT_EQ(g.MonsterState(1, 0, 4), 23);
  EXPECT_EQ(g.MonsterState(1, 0, MonsterState::Nullify), 0);
  // A count left from before must be cleared, and row 4, where group 3 would be listed, must stay
  // blank.
  g.GroupAlive[3] = 5;
  g.MonsterId[3] = -1;  // nobody was copied into it
  SetupMemberOpponent(g, f, 3);
  EXPECT_EQ(g.GroupAlive[3], 0);
  EXPECT_EQ(con::GridRow(4), std::string(80, ' '));
}

TEST_F(GroupSetup, TheMadMemberReplacesMonsterZerosValues) {
  Member(0, "A", 0);
  Member(5, "MAD", 0, 10, 77, 90);
  g.PartyCombat(1, PartyCombat::EffectiveStatColumn(Stat::Agility)) = 9;
  g.PartyCombat(1, PartyCombat::ArmourClass) = 2;
  g.GameState[GameState::MadMember] = 6;  // roster slot 5, at position 2
  g.GroupAlive[0] = 1;
  g.GroupUnidentified[0] = 0;
  g.GroupNames(0, 0) = g.GroupNames(0, 1) = "MAD";
  // Set beforehand to show that the member's values are laid over monster 0 while this one is
  // kept.
  g.MonsterState(0, 0, MonsterState::Nullify) = 1;
  g.MonsterGroupStats(0, C::MagicCode) = 5001;
  SetupMadMemberGroup(g, f);
  EXPECT_EQ(g.MonsterSpeed(0, 0), 9);
  EXPECT_EQ(g.MonsterState(0, 0, MonsterState::HP), 77);
  EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Armour), 2);
  EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Nullify), 1);
  EXPECT_EQ(g.MonsterState(0, 0, 4), 3456);
  EXPECT_EQ(g.MonsterState(0, 0, 5), 2);
  EXPECT_EQ(con::GridRow(1).substr(10, 8), " 1  MAD ");
}

}  // namespace
}  // namespace game
