// The chest's traps with fixed random states: whom each kind strikes, what it
// does, and how many draws it takes.
#include <gtest/gtest.h>

#include "game/party_combat.h"
#include "monster_fixture.h"
#include "monsters/trap_effects.h"

namespace game {
namespace {

// Add seats a member at the next party position, and Fire stores the trap's kind and the handler
// before running it. Fire counts positions from 1, while Cond and HP take roster slots from 0; the
// two differ as soon as slots are skipped.
class Trap : public testing::MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    g.GameState[GameState::MessageTime] = 0;
  }
  // Member at the next position: class, condition, luck, hit points.
  void Add(int slot, int cls, float condition, float luck, double hp = 50, double maxHp = 100) {
    Member(slot, "N" + std::to_string(slot), cls, 10, hp, maxHp, condition);
    const int p = static_cast<int>(g.PartyState[PartyState::Count]);
    // The combat table is indexed by position, not by roster slot. Member has just raised the
    // count, so the newcomer's row is p - 1.
    g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Luck)) = luck;
  }
  float Cond(int slot) { return g.MemberStats(slot, MemberStats::Condition); }
  double HP(int slot) { return g.MemberValues(slot, MemberValues::HP); }
  void Fire(int kind, int member = 1) {
    f.ChestTrap = static_cast<float>(kind);
    f.ChestMember = static_cast<float>(member);
    TrapEffect(g, f);
  }
};

// Each affliction owns a decimal digit: 100 paralysed, 1000 poisoned, 10000 petrified, with 10 for
// asleep. A digit already set is not added again: poisoning 1101 leaves 1101, not 2101.
TEST(TrapConditions, ChangeOneDigitAndKeepTheOthers) {
  struct Case { float c, poisoned, paralysed, petrified; };
  for (const Case k : {Case{1, 1001, 101, 10001}, Case{11, 1011, 111, 10011}, Case{1101, 1101, 1101, 11101},
                       Case{10001, 11001, 10101, 10001}}) {
    EXPECT_EQ(Poison(k.c), k.poisoned) << k.c;
    EXPECT_EQ(Paralyse(k.c), k.paralysed) << k.c;
    EXPECT_EQ(Petrify(k.c), k.petrified) << k.c;
  }
}

TEST_F(Trap, KindZeroPoisonsTheHandlerOnlyWhenItIsWellOrPoisoned) {
  struct Case { float before, after; };
  // Asleep, paralysed, petrified, dead, soul and lost keep their state.
  for (const Case c : {Case{1, 1001}, Case{1001, 1001}, Case{11, 11}, Case{101, 101}, Case{10001, 10001},
                       Case{20000, 20000}, Case{25000, 25000}, Case{30000, 30000}}) {
    g.PartyState[PartyState::Count] = 0;
    Add(0, 0, 1, 0);
    Add(1, 0, c.before, 0);
    const uint32_t seed = con::RndState();
    // The handler is position 2, which here is slot 1. The member before it stays well, so the
    // trap goes by the handler and not by the first in line.
    Fire(0, 2);
    EXPECT_EQ(Cond(0), 1);
    EXPECT_EQ(Cond(1), c.after) << c.before;
    EXPECT_EQ(DrawsSince(seed), 0);
    EXPECT_EQ(con::GridRow(10), std::string(80, ' '));
  }
}

TEST_F(Trap, KindOneTakesThreeDrawsOfFifteenPlusThree) {
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    g.PartyState[PartyState::Count] = 0;
    Add(0, 0, 1, 0, 100);
    con::SetRndState(seed);
    Fire(1);
    con::SetRndState(seed);
    // The three parts are added with their fractions and cut once. Draws of 0.5 give 7.5 x 3 + 3 =
    // 25.5, so 25; cutting each part first would give 24. As a draw stays below 1, the sum stays
    // below 48.
    const double a = con::Rnd() * 15.0L, b = con::Rnd() * 15.0L, c = con::Rnd() * 15.0L;
    const int d = static_cast<int>(a + b + c + 3);
    EXPECT_EQ(HP(0), 100 - d);
    EXPECT_GE(d, 3);
    EXPECT_LE(d, 47);
  }
  // Three hit points or fewer always die, with the message.
  g.PartyState[PartyState::Count] = 0;
  // The least damage is 3, so 3 hit points cannot survive. Death replaces the whole condition: the
  // poisoned 1001 becomes 20000, not 21001.
  Add(3, 0, 1001, 0, 3);
  Fire(1);
  EXPECT_EQ(HP(3), 0);
  EXPECT_EQ(Cond(3), 20000);
  // Each Japanese character takes two bytes in CP932, so the name and message fill 11 cells and
  // five blanks make up the 16.
  EXPECT_EQ(con::GridRow(10).substr(24, 16), "N3" + con::Sjis(" は死んだ") + std::string(5, ' '));
}

