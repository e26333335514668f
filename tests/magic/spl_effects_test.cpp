// The effect blocks of a cast at the edges of their rules, each called on
// its own: the codes from which a monster's cast turns on the party, the
// slots and digits of the fire and cold guards, the stone's tenth, the
// guardian that no annihilation or death reaches, the seals kept beside a
// new one, the cure and raise at their edges, the return and the light.
#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "runtime/cp932.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "magic/spl_cast.h"
#include "magic/spell_rules.h"
#include "magic/spl_fixture.h"

namespace game::testing {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::Below;
using drawpin::Between;

class SplEffects : public SplFixture {
 protected:
  // A cast of spell s under the spell code `code`, multiplier 1.
  SplCast K(int s, float code) {
    g.GameState[GameState::SpellCode] = code;
    SplCast k;
    k.s = s;
    k.e = con::CInt(g.SpellTable(s, SpellTable::Effect));
    k.n = 1;
    k.m = 1;
    return k;
  }
  void Spell(int s, float effect, float target, float power, float count) {
    g.SpellTable(s, SpellTable::Effect) = effect;
    g.SpellTable(s, SpellTable::Target) = target;
    g.SpellTable(s, SpellTable::Power) = power;
    g.SpellTable(s, SpellTable::Count) = count;
  }
  void FillRows(int from, int to) {
    for (int r = from; r <= to; ++r) {
      con::Locate(0, r);
      con::Print(std::string(79, 'x'));
    }
  }
  void Healthy() {
    for (int s = 0; s < 3; ++s) {
      g.MemberStats(s, MemberStats::Condition) = Cond::Normal;
      g.MemberValues(s, MemberValues::HP) = 1000;
      g.MemberValues(s, MemberValues::MaxHP) = 1000;
    }
  }
};

// A mage's damage spell blanks row 12 from column 24 for each group it
// visits (45 cells), one with nobody left standing too; a priest's for each
// monster it hits (40 cells; out of a fight nothing clears the area after).
TEST_F(SplEffects, ADamageSpellBlanksRow12) {
  struct Case {
    int spell;
    float effect, code, hp;
    int width;
  } cases[] = {{31, 1, 131, 0, 45}, {2, 6, 2, 1000, 40}};
  for (const Case& c : cases) {
    Group(0, 1, c.hp);
    Spell(c.spell, c.effect, 3, 8, 1);
    FillRows(11, 13);
    SplCast k = K(c.spell, c.code);
    if (c.spell > 30) {
      MageDamageEffect(g, k);
    } else {
      PriestDamageEffect(g, k);
    }
    EXPECT_EQ(Cells(12, 0, 79), std::string(24, 'x') + std::string(c.width, ' ') + std::string(55 - c.width, 'x'))
        << c.spell;
  }
}

// Codes up to 180 (190 for damage, armour and silence) are the party's casts
// at the monsters; above, a monster's at the party. With no monster about, a
// cast at the monsters draws nothing; at the party, each member's test draws.
TEST_F(SplEffects, AMonstersCastTurnsOnThePartyOnlyAboveItsCode) {
  using Block = SplEnd (*)(Game&, SplCast&);
  struct Case {
    const char* what;
    Block block;
    float bound;
  } cases[] = {
      {"mage damage", MageDamageEffect, 190},   {"condition", InflictCondition, 180},
      {"armour", RaiseArmourClass, 190},        {"priest damage", PriestDamageEffect, 190},
      {"paralysis", PriestParalysisEffect, 180}, {"death", PriestDeathEffect, 180},
      {"silence", PriestSilenceEffect, 190},
  };
  Spell(31, 1, 3, 1, 1);
  for (const Case& c : cases) {
    for (const float code : {c.bound, c.bound + 1}) {
      Healthy();
      SplCast k = K(31, code);
      const uint32_t from = con::RndState();
      c.block(g, k);
      EXPECT_EQ(drawpin::DrawsSince(from) > 0, code > c.bound) << c.what << " " << code;
    }
  }
}

// A monster's fire (effect 1) or cold (2) of 30 at the member in front, who
// wears in slot 8 an amulet of resistance: its guard digits are the units
// (fire) and the tens (cold); higher digits guard against neither. A guard
// takes a third off; the other element's guard adds a tenth. Under the stone
// (its units digit 1) a tenth is left.
TEST_F(SplEffects, TheGuardsOfTheEightSlotsAndTheStonesTenth) {
  struct Case {
    const char* what;
    float effect;
    float slot8;       // the amulet in slot 8, 0 for none
    float firstSlot;   // the item number in slot 1, not worn
    float afterSlots;  // the column after the eight slots
    float stone;
    double dealt;
  } cases[] = {
      {"fire guard in slot 8", 1, 100, 0, 0, 0, 20},
      {"fire guard in slot 1", 1, 0, 100, 0, 0, 20},
      {"past the slots", 1, 0, 1005, 100, 0, 30},
      {"ten thousands digit", 1, 500, 0, 0, 0, 30},
      {"thousands digit", 2, 400, 0, 0, 0, 30},
      {"under the stone", 1, 0, 0, 0, 11, 3},
  };
  for (const Case& c : cases) {
    Healthy();
    for (int n = 1; n <= 8; ++n) PutItem(0, n, 0, false, false);
    if (c.slot8 != 0) PutItem(0, 8, c.slot8, true, true);
    g.MemberStats(0, MemberStats::ItemSlots) = c.firstSlot;
    if (c.firstSlot == 100) PutItem(0, 1, 100, true, true);
    g.MemberStats(0, MemberStats::ItemSlots + 8) = c.afterSlots;
    g.GameState[GameState::StoneEffect] = c.stone;
    for (int p = 0; p < 3; ++p) g.PartyCombat(p, PartyCombat::SpellResistance) = 0;
    Spell(31, c.effect, 3, 1, 30);
    SplCast k = K(31, 231);
    MageDamageEffect(g, k);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 1000 - c.dealt) << c.what;
  }
}

