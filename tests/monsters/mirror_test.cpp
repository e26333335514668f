// Groups copied from party members: the guardian fight's mirror groups and
// the duel's opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/items.h"
#include "game/startup_data.h"
#include "game/monster_group.h"
#include "game/party_combat.h"
#include "monster_fixture.h"
#include "monsters/group_setup.h"
#include "monsters/mirror.h"
#include "monsters/mname.h"

namespace game {
namespace {

namespace C = MonsterGroupStats;
using Mirror = testing::MonsterFixture;

// A weapon whose decoding allows `blows` blows, found by the codec itself.
float WeaponWithBlows(Game& g, int blows) {
  // Items run in blocks of twenty, and the search takes the first eight places of each. ICAL
  // decodes the item named in GameState into ItemProps, where WeaponDice is blows x 1000 + sides.
  // A weapon without dice is passed over, as its attacks could not be told from empty ones.
  for (int n = 1; n <= 10000; ++n) {
    g.GameState[GameState::ItemNumber] = static_cast<float>(n);
    ICAL(g);
    if ((n - 1) % 20 <= 7 && static_cast<int>(g.ItemProps[ItemProps::WeaponDice]) / 1000 == blows &&
        static_cast<int>(g.ItemProps[ItemProps::DiceCount]) % 100 > 0)
      return static_cast<float>(n);
  }
  // No such weapon: 0 is also the number for an empty hand, so a caller that needs the weapon has
  // to check for it.
  return 0;
}

TEST_F(Mirror, PartyOfOneCopiesItsMemberAndDrawsNothingForTheOtherGroups) {
  Member(0, "ALONE", 0, 12, 30, 40);
  // Filled with 5 so that the zeros found below prove the row was cleared, not merely never
  // written.
  for (int c = 0; c < 37; ++c) g.MonsterGroupStats(2, c) = 5;
  MirrorGroups(g, f, 0);
  // Taken after group 0, because the claim is about the other three: with nobody left to copy,
  // they must end without a draw instead of trying again.
  const uint32_t after0 = con::RndState();
  for (int gr = 1; gr < 4; ++gr) MirrorGroups(g, f, gr);
  EXPECT_EQ(con::RndState(), after0);
  EXPECT_EQ(g.MonsterId[0], 1);
  for (int gr = 1; gr < 4; ++gr) EXPECT_EQ(g.MonsterId[gr], -1);
  for (int c = 0; c < 37; ++c) EXPECT_EQ(g.MonsterGroupStats(2, c), 0) << c;
  EXPECT_EQ(g.GroupNames(0, 0), "Mysterious FIGHTER");
  EXPECT_EQ(g.GroupNames(0, 1), "Mysterious FIGHTER");
  // Two numberings meet here: MonsterId holds the party position from 1, MirrorMember0 the roster
  // slot from 0. The same member is 1 in the one and 0 in the other.
  EXPECT_EQ(g.GameState[GameState::MirrorMember0], 0);
  EXPECT_EQ(g.MonsterGroupStats(0, C::Level), 12);
  EXPECT_EQ(g.MonsterGroupStats(0, C::Exp), 0);
}

// A class named at the longest its line of the name table allows names its
// copy no longer than the longest name a monster of the deepest labyrinth is
// given: the copy then fits wherever monsters are named.
TEST_F(Mirror, AClassNamedAtItsLongestNamesItsCopyNoLongerThanTheLongestMonster) {
  GlobalCell(g, GlobalRow::LabyrinthNumber) = 998;
  size_t longest = 0;
  for (int id = 0; id < 30000; ++id) longest = std::max(longest, MonsterNamesOf(g, id).full.size());
  // The class name has to be in place before the copy is made, as the copy's name is put together
  // from it. Sizes are in bytes, and the 11 of "Mysterious " count as well.
  g.ClassNames[0] = std::string(static_cast<size_t>(NameTableLineLimit(14)), 'C');
  Member(0, "ALONE", 0, 12, 30, 40);
  MirrorGroups(g, f, 0);
  EXPECT_EQ(g.GroupNames(0, 0), "Mysterious " + g.ClassNames[0]);
  EXPECT_LE(g.GroupNames(0, 0).size(), longest);
}

TEST_F(Mirror, SixMembersGiveFourDifferentCopiesOneDrawPerTry) {
  // Slots 10 to 15 keep the two numberings apart: position p sits in roster slot p + 9.
  for (int s = 0; s < 6; ++s) Member(s + 10, "M" + std::to_string(s), s, 5);
  for (uint32_t seed : {9u, 31337u, 4242u}) {
    con::SetRndState(seed);
    // The groups go in order, since each must avoid the positions taken by those before it. From
    // the second seed on, the ids of the former round are still there and must not count as taken.
    for (int gr = 0; gr < 4; ++gr) MirrorGroups(g, f, gr);
    const int draws = DrawsSince(seed);
    // Replay the draws: a repeated position is drawn again.
    con::SetRndState(seed);
    std::vector<int> chosen;
    int tries = 0;
    while (chosen.size() < 4) {
      // INT(draw x 6) + 1 gives positions 1 to 6; a draw of 0.5 gives 4.
      const int p = static_cast<int>(con::Rnd() * 6) + 1;
      ++tries;
      if (std::find(chosen.begin(), chosen.end(), p) == chosen.end()) chosen.push_back(p);
    }
    EXPECT_EQ(draws, tries);
    for (int gr = 0; gr < 4; ++gr) {
      EXPECT_EQ(g.MonsterId[gr], chosen[gr]);
      EXPECT_EQ(g.GameState[GameState::MirrorMember0 + gr], chosen[gr] + 9);
    }
  }
}

TEST_F(Mirror, OnlyTheLivingAreCopiedAndWithoutThemNoGroupIsFormed) {
  struct Case { std::vector<float> conditions; std::set<int> copied; };
  // Dead, soul and lost members are never drawn; petrified and asleep are alive.
  const Case cases[] = {
      {{1, 20000, 25000, 1}, {1, 4}},
      {{20000, 10001, 30000, 11, 20000}, {2, 4}},
      {{20000, 25000}, {}},
  };
  for (const Case& c : cases) {
    // Emptying the party makes the positions count from 1 again; Member then overwrites the roster
    // slots it uses.
    g.PartyState[PartyState::Count] = 0;
    for (size_t s = 0; s < c.conditions.size(); ++s) Member(static_cast<int>(s), "M", 0, 5, 20, 30, c.conditions[s]);
    for (const uint32_t seed : {9u, 31337u, 4242u}) {
      con::SetRndState(seed);
      for (int gr = 0; gr < 4; ++gr) MirrorGroups(g, f, gr);
      std::set<int> copied;
      for (int gr = 0; gr < 4; ++gr) {
        // Groups are filled from the front: with two living members, groups 0 and 1 are formed and
        // 2 and 3 get id -1. As a set drops duplicates, its final comparison also fails if one
        // member was copied twice.
        const bool formed = gr < static_cast<int>(c.copied.size());
        EXPECT_EQ(g.MonsterId[gr] >= 0, formed) << seed << " group " << gr;
        if (formed) copied.insert(static_cast<int>(g.MonsterId[gr]));
        // Setting up the opponent turns the id into a count: one monster for a copied member, none
        // for -1.
        SetupMemberOpponent(g, f, gr);
        EXPECT_EQ(g.GroupAlive[gr], formed ? 1 : 0) << seed << " group " << gr;
      }
      EXPECT_EQ(copied, c.copied) << seed;
    }
  }
}

TEST_F(Mirror, CopiesSpellLevelsPointsArmourAndRegeneration) {
  Member(3, "CASTER", 5, 30);
  g.MemberStats(3, MemberStats::PriestPointsMax + 0) = 4;  // level 1
  g.MemberStats(3, MemberStats::PriestPointsMax + 2) = 2;  // level 3
  g.MemberStats(3, MemberStats::MagePointsMax + 5) = 1;    // level 6
  // The current points are all different, 1 to 8 and 11 to 18, so a shifted level or swapped
  // schools would show. They are copied at every level, even where the maximum is 0.
  for (int L = 1; L <= 8; ++L) {
    g.MemberStats(3, MemberStats::PriestPoints + L - 1) = static_cast<float>(L);
    g.MemberStats(3, MemberStats::MagePoints + L - 1) = static_cast<float>(10 + L);
  }
  g.PartyCombat(0, PartyCombat::ArmourClass) = -7;
  g.PartyCombat(0, PartyCombat::HPChange) = 3;
  MirrorGroups(g, f, 0);
  EXPECT_EQ(g.MonsterGroupStats(0, C::MagicCode), 3601);  // priest 3, mage 6, unarmed: 1 attack
  EXPECT_EQ(g.MonsterGroupStats(0, C::TypeCode), 1);       // class 5: the mage group
  EXPECT_EQ(g.MonsterGroupStats(0, C::AC), -7);
  EXPECT_EQ(g.MonsterGroupStats(0, C::Regen), 3);
  for (int L = 1; L <= 8; ++L) {
    EXPECT_EQ(g.MonsterSpellPoints(0, 0, L - 1), L);
    EXPECT_EQ(g.MonsterSpellPoints(0, 1, L - 1), 10 + L);
  }
}

// The spell levels are the highest with any maximum points, level 1
// included; the kills counted beside them are no spell level. A regeneration
// of 1 is copied.
TEST_F(Mirror, SpellLevelsDownToTheFirstAndARegenerationOfOne) {
  // The magic code is priest level x 1000 + mage level x 100 + attacks. With priest 8, mage 1 and
  // one unarmed attack that is 8101.
  struct Case {
    int priest, mage;  // the one level with a maximum of 1 point, or 0
    float kills;
    float magic;
  };
  for (const Case c : {Case{1, 0, 0, 1001}, Case{0, 1, 0, 101}, Case{0, 0, 5, 1}, Case{8, 1, 5, 8101}}) {
    g.PartyState[PartyState::Count] = 0;
    Member(3, "CASTER", 5, 30);
    // All eight levels of both schools are written each time, because roster slot 3 keeps the
    // maximum of the case before.
    for (int L = 0; L < 8; ++L) {
      g.MemberStats(3, MemberStats::PriestPointsMax + L) = L + 1 == c.priest ? 1 : 0;
      g.MemberStats(3, MemberStats::MagePointsMax + L) = L + 1 == c.mage ? 1 : 0;
    }
    g.MemberStats(3, MemberStats::KillsPieces) = c.kills;
    g.PartyCombat(0, PartyCombat::HPChange) = 1;
    MirrorGroups(g, f, 0);
    EXPECT_EQ(g.MonsterGroupStats(0, C::MagicCode), c.magic) << c.priest << " " << c.mage;
    EXPECT_EQ(g.MonsterGroupStats(0, C::Regen), 1);
  }
}

// Attacks are INT(level / 10) + 1, cut to the weapon's blows, less 2 without the fighter ability,
// then held between 1 and 7. The result is the last digit of the magic code.
TEST_F(Mirror, AttackCountAndTripleFromLevelClassAndWeapon) {
  const float nine = WeaponWithBlows(g, 9);
  ASSERT_GT(nine, 0);
  struct Case { int cls; double level; float weapon; float attacks; };
  const Case cases[] = {
      {1, 25, nine, 1},       // 3 attacks less 2 without the fighter ability
      {1, 40, nine, 3},       // 5 less 2
      {1, 95, nine, 7},       // 10, cut to the weapon's 9, less 2
      {1, 5, nine, 1},        // 1 less 2 is -1, raised to 1
      {0, 95, nine, 7},       // 10, cut to 9 by the weapon and to 7 by the cap
      {4, 40, nine, 5},       // fighter ability: INT(40 / 10) + 1
      {0, 150000000, nine, 7},
      {2, 99, 0, 1},          // unarmed: blows 0
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, "X", c.cls, c.level);
    g.PartyCombat(0, PartyCombat::Weapon) = c.weapon;
    // Without a damage bonus the attack bonus is the weapon's own, which can then be compared with
    // the decoded item below.
    g.PartyCombat(0, PartyCombat::DamageBonus) = 0;
    MirrorGroups(g, f, 0);
    EXPECT_EQ(con::Mod(g.MonsterGroupStats(0, C::MagicCode), 10), c.attacks) << c.cls << " " << c.level;
    if (c.weapon > 0) {
      // The item is decoded anew so that ItemProps surely describes this case's weapon when the
      // attacks are compared with it.
      g.GameState[GameState::ItemNumber] = c.weapon;
      ICAL(g);
      // All seven attacks get the weapon's dice, sides and bonus, even when the magic code allows
      // fewer.
      for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(g.MonsterGroupStats(0, C::AttackDice(k)) - (k == 2 && c.cls == 6 ? 10000 : 0),
                  con::Mod(g.ItemProps[ItemProps::DiceCount], 100));
        EXPECT_EQ(g.MonsterGroupStats(0, C::AttackSides(k)), con::Mod(g.ItemProps[ItemProps::WeaponDice], 1000));
        EXPECT_EQ(g.MonsterGroupStats(0, C::AttackBonus(k)), con::Mod(g.ItemProps[ItemProps::Bonus], 100));
      }
    }
    for (int c8 = 34; c8 <= 36; ++c8) EXPECT_EQ(g.MonsterGroupStats(0, c8), 0);
  }
  // The level column holds 99,999,999, which a single keeps as 100,000,000.
  EXPECT_EQ(g.MonsterGroupStats(0, C::Level), 99);
  // Between 2^26 and 2^27 a float moves in steps of 8, and 100,000,000 is the multiple of 8
  // nearest to 99,999,999.
  g.PartyState[PartyState::Count] = 0;
  Member(0, "X", 0, 150000000);
  MirrorGroups(g, f, 0);
  EXPECT_EQ(g.MonsterGroupStats(0, C::Level), 100000000.f);
}