TEST_F(Trap, KindTwoRunsTheDeathCheckOfEveryMember) {
  Add(0, 0, 1, 0, 40);
  Add(1, 0, 1, 0, 0);
  // This piece of the level counts ten thousands: 25 stands for 250,000. The check then costs the
  // member 2 of its 40 hit points, while the second member, already at 0, dies of it.
  g.MemberStats(0, MemberStats::LevelPieces + 1) = 25;  // level of 250,000 or more: 2 points
  const uint32_t seed = con::RndState();
  Fire(2);
  EXPECT_EQ(DrawsSince(seed), 0);
  EXPECT_EQ(HP(0), 38);
  EXPECT_EQ(Cond(0), 1);
  EXPECT_EQ(Cond(1), 20000);
  EXPECT_EQ(con::GridRow(10).substr(24, 11), "N1" + con::Sjis(" は死んだ"));
}

TEST_F(Trap, TheDeadSoulsAndLostDieNoSecondTime) {
  // Kind 2 strikes everybody, kind 4 everybody without luck.
  for (const int kind : {2, 4}) {
    g.PartyState[PartyState::Count] = 0;
    // With 90 hit points the one living member outlasts both kinds, so any text on row 10 would
    // come from the other three.
    Add(0, 0, 1, 0, 90);
    Add(1, 0, 20000, 0, 0);
    Add(2, 0, 25000, 0, 0);
    Add(3, 0, 30000, 0, 0);
    con::Cls();
    Fire(kind);
    EXPECT_EQ(Cond(1), 20000) << kind;
    EXPECT_EQ(Cond(2), 25000) << kind;
    EXPECT_EQ(Cond(3), 30000) << kind;
    for (const int s : {1, 2, 3}) EXPECT_EQ(HP(s), 0) << kind << " " << s;
    EXPECT_EQ(con::GridRow(10), std::string(80, ' ')) << kind;
  }
}

// A member is spared when draw x 100 is below three times its luck.
TEST_F(Trap, LuckSparesFromKindsThreeFourAndEleven) {
  // Luck 34: 3 x 34 = 102 is above any draw x 100. Luck 0 is never spared.
  for (int kind : {3, 4, 11}) {
    g.PartyState[PartyState::Count] = 0;
    Add(0, 0, 11, 34, 50, 100);
    Add(1, 0, 11, 0, 50, 100);
    for (int L = 0; L < 8; ++L) {
      g.MemberStats(0, MemberStats::PriestPoints + L) = 2;
      // The priest points alternate between 0 and 1, so kind 11 meets both a point to take and a
      // level already empty, which must not fall below 0.
      g.MemberStats(1, MemberStats::PriestPoints + L) = L % 2;
      g.MemberStats(1, MemberStats::MagePoints + L) = 3;
    }
    const uint32_t seed = con::RndState();
    Fire(kind);
    SCOPED_TRACE(kind);
    EXPECT_EQ(Cond(0), 11);
    EXPECT_EQ(HP(0), 50);
    EXPECT_EQ(g.MemberStats(0, MemberStats::PriestPoints), 2);
    if (kind == 3) {
      // A sleeper is poisoned here, 11 to 1011, though kind 0 leaves one alone.
      EXPECT_EQ(Cond(1), 1011);
    }
    if (kind == 4) {
      EXPECT_GE(HP(1), 50 - 22);
      EXPECT_LE(HP(1), 50 - 20);
      EXPECT_EQ(DrawsSince(seed), 3);  // a luck draw each, and the damage draw of the one struck
    }
    if (kind == 11)
      for (int L = 0; L < 8; ++L) {
        EXPECT_EQ(g.MemberStats(1, MemberStats::PriestPoints + L), 0);
        EXPECT_EQ(g.MemberStats(1, MemberStats::MagePoints + L), 2);
      }
  }
}