// In a guardian's fight neither annihilation nor a mage's death does anything.
TEST_F(SplEffects, AGuardianFightStopsAnnihilationAndDeath) {
  g.GameState[GameState::GuardianFight] = 1;
  Group(0, 1, 40);
  Spell(43, 5, 3, 2, 8);
  SplCast a = K(43, 143);
  AnnihilateEffect(g, a);
  EXPECT_EQ(g.MonsterState(0, 0, MonsterState::HP), 40);
  Spell(47, 6, 3, 9, 0);
  SplCast d = K(47, 147);
  const uint32_t from = con::RndState();
  MageDeathEffect(g, d);
  EXPECT_EQ(drawpin::DrawsSince(from), 0);
  EXPECT_EQ(g.MonsterState(0, 0, MonsterState::HP), 40);
}

// Annihilation's rule 3 takes every standing monster of the visited group,
// the one aimed at or not, while the multiplier lasts; rule 1 is stopped by
// the nullification over a scale of 200.
TEST_F(SplEffects, AnnihilationsRulesAtTheirEdges) {
  Group(0, 2, 40);
  Spell(43, 5, 1, 3, 0);
  g.GameState[GameState::PowerMultiplier] = 10;
  SplCast k = K(43, 143);
  k.t = 0;  // group 0, monster 0
  AnnihilateEffect(g, k);
  EXPECT_EQ(g.MonsterState(0, 0, MonsterState::HP), 0);
  EXPECT_EQ(g.MonsterState(0, 1, MonsterState::HP), 0);

  Group(0, 1, 40, 0, 50);
  g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 2000;
  Spell(43, 5, 3, 1, 2);
  SplCast r = K(43, 143);
  drawpin::StateFor({Between(0.2490L, 0.2499L)});  // 50 > draw x 200
  AnnihilateEffect(g, r);
  EXPECT_EQ(g.MonsterState(0, 0, MonsterState::HP), 40);
}

