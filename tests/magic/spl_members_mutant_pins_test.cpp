// The spells on the party's members at the edges of their rules: the raise's
// one draw against faith and health, the full cure in and out of a fight,
// the caps of the full heal, the full cure and the armour class spell.
#include <vector>

#include "common/draw_pins.h"
#include "game/packed.h"
#include "magic/spl_fixture.h"

namespace game::testing {
namespace {

using drawpin::Above;
using drawpin::At;
using drawpin::Below;
using drawpin::Window;

class SplMembersPins : public SplFixture {};

TEST_F(SplMembersPins, ARaiseDrawsOnceAgainstTwiceTheFaithAndTheHealth) {
  // Spell 21 raises the dead (code 8), spell 28 the souls too (code 9): the
  // caster's faith over 1 and 2 x faith + health against draw x 70, the
  // lesser raise needing more than the draw, the greater no less. 0.5 is a
  // draw: x = 35 exactly.
  struct Case {
    const char* what;
    int spell;
    float faith, health, condition;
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
  for (const Case& c : cases) {
    g.MemberStats(0, MemberStats::StatSlot + 3) = c.faith;
    g.MemberStats(2, MemberStats::StatSlot + 1) = c.health;
    g.MemberStats(2, MemberStats::Condition) = c.condition;
    g.MemberValues(2, MemberValues::HP) = 0;
    const uint32_t from = drawpin::StateFor(c.draws);
    Cast(static_cast<float>(c.spell), 2);
    EXPECT_EQ(drawpin::DrawsSince(from), 1) << c.what;
    EXPECT_EQ(g.MemberStats(2, MemberStats::Condition), c.after) << c.what;
    EXPECT_EQ(g.MemberStats(2, MemberStats::StatSlot + 1), c.healthAfter) << c.what;
  }
}

TEST_F(SplMembersPins, TheFullCureWorksInAFightAndNeverOnTheDead) {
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
  for (const Case& c : cases) {
    g.MemberStats(0, MemberStats::Condition) = c.condition;
    g.MemberValues(0, MemberValues::MaxHP) = c.most;
    g.MemberValues(0, MemberValues::HP) = c.hp;
    Cast(c.code, 0);
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.after) << c.what;
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.hpAfter) << c.what;
  }
}

TEST_F(SplMembersPins, ACureCodeOver9CuresAsCode1) {
  // Code 10 would raise; taken as 1 it passes over the dead.
  g.SpellTable(16, SpellTable::Power) = 10;
  g.MemberStats(0, MemberStats::StatSlot + 3) = 30;
  g.MemberStats(1, MemberStats::Condition) = 20000;
  drawpin::StateFor({Below(0.1L)});
  Cast(16, 1);
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 20000);
}

TEST_F(SplMembersPins, TheFullHealHealsAThousandAtMost) {
  g.SpellTable(18, SpellTable::Power) = 99;
  for (const double missing : {1000.0, 1001.0}) {
    g.MemberValues(1, MemberValues::MaxHP) = 5000;
    g.MemberValues(1, MemberValues::HP) = 5000 - missing;
    Cast(18, 1);
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 5000 - missing + 1000) << missing;
  }
}

TEST_F(SplMembersPins, TheArmourClassSpellLowersBy999AtMost) {
  // Spell 13 of power 4 in a fight: 4 x the multiplier.
  struct Case {
    float n, ac;
  } cases[] = {{249, 10 - 996}, {250, 10 - 999}, {251, 10 - 999}};
  for (const Case& c : cases) {
    for (int p = 0; p < 3; ++p) g.PartyCombat(p, PartyCombat::ArmourClass) = 10;
    Cast(113, 0, c.n);
    EXPECT_EQ(g.PartyCombat(0, PartyCombat::ArmourClass), c.ac) << c.n;
  }
}

// The party's armour class spell tells each member it reaches, but holds
// the message only after the first: with the first member reached and the
// second already better protected, the one pause is the first member's.
TEST_F(SplMembersPins, ThePartysArmourClassPausesForTheFirstMemberOnly) {
  g.SpellTable(13, SpellTable::Count) = 2;
  g.GameState[GameState::MessageTime] = 1000;
  auto castTime = [&](float firstProtection) {
    g.MemberStats(0, MemberStats::ProtectionAC) = firstProtection;
    for (int s = 1; s < 3; ++s) g.MemberStats(s, MemberStats::ProtectionAC) = 999;
    double before = 0, after = 0;
    EXPECT_TRUE(RunScript("", [&] {
      before = con::Timer();
      Cast(113, 0, 1);
      after = con::Timer();
    }));
    return after - before;
  };
  EXPECT_GT(castTime(0) - castTime(999), 0.005);
}

TEST_F(SplMembersPins, ALostMemberLeavesAFullParty) {
  for (int s = 3; s < 6; ++s) {
    MakeCharacter(s, "デイブ", 0, 1, 5, 5);
    Join(s);
  }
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