TEST_F(Mirror, BonusCappedAt9999) {
  const float nine = WeaponWithBlows(g, 9);
  Member(0, "X", 0, 10);
  g.PartyCombat(0, PartyCombat::Weapon) = nine;
  // The member's bonus stands at the ceiling by itself, so whatever the weapon adds must not lift
  // the figure past it.
  g.PartyCombat(0, PartyCombat::DamageBonus) = 9999;
  MirrorGroups(g, f, 0);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(g.MonsterGroupStats(0, C::AttackBonus(k)), 9999);
}

// A bare hand strikes with one die of two sides, class 6 with one of eight. Class 6 also carries
// 10000 on top of the 1 in the critical column, giving 10001.
TEST_F(Mirror, UnarmedTriples) {
  struct Case { int cls; float sides; float critical; };
  for (const Case c : {Case{6, 8, 10001}, Case{3, 2, 1}, Case{0, 2, 1}, Case{7, 2, 1}}) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, "X", c.cls, 3);
    g.GameState[GameState::MadMember] = 1;
    DuelMonster(g, f);
    EXPECT_EQ(g.MonsterGroupStats(0, C::AttackDice(1)), 1) << c.cls;
    EXPECT_EQ(g.MonsterGroupStats(0, C::AttackSides(1)), c.sides) << c.cls;
    EXPECT_EQ(g.MonsterGroupStats(0, C::AttackBonus(1)), 0) << c.cls;
    EXPECT_EQ(g.MonsterGroupStats(0, C::CriticalFlag), c.critical) << c.cls;
    EXPECT_EQ(g.MonsterGroupStats(0, C::MagicCode), 1) << c.cls;
  }
}

