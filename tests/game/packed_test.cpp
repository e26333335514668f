/*
 * Checks the helpers that pack several small values into the decimal digits of one float: a
 * member's condition, class code, item slot flags, known spells and map position. Tests of single
 * words run a table of inputs through plain function pointers and compare exactly, which floats
 * allow here because the whole numbers are small and the fractions are halves and quarters. The
 * others build their own Game, write MemberStats columns by number, call a helper and read the
 * columns back, so no test depends on another. Those that read class or spell tables call
 * FillRuleTables first. Many rows use fractions, negatives or digits above 1, where helpers that
 * agree on ordinary words give different answers.
 */
#include "game/packed.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <utility>

#include "game/tables.h"

namespace {

// Tens hold sleep, hundreds paralysis, thousands poison and ten-thousands stone, while 20000 and
// up is a range of its own where these digits are no longer read. So 11111 is asleep, paralysed
// and poisoned at once, and 25000 is none of them although its thousands digit is 5.
TEST(Packed, ConditionWord) {
  struct Case { float w; bool act, alive, held, asleep, para, poison; };
  const Case cases[] = {
      {1, true, true, false, false, false, false},
      {1001, true, true, false, false, false, true},
      {1011, false, true, false, true, false, true},
      {101, false, true, false, false, true, false},
      {10001, false, true, false, false, false, false},
      {11111, false, true, false, true, true, true},
      {20000, false, false, true, false, false, false},
      {25000, false, false, true, false, false, false},
      {30000, false, false, true, false, false, false},
  };
  for (const auto& c : cases) {
    // Poison alone does not stop a member from acting: 1001 passes like 1, while 1011, 101 and
    // 10001 fail for sleep, paralysis and stone.
    EXPECT_EQ(game::CanAct(c.w), c.act) << c.w;
    // Stone still counts as alive, so 10001 is true here although CanAct refuses it.
    EXPECT_EQ(game::CountsAlive(c.w), c.alive) << c.w;
    EXPECT_EQ(game::HitPointsHeld(c.w), c.held) << c.w;
    EXPECT_EQ(game::IsAsleep(c.w), c.asleep) << c.w;
    EXPECT_EQ(game::IsParalysed(c.w), c.para) << c.w;
    EXPECT_EQ(game::IsPoisoned(c.w), c.poison) << c.w;
  }
}

// Each rule keeps its own edge: a save may hold a word with a fraction, or
// one the game never writes, where neighbouring edges part.
TEST(Packed, ConditionEdgesAndDigits) {
  // The name travels with the function pointer because a failure message could not otherwise tell
  // which rule was read.
  struct Case { const char* name; bool (*read)(float); float w; bool want; };
  // Rows come mostly in pairs, one on each side of an edge. StoneOrWorse is already true at 9999.5
  // but AtLeastStone waits for 10000, so swapping one for the other passes on whole numbers and
  // fails on a fraction. NotHeld is no plain digit test: 99.5 passes despite its 9 in the tens,
  // yet 1011 fails for its 1 there.
  const Case cases[] = {
      {"CanAct", game::CanAct, 1.5f, false},
      {"NotHeld", game::NotHeld, 99.5f, true},          {"NotHeld", game::NotHeld, 100, false},
      {"NotHeld", game::NotHeld, 1001, true},           {"NotHeld", game::NotHeld, 1011, false},
      {"StoneOrWorse", game::StoneOrWorse, 9999, false}, {"StoneOrWorse", game::StoneOrWorse, 9999.5f, true},
      {"AtLeastStone", game::AtLeastStone, 9999.5f, false}, {"AtLeastStone", game::AtLeastStone, 10000, true},
      {"BeyondHealing", game::BeyondHealing, 10000, false}, {"BeyondHealing", game::BeyondHealing, 10000.5f, true},
      {"CountsAlive", game::CountsAlive, 11999.5f, true}, {"CountsAlive", game::CountsAlive, 12000, false},
      {"IsGone", game::IsGone, 12000, false},            {"IsGone", game::IsGone, 12000.5f, true},
      {"StandsInFight", game::StandsInFight, 12999.5f, true}, {"StandsInFight", game::StandsInFight, 13000, false},
      {"OutOfReach", game::OutOfReach, 18000, false},    {"OutOfReach", game::OutOfReach, 18000.5f, true},
      {"HitPointsHeld", game::HitPointsHeld, 19000, false}, {"HitPointsHeld", game::HitPointsHeld, 19000.5f, true},
      {"AliveOrStone", game::AliveOrStone, 19998.5f, true}, {"AliveOrStone", game::AliveOrStone, 19999, false},
      {"DeadOrWorse", game::DeadOrWorse, 19999, false},  {"DeadOrWorse", game::DeadOrWorse, 19999.5f, true},
      {"AtLeastDead", game::AtLeastDead, 19999.5f, false}, {"AtLeastDead", game::AtLeastDead, 20000, true},
      {"AboveNormal", game::AboveNormal, 1, false},      {"AboveNormal", game::AboveNormal, 1.5f, true},
      {"TempleTreats", game::TempleTreats, 1.5f, false}, {"TempleTreats", game::TempleTreats, 2, true},
      {"TempleTreats", game::TempleTreats, 25000, true}, {"TempleTreats", game::TempleTreats, 25000.5f, false},
      {"Revivable", game::Revivable, 19999.5f, false},   {"Revivable", game::Revivable, 20000, true},
      {"Revivable", game::Revivable, 29000, true},       {"Revivable", game::Revivable, 29000.5f, false},
      // The digits whatever the size; the Is... readings only below 20000.
      {"SleepDigitSet", game::SleepDigitSet, 20010, true}, {"IsAsleep", game::IsAsleep, 20010, false},
      {"SleepDigitSet", game::SleepDigitSet, -10, false},  {"SleepDigitSet", game::SleepDigitSet, 14.5f, true},
      {"ParalysisDigitSet", game::ParalysisDigitSet, 20100, true}, {"IsParalysed", game::IsParalysed, 20100, false},
      {"ParalysisDigitSet", game::ParalysisDigitSet, 201, false},
      {"PoisonDigitSet", game::PoisonDigitSet, 21000, true}, {"IsPoisoned", game::IsPoisoned, 21000, false},
      {"StoneDigitSet", game::StoneDigitSet, 11001, true}, {"StoneDigitSet", game::StoneDigitSet, 21001, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.w), c.want) << c.name << "(" << c.w << ")";
}

// A change touches its own digit and leaves the other conditions in place, and repeating it does
// no harm: PutToSleep turns 1101 into 1111, and Paralyse leaves 101 as it is.
TEST(Packed, ConditionChanges) {
  struct Case { const char* name; float (*change)(float); float w, want; };
  // Helpers with similar names differ in what survives. WakeUp keeps a fraction (1011.25 to
  // 1001.25) where CureSleep drops it (1011.75 to 1001). WakeIfOnlyAsleep ignores poison but gives
  // up on paralysis or stone, so 111 and 10011 stay. Poison keeps what lies above the thousands,
  // and for -5 that part rounds down to -1: -10000 + 1000 - 5 = -9005. PoisonBelowStone keeps just
  // the part under 1000, so -5 gives 995 and 9999 gives 1999.
  const Case cases[] = {
      {"PutToSleep", game::PutToSleep, 1101, 1111},
      {"PutToSleep", game::PutToSleep, 1, 11},
      {"WakeUp", game::WakeUp, 1011, 1001},
      {"WakeUp", game::WakeUp, 1001, 1001},
      {"WakeUp", game::WakeUp, 20010, 20000},
      {"WakeUp", game::WakeUp, 1011.25f, 1001.25f},
      {"WakeIfOnlyAsleep", game::WakeIfOnlyAsleep, 11, 1},
      {"WakeIfOnlyAsleep", game::WakeIfOnlyAsleep, 1011, 1001},
      {"WakeIfOnlyAsleep", game::WakeIfOnlyAsleep, 111, 111},
      {"WakeIfOnlyAsleep", game::WakeIfOnlyAsleep, 10011, 10011},
      {"CureSleep", game::CureSleep, 1011, 1001},
      {"CureSleep", game::CureSleep, 111, 101},
      {"CureSleep", game::CureSleep, 1011.75f, 1001},
      {"CureSleep", game::CureSleep, 10011, 10001},  // the stone digit stays
      {"Paralyse", game::Paralyse, 1011, 1111},
      {"Paralyse", game::Paralyse, 101, 101},
      {"CureParalysis", game::CureParalysis, 1101, 1001},
      {"CureParalysis", game::CureParalysis, 10111, 10011},
      {"CureParalysis", game::CureParalysis, 1199.5f, 1000},  // the low digits rounded first
      {"CureParalysis", game::CureParalysis, 10001, 10001},
      {"CureSleepAndParalysis", game::CureSleepAndParalysis, 1111, 1001},
      {"CureSleepAndParalysis", game::CureSleepAndParalysis, 10111, 10001},
      {"CureSleepAndParalysis", game::CureSleepAndParalysis, 10001, 10001},
      {"Poison", game::Poison, 111, 1111},
      {"Poison", game::Poison, 1011, 1011},
      {"Poison", game::Poison, 10001, 11001},
      {"Poison", game::Poison, 10000, 11000},
      {"Poison", game::Poison, -5, -9005},
      {"PoisonBelowStone", game::PoisonBelowStone, 111, 1111},
      {"PoisonBelowStone", game::PoisonBelowStone, 9999, 1999},
      {"PoisonBelowStone", game::PoisonBelowStone, -5, 995},
      {"CurePoison", game::CurePoison, 11011, 10011},
      {"CurePoison", game::CurePoison, 20000, 20000},  // the dead stay dead
      {"Petrify", game::Petrify, 1101, 11101},
      {"CurePetrify", game::CurePetrify, 11001, 1001},
      {"CurePetrify", game::CurePetrify, 10011, 11},
  };
  // The comparison is exact, so a helper that starts or stops keeping a fraction fails here.
  for (const Case& c : cases) EXPECT_EQ(c.change(c.w), c.want) << c.name << "(" << c.w << ")";
}

// Race is the thousands, alignment the hundreds and class the low digits, so the arguments of
// MakeClassCode run from the lowest digit up: class 6, alignment 3, race 4 gives 4306.
TEST(Packed, ClassCodeAndStatFields) {
  float code = game::MakeClassCode(6, 3, 4);
  EXPECT_EQ(code, 4306);
  EXPECT_EQ(game::ClassOf(code), 6);
  EXPECT_EQ(game::AlignmentOf(code), 3);
  EXPECT_EQ(game::RaceOf(code), 4);
  EXPECT_EQ(game::WithClass(4306, 2), 4302);
  // A digit above the race must survive a change of class, alignment or race: the leading 1 of
  // 14306 is still there in 14307.
  EXPECT_EQ(game::WithClass(14306, 7), 14307);
  EXPECT_EQ(game::WithAlignment(4306, 1), 4106);
  EXPECT_EQ(game::WithAlignment(14306, 2), 14206);
  // A zero digit is filled as well as replaced: 4003 has no alignment, and setting 1 gives 4103.
  EXPECT_EQ(game::WithAlignment(4003, 1), 4103);
  EXPECT_EQ(game::WithRace(306, 4), 4306);
  EXPECT_EQ(game::WithRace(13306, 2), 12306);
  EXPECT_EQ(game::WithRace(10000, 2), 12000);

  float field = 1117;  // equipped, identified, stat 17
  // The stat is the last two digits of the field, and the flag digits start at the hundreds.
  EXPECT_EQ(game::StatOf(field), 17);
  // Setting a stat leaves the flags alone: 1117 with stat 9 is 1109, still equipped and
  // identified.
  EXPECT_EQ(game::WithStat(field, 9), 1109);
  // A stat one up or down is the field one up or down, fraction and all.
  EXPECT_EQ(game::WithStat(15.5f, game::StatOf(15.5f) - 1), 14.5f);
  // The result moves by the difference between the new and the old stat, so a field below 0 goes
  // from -5 to -4 and is not rebuilt from digits.
  EXPECT_EQ(game::WithStat(-5, game::StatOf(-5) + 1), -4);
}

// The abilities of the eight classes as the rules read them from the class
// table: each ability's own digit, the casters of either school, and the
// one class that both fights and steals.
TEST(Packed, ClassAbilities) {
  auto g = std::make_unique<game::Game>();
  game::FillRuleTables(*g);
  // The digits of the ability code run from fighter in the ten-thousands through priest and mage
  // to thief in the tens. The last two fields are combinations: casts needs priest or mage, and
  // fighterAndThief needs both of its digits, as 10011 has.
  struct Case { bool fighter, priest, mage, thief, casts, fighterAndThief; };
  // Row order is the class number, 0 to 7, because the loop uses the same index for this array and
  // for the class table.
  const Case classes[8] = {
      {true, false, false, false, false, false},  // 10001
      {false, true, false, false, true, false},   // 1001
      {false, false, true, false, true, false},   // 101
      {false, false, false, true, false, false},  // 11
      {true, true, false, false, true, false},    // 11001
      {true, false, true, false, true, false},    // 10101
      {true, false, false, true, false, true},    // 10011
      {false, true, true, false, true, false},    // 1101
  };
  for (int c = 0; c < 8; ++c) {
    const Case& want = classes[c];
    // Alignment 2 and race 1 put other digits above the class, so class 6 is stored as 1206. The
    // lookup must strip them to reach column 6 of the table.
    g->MemberStats(3, game::MemberStats::ClassCode) = game::MakeClassCode(c, 2, 1);
    const con::Ext a = game::AbilitiesOf(*g, 3);
    EXPECT_EQ(a, g->ClassTable(c, game::ClassTable::Abilities)) << "class " << c;
    EXPECT_EQ(game::HasAbility(a, game::Ability::Fighter), want.fighter) << "class " << c;
    EXPECT_EQ(game::HasAbility(a, game::Ability::Priest), want.priest) << "class " << c;
    EXPECT_EQ(game::HasAbility(a, game::Ability::Mage), want.mage) << "class " << c;
    EXPECT_EQ(game::HasAbility(a, game::Ability::Thief), want.thief) << "class " << c;
    EXPECT_EQ(game::CastsSpells(a), want.casts) << "class " << c;
    EXPECT_EQ(game::FighterAndThief(a), want.fighterAndThief) << "class " << c;
  }
}

// The class's hit-point code: its units the die of a level's hit points, its
// tens a new member's least hit points, above them what a draw may add.
TEST(Packed, ClassHitPointCodeDieFirstPointsAndSpread) {
  // The spread has no upper digit limit: 1264 splits into die 4, first points 6 and spread 12. The
  // first points are one digit, so 88 gives 8 and 7 gives 0.
  struct Case { con::Ext code; int die, first; con::Ext spread; };
  const Case cases[] = {
      {88, 8, 8, 0}, {84, 4, 8, 0}, {10, 0, 1, 0}, {7, 7, 0, 0}, {359, 9, 5, 3}, {1264, 4, 6, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::HitPointDie(c.code), c.die) << c.code;
    EXPECT_EQ(game::FirstHitPoints(c.code), c.first) << c.code;
    EXPECT_EQ(game::FirstHitPointsSpread(c.code), c.spread) << c.code;
  }
  // The second half goes through a member: HitPointCodeOf must find the class inside the packed
  // class code and return that class's table entry unchanged.
  auto g = std::make_unique<game::Game>();
  game::FillRuleTables(*g);
  for (int c = 0; c < 8; ++c) {
    g->MemberStats(3, game::MemberStats::ClassCode) = game::MakeClassCode(c, 2, 1);
    EXPECT_EQ(game::HitPointCodeOf(*g, 3), g->ClassTable(c, game::ClassTable::HitPointCode)) << "class " << c;
  }
}

// Each named class at its column of the class table, with the abilities its
// name says.
TEST(Packed, NamedClassesAndTheirAbilities) {
  auto g = std::make_unique<game::Game>();
  game::FillRuleTables(*g);
  namespace K = game::CharClass;
  // The numbers are written out here and not taken from the table, so moving a class constant or
  // reordering the table's columns fails the test. Paladin, for example, must find 11001, the
  // fighter and priest digits together.
  const std::pair<int, float> classes[] = {{K::Swordsman, 10001}, {K::Priest, 1001},     {K::Mage, 101},
                                           {K::Scout, 11},        {K::Paladin, 11001},   {K::Spellsword, 10101},
                                           {K::Shadowblade, 10011}, {K::Sage, 1101}};
  for (const auto& [c, abilities] : classes)
    EXPECT_EQ(g->ClassTable(c, game::ClassTable::Abilities), abilities) << "class " << c;
}

// The flag digits as each reading takes them: 0 and 1 as the game writes
// them, 2 to 9, a fraction and a column below 0 as a save may hold them.
TEST(Packed, SlotFlagReadings) {
  struct Reading { const char* name; bool (*read)(float); };
  // The order here is the column order of want in the cases below. The array is static so that the
  // local struct Case may use its size.
  static constexpr Reading readings[] = {
      {"SlotIdentified", game::SlotIdentified}, {"IdentifiedDigitNotZero", game::IdentifiedDigitNotZero},
      {"SlotEquipped", game::SlotEquipped},     {"EquippedDigitNotZero", game::EquippedDigitNotZero},
      {"EquippedDigitAboveZero", game::EquippedDigitAboveZero},
      {"HasFlags", game::HasFlags},             {"FlagsPast99", game::FlagsPast99},
      {"SlotCursed", game::SlotCursed},
  };
  // A new reading needs a new value in each row. A row left short still compiles, and its missing
  // values become false.
  struct Case { float field; bool want[std::size(readings)]; };
  // SlotIdentified and SlotEquipped want the digit to be exactly 1, so 217 is not identified and
  // 2017 not equipped, though their digits are not zero. For -5 the digits read as below zero: not
  // zero, yet not above zero. The last two pairs part on fractions: 99.5 is past 99 but has no
  // flags, and 9999.5 is cursed where 9999 is not.
  const Case cases[] = {
      {17, {false, false, false, false, false, false, false, false}},
      {117, {true, true, false, false, false, true, true, false}},
      {100, {true, true, false, false, false, true, true, false}},
      {1117, {true, true, true, true, true, true, true, false}},
      {217, {false, true, false, false, false, true, true, false}},
      {2017, {false, false, false, true, true, true, true, false}},
      {11017, {false, false, true, true, true, true, true, true}},
      {-5, {false, true, false, true, false, false, false, false}},
      {99, {false, false, false, false, false, false, false, false}},
      {99.5f, {false, false, false, false, false, false, true, false}},
      {9999, {false, true, false, true, true, true, true, false}},
      {9999.5f, {false, true, false, true, true, true, true, true}},
  };
  for (const Case& c : cases)
    for (size_t i = 0; i < std::size(readings); ++i)
      EXPECT_EQ(readings[i].read(c.field), c.want[i]) << readings[i].name << "(" << c.field << ")";
}

TEST(Packed, SlotFlagChanges) {
  // The helpers with a second argument are wrapped in lambdas without captures, which convert to
  // the same plain function pointer.
  struct Case { const char* name; float (*change)(float); float field, want; };
  // Setting a flag writes the digit 1 and does not add to it, so 1217 becomes 1117. TakeOff clears
  // the thousands and leaves a curse in place (11117 to 10117), while TakenOff clears both (117).
  // A fraction is rounded with the stat: 1117.5 taken off is 100 + 18 = 118. MoveFlags joins the
  // first field's stat to the second's flags, so 17 and 1123 give 1117. FreshStat keeps the
  // identified digit even when it is 2: 217 with stat 8 gives 208.
  const Case cases[] = {
      {"WithoutFlags", game::WithoutFlags, 11117, 17},
      {"WithoutFlags", game::WithoutFlags, -5, -5},
      {"MarkIdentified", game::MarkIdentified, 11017, 11117},
      {"MarkIdentified", game::MarkIdentified, 1217, 1117},
      {"MarkIdentified", game::MarkIdentified, 5, 105},
      {"MarkIdentified", game::MarkIdentified, 1234.25f, 1134},
      {"MarkIdentified", game::MarkIdentified, -5, -905},
      {"PutOn", [](float f) { return game::WithEquipped(f, true); }, 117, 1117},
      {"PutOn", [](float f) { return game::WithEquipped(f, true); }, 12117, 11117},
      {"PutOn", [](float f) { return game::WithEquipped(f, true); }, -5, -9005},
      {"TakeOff", [](float f) { return game::WithEquipped(f, false); }, 11117, 10117},
      {"PutOn", [](float f) { return game::WithEquipped(f, true); }, 10000, 11000},
      {"TakeOff", [](float f) { return game::WithEquipped(f, false); }, 1117.5f, 118},
      {"TakenOff", game::TakenOff, 11117, 117},
      {"TakenOff", game::TakenOff, 1117.5f, 118},
      {"BoundOn", game::BoundOn, 117, 11117},
      {"BoundOn", game::BoundOn, 21117, 11117},
      {"MoveFlags from 1123", [](float to) { return game::MoveFlags(to, 1123); }, 17, 1117},
      {"MoveFlags from 5", [](float to) { return game::MoveFlags(to, 5); }, 1117, 17},
      {"MoveFlags from 1150.5", [](float to) { return game::MoveFlags(to, 1150.5f); }, 12, 1112},
      {"FreshStat 9", [](float f) { return game::FreshStatKeepingIdentified(f, 9); }, 11117, 109},
      {"FreshStat 12", [](float f) { return game::FreshStatKeepingIdentified(f, 12); }, 1017, 12},
      {"FreshStat 8", [](float f) { return game::FreshStatKeepingIdentified(f, 8); }, 217, 208},
  };
  for (const Case& c : cases) EXPECT_EQ(c.change(c.field), c.want) << c.name << "(" << c.field << ")";
}

TEST(Packed, KnownSpellDigits) {
  auto g = std::make_unique<game::Game>();
  // Five spells share a column, starting at column 32 with spell 1. Spell 6 is (6 - 1) / 5 = 1
  // column on, at 33, and spell 60 is 59 / 5 = 11 columns on, at 43.
  EXPECT_EQ(game::KnownSpellColumn(6), 33);
  EXPECT_EQ(game::KnownSpellColumn(60), 43);
  game::SetSpellKnown(*g, 2, 6, true);
  game::SetSpellKnown(*g, 2, 60, true);
  game::SetSpellKnown(*g, 2, 8, true);
  EXPECT_EQ(g->MemberStats(2, 33), 101);  // spell 6 is the units, spell 8 the hundreds
  // Spell 60 is the fifth in its column and so takes the ten-thousands digit.
  EXPECT_EQ(g->MemberStats(2, 43), 10000);
  EXPECT_TRUE(game::SpellKnown(*g, 2, 60));
  EXPECT_FALSE(game::SpellKnown(*g, 2, 7));
  game::SetSpellKnown(*g, 2, 6, false);
  // Forgetting a spell twice must change nothing the second time. Plain subtraction of 1 would
  // leave 99 and spoil the digits of the neighbouring spells.
  game::SetSpellKnown(*g, 2, 6, false);
  EXPECT_EQ(g->MemberStats(2, 33), 100);

  // Spell 1's digit as each reading takes it, 0 and 1 as the game writes them,
  // 2, a fraction and a column below 0 as a save may hold them.
  struct Case { float cell; bool known, notZero, aboveZero; };
  // A digit of 2 counts as present but not as known, and -1 is not zero without being above zero.
  // The 10 belongs to spell 2 and must not show up as spell 1, and 0.5 reads as 0.
  const Case cases[] = {{0, false, false, false}, {1, true, true, true},     {2, false, true, true},
                        {10, false, false, false}, {0.5f, false, false, false}, {-1, false, true, false}};
  for (const Case& c : cases) {
    g->MemberStats(2, 32) = c.cell;
    EXPECT_EQ(game::SpellKnown(*g, 2, 1), c.known) << c.cell;
    EXPECT_EQ(game::SpellDigitNotZero(*g, 2, 1), c.notZero) << c.cell;
    EXPECT_EQ(game::SpellDigitAboveZero(*g, 2, 1), c.aboveZero) << c.cell;
  }
  g->MemberStats(2, 32) = 2.5f;  // the digit 2 made 1, the fraction kept
  game::SetSpellKnown(*g, 2, 1, true);
  EXPECT_EQ(g->MemberStats(2, 32), 1.5f);
}

TEST(Packed, RemovingAnItemMovesTheLaterSlotsDown) {
  // Slot s keeps its stat and flags in column 5 + s and its item in column 13 + s, so the slots
  // use columns 6 to 13 and 14 to 21.
  auto g = std::make_unique<game::Game>();
  const float stats[8] = {1112, 113, 14, 15, 16, 17, 18, 19};  // slot 1 equipped, slot 2 identified
  for (int k = 0; k < 8; ++k) g->MemberStats(5, 6 + k) = stats[k];
  g->MemberStats(5, 14) = 101;
  g->MemberStats(5, 15) = 10202;
  g->MemberStats(5, 16) = 303;
  // Replaces the 14 written by the loop above, so that slots 2 and 3 carry different flags and a
  // wrong shift shows.
  g->MemberStats(5, 8) = 1114;  // slot 3 equipped and identified
  game::RemoveItem(*g, 5, 1);
  const float wantItems[8] = {10202, 303, 0, 0, 0, 0, 0, 0};
  // Flags move down with their item, but the last two digits stay with the slot. Slot 1 keeps 12
  // and takes the identified flag of slot 2, giving 112. Slot 2 keeps 13 and takes both flags of
  // slot 3, giving 1113.
  const float wantStats[8] = {112, 1113, 14, 15, 16, 17, 18, 19};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(g->MemberStats(5, 14 + k), wantItems[k]) << k;
    EXPECT_EQ(g->MemberStats(5, 6 + k), wantStats[k]) << k;
  }
  g->MemberStats(5, 21) = 77;
  g->MemberStats(5, 13) = 1119;
  // Slot 8 has no later slot to copy from, so its item is cleared and its flags dropped, 1119
  // becoming 19.
  game::RemoveItem(*g, 5, 8);
  EXPECT_EQ(g->MemberStats(5, 21), 0);
  EXPECT_EQ(g->MemberStats(5, 13), 19);

