// The spells on the party's own members: healing, curing and raising, the
// armour class spells and the party protection, the stat spell.
#include "common/draw_pins.h"
#include "game/packed.h"
#include "magic/spl_fixture.h"

#include <vector>

namespace game::testing {
namespace {

// Casts spells through the fixture and compares the members' own tables before and after, so each
// expected number can be worked out from the spell table, the multiplier and the generator's
// draws. A code below 100 is cast outside a fight, the same spell plus 100 inside one, and the
// second argument of Cast carries the target, with the caster in its hundreds. Tests that depend
// on a spell's power or count assert it first or overwrite it. MemberStats and MemberValues go by
// roster slot, PartyCombat by position in the party; the two agree here until somebody leaves.
class SplMembersTest : public SplFixture {};

TEST_F(SplMembersTest, HealingRollsItsDiceTimesTheMultiplierCappedAtTheMissingPoints) {
  ASSERT_EQ(g.SpellTable(1, SpellTable::Power), 8);
  ASSERT_EQ(g.SpellTable(1, SpellTable::Count), 1);
  for (uint32_t state : {5u, 77u, 1234u, 99999u}) {
    for (float n : {1.0f, 10.0f}) {
      g.MemberValues(2, MemberValues::HP) = 10;
      // The die is the whole part of draw x 8 + 1, so 1 to 8, worked out from the same state the
      // cast is meant to use. Member 2 lacks 50 points: with a multiplier of 10 a die of 4 heals
      // 40, while 6 would give 60 and is cut to 50.
      const double die = static_cast<int>(Draws(state, 1)[0] * 8 + 1);
      Cast(1, 2, n);
      EXPECT_EQ(g.MemberValues(2, MemberValues::HP), 10 + std::min(die * n, 50.0)) << state << " " << n;
      EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 30) << "one member only";
    }
  }
}

TEST_F(SplMembersTest, FullHealingRestoresAThousandPointsTimesTheMultiplier) {
  // Power 99 selects the full heal instead of a die of 99 faces. At multiplier 3 it offers 3000
  // points, of which a member lacking 2500 takes 2500.
  g.SpellTable(18, SpellTable::Power) = 99;
  struct Case {
    double missing;
    float n;
    double healed;
  } cases[] = {{1000, 1, 1000}, {2500, 1, 1000}, {2500, 3, 2500}, {0, 4, 0}};
  for (const Case& c : cases) {
    g.MemberValues(1, MemberValues::MaxHP) = 5000;
    g.MemberValues(1, MemberValues::HP) = 5000 - c.missing;
    Cast(18, 1, c.n);
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 5000 - c.missing + c.healed) << c.missing << " " << c.n;
  }
}

TEST_F(SplMembersTest, HealingPassesOverTheDeadAndThePetrified) {
  // 10001 is a petrified member whose other marks are clear, 20000 a dead one and 25000 a soul. HP
  // starts at 0, so a single point healed would show.
  for (float w : {10001.0f, 20000.0f, 25000.0f}) {
    g.MemberStats(2, MemberStats::Condition) = w;
    g.MemberValues(2, MemberValues::HP) = 0;
    Cast(14, 2);
    EXPECT_EQ(g.MemberValues(2, MemberValues::HP), 0) << w;
  }
  // HP is still 0 from the loop above. The lesser marks together stay below 10000 and do not stop
  // the healing.
  g.MemberStats(2, MemberStats::Condition) = 1111;  // asleep, paralysed, poisoned
  Cast(14, 2);
  EXPECT_GT(g.MemberValues(2, MemberValues::HP), 0);
}

// A condition is a sum of decimal marks over a base of 1, and a cure takes away whole digits. Code
// 1 clears the thousands (1011 becomes 11), code 2 the hundreds, code 3 the ten thousands, code 4
// the tens, code 5 tens and hundreds but not thousands, codes 6 and 7 all of them. Codes 0 and 12
// act as code 1, and a dead member at 20000 is left as he was.
TEST_F(SplMembersTest, EachCureCodeClearsItsOwnMarks) {
  struct Case {
    int code;
    float from, to;
  } cases[] = {
      {1, 1001, 1},      {1, 1011, 11},   {1, 101, 101},   {2, 1101, 1001},  {2, 11, 11},     {3, 11001, 1001},
      {3, 1001, 1001},   {4, 1011, 1001}, {5, 1011, 1001}, {5, 1101, 1001},  {5, 111, 1},     {6, 11111, 1},
      {6, 1, 1},         {7, 11111, 1},   {1, 20000, 20000}, {12, 1001, 1},  {0, 1001, 1},
  };
  for (const Case& c : cases) {
    // One spell runs through every code by having its power rewritten, so the row's code alone
    // decides the cure.
    g.SpellTable(16, SpellTable::Power) = static_cast<float>(c.code);
    g.MemberStats(1, MemberStats::Condition) = c.from;
    Cast(16, 1);
    EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), c.to) << c.code << " " << c.from;
  }
}

