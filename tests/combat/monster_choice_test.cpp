// The monsters' choice where one step off would change it: what each spell is
// worth, which the monster may cast, the melee weighed against the breath,
// a spell not cast twice, the casters counted, and the last choice among the
// three candidates.
#include <gtest/gtest.h>

#include <vector>

#include "combat/fight.h"
#include "common/draw_pins.h"
#include "runtime/random.h"
#include "fight_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace monster_choice {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Window;

namespace MS = MonsterState;
namespace GS = MonsterGroupStats;

// A spell as a row gives it: its number, effect, power, count and target
// (1 a member, 2 a group).
struct SpellRow {
  int id = 0;  // 0: none
  float effect = 6, power = 1, count = 1, target = 2;
};

// One monster of group `k`, of `hp` hit points, before ALICE, BOB and CAROL;
// every spell out of reach unless given.
struct Chooser {
  testing::FightParty p;
  int k;
  Chooser(float hp, float magic, int group = 0, int count = 1) : k(group) {
    p.Join(0, "A");
    p.Join(1, "B");
    p.Join(2, "C");
    p.Group(group, count, 100);
    p.f.FightLivingMembers = 3;
    State(MS::HP) = hp;
    Stat(GS::MagicCode) = magic;
    for (int spell = 1; spell <= 60; ++spell) p.g.SpellTable(spell, SpellTable::Flags) = 0;
  }
  float& State(int c) { return p.g.MonsterState(k, 0, c); }
  float& Stat(int c) { return p.g.MonsterGroupStats(k, c); }
  // A spell of level 1 the monster may cast.
  void Spell(const SpellRow& s) {
    if (s.id == 0) return;
    auto& t = p.g.SpellTable;
    t(s.id, SpellTable::Flags) = 1;
    t(s.id, SpellTable::Level) = 1;
    t(s.id, SpellTable::Effect) = s.effect;
    t(s.id, SpellTable::Target) = s.target;
    t(s.id, SpellTable::Power) = s.power;
    t(s.id, SpellTable::Count) = s.count;
  }
  // Slots of every level of both schools.
  void AllSlots() {
    for (int c = 4; c <= 7; ++c) State(c) = 1111;
  }
  void Guardian() {
    p.g.GameState[GameState::GuardianFight] = 1;
    p.g.GameState[GameState::MirrorMember0 + k] = 0;
  }
  // A guardian's points at a level of a school, and its member's most there.
  void Points(int school, int level, float points, float most) {
    p.g.MonsterSpellPoints(k, school, level - 1) = points;
    p.g.MemberStats(0, (school == 0 ? 51 : 67) + level) = most;
  }
  struct Choice {
    float action, spell;
    int used;
  };
  Choice Choose(const std::vector<Window>& draws) {
    const uint32_t seed = drawpin::StateFor(draws);
    MonsterActionChoice(p.g, p.f);
    return {State(MS::Action), State(MS::SpellChoice), drawpin::DrawsSince(seed)};
  }
};