  // Eight items: the last moves to slot 7, and slot 8 keeps its stat, one
  // below 0 as a save may hold it, with no flags.
  const float full[8] = {1111, 112, 113, 114, 115, 116, 1117, -5};
  for (int k = 0; k < 8; ++k) {
    g->MemberStats(5, 6 + k) = full[k];
    // Each slot gets its own item number, 101 to 808, so an item that lands in the wrong slot is
    // seen.
    g->MemberStats(5, 14 + k) = static_cast<float>(101 * (k + 1));
  }
  game::RemoveItem(*g, 5, 1);
  const float fullItems[8] = {202, 303, 404, 505, 606, 707, 808, 0};
  // Slot 6 takes the flags of slot 7 (116 to 1116). Slot 7 then takes those of slot 8, whose -5
  // carries none, so 1117 becomes 17.
  const float fullStats[8] = {111, 112, 113, 114, 115, 1116, 17, -5};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(g->MemberStats(5, 14 + k), fullItems[k]) << k;
    EXPECT_EQ(g->MemberStats(5, 6 + k), fullStats[k]) << k;
  }
}

TEST(Packed, ANewItemGoesIntoTheFirstFreeSlotWithFreshFlags) {
  // Items and flag columns of slots 1..8; a broken item (0, identified) holds
  // its slot, an item may lie behind a gap, and an empty slot's leftover flag
  // digits are not the new item's.
  struct Case {
    float items[8], flags[8];
    bool identified;
    int want;
    float wantFlags;
  };
  // Slot 2 of the first row is free because its identified digit is 0; its old curse and worn
  // digits are dropped, and 11013 becomes 113. In the second row slot 1 is empty but identified,
  // so it counts as taken and slot 2 is used. In the third row the same rule holds slot 8, and
  // nothing is free. Items not listed are 0.
  const Case cases[] = {
      {{5, 0, 7}, {112, 11013, 114, 15, 16, 17, 18, 19}, true, 2, 113},
      {{0, 0}, {111, 1012, 13, 14, 15, 16, 17, 18}, false, 2, 12},
      {{1, 2, 3, 4, 5, 6, 7, 0}, {11, 12, 13, 14, 15, 16, 17, 118}, true, 0, 118},
      {{1, 2, 3, 4, 5, 6, 7, 8}, {11, 12, 13, 14, 15, 16, 17, 18}, true, 0, 18},
  };
  for (const Case& c : cases) {
    // A new Game for each row keeps the columns of one case out of the next.
    auto g = std::make_unique<game::Game>();
    for (int k = 0; k < 8; ++k) {
      g->MemberStats(4, 14 + k) = c.items[k];
      g->MemberStats(4, 6 + k) = c.flags[k];
    }
    // The answer is the slot number from 1 to 8, or 0 when no slot is free.
    EXPECT_EQ(game::PutItem(*g, 4, 99, c.identified), c.want) << c.flags[1];
    for (int k = 0; k < 8; ++k) {
      // With want at 0 no slot matches, so the loop then proves that a refused item changed
      // nothing.
      const bool used = k + 1 == c.want;
      EXPECT_EQ(g->MemberStats(4, 14 + k), used ? 99 : c.items[k]) << k;
      if (!used) {
        EXPECT_EQ(g->MemberStats(4, 6 + k), c.flags[k]) << k;
      }
    }
    if (c.want != 0) {
      EXPECT_EQ(g->MemberStats(4, 5 + c.want), c.wantFlags);
    }
  }
}