// A new seal keeps the digits beside its own: touch the tens, breath the
// hundreds.
TEST_F(SplEffects, ASealKeepsTheOtherSeals) {
  struct Case {
    float code, before, after;
  } cases[] = {{1, 100, 110}, {2, 1000, 1100}};
  for (const Case& c : cases) {
    Group(0, 1, 40);
    g.MonsterState(0, 0, MonsterState::Seals) = c.before;
    Spell(54, 8, 3, c.code, 0);
    SplCast k = K(54, 154);
    drawpin::StateFor({Any(), Above(0.3L)});
    SealAbilities(g, k);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Seals), c.after) << c.code;
  }
}

// A monster's armour spell at the party: a member resists when his
// resistance beats the draw over a scale of 400.
TEST_F(SplEffects, AMembersResistanceToArmourIsOverFourHundred) {
  Healthy();
  for (int p = 0; p < 3; ++p) {
    g.PartyCombat(p, PartyCombat::SpellResistance) = 40;
    g.PartyCombat(p, PartyCombat::ArmourClass) = 0;
  }
  Spell(35, 9, 3, 2, 0);
  SplCast k = K(35, 235);
  drawpin::StateFor({Between(0.09980L, 0.09995L), Any(), Any()});
  RaiseArmourClass(g, k);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::ArmourClass), 0);
}

// The cure's line: at column 24 of row 10 in a fight (codes from 100), of
// row 16 outside. A member already well is not cured again (code 6).
TEST_F(SplEffects, TheCuresLineAndAWellMemberLeftAlone) {
  struct Case {
    float code, power, before;
    int row;  // -1: no line
  } cases[] = {{100, 5, 11, 10}, {111, 5, 11, 10}, {11, 5, 11, 16}, {11, 6, 1, -1}, {11, 6, 11, 16}};
  for (const Case& c : cases) {
    con::Cls();
    Healthy();
    g.MemberStats(0, MemberStats::Condition) = c.before;
    Spell(11, 2, 1, c.power, 0);
    SplCast k = K(11, c.code);
    k.t = 0;  // roster slot 0
    CureAndRaise(g, k);
    const std::string line = S("アリス") + S(" は回復した");
    for (const int row : {9, 10, 11, 15, 16, 17}) {
      EXPECT_EQ(Cells(row, 24, static_cast<int>(line.size())) == line, row == c.row) << c.code << " row " << row;
    }
    EXPECT_EQ(Cells(c.row < 0 ? 16 : c.row, 23, 1), " ") << c.code;
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 1) << c.code;
  }
}

// The raise of a soul (code 9) asks for a faith of 2 at least, and fails
// where 70 x the draw is over 2 x faith + health.
TEST_F(SplEffects, TheRaiseOfASoul) {
  struct Case {
    float faith;
    drawpin::Window draw;
    float after;
  } cases[] = {{2, Below(0.1L), Cond::Normal}, {10, Between(0.45L, 0.55L), Cond::Lost}};
  for (const Case& c : cases) {
    Healthy();
    g.MemberStats(1, MemberStats::Condition) = Cond::Soul;
    g.MemberStats(0, MemberStats::StatColumn(Stat::Faith)) = c.faith;
    Spell(27, 2, 1, 9, 0);
    SplCast k = K(27, 27);
    k.caster = 0;
    k.t = 1;
    drawpin::StateFor({c.draw});
    CureAndRaise(g, k);
    EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), c.after) << c.faith;
  }
}

// A lost member leaves the party with his level pieces cleared; the rows of
// the fight's record move up, up to the last moving column only.
TEST_F(SplEffects, ALostMemberLeavesWithHisLevelAndTheMovingColumnsMove) {
  g.MemberStats(0, MemberStats::Condition) = Cond::Lost;
  g.MemberStats(0, MemberStats::LevelPieces + 1) = 5;
  g.MemberStats(0, MemberStats::LevelPieces + 2) = 7;
  for (int p = 0; p < 3; ++p) {
    g.PartyCombat(p, PartyCombat::MovingColumns - 1) = static_cast<float>(10 + p);
    g.PartyCombat(p, PartyCombat::MovingColumns) = static_cast<float>(100 + p);
  }
  DropLostMembers(g);
  EXPECT_EQ(g.MemberStats(0, MemberStats::LevelPieces + 1), 0);
  EXPECT_EQ(g.MemberStats(0, MemberStats::LevelPieces + 2), 7);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::MovingColumns - 1), 11);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::MovingColumns), 100);
  EXPECT_EQ(g.PartyCombat(1, PartyCombat::MovingColumns), 101);
}