TEST_F(SplMembersTest, CureOfEveryMemberTouchesOnlyThoseItCures) {
  // Target 3 makes the spell reach the whole party, so member 1 is cured although the cast names
  // member 0.
  ASSERT_EQ(g.SpellTable(29, SpellTable::Target), 3);
  g.MemberStats(1, MemberStats::Condition) = 1001;
  Cast(29, 0);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(g.MemberStats(s, MemberStats::Condition), 1);
}

TEST_F(SplMembersTest, TheFullCureHealsTenThousandTimesTheMultiplierAtMost) {
  ASSERT_EQ(g.SpellTable(24, SpellTable::Power), 7);
  struct Case {
    float n;
    double healed;
  } cases[] = {{1, 10000}, {2, 20000}, {3, 25000}};
  // HP 1 of 25001 leaves 25000 missing. Multiplier 2 heals its full 20000, multiplier 3 would heal
  // 30000 and stops at 25000.
  for (const Case& c : cases) {
    g.MemberValues(0, MemberValues::MaxHP) = 25001;
    g.MemberValues(0, MemberValues::HP) = 1;
    Cast(24, 0, c.n);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 1 + c.healed) << c.n;
  }
}

TEST_F(SplMembersTest, RaisingHangsOnFaithAndHealthAndNeverWorksInAFight) {
  ASSERT_EQ(g.SpellTable(21, SpellTable::Power), 8);
  // Faith 1 never raises; faith 30 with health 10 always does.
  g.MemberStats(0, MemberStats::StatColumn(Stat::Faith)) = 1;
  // A raise that fails moves the dead from 20000 to 25000. The second cast finds 25000 and must
  // change nothing, neither raising the soul nor losing it.
  g.MemberStats(2, MemberStats::Condition) = 20000;
  g.MemberValues(2, MemberValues::HP) = 0;
  Cast(21, 2);
  EXPECT_EQ(g.MemberStats(2, MemberStats::Condition), 25000) << "a failed raise makes a soul";
  Cast(21, 2);
  EXPECT_EQ(g.MemberStats(2, MemberStats::Condition), 25000) << "the lesser raise leaves souls alone";
  g.MemberStats(0, MemberStats::StatColumn(Stat::Faith)) = 30;
  g.MemberStats(2, MemberStats::Condition) = 20000;
  // The thousands carry the item flag and must survive the loss of a point: 1010 becomes 1009. The
  // effective health of the fight table is a separate copy and has to fall with it, from 10 to 9.
  g.MemberStats(2, MemberStats::StatColumn(Stat::Health)) = 1010;  // health 10 under an item flag
  g.PartyCombat(2, PartyCombat::EffectiveStatColumn(Stat::Health)) = 10;
  Cast(121, 2);
  EXPECT_EQ(g.MemberStats(2, MemberStats::Condition), 20000) << "no raising in a fight";
  // Twice faith 30 plus health 10 is 70, and a draw below 1 times 70 never reaches that, so this
  // raise needs no chosen state.
  Cast(21, 2);
  EXPECT_EQ(g.MemberStats(2, MemberStats::Condition), 1);
  EXPECT_EQ(g.MemberValues(2, MemberValues::HP), 1);
  EXPECT_EQ(g.MemberStats(2, MemberStats::StatColumn(Stat::Health)), 1009);
  EXPECT_EQ(g.PartyCombat(2, PartyCombat::EffectiveStatColumn(Stat::Health)), 9);
  // Health 1 stays 1.
  g.MemberStats(2, MemberStats::Condition) = 20000;
  // With health 1 the sum is 61 of 70, so this raise may also fail. The check holds either way,
  // since a failure takes no health and a success does not go below 1.
  g.MemberStats(2, MemberStats::StatColumn(Stat::Health)) = 1;
  Cast(21, 2);
  EXPECT_EQ(g.MemberStats(2, MemberStats::StatColumn(Stat::Health)), 1);
}