TEST_F(Trap, KindThreeLeavesTheDeadAndLostAsTheyAre) {
  Add(0, 0, 20000, 0, 0);
  Add(1, 0, 30000, 0, 0);
  // Already poisoned, this member stays at 1101 instead of gaining a second 1000.
  Add(2, 0, 1101, 0);
  Fire(3);
  EXPECT_EQ(Cond(0), 20000);
  EXPECT_EQ(Cond(1), 30000);
  EXPECT_EQ(Cond(2), 1101);
}

// Kind 6 goes by the hundreds digit of the abilities and kind 7 by the thousands. A class with
// that school alone is petrified; one that has other abilities beside it, such as class 5 with
// 10101 under kind 6, is only paralysed.
TEST_F(Trap, SchoolTrapsStrikeByClassDigits) {
  // Classes 0..7: abilities 10001, 1001, 101, 11, 11001, 10101, 10011, 1101. With luck 0
  // every test that luck could pass fails: a single-school class is petrified.
  struct Case { int kind; float expected[8]; };
  const Case cases[] = {
      {6, {1, 1, 10001, 1, 1, 101, 1, 101}},
      {7, {1, 10001, 1, 1, 101, 1, 1, 101}},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    for (int cls = 0; cls < 6; ++cls) Add(cls, cls, 1, 0);
    Fire(c.kind);
    for (int cls = 0; cls < 6; ++cls) EXPECT_EQ(Cond(cls), c.expected[cls]) << c.kind << " class " << cls;
    // A party holds six, so classes 6 and 7 are tried in a second one.
    g.PartyState[PartyState::Count] = 0;
    Add(6, 6, 1, 0);
    Add(7, 7, 1, 0);
    Fire(c.kind);
    EXPECT_EQ(Cond(6), c.expected[6]) << c.kind;
    EXPECT_EQ(Cond(7), c.expected[7]) << c.kind;
  }
  // Petrified members (at most 12000) are struck again: paralysed as well.
  g.PartyState[PartyState::Count] = 0;
  // The new digit joins the old one: 10001 and paralysis make 10101.
  Add(5, 5, 10001, 0);
  Fire(6);
  EXPECT_EQ(Cond(5), 10101);
  // Luck 100 always escapes.
  g.PartyState[PartyState::Count] = 0;
  Add(2, 2, 1, 100);
  Fire(6);
  EXPECT_EQ(Cond(2), 1);
}

// The tens digit of the abilities marks a thief, so classes 3 and 6 are struck and class 0 is not.
TEST_F(Trap, KindEightParalysesTwoInThreeThievesOnly) {
  for (uint32_t seed : {11u, 12u, 13u, 14u, 15u}) {
    g.PartyState[PartyState::Count] = 0;
    Add(3, 3, 1, 0);
    Add(6, 6, 1, 0);
    Add(0, 0, 1, 0);
    Add(1, 3, 10001, 0);  // petrified: passed over
    con::SetRndState(seed);
    Fire(8);
    con::SetRndState(seed);
    // The replay follows the party's order, two draws for each thief. The second decides: 0.5 x 9
    // = 4.5 is above 3 and paralyses, 0.2 x 9 = 1.8 petrifies.
    for (int slot : {3, 6}) {
      con::Rnd();  // the luck test
      const float expected = con::Rnd() * 9.0L > 3 ? 101 : 10001;
      EXPECT_EQ(Cond(slot), expected) << seed << " " << slot;
    }
    EXPECT_EQ(Cond(0), 1);
    EXPECT_EQ(Cond(1), 10001);
  }
}