// The item goes to 0 while the identified digit stays, and that pair is what makes PutItem pass
// the slot over. Curse and worn digits go, so 11117 becomes 117.
TEST(Packed, ABrokenItemKeepsItsSlotIdentified) {
  auto g = std::make_unique<game::Game>();
  g->MemberStats(3, 16) = 55;     // slot 3
  g->MemberStats(3, 8) = 11117;   // cursed on, worn, identified, stat 17
  // Slot 4 is filled to show that breaking an item, unlike removing one, does not move the later
  // slots down.
  g->MemberStats(3, 17) = 66;
  g->MemberStats(3, 9) = 1018;
  game::BreakItem(*g, 3, 3);
  EXPECT_EQ(g->MemberStats(3, 16), 0);
  EXPECT_EQ(g->MemberStats(3, 8), 117);
  EXPECT_EQ(g->MemberStats(3, 17), 66);
  EXPECT_EQ(g->MemberStats(3, 9), 1018);
}

TEST(Packed, SpellPointColumns) {
  auto g = std::make_unique<game::Game>();
  game::FillRuleTables(*g);
  struct Case { int spell, now, max; };
  // Spells 30 and 31 sit on either side of a jump from column 51 to column 60. The columns
  // between, 52 to 59, hold the maxima of the first group, and each maximum lies 8 columns after
  // its current value.
  const Case cases[] = {{1, 44, 52}, {30, 51, 59}, {31, 60, 68}, {60, 67, 75}, {50, 65, 73}};
  for (const auto& c : cases) {
    EXPECT_EQ(game::SpellPointsColumn(*g, c.spell), c.now) << c.spell;
    EXPECT_EQ(game::SpellPointsMaxColumn(*g, c.spell), c.max) << c.spell;
  }
}