// A slot of a monster that neither breathes nor has a spell on a member:
// the gaze, the call, the pass and the whim (above 1 in 15: the spell found).
std::vector<Window> PlainSlot(Window whim = Above(1.0L / 15)) { return {Any(), Any(), Any(), whim}; }
// ... and with a spell on a member: the member drawn and the draw to draw again.
std::vector<Window> MemberSlot() { return {Any(), Any(), Any(), Above(1.0L / 15), Any(), Any()}; }
std::vector<Window> Joined(std::initializer_list<std::vector<Window>> parts) {
  std::vector<Window> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Two spells found in turn: the later is taken only when worth more. The
// worth: power x count x 3 on a group (x 1 on a member), x 10 from level 101
// and x 100 from 1001; a priest's power of 99 is worth 80 x 3, its effect 8
// 10 x 3, 9 12 x 3, a summoning 6 x 3 a caster; a mage's effect 7 is
// (20 + power) x 3, its 9 8 x 3. Each row's later spell is worth one step
// more than the earlier: a step off either way makes them equal or turns
// the order, and the earlier is taken. A spell on a member draws its member.
TEST(MonsterChoice, TheLaterSpellWhenWorthMore) {
  struct Case {
    const char* what;
    SpellRow first, later;
    float level = 1;
    float chosen = 0;  // 0: the later
  };
  const Case cases[] = {
      {"one on a member against one on a group", {1, 6, 2, 1, 1}, {2, 6, 1, 1, 2}},
      {"level 1001: 300 against 303", {1, 6, 1}, {31, 7, 81}, 1001},
      {"level 101: 60 against 66", {1, 6, 2}, {31, 7, 2}, 101},
      {"a power of 99: 240 against 243", {1, 6, 99}, {31, 7, 61}},
      {"effect 8: 30 against 33", {1, 8, 0}, {2, 6, 11}},
      {"effect 9: 36 against 39", {1, 9, 0}, {2, 6, 13}},
      {"a summoning, one caster: 18 against 21", {1, 10, 0}, {2, 6, 7}},
      {"a mage's effect 7 of power 0: 60 against 63", {31, 7, 0}, {32, 1, 21}},
      {"a mage's effect 9: 24 against 27", {31, 9, 0}, {32, 1, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chooser e(100, 9900);
    e.AllSlots();
    e.Stat(GS::Level) = c.level;
    e.p.g.MemberStats(0, MemberStats::MageKnownSpells) = 1;  // one caster
    e.Spell(c.first);
    e.Spell(c.later);
    // Slot 0 takes the later, slot 1 the earlier, slot 2 neither.
    const bool member = c.first.target == 1;
    const auto draws = Joined({PlainSlot(), member ? MemberSlot() : PlainSlot(), PlainSlot(), {Above(0.35L)}});
    const Chooser::Choice got = e.Choose(draws);
    EXPECT_EQ(got.spell, c.later.id);
    EXPECT_EQ(got.action, MonsterAction::Spell);
    EXPECT_EQ(got.used, static_cast<int>(draws.size()));
  }
}

// Which spells a monster may weigh at all: the flags' last place, the level's
// last place against the slots of that level (the mage's levels 5 to 8 in
// the second word), a mage's effect 7; none after a surprise of the
// monsters' own.
TEST(MonsterChoice, WhichSpellsAreWeighed) {
  struct Case {
    const char* what;
    int spell;
    float effect, flags, level;
    float slots[4];  // states 4 to 7
    float surprise;
    float chosen;
  };
  const Case cases[] = {
      {"flags 11", 1, 6, 11, 1, {1, 0, 0, 0}, 0, 1},
      {"level 13 is level 3", 1, 6, 1, 13, {100, 0, 0, 0}, 0, 1},
      {"a mage's level 5 from the second word", 31, 1, 1, 5, {0, 0, 0, 1}, 0, 31},
      {"a mage's effect 7", 31, 7, 1, 1, {0, 0, 1, 0}, 0, 31},
      {"the monsters surprised the party", 1, 6, 1, 1, {1, 0, 0, 0}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chooser e(100, 9900);
    e.Spell({c.spell, c.effect});
    e.p.g.SpellTable(c.spell, SpellTable::Flags) = c.flags;
    e.p.g.SpellTable(c.spell, SpellTable::Level) = c.level;
    for (int s = 0; s < 4; ++s) e.State(4 + s) = c.slots[s];
    e.p.f.FightSurprise = c.surprise;
    const auto draws = Joined({PlainSlot(), PlainSlot(), PlainSlot(), {Above(0.35L)}});
    const Chooser::Choice got = e.Choose(draws);
    EXPECT_EQ(got.spell, c.chosen);
    EXPECT_EQ(got.action == MonsterAction::Spell, c.chosen != 0);
    EXPECT_EQ(got.used, 13);
  }
}

// A spell is not a candidate twice, wherever the other candidates stand: a
// melee taken on a whim keeps the spell of the slot before it in its place.
TEST(MonsterChoice, NoSpellTwiceAmongTheCandidates) {
  struct Case {
    const char* what;
    Window whim0, whim1;
    float action;  // slot 2's, the group's second melee: on the second member
  };
  const Case cases[] = {
      {"the spell first, then a melee", Above(1.0L / 15), Above(1.0L / 15), 20},
      {"a melee on a whim first, then the spell", Below(1.0L / 15), Above(1.0L / 15), 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chooser e(100, 9900);
    e.AllSlots();
    e.Spell({1});
    // The choice: slot 0 not (35 or less), no second look (no two spells),
    // slot 1 not (24 or less), then slot 2.
    const auto draws = Joined({PlainSlot(c.whim0), PlainSlot(c.whim1), PlainSlot(),
                               {Below(0.35L), Any(), Below(0.24L), Any()}});
    const Chooser::Choice got = e.Choose(draws);
    EXPECT_EQ(got.action, c.action);
    EXPECT_EQ(got.used, 16);
  }
}

// A monster that breathes, at its full hit points (its breath), weighs its
// melee against it: twice the melee above three times the breath, with a
// pass over 4 in 10, keeps it from breathing. The melee: the first attack's
// sides (MOD 1000) halved, times its dice (MOD 1000), plus the stone's column
// (MOD 1000), times the attacks' place halved, times 3 with a drain. A
// member gone mad leaves no breath; nor does a breath of 0.
TEST(MonsterChoice, TheMeleeAgainstTheBreath) {
  struct Case {
    const char* what;
    float dice, sides, stone, next, attacks, drain, breath, mad;
    bool breathes;
  };
  const Case cases[] = {
      {"sides 1003: 2 x 1, twice 4 over 3", 1, 1003, 0, 0, 2, 0, 1, 0, false},
      {"dice 1 of sides 3: 2, twice 4 under 6", 1, 3, 0, 0, 2, 0, 2, 0, true},
      {"dice 1001: 2, twice 4 over 3", 1001, 3, 0, 0, 2, 0, 1, 0, false},
      {"the stone's column 1: 6, twice 12 over 9", 1, 3, 1, 0, 4, 0, 3, 0, false},
      {"the stone's column 1001: 6 again", 1, 3, 1001, 0, 4, 0, 3, 0, false},
      {"a drain of 1: 3, twice 6 over 3", 1, 2, 0, 0, 2, 1, 1, 0, false},
      {"a drain of 1: 3, twice 6 not over 6", 1, 2, 0, 0, 2, 1, 2, 0, true},
      {"twice the melee equal to three breaths", 1, 3, 1, 0, 2, 0, 2, 0, true},
      {"a breath of 1", 0, 0, 0, 0, 2, 0, 1, 0, true},
      {"the first member mad", 0, 0, 0, 0, 2, 0, 5, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chooser e(c.breath, c.attacks + 10);
    e.State(MS::MaxHP) = c.breath;
    e.Stat(13) = c.dice;
    e.Stat(14) = c.sides;
    e.Stat(15) = c.stone;
    e.Stat(16) = c.next;
    e.Stat(GS::Drain) = c.drain;
    e.p.g.GameState[GameState::MadMember] = c.mad;
    // Each slot: the roll, the pass (over 4 in 10); the take and a breath,
    // or the whim and a melee. A slot after the breath draws both.
    const Window a = Any(), pass = Above(0.45L);
    const auto draws = c.breathes ? Joined({{a, pass, a}, {a, pass, a, a}, {a, pass, a, a}, {Above(0.35L)}})
                                  : Joined({{a, pass, a}, {a, pass, a}, {a, pass, a}, {Above(0.35L)}});
    const Chooser::Choice got = e.Choose(draws);
    EXPECT_EQ(got.action, c.breathes ? MonsterAction::Breath : 10);
    EXPECT_EQ(got.used, static_cast<int>(draws.size()));
  }
}

// A spell found in slot 0 is put off for a melee when the whim x 15 is under
// 1: a whim of 1 in 16 is not.
TEST(MonsterChoice, AWhimUnderOneInFifteenFights) {
  Chooser e(100, 9900);
  e.AllSlots();
  e.Spell({1});
  const auto draws = Joined({PlainSlot(Between(1.0L / 16, 1.0L / 15 - 0.0001L)), PlainSlot(), PlainSlot(),
                             {Above(0.35L)}});
  const Chooser::Choice got = e.Choose(draws);
  EXPECT_EQ(got.action, 10);
  EXPECT_EQ(got.used, 13);
}

// A spell on a member draws the member and is stored as the member's place
// and the units 1.
TEST(MonsterChoice, ASpellOnAMemberNamesTheMember) {
  Chooser e(100, 9900);
  e.AllSlots();
  e.Spell({1, 6, 1, 1, 1});
  const auto draws = Joined({{Any(), Any(), Any(), Above(1.0L / 15), Below(1.0L / 3), Any()}, PlainSlot(),
                             PlainSlot(), {Above(0.35L)}});
  const Chooser::Choice got = e.Choose(draws);
  EXPECT_EQ(got.action, 11);
  EXPECT_EQ(got.spell, 1);
  EXPECT_EQ(got.used, 15);
}

// A monster of a group of four calls for help when its draw x 14 is above 7;
// exactly 7 is not enough. Later slots' calls stay low.
TEST(MonsterChoice, ACallAtItsBoundIsNoCall) {
  Chooser e(100, 0, 0, 4);
  e.Stat(GS::CallFlag) = 10000;
  const Window a = Any(), low = Below(0.4L);
  e.Choose({a, At(0.5L), a, low, a, low, Above(0.35L)});
  EXPECT_EQ(e.State(MS::Action), 10);
}

// Weak is under a fifth of the maximum, the fifth a single's 0.2: a monster
// of 2^26 hit points at most and 13421773 now is just not weak and does not
// flee.
TEST(MonsterChoice, AFifthOfTheMostIsNotWeak) {
  Chooser e(13421773, 0);
  e.State(MS::MaxHP) = 67108864;
  e.Stat(GS::FleeFlag) = 10000;
  const Window a = Any();
  const Chooser::Choice got = e.Choose({a, a, a, a, a, a, Above(0.35L)});
  EXPECT_EQ(got.action, 10);
  EXPECT_EQ(got.used, 7);
}

// The last choice: slot 0 when its draw x 100 is above 35 + 3 x the group,
// else slot 1 when its draw x 100 is above 24 + the group, else slot 2. A
// second group's monster with a draw of exactly 25 for slot 1 goes on to
// slot 2 (its third melee, on the third member).
TEST(MonsterChoice, TheSecondGroupsSlotOneAtItsBound) {
  Chooser e(100, 0, 1);
  const Window a = Any();
  const Chooser::Choice got = e.Choose({a, a, a, a, a, a, Below(0.38L), a, At(0.25L), a});
  EXPECT_EQ(got.action, 30);
  EXPECT_EQ(got.used, 10);
}

// Two damage spells in slots 0 and 1: with slot 0 passed over, a draw x 10
// of 9 or less sends the choice back to slot 0's draw when its spell is the
// stronger (power x count, x 3 on a group). Damage spells are a priest's
// effect 6 (spells 1 to 30) and a mage's effects 1 to 3 (31 to 60). The
// third draw takes slot 0 when back there, slot 1 when not. A guardian never
// goes back.
TEST(MonsterChoice, TheStrongerFirstSpellIsWeighedAgain) {
  struct Case {
    const char* what;
    SpellRow first, second;  // the first worth more, taken in slot 0
    Window look;             // the draw x 10 against 9
    bool back;
    bool guardian = false;
  };
  const Window under = Below(0.9L);
  const Case cases[] = {
      {"priest spells 30 and 2", {30, 6, 2}, {2, 6, 1}, under, true},
      {"mage spells 60 of effect 3 and 31 of effect 1", {60, 3, 2}, {31, 1, 1}, under, true},
      {"a look between 8.2 and 8.9", {30, 6, 2}, {2, 6, 1}, Between(0.82L, 0.89L), true},
      {"a look above 9", {30, 6, 2}, {2, 6, 1}, Above(0.9L), false},
      {"297 on a group against 198 on a member", {1, 6, 99}, {2, 6, 99, 2, 1}, under, true},
      {"297 on a group against 297 on a member", {1, 6, 99}, {2, 6, 99, 3, 1}, under, false},
      {"a guardian", {1, 6, 2}, {2, 6, 1}, under, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chooser e(100, 9900);
    e.AllSlots();
    e.Spell(c.first);
    e.Spell(c.second);
    if (c.guardian) {
      e.Guardian();
      e.p.g.SpellTable(c.second.id, SpellTable::Level) = 2;
      e.Points(0, 1, 1, 1000);
      e.Points(0, 2, 1, 1000);
    }
    const bool member = c.second.target == 1;
    const auto draws = Joined({PlainSlot(), member ? MemberSlot() : PlainSlot(), PlainSlot(),
                               {Below(0.35L), c.look, Above(0.36L)}});
    const Chooser::Choice got = e.Choose(draws);
    EXPECT_EQ(got.spell, c.back ? c.first.id : c.second.id);
    EXPECT_EQ(got.used, static_cast<int>(draws.size()));
  }
}

// Slot 2 holds a melee (the group's first, on the first member): the choice
// takes it without a second look, whatever the spell number in slot 0's
// spell place.
TEST(MonsterChoice, AMeleeInSlotTwoIsTakenAsItIs) {
  Chooser e(100, 9900);
  e.AllSlots();
  e.Spell({1, 6, 2});
  e.Spell({2, 6, 1});
  const auto draws =
      Joined({PlainSlot(), PlainSlot(), PlainSlot(), {Below(0.35L), Above(0.9L), Below(0.24L), Below(0.9L)}});
  const Chooser::Choice got = e.Choose(draws);
  EXPECT_EQ(got.action, 10);
  EXPECT_EQ(got.used, 16);
}

// The casters the summoning counts: members with a mage's spell or a
// priest's points, from the first to the last.
TEST(MonsterChoice, EveryCasterIsCounted) {
  testing::FightParty p;
  p.Join(0, "A");
  p.Join(1, "B");
  p.Join(2, "C");
  p.g.MemberStats(0, MemberStats::MageKnownSpells) = 1;
  p.g.MemberStats(2, MemberStats::PriestPointsMax) = 1;
  MonsterActionChoice(p.g, p.f);
  EXPECT_EQ(p.f.FightCasterCount, 2);
}

// A guardian's summoning is worth INT(r1 x 500 + r2 x 500 + 1000) x 3, each
// part where a step would carry it over a whole number: the spell after it,
// worth the next whole number x 3, is taken.
TEST(MonsterChoice, AGuardiansSummoningToTheWholeNumber) {
  struct Case {
    const char* what;
    Window r1, r2;
    float next;  // the later spell's power: the next whole number
  };
  const Case cases[] = {
      {"r1 a half, r2 x 500 under 1", Between(0.5L, 0.5001L), Between(0.0012L, 0.0018L), 1251},
      {"r1 nothing, r2 just over 0.9", Below(0.0001L), Between(0.9002L, 0.9019L), 1451},
  };
  const Window a = Any();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chooser e(100, 2010);
    e.State(MS::MaxHP) = 100;
    e.Guardian();
    e.Spell({1, 10, 1});
    e.Spell({2, 6, c.next});
    e.p.g.SpellTable(2, SpellTable::Level) = 2;
    e.Points(0, 1, 5, 1000);
    e.Points(0, 2, 1, 1000);
    // A breather at its full hit points: each slot draws its roll, the
    // summoning's two, the pass and the whim.
    std::vector<Window> draws = {a, c.r1, c.r2, a, Above(0.1L)};
    for (int k = 0; k < 10; ++k) draws.push_back(a);
    draws.push_back(Above(0.35L));
    const Chooser::Choice got = e.Choose(draws);
    EXPECT_EQ(got.spell, 2);
    EXPECT_EQ(got.used, 16);
  }
}

// A guardian's mage points are held by what its member knows at the same
// level: 11 points held to 1 under 10 known.
TEST(MonsterChoice, AGuardiansMagePointsAreHeldByTheSameLevel) {
  Chooser e(100, 200);
  e.AllSlots();
  e.Guardian();
  e.Spell({31, 1, 1});
  e.Spell({32, 1, 1});
  e.p.g.SpellTable(32, SpellTable::Level) = 2;
  e.Points(1, 1, 11, 9);
  e.Points(1, 2, 2, 1000);
  const auto draws = Joined({PlainSlot(), PlainSlot(), PlainSlot(), {Above(0.35L)}});
  const Chooser::Choice got = e.Choose(draws);
  EXPECT_EQ(got.spell, 32);
  EXPECT_EQ(got.used, 13);
}

}  // namespace monster_choice
}  // namespace game

// The monsters' choice where one step off would change it: a guardian's spell
// points held down by what its copied member knows, the random value of a
// guardian's summoning, and the breath weighed against the best spell.
namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

// One monster of group 0, as Chooser's, and two mage spells of its own
// making: spell 1 of level 1 and spell 2 of level 2, aimed at a group (no
// member to draw), every other spell out of reach.
struct OwnSpellsChooser : monster_choice::Chooser {
  OwnSpellsChooser(float hp, float magic) : Chooser(hp, magic) {}
  void Spell(int spell, float effect, float power, float count) {
    Chooser::Spell({.id = spell, .effect = effect, .power = power, .count = count});
    p.g.SpellTable(spell, SpellTable::Level) = static_cast<float>(spell);
  }
  // A guardian's points of level L and the copied member's spell points
  // `most` of that level.
  void Points(int level, float points, float most) { Chooser::Points(0, level, points, most); }
  // The action taken and the spell, and the draws made.
  void Choose(const std::vector<Window>& draws, float* action, float* spell, int* used) {
    const Choice got = Chooser::Choose(draws);
    *action = got.action;
    *spell = got.spell;
    *used = got.used;
  }
};

TEST(MonsterChoice, AGuardiansPointsAreHeldToTenThenToOneByWhatItsMemberKnows) {
  // Spell 1 is worth its points, spell 2 (found later) is taken only when
  // worth more. Under 100 of the member's points a guardian's are held to 10,
  // under 10 to 1. At full hit points a breather searches in every slot:
  // a slot draws its roll, the pass and the whim; the tenth draw picks slot 0.
  struct Case {
    const char* what;
    float points, most, other;
    float spell;
  };
  const Case cases[] = {
      {"eleven held to ten under a hundred", 11, 99, 11, 2},
      {"eleven kept at a hundred", 11, 100, 11, 1},
      {"ten kept under a hundred", 10, 99, 10, 1},
      {"two held to one under ten", 2, 9, 2, 2},
      {"two kept at ten", 2, 10, 2, 1},
      {"eleven held to one under ten", 11, 9, 2, 2},
  };
  const Window a = Any(), whim = Above(0.1L);
  for (const Case& c : cases) {
    OwnSpellsChooser e(100, 2010);
    e.Guardian();
    e.Spell(1, 6, 1, 1);
    e.Spell(2, 6, 1, 1);
    e.Points(1, c.points, c.most);
    e.Points(2, c.other, 1000);
    float action = 0, spell = 0;
    int used = 0;
    e.Choose({a, a, whim, a, a, a, a, a, a, Above(0.35L)}, &action, &spell, &used);
    EXPECT_EQ(action, MonsterAction::Spell) << c.what;
    EXPECT_EQ(spell, c.spell) << c.what;
    EXPECT_EQ(used, 10) << c.what;
  }
}

TEST(MonsterChoice, AGuardiansSummoningIsWorthItsOwnTwoDrawsNotThePass) {
  // Spell 1 summons: INT(r1 x 500 + r2 x 500 + 1000) x 3; spell 2 is worth
  // 1300 x 3. The pass is drawn right after r2 and must not stand in for it.
  // A slot draws its roll, r1, r2, the pass and the whim; the 16th picks slot 0.
  struct Case {
    const char* what;
    Window r2, pass;
    float spell;
  };
  const Case cases[] = {
      {"r2 under 0.6 with a high pass", Between(0.5L, 0.59L), Above(0.9L), 2},
      {"r2 over 0.6 with a low pass", Between(0.61L, 0.7L), Below(0.1L), 1},
  };
  const Window a = Any();
  for (const Case& c : cases) {
    OwnSpellsChooser e(100, 2010);
    e.Guardian();
    e.Spell(1, 10, 1, 1);
    e.Spell(2, 6, 13, 10);
    e.Points(1, 5, 1000);
    e.Points(2, 10, 1000);
    std::vector<Window> draws = {a, Below(0.001L), c.r2, c.pass, Above(0.1L)};
    for (int k = 0; k < 10; ++k) draws.push_back(a);
    draws.push_back(Above(0.35L));
    float action = 0, spell = 0;
    int used = 0;
    e.Choose(draws, &action, &spell, &used);
    EXPECT_EQ(spell, c.spell) << c.what;
    EXPECT_EQ(used, 16) << c.what;
  }
}

TEST(MonsterChoice, TheBreathAgainstTheBestSpellAndTheTakeDraw) {
  // A breather below its maximum (breath = its 45 hit points) whose melee is
  // worth nothing, with spell 1 worth 3 x power. It breathes when twice the
  // breath is above the best spell, or five times it is and the take draw
  // x 10 is above 5. Each slot draws its roll (no search under 0.9), the gaze,
  // the call, the pass, the take and, without breath, the whim; a breath
  // is taken once among the three slots, and the 18th draw picks slot 0.
  struct Case {
    const char* what;
    float power;
    Window take;
    int action;
    float level = 1;  // the spell's worth x 1 to level 100, x 10 to 1000, x 100 above
  };
  const Case cases[] = {
      {"twice the breath over the spell", 29, Below(0.5L), MonsterAction::Breath},   // 90 > 87
      {"twice the breath equal to it", 30, Below(0.5L), MonsterAction::Spell},       // 90 = 90
      {"three times over but twice not", 40, Below(0.5L), MonsterAction::Spell},     // 90 < 120 < 135
      {"five times over and the take over five", 40, Over(0.5L), MonsterAction::Breath},
      {"the take exactly five", 40, At(0.5L), MonsterAction::Spell},
      {"the take just under five", 40, Under(0.5L), MonsterAction::Spell},
      {"the take a little over five", 40, Between(0.52L, 0.59L), MonsterAction::Breath},
      {"five times just over it", 74, Over(0.5L), MonsterAction::Breath},            // 225 > 222
      {"five times equal to it", 75, Over(0.5L), MonsterAction::Spell},              // 225 = 225
      {"six times over but five not", 80, Over(0.5L), MonsterAction::Spell},         // 225 < 240 < 270
      {"level 99: 87", 29, Below(0.5L), MonsterAction::Breath, 99},
      {"level 100: 87", 29, Below(0.5L), MonsterAction::Breath, 100},
      {"level 101: 870", 29, Below(0.5L), MonsterAction::Spell, 101},
      {"level 999: 60", 2, Below(0.5L), MonsterAction::Breath, 999},
      {"level 1000: 60", 2, Below(0.5L), MonsterAction::Breath, 1000},
      {"level 1001: 600", 2, Below(0.5L), MonsterAction::Spell, 1001},
  };
  const Window a = Any();
  for (const Case& c : cases) {
    OwnSpellsChooser e(45, 1010);
    e.Spell(1, 6, c.power, 1);
    e.p.g.MonsterState(0, 0, 4) = 1;
    e.p.g.MonsterGroupStats(0, MonsterGroupStats::Level) = c.level;
    const bool breath = c.action == MonsterAction::Breath;
    std::vector<Window> draws = {Below(0.9L), a, a, a, c.take};
    if (!breath) draws.push_back(Between(0.1L, 0.9L));
    while (draws.size() < 17) draws.push_back(draws.size() == 6 || draws.size() == 11 ? Below(0.9L) : a);
    draws[5] = Between(0.1L, 0.9L);
    draws.push_back(Above(0.35L));
    float action = 0, spell = 0;
    int used = 0;
    e.Choose(draws, &action, &spell, &used);
    EXPECT_EQ(action, c.action) << c.what;
    EXPECT_EQ(used, 18) << c.what;
  }
}

TEST(MonsterChoice, AtFullHitPointsABreatherSearchesAndBreathesWhateverItsTake) {
  // A breather of 45 hit points, twice its breath under the spell's 120 and
  // five times over it: it breathes at full hit points, or when its take
  // draw x 10 is above 5, which is below half here. At full hit points (and
  // above them) it searches without its roll; below them only with the roll
  // over 9 in 10, or it draws the gaze and the call first. The spell is not
  // cast twice, so a slot after it finds none and breathes (three draws: the
  // roll, the pass, the take); after the breath, the whim follows the take
  // (four). The last draw picks slot 0.
  struct Case {
    const char* what;
    float maxHp;
    std::vector<Window> slot0;
    int action;
  };
  const Window a = Any(), take = Below(0.5L), whim = Between(0.1L, 0.9L), roll = Above(0.9L);
  const Case cases[] = {
      {"one under full, searching", 46, {roll, a, take, whim}, MonsterAction::Spell},
      {"one under full, not searching", 46, {Below(0.9L), a, a, a, take, whim}, MonsterAction::Spell},
      {"full", 45, {Below(0.9L), a, take}, MonsterAction::Breath},
      {"one over full", 44, {Below(0.9L), a, take, whim}, MonsterAction::Spell},
  };
  for (const Case& c : cases) {
    OwnSpellsChooser e(45, 1010);
    e.p.g.MonsterState(0, 0, MonsterState::MaxHP) = c.maxHp;
    e.Spell(1, 6, 40, 1);
    e.p.g.MonsterState(0, 0, 4) = 1;
    std::vector<Window> draws = c.slot0;
    // Slot 1 casts after a breath, or breathes after the spell; slot 2 then
    // has neither and draws its whim.
    const bool breathed = c.action == MonsterAction::Breath;
    for (const Window w : {roll, a, a}) draws.push_back(w);
    if (breathed) draws.push_back(a);
    for (const Window w : {roll, a, a, a}) draws.push_back(w);
    draws.push_back(Above(0.35L));
    float action = 0, spell = 0;
    int used = 0;
    e.Choose(draws, &action, &spell, &used);
    EXPECT_EQ(action, c.action) << c.what;
    EXPECT_EQ(used, static_cast<int>(draws.size())) << c.what;
  }
}

TEST(MonsterChoice, WhichSpellsAMonsterWeighs) {
  // One spell of power 1 on a group for a monster that may cast to level 8
  // of either school. A priest's is weighed with effects 5 to 10 (worth
  // something at 6, 8, 9 and 10), a mage's with effects 1 to 3, 7 and 9; the
  // monster needs a slot of the level (the first word for levels 1 to 4,
  // the second for 5 to 8, a digit each). A guardian weighs a level only
  // with points, and spends them. Each slot draws the gaze, the call, the
  // pass and the whim; the last draw picks slot 0.
  struct Case {
    const char* what;
    int spell;
    float effect, level, first, second;  // the slot words
    float chosen;                        // 0: none, a melee
    float points = -1;                   // a guardian's points at the level
    Window whim = Above(1.0L / 15);      // slot 0's
    float id = 3;                        // the group's monster
  };
  const Case cases[] = {
      {"priest spell 30", 30, 6, 1, 1, 0, 30},
      {"mage spell 31", 31, 1, 1, 1, 0, 31},
      {"mage spell 60", 60, 1, 1, 1, 0, 60},
      {"a mage's effect 0 is worth nothing", 31, 0, 1, 1, 0, 0},
      {"a mage's effect 3", 31, 3, 1, 1, 0, 31},
      {"a mage's effect 9", 31, 9, 1, 1, 0, 31},
      {"level 4 from the first word", 2, 6, 4, 1000, 0, 2},
      {"level 5 from the second word", 2, 6, 5, 0, 1, 2},
      {"no slot of the level", 2, 6, 1, 10, 0, 0},
      {"a guardian without points", 2, 8, 1, 1, 0, 0, 0},
      {"a guardian with one point", 2, 8, 1, 1, 0, 2, 1},
      {"a whim under 1 in 15 fights instead", 2, 6, 1, 1, 0, 0, -1, Below(1.0L / 15)},
      {"monster id 0 chooses as well", 2, 6, 1, 1, 0, 2, -1, Above(1.0L / 15), 0},
  };
  const Window a = Any(), whim = Above(1.0L / 15);
  for (const Case& c : cases) {
    OwnSpellsChooser e(100, 8800);
    e.p.g.MonsterId[0] = c.id;
    e.Spell(c.spell, c.effect, 1, 1);
    e.p.g.SpellTable(c.spell, SpellTable::Level) = c.level;
    const int school = c.spell > 30 ? 1 : 0;
    e.p.g.MonsterState(0, 0, 4 + 2 * school) = c.first;
    e.p.g.MonsterState(0, 0, 5 + 2 * school) = c.second;
    if (c.points >= 0) {
      e.Guardian();
      e.p.g.MonsterSpellPoints(0, school, static_cast<int>(c.level) - 1) = c.points;
      e.p.g.MemberStats(0, (school == 0 ? 51 : 67) + static_cast<int>(c.level)) = 1000;
    }
    std::vector<Window> draws;
    for (int slot = 0; slot < 3; ++slot)
      for (const Window w : {a, a, a, slot == 0 ? c.whim : whim}) draws.push_back(w);
    draws.push_back(Above(0.35L));
    float action = 0, spell = 0;
    int used = 0;
    e.Choose(draws, &action, &spell, &used);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(spell, c.chosen);
    EXPECT_EQ(action == MonsterAction::Spell, c.chosen != 0);
    EXPECT_EQ(used, 13);
  }
}

// Every standing monster of a group chooses, the ninth and one of a single
// hit point too.
TEST(MonsterChoice, EveryStandingMonsterChooses) {
  testing::FightParty p;
  p.Join(0, "A");
  p.Group(0, 9, 100);
  p.f.FightLivingMembers = 1;
  p.g.MonsterState(0, 7, MonsterState::HP) = 1;
  con::SetRndState(4321);
  MonsterActionChoice(p.g, p.f);
  for (int m = 0; m < 9; ++m) EXPECT_NE(p.g.MonsterState(0, m, MonsterState::Action), 0) << m;
}

TEST(MonsterChoice, AGuardiansPointsAreHeldToAHundred) {
  // Spell 1 (level 1, power 1) with 101 points is worth 3 x 100; spell 2
  // (level 2, power 101) with 1 point is worth 303 and taken.
  OwnSpellsChooser e(100, 2010);
  e.Guardian();
  e.Spell(1, 6, 1, 1);
  e.Spell(2, 6, 101, 1);
  e.Points(1, 101, 1000);
  e.Points(2, 1, 1000);
  const Window a = Any();
  float action = 0, spell = 0;
  int used = 0;
  e.Choose({a, a, Above(0.1L), a, a, a, a, a, a, Above(0.35L)}, &action, &spell, &used);
  EXPECT_EQ(spell, 2);
  EXPECT_EQ(used, 10);
}

TEST(MonsterChoice, AStrongerSecondSpellIsWeighedAgainAfterTheThird) {
  // Three priest damage spells of level 1 on a group (x 3) for a monster of
  // level 101 (values x 10): spell 1 of power 33 x 3 (297, worth 2970), then
  // spells 2 and 3 of power 99 (worth 80 x 3 each), 99 x count x 3 strong.
  // Each slot draws the gaze, the call, the pass and the whim. The choice:
  // slot 0 unless its draw x 100 is 35 or less, then slot 1 unless its draw
  // x 100 is 24 or less; then with the third at least as strong as the
  // first and a draw x 10 of 9 or less, a second such draw takes the second
  // spell back to slot 1's draw when the second is stronger than the third.
  struct Case {
    const char* what;
    float secondCount;
    Window again;
    float spell;
    int used;
  };
  const Case cases[] = {
      {"the second stronger, again under 9 in 10", 2, Below(0.9L, 0.08L), 2, 18},
      {"the second stronger, again over 9 in 10", 2, Over(0.9L), 3, 17},
      {"the second as strong as the third", 1, Below(0.9L, 0.08L), 3, 17},
      // Slot 2's own draw over 9 in 10: no second draw.
      {"slot 2's draw over 9 in 10", 2, Any(), 3, 16},
  };
  const Window a = Any(), whim = Above(1.0L / 15);
  for (const Case& c : cases) {
    OwnSpellsChooser e(100, 1000);
    e.Spell(1, 6, 33, 3);
    e.Spell(2, 6, 99, c.secondCount);
    e.Spell(3, 6, 99, 1);
    for (int spell = 1; spell <= 3; ++spell) e.p.g.SpellTable(spell, SpellTable::Level) = 1;
    e.p.g.MonsterState(0, 0, 4) = 1;
    e.p.g.MonsterGroupStats(0, MonsterGroupStats::Level) = 101;
    std::vector<Window> draws;
    for (int slot = 0; slot < 3; ++slot)
      for (const Window w : {a, a, a, whim}) draws.push_back(w);
    for (const Window w : {Below(0.35L), a, Below(0.24L)}) draws.push_back(w);
    if (c.used == 16) {
      draws.push_back(Over(0.9L));
    } else {
      draws.push_back(Below(0.9L, 0.1L));
      draws.push_back(c.again);
    }
    if (c.used == 18) draws.push_back(Above(0.9L));
    float action = 0, spell = 0;
    int used = 0;
    e.Choose(draws, &action, &spell, &used);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(action, MonsterAction::Spell);
    EXPECT_EQ(spell, c.spell);
    EXPECT_EQ(used, c.used);
  }
}

}  // namespace
}  // namespace game