TEST_F(Mirror, DuelBuildsGroupZeroFromTheMadMemberWithoutDrawing) {
  Member(4, "ONE", 0, 9);
  Member(7, "MADMAN", 2, 40);
  // Stale ids and values in all four groups show that the duel clears groups 1 to 3 itself.
  for (int gr = 0; gr < 4; ++gr) g.MonsterId[gr] = 123, g.MonsterGroupStats(gr, 5) = 9;
  g.GameState[GameState::MadMember] = 8;  // roster slot 7, at position 2
  const uint32_t before = con::RndState();
  DuelMonster(g, f);
  EXPECT_EQ(con::RndState(), before);
  // The mad member is named by roster number 8, but the id must be the position in the party: the
  // second to join.
  EXPECT_EQ(g.MonsterId[0], 2);
  for (int gr = 1; gr < 4; ++gr) {
    EXPECT_EQ(g.MonsterId[gr], -1);
    for (int c = 0; c < 37; ++c) EXPECT_EQ(g.MonsterGroupStats(gr, c), 0);
  }
  // Unlike a mirror copy, the duel's opponent bears the member's own name, both as the identified
  // and as the unidentified one.
  EXPECT_EQ(g.GroupNames(0, 0), "MADMAN");
  EXPECT_EQ(g.GroupNames(0, 1), "MADMAN");
  EXPECT_EQ(g.MonsterGroupStats(0, C::GroupSize), 1);
  EXPECT_EQ(g.MonsterGroupStats(0, C::TypeCode), 1);  // class 2: type 0, nullify 1
  EXPECT_EQ(g.MonsterGroupStats(0, C::Level), 40);
}

}  // namespace
}  // namespace game