// The word is facing x 10000 + x x 100 + y, so 31907 is facing 3 at x 19, y 7. The leading zeros
// matter: 10019 is x 0, y 19.
TEST(Packed, PositionWord) {
  struct Case { float p; int facing, x, y; };
  const Case cases[] = {{0, 0, 0, 0}, {31907, 3, 19, 7}, {10019, 1, 0, 19}, {21505, 2, 15, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(game::PositionFacing(c.p), c.facing) << c.p;
    EXPECT_EQ(game::PositionX(c.p), c.x) << c.p;
    EXPECT_EQ(game::PositionY(c.p), c.y) << c.p;
    // Building the word from its parts must give back the same number, which ties the three
    // readers and the writer to one layout.
    EXPECT_EQ(game::MakePosition(c.facing, c.x, c.y), c.p);
  }
  EXPECT_EQ(game::PositionXDigits(12507), 25);  // unwrapped
  EXPECT_EQ(game::PositionYDigits(12547), 47);
  EXPECT_EQ(game::PositionYDigits(-5), -5);
  EXPECT_EQ(game::MakePosition(4, 20, -1), 19);    // north, x 0, y 19
  // Facing wraps at 4, x and y at 20, also from below: -1 becomes facing 3, 21 becomes x 1 and 40
  // becomes y 0, which makes 30100.
  EXPECT_EQ(game::MakePosition(-1, 21, 40), 30100);
  EXPECT_EQ(game::PositionFacing(-10000), 3);  // a word below 0 from a save still faces one of four ways

  // The moves take the word's parts as they stand: nothing wraps, and what
  // lies above the facing goes or stays as each has always had it.
  struct Move { const char* name; float (*move)(float); float p, want; };
  // Turned wraps the facing and drops what lies above it: 41907 turned by 2 is (4 + 2) mod 4 = 2,
  // giving 21907. WithSquare leaves the facing part as it is and takes x unwrapped, so 41907 with
  // 25 and 0 gives 42500. A step north adds 1 to y and goes from 19 back to 0 without carrying
  // into x, so 1019 becomes 1000.
  const Move moves[] = {
      {"WithFacing 1", [](float p) { return game::WithFacing(p, 1); }, 31907, 11907},
      {"WithFacing 2", [](float p) { return game::WithFacing(p, 2); }, 41907, 21907},
      {"Turned 1", [](float p) { return game::Turned(p, 1); }, 31907, 1907},
      {"Turned 3", [](float p) { return game::Turned(p, 3); }, 11907, 1907},
      {"Turned 2", [](float p) { return game::Turned(p, 2); }, 41907, 21907},
      {"WithSquareWord 512", [](float p) { return game::WithSquareWord(p, 512); }, 31907, 30512},
      {"WithSquare 5 12", [](float p) { return game::WithSquare(p, 5, 12); }, 31907.5f, 30512},
      {"WithSquare 25 0", [](float p) { return game::WithSquare(p, 25, 0); }, 41907, 42500},
      {"Turned 1", [](float p) { return game::Turned(p, 1); }, 10000, 20000},
      {"WithSquareWord 512", [](float p) { return game::WithSquareWord(p, 512); }, 10000, 10512},
      {"WithSquare 5 12", [](float p) { return game::WithSquare(p, 5, 12); }, 10000, 10512},
      {"StepPosition north", game::StepPosition, 1005, 1006},
      {"StepPosition north", game::StepPosition, 1019, 1000},
  };
  for (const Move& m : moves) EXPECT_EQ(m.move(m.p), m.want) << m.name << "(" << m.p << ")";
}

}  // namespace