TEST_F(SplMembersTest, ASoulLostByAFailedRaiseLeavesTheParty) {
  ASSERT_EQ(g.SpellTable(28, SpellTable::Power), 9);
  MakeCharacter(3, "デイブ", 0, 1, 5, 5);
  Join(3);
  // Each position gets its own armour class, 10 to 13, so the shift can be followed: once position
  // 1 leaves, 12 and 13 move up and the last position is cleared.
  for (int p = 0; p < 4; ++p) g.PartyCombat(p, PartyCombat::ArmourClass) = static_cast<float>(10 + p);
  g.PartyCombat(3, PartyCombat::CommandEntered) = 9;
  g.MemberStats(0, MemberStats::StatColumn(Stat::Faith)) = 1;  // faith 1: always fails
  // A soul is the last stage before loss, so this failure goes to 30000, not 25000, and the cast
  // itself then removes the member from the party.
  g.MemberStats(1, MemberStats::Condition) = 25000;
  g.MemberValues(1, MemberValues::Level) = 12;
  g.MemberStats(1, MemberStats::LeftFloor) = 5;
  Cast(28, 1);
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 30000);
  EXPECT_EQ(g.PartyState[PartyState::Count], 3);
  // The party list holds roster slots plus one, with 0 for an empty place: 1, 2, 3, 4 becomes 1,
  // 3, 4, 0.
  EXPECT_EQ(g.PartyState[PartyState::Members + 1], 3);
  EXPECT_EQ(g.PartyState[PartyState::Members + 2], 4);
  EXPECT_EQ(g.PartyState[PartyState::Members + 3], 0);
  EXPECT_EQ(g.PartyCombat(1, PartyCombat::ArmourClass), 12);
  EXPECT_EQ(g.PartyCombat(2, PartyCombat::ArmourClass), 13);
  EXPECT_EQ(g.PartyCombat(3, PartyCombat::ArmourClass), 0);
  EXPECT_EQ(g.PartyCombat(3, PartyCombat::CommandEntered), 9) << "column 36 stays with the position";
  EXPECT_EQ(g.MemberValues(1, MemberValues::Level), 0);
  EXPECT_EQ(g.MemberStats(1, MemberStats::LeftFloor), 0);
}

TEST_F(SplMembersTest, TwoLostMembersLeaveInOnePass) {
  g.MemberStats(0, MemberStats::Condition) = 30000;
  g.MemberStats(2, MemberStats::Condition) = 30000;
  // Taking out position 0 moves the other lost member from position 2 to 1, so the pass must still
  // meet him after the shift. Only roster slot 1 remains, listed as 2.
  DropLostMembers(g);
  EXPECT_EQ(g.PartyState[PartyState::Count], 1);
  EXPECT_EQ(g.PartyState[PartyState::Members], 2);
}

TEST_F(SplMembersTest, ArmourClassSpellsWorkInFightsAndThePartyProtectionEverywhere) {
  ASSERT_EQ(g.SpellTable(13, SpellTable::Power), 4);
  ASSERT_EQ(g.SpellTable(17, SpellTable::Count), 2);
  for (int p = 0; p < 3; ++p) g.PartyCombat(p, PartyCombat::ArmourClass) = 10;
  Cast(13, 0, 5);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::ArmourClass), 10) << "nothing outside a fight";
  // Power 4 times 300 is 1200, held to 999, so each armour class goes from 10 to -989.
  Cast(113, 0, 300);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(g.PartyCombat(p, PartyCombat::ArmourClass), 10 - 999);

  Cast(17, 200, 1);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(g.MemberStats(s, MemberStats::ProtectionAC), 2);
  // The record is the caster times 1000 plus the amount: caster 2 and amount 2 give 2002.
  EXPECT_EQ(g.PartyState[PartyState::ProtectionSpell], 2002);
  Cast(17, 100, 1);
  EXPECT_EQ(g.PartyState[PartyState::ProtectionSpell], 2002) << "the same amount changes nothing";
  // Member 2 already has the 6 that count 2 times multiplier 3 gives. The others rise from 2 to 6,
  // and that is enough for caster 1 to take over the record as 1006.
  g.MemberStats(2, MemberStats::ProtectionAC) = 6;
  Cast(117, 100, 3);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(g.MemberStats(s, MemberStats::ProtectionAC), 6);
  EXPECT_EQ(g.PartyState[PartyState::ProtectionSpell], 1006);
}

TEST_F(SplMembersTest, TheAgilitySpellRaisesTheStatAndTheInitiativeEachTime) {
  for (int p = 0; p < 3; ++p) g.PartyCombat(p, PartyCombat::EffectiveStatColumn(Stat::Agility)) = 12;
  // Two casts add 5 agility each, so 12 becomes 22, and together they move this initiative from 40
  // to 60. The casts add up instead of replacing one another.
  g.ActionOrder(0, 1) = 40;
  Cast(155, 0);
  Cast(155, 0);
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(g.PartyCombat(p, PartyCombat::SpellStatBonusColumn(Stat::Agility)), 10);
    EXPECT_EQ(g.PartyCombat(p, PartyCombat::EffectiveStatColumn(Stat::Agility)), 22);
  }
  EXPECT_EQ(g.ActionOrder(0, 1), 60);
  Cast(55, 0);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::SpellStatBonusColumn(Stat::Agility)), 15) << "outside a fight too";
}