TEST_F(Trap, KindTenRemovesOneItemAndMovesTheRestUpWithTheirFlags) {
  for (uint32_t seed : {5u, 6u, 7u, 8u}) {
    g.PartyState[PartyState::Count] = 0;
    Add(0, 0, 1, 0);
    // Five items; flags identified / equipped / cursed in the higher digits, stats below.
    const float items[5] = {101, 202, 303, 404, 505};
    const float flags[5] = {100, 1100, 11100, 0, 100};
    for (int k = 0; k < 8; ++k) {
      g.MemberStats(0, MemberStats::ItemSlots + k) = k < 5 ? items[k] : 0;
      // One column holds two things: the item's flags from the hundreds up, and below them a
      // number that belongs to the column, here 10 + k. If item 202 goes, 303 moves to index 1
      // with its flags but meets that column's 11, giving 11111.
      g.MemberStats(0, MemberStats::SlotFlagsColumn(k + 1)) = (k < 5 ? flags[k] : 0) + 10 + k;
    }
    con::SetRndState(seed);
    Fire(10);
    int removed = -1;
    // k walks the old list and j the new one. With 303 gone, index 2 holds 404, so k = 2 is noted
    // as removed while j waits for 404 to match. If the last item went, j has reached 4 and the
    // bound catches it.
    for (int k = 0, j = 0; k < 5; ++k) {
      if (j < 4 && g.MemberStats(0, MemberStats::ItemSlots + j) == items[k]) {
        EXPECT_EQ(g.MemberStats(0, MemberStats::SlotFlagsColumn(j + 1)), flags[k] + 10 + j) << seed;
        ++j;
      } else {
        removed = k;
      }
    }
    EXPECT_GE(removed, 0) << seed;
    // The freed slot and those that were empty hold no item and no flags, just each column's own
    // low digits.
    for (int k = 4; k < 8; ++k) {
      EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots + k), 0);
      EXPECT_EQ(g.MemberStats(0, MemberStats::SlotFlagsColumn(k + 1)), 10 + k);
    }
  }
}

TEST_F(Trap, KindThirteenLowersOneStatOfTwoOrMore) {
  Add(0, 0, 1, 0);
  Add(1, 0, 1, 0);
  for (int s = 0; s < Stat::Count; ++s) {
    // Dexterity alone stands at 2, so it must be the one lowered, whatever is drawn. The 1100
    // above it has to survive: 1102 becomes 1101.
    g.MemberStats(0, MemberStats::StatColumn(s)) = 1100 + (s == 5 ? 2 : 1);
    g.MemberStats(1, MemberStats::StatColumn(s)) = 0;
  }
  Fire(13);
  EXPECT_EQ(g.MemberStats(0, MemberStats::StatColumn(Stat::Dexterity)), 1101);
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 0);
  // Nobody has a stat of 2: the trap ends without drawing.
  const uint32_t seed = con::RndState();
  // The first firing brought dexterity down to 1, so no stat can be lowered any more.
  Fire(13);
  EXPECT_EQ(DrawsSince(seed), 0);
}

TEST_F(Trap, KindFourteenMakesASoulOnlyOfTheLiving) {
  for (const uint32_t seed : {1u, 2u, 3u, 99u, 1234u}) {
    g.PartyState[PartyState::Count] = 0;
    Add(0, 0, 30000, 0, 0);
    Add(1, 0, 20000, 0, 0);
    Add(2, 0, 25000, 0, 0);
    Add(3, 0, 1, 0, 40);
    con::SetRndState(seed);
    // The handler at position 4 is the one living member, behind one lost, one dead and one
    // already a soul. The outcome must be the same for all five seeds.
    Fire(14, 4);
    EXPECT_EQ(Cond(0), 30000) << seed;
    EXPECT_EQ(Cond(1), 20000) << seed;
    EXPECT_EQ(Cond(2), 25000) << seed;
    EXPECT_EQ(Cond(3), 25000) << seed;
    EXPECT_EQ(HP(3), 0) << seed;
    // The message is 15 bytes, a blank and seven characters of two bytes, after the two of the
    // name.
    EXPECT_EQ(con::GridRow(10).substr(24, 2 + 15), "N3" + con::Sjis(" は霊魂になった")) << seed;
  }
}

}  // namespace
}  // namespace game
