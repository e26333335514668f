// The monsters' choice where one step off would change it: a guardian's spell
// points held down by what its copied member knows, the random value of a
// guardian's summoning, and the breath weighed against the best spell.
#include <gtest/gtest.h>

#include <vector>

#include "combat/fight.h"
#include "common/draw_pins.h"
#include "console/random.h"
#include "fight_fixture.h"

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

// One monster of group 0 and two mage spells of its own making: spell 1 of
// level 1 and spell 2 of level 2, aimed at a group (no member to draw), every
// other spell out of reach.
struct PinChoiceSpells {
  testing::FightParty p;
  PinChoiceSpells(float hp, float magic) {
    p.Join(0, "A");
    p.Join(1, "B");
    p.Join(2, "C");
    p.Group(0, 1, 100);
    p.f.FightLivingMembers = 3;
    p.g.MonsterState(0, 0, MonsterState::HP) = hp;
    p.g.MonsterGroupStats(0, MonsterGroupStats::MagicCode) = magic;
    for (int spell = 1; spell <= 60; ++spell) p.g.SpellTable(spell, SpellTable::Flags) = 0;
  }
  void Spell(int spell, float effect, float power, float count) {
    auto& t = p.g.SpellTable;
    t(spell, SpellTable::Flags) = 1;
    t(spell, SpellTable::Level) = static_cast<float>(spell);
    t(spell, SpellTable::Effect) = effect;
    t(spell, SpellTable::Target) = 2;
    t(spell, SpellTable::Power) = power;
    t(spell, SpellTable::Count) = count;
  }
  // A guardian copying roster slot 0: `points` of level L and the copied
  // member's spell points `most` of that level.
  void Guardian() {
    p.g.GameState[GameState::GuardianFight] = 1;
    p.g.GameState[GameState::MirrorMember0] = 0;
  }
  void Points(int level, float points, float most) {
    p.g.MonsterSpellPoints(0, 0, level - 1) = points;
    p.g.MemberStats(0, 51 + level) = most;
  }
  // The action taken and the spell, and the draws made.
  void Choose(const std::vector<Window>& draws, float* action, float* spell, int* used) {
    const uint32_t seed = drawpin::StateFor(draws);
    MonsterActionChoice(p.g, p.f);
    *used = drawpin::DrawsSince(seed);
    *action = p.g.MonsterState(0, 0, MonsterState::Action);
    *spell = p.g.MonsterState(0, 0, MonsterState::SpellChoice);
  }
};

TEST(MonsterChoicePins, AGuardiansPointsAreHeldToTenThenToOneByWhatItsMemberKnows) {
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
    PinChoiceSpells e(100, 2010);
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

TEST(MonsterChoicePins, AGuardiansSummoningIsWorthItsOwnTwoDrawsNotThePass) {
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
    PinChoiceSpells e(100, 2010);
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

TEST(MonsterChoicePins, TheBreathAgainstTheBestSpellAndTheTakeDraw) {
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
    PinChoiceSpells e(45, 1010);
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

TEST(MonsterChoicePins, AtFullHitPointsABreatherSearchesAndBreathesWhateverItsTake) {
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
    PinChoiceSpells e(45, 1010);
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

TEST(MonsterChoicePins, WhichSpellsAMonsterWeighs) {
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
    PinChoiceSpells e(100, 8800);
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
TEST(MonsterChoicePins, EveryStandingMonsterChooses) {
  testing::FightParty p;
  p.Join(0, "A");
  p.Group(0, 9, 100);
  p.f.FightLivingMembers = 1;
  p.g.MonsterState(0, 7, MonsterState::HP) = 1;
  con::SetRndState(4321);
  MonsterActionChoice(p.g, p.f);
  for (int m = 0; m < 9; ++m) EXPECT_NE(p.g.MonsterState(0, m, MonsterState::Action), 0) << m;
}

TEST(MonsterChoicePins, AGuardiansPointsAreHeldToAHundred) {
  // Spell 1 (level 1, power 1) with 101 points is worth 3 x 100; spell 2
  // (level 2, power 101) with 1 point is worth 303 and taken.
  PinChoiceSpells e(100, 2010);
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

TEST(MonsterChoicePins, AStrongerSecondSpellIsWeighedAgainAfterTheThird) {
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
    PinChoiceSpells e(100, 1000);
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