TEST_F(SplMembersTest, TheHealingMessageReportsTheAmount) {
  g.GameState[GameState::MessageTime] = 10000;
  // 60 is this member's full HP, so the message must give the 0 points really gained, not the die.
  g.MemberValues(2, MemberValues::HP) = 60;
  EXPECT_TRUE(RunScript("key Enter\ngrid " + Out("spl_heal.txt") + "\nkey Enter\n", [&] { Cast(1, 2); }));
  EXPECT_NE(Grid(Out("spl_heal.txt")).find("キャロル は HP が  0  だけ回復した"), std::string::npos)
      << Grid(Out("spl_heal.txt"));
}

using drawpin::Above;
using drawpin::At;
using drawpin::Below;
using drawpin::Window;

TEST_F(SplMembersTest, ARaiseDrawsOnceAgainstTwiceTheFaithAndTheHealth) {
  // Spell 21 raises the dead (code 8), spell 28 the souls too (code 9): the
  // caster's faith over 1 and 2 x faith + health against draw x 70, the
  // lesser raise needing more than the draw, the greater no less. 0.5 is a
  // draw: x = 35 exactly.
  struct Case {
    const char* what;
    int spell;
    float faith, health, condition;
    // The second window is a draw that should never be used. In the 35 against 35 rows it would
    // turn the outcome round: 0.5 x 70 is 35, while a draw below 0.2 would pass and one above 0.6
    // would fail.
    std::vector<Window> draws;
    float after, healthAfter;
  } cases[] = {
      {"faith 2 raises", 21, 2, 10, 20000, {Below(0.2L), Above(0.2L)}, 1, 9},
      {"faith 2 raises a soul", 28, 2, 10, 25000, {Below(0.2L), Above(0.2L)}, 1, 9},
      {"35 against 35 fails the lesser", 21, 10, 15, 20000, {At(0.5L), Below(0.2L)}, 25000, 15},
      {"35 against 35 holds for the greater", 28, 10, 15, 20000, {At(0.5L), Above(0.6L)}, 1, 14},
      {"health 2 falls to 1", 21, 30, 2, 20000, {Below(0.2L), Above(0.2L)}, 1, 1},
      {"health 1 stays", 21, 30, 1, 20000, {Below(0.2L), Above(0.2L)}, 1, 1},
      {"faith 1 never, and the soul leaves", 28, 1, 30, 25000, {Below(0.2L), Above(0.2L)}, 30000, 30},
  };
  // The party is not rebuilt between rows, so the row in which member 2 is lost and leaves has to
  // stay last.
  for (const Case& c : cases) {
    g.MemberStats(0, MemberStats::StatColumn(Stat::Faith)) = c.faith;
    g.MemberStats(2, MemberStats::StatColumn(Stat::Health)) = c.health;
    g.MemberStats(2, MemberStats::Condition) = c.condition;
    g.MemberValues(2, MemberValues::HP) = 0;
    // The state is set after the tables and right before the cast, so the cast takes the first
    // window and the count of draws starts there.
    const uint32_t from = drawpin::StateFor(c.draws);
    Cast(static_cast<float>(c.spell), 2);
    EXPECT_EQ(drawpin::DrawsSince(from), 1) << c.what;
    EXPECT_EQ(g.MemberStats(2, MemberStats::Condition), c.after) << c.what;
    EXPECT_EQ(g.MemberStats(2, MemberStats::StatColumn(Stat::Health)), c.healthAfter) << c.what;
  }
}

TEST_F(SplMembersTest, TheFullCureWorksInAFightAndNeverOnTheDead) {
  // Spell 24 (code 7) on member 0: cures and heals what is missing, at most
  // 10000 times the multiplier.
  struct Case {
    const char* what;
    float code, condition;
    double most, hp;
    float after;
    double hpAfter;
  } cases[] = {
      {"in a fight", 124, 1001, 40, 1, 1, 40},
      {"outside", 24, 1001, 40, 1, 1, 40},
      {"not the dead", 24, 20000, 40, 0, 20000, 0},
      {"10001 missing", 24, 1, 20001, 10000, 1, 20000},
      {"10000 missing", 24, 1, 20001, 10001, 1, 20001},
  };
  // Unlike a raise, code 7 works in a fight. The last two rows stand on either side of the limit:
  // HP 10000 of 20001 ends one short at 20000, HP 10001 is filled.
  for (const Case& c : cases) {
    g.MemberStats(0, MemberStats::Condition) = c.condition;
    g.MemberValues(0, MemberValues::MaxHP) = c.most;
    g.MemberValues(0, MemberValues::HP) = c.hp;
    Cast(c.code, 0);
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.after) << c.what;
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.hpAfter) << c.what;
  }
}