// The armour spell of one (count 1) works in a fight from code 100 and is
// cut at 999 only above it.
TEST_F(SplEffects, TheArmourSpellInAFightAndItsCap) {
  struct Case {
    float code, power, n, ac;
  } cases[] = {{100, 5, 1, 995}, {99, 5, 1, 1000}, {103, 2, 499.25f, 1.5f}, {103, 500, 2, 1}};
  for (const Case& c : cases) {
    g.PartyCombat(0, PartyCombat::ArmourClass) = 1000;
    Spell(3, 3, 1, c.power, 1);
    SplCast k = K(3, c.code);
    k.n = c.n;
    k.t = 0;
    LowerArmourClass(g, k);
    EXPECT_EQ(g.PartyCombat(0, PartyCombat::ArmourClass), c.ac) << c.code << " " << c.power;
  }
}

// The way home from a bonus floor (1 and up) ends the guardian's fight; an
// expert goes home only from squares 7 and 8 (the hundreds are not the square).
TEST_F(SplEffects, TheWayHome) {
  g.GameState[GameState::NoMapSave] = 1;
  g.GameState[GameState::BonusFloor] = 1;
  g.GameState[GameState::GuardianFight] = 1;
  SplCast k = K(14, 14);
  ReturnToTown(g, k);
  EXPECT_EQ(g.GameState[GameState::SpellCode], 2500);
  EXPECT_EQ(g.GameState[GameState::BonusFloor], 0);
  EXPECT_EQ(g.GameState[GameState::GuardianFight], 0);

  g.GameState[GameState::ExpertMode] = 1;
  g.PartyState[PartyState::Floor] = 5;
  g.PartyState[PartyState::Position] = 10507;  // (5, 7)
  g.FloorMap(5, 7, 0) = 107;
  SplCast e = K(14, 14);
  ReturnToTown(g, e);
  EXPECT_EQ(g.GameState[GameState::SpellCode], 2500);  // on the way to town
}

// The light of a power under 500 lasts that long, unless a light of 999
// already burns; else it is 999. The caster stands in the thousands.
TEST_F(SplEffects, TheLightsLength) {
  struct Case {
    float power, before, after;
  } cases[] = {{499, 0, 2499}, {500, 0, 2999}, {5, 998, 2005}, {5, 999, 2999}};
  for (const Case& c : cases) {
    g.PartyState[PartyState::LightSpell] = c.before;
    g.SpellTable(4, SpellTable::Power) = c.power;
    SplCast k = K(4, 4);
    k.caster = 2;
    StartLight(g, k);
    EXPECT_EQ(g.PartyState[PartyState::LightSpell], c.after) << c.power << " " << c.before;
  }
}

// A monster's priest damage at the party under the stone leaves a tenth.
TEST_F(SplEffects, APriestsDamageUnderTheStoneLeavesATenth) {
  Healthy();
  for (int p = 0; p < 3; ++p) g.PartyCombat(p, PartyCombat::SpellResistance) = 0;
  g.GameState[GameState::StoneEffect] = 1;
  Spell(2, 6, 3, 1, 30);
  SplCast k = K(2, 202);
  PriestDamageEffect(g, k);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 997);
}

// The nullification falls by 45 and stops at 0; a fraction left stays.
TEST_F(SplEffects, TheNullificationFallsBy45ToNoLessThan0) {
  struct Case {
    float before, after;
  } cases[] = {{50, 5}, {45.5f, 0.5f}, {40, 0}};
  for (const Case& c : cases) {
    Group(0, 1, 40, 0, c.before);
    Spell(30, 12, 3, 50, 0);
    SplCast k = K(30, 130);
    LowerSpellResistance(g, k);
    EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Nullify), c.after) << c.before;
  }
}

}  // namespace
}  // namespace game::testing