TEST_F(SplMembersTest, ACureCodeOver9CuresAsCode1) {
  // Code 10 would raise; taken as 1 it passes over the dead.
  g.SpellTable(16, SpellTable::Power) = 10;
  // Faith 30 and a draw below 0.1 would let a raise succeed, and a failed one would leave 25000,
  // so an unchanged 20000 shows that none was tried.
  g.MemberStats(0, MemberStats::StatColumn(Stat::Faith)) = 30;
  g.MemberStats(1, MemberStats::Condition) = 20000;
  drawpin::StateFor({Below(0.1L)});
  Cast(16, 1);
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 20000);
}

TEST_F(SplMembersTest, TheFullHealHealsAThousandAtMost) {
  g.SpellTable(18, SpellTable::Power) = 99;
  // 1000 missing fills the member to 5000, 1001 missing leaves him at 4999.
  for (const double missing : {1000.0, 1001.0}) {
    g.MemberValues(1, MemberValues::MaxHP) = 5000;
    g.MemberValues(1, MemberValues::HP) = 5000 - missing;
    Cast(18, 1);
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 5000 - missing + 1000) << missing;
  }
}

TEST_F(SplMembersTest, TheArmourClassSpellLowersBy999AtMost) {
  // Spell 13 of power 4 in a fight: 4 x the multiplier.
  struct Case {
    float n, ac;
  } cases[] = {{249, 10 - 996}, {250, 10 - 999}, {251, 10 - 999}};
  for (const Case& c : cases) {
    // The spell lowers the present value, so it is put back to 10 before each row. 249 x 4 is 996
    // and passes whole, 250 x 4 is 1000 and is cut to 999.
    for (int p = 0; p < 3; ++p) g.PartyCombat(p, PartyCombat::ArmourClass) = 10;
    Cast(113, 0, c.n);
    EXPECT_EQ(g.PartyCombat(0, PartyCombat::ArmourClass), c.ac) << c.n;
  }
}

// The party's armour class spell tells each member it reaches, but holds
// the message only after the first: with the first member reached and the
// second already better protected, the one pause is the first member's.
TEST_F(SplMembersTest, ThePartysArmourClassPausesForTheFirstMemberOnly) {
  g.SpellTable(13, SpellTable::Count) = 2;
  g.GameState[GameState::MessageTime] = 1000;
  auto castTime = [&](float firstProtection) {
    g.MemberStats(0, MemberStats::ProtectionAC) = firstProtection;
    // Protection of 999 keeps the other two out of reach, so only the first member's value differs
    // between the two timings.
    for (int s = 1; s < 3; ++s) g.MemberStats(s, MemberStats::ProtectionAC) = 999;
    double before = 0, after = 0;
    EXPECT_TRUE(RunScript("", [&] {
      // The timer is read inside the callback, which leaves the start and end of the scripted run
      // out of the measure.
      before = con::Timer();
      Cast(113, 0, 1);
      after = con::Timer();
    }));
    return after - before;
  };
  // With 999 the first member is not reached either and nothing pauses. Subtracting that cast
  // removes the cost both share and leaves the one pause.
  EXPECT_GT(castTime(0) - castTime(999), 0.005);
}

TEST_F(SplMembersTest, ALostMemberLeavesAFullParty) {
  for (int s = 3; s < 6; ++s) {
    MakeCharacter(s, "デイブ", 0, 1, 5, 5);
    Join(s);
  }
  // The lost member stands in the sixth and last position, so nobody moves up behind him; his
  // place and his fight columns must still be cleared.
  g.MemberStats(5, MemberStats::Condition) = Cond::Lost;
  g.PartyCombat(5, PartyCombat::ArmourClass) = 7;
  DropLostMembers(g);
  EXPECT_EQ(g.PartyState[PartyState::Count], 5);
  EXPECT_EQ(g.PartyState[PartyState::Members + 4], 5);  // roster slot 4
  EXPECT_EQ(g.PartyState[PartyState::Members + 5], 0);
  EXPECT_EQ(g.PartyCombat(5, PartyCombat::ArmourClass), 0);
}

}  // namespace
}  // namespace game::testing
