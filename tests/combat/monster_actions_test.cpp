// A monster's turn: who acts, waking, spells, breath, calls, flight and
// theft, gaze.
#include <gtest/gtest.h>

#include <memory>

#include "combat/fight_turns.h"
#include "common/draw_pins.h"
#include "common/generator_step.h"
#include "runtime/numeric.h"
#include "game/items.h"
#include "game/screen_text.h"
#include "turn_fixture.h"

namespace game {
namespace {

using testing::FightParty;
using testing::RowBlank;
using testing::Sj;
using testing::StateWhere;
using testing::TextAt;

struct MonsterActs : ::testing::Test {
  std::unique_ptr<FightParty> p;
  void SetUp() override {
    con::Cls();
    p = std::make_unique<FightParty>();
    p->Join(0, "ALICE", 0, 2, 5, 40);
    p->Join(1, "BOB", 0, 2, 5, 40);
    p->Join(2, "CAROL", 0, 2, 5, 40);
    p->Group(0, 3, 9);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < Stat::Count; ++k) p->g.PartyCombat(r, PartyCombat::EffectiveStatColumn(k)) = 0;
  }
  void Turn(int group, int monster) {
    p->f.FightRow = static_cast<float>(group + 1);
    p->f.FightSlot = static_cast<float>(monster);
    MonsterTurn(p->g, p->f);
  }
  void FillMessageArea() {
    for (int row = 7; row <= 15; ++row) {
      con::Locate(12, row);
      con::Print("X");
    }
  }
  float& Cond(int s) { return p->g.MemberStats(s, MemberStats::Condition); }
};

TEST_F(MonsterActs, OnlyALivingAbleMonsterOfAPresentGroupTakesItsTurn) {
  struct Case { float id, hp, status, action; bool cleared; };
  const Case cases[] = {
      {-1, 9, 0, 6, false}, {3, 0, 0, 6, false}, {3, 9, 2, 6, false},
      {3, 9, 0, 6, true},   {3, 9, 0, 0, true},  {3, 9, 0, 45, true},
  };
  for (const Case& c : cases) {
    SetUp();
    p->g.MonsterId[0] = c.id;
    p->g.MonsterState(0, 1, MonsterState::HP) = c.hp;
    p->g.MonsterState(0, 1, MonsterState::Status) = c.status;
    p->g.MonsterState(0, 1, MonsterState::Action) = c.action;
    FillMessageArea();
    Turn(0, 1);
    EXPECT_EQ(RowBlank(7, 12), c.cleared) << c.id << " " << c.hp << " " << c.status << " " << c.action;
    EXPECT_EQ(p->g.MemberValues(0, MemberValues::HP), 40);  // no melee at position 0 or 4
  }
}

TEST_F(MonsterActs, AnAsleepMonsterOnlyTriesToWake) {
  struct Case { float level; double draw; bool wakes; };
  const Case cases[] = {{150, 0.419, true}, {150, 0.421, false}, {2999, 0.979, true}, {2999, 0.981, false},
                        {3000, 0.9999, true}};
  for (const Case& c : cases) {
    SetUp();
    p->g.MonsterGroupStats(0, MonsterGroupStats::Level) = c.level;
    p->g.MonsterState(0, 0, MonsterState::Status) = 1;
    p->g.MonsterState(0, 0, MonsterState::Action) = 10;  // a melee on ALICE it will not make
    StateWhere([&] {
      const double r = con::Rnd();
      return c.wakes ? (r < c.draw && r > c.draw - 0.01) : (r > c.draw && r < c.draw + 0.01);
    });
    Turn(0, 0);
    EXPECT_EQ(p->g.MonsterState(0, 0, MonsterState::Status), c.wakes ? 0 : 1) << c.level << " " << c.draw;
    EXPECT_EQ(p->g.MemberValues(0, MemberValues::HP), 40);
  }
  // Level 500: 50 against a draw of exactly a half is no waking.
  SetUp();
  p->g.MonsterGroupStats(0, MonsterGroupStats::Level) = 500;
  p->g.MonsterState(0, 0, MonsterState::Status) = 1;
  drawpin::StateFor({drawpin::At(0.5L)});
  Turn(0, 0);
  EXPECT_EQ(p->g.MonsterState(0, 0, MonsterState::Status), 1);
}

TEST_F(MonsterActs, ASpellSpendsItsSlotDigitAndCallsTheSpellOnTheParty) {
  int spells[4] = {0, 0, 0, 0};
  // Find one spell of each school and level band to cover the four columns.
  for (int s = 1; s <= 60; ++s) {
    const int level = con::CInt(con::Mod(p->g.SpellTable(s, SpellTable::Level), 10));
    if (level < 1) continue;
    const int band = (level < 5 ? 0 : 1) + (s > 30 ? 2 : 0);
    if (spells[band] == 0 && (level == 3 || level == 6)) spells[band] = s;
  }
  for (int band = 0; band < 4; ++band) {
    if (spells[band] == 0) continue;
    SetUp();
    const int s = spells[band];
    const int level = con::CInt(con::Mod(p->g.SpellTable(s, SpellTable::Level), 10));
    const int column = 4 + band;
    p->g.MonsterState(0, 2, column) = 2222;
    p->g.MonsterState(0, 2, MonsterState::SpellChoice) = static_cast<float>(s);
    p->g.MonsterState(0, 2, MonsterState::Action) = 21;
    Turn(0, 2);
    EXPECT_EQ(p->g.MonsterState(0, 2, column), level == 3 ? 2122 : 2212) << s;
    EXPECT_EQ(p->g.GameState[GameState::CasterTarget], 2 * 1000 + 0 * 100 + 2) << s;
  }
}

// The slot a spell spends follows its level, the last digit of the table's
// word (below 5 the school's first column, from 5 its second), and its
// school (from spell 31 the mage's); the caster is named by its monster in
// the thousands and its group in the hundreds, and every member's hit points
// are written again after the spell.
TEST_F(MonsterActs, TheSlotSpentAtTheLevelAndSchoolEdges) {
  struct Case { int spell; float level; float columns[4]; };
  const Case cases[] = {
      {30, 4, {1222, 2222, 2222, 2222}},
      {30, 5, {2222, 2221, 2222, 2222}},
      {31, 4, {2222, 2222, 1222, 2222}},
      {31, 15, {2222, 2222, 2222, 2221}},
  };
  for (const Case& c : cases) {
    SetUp();
    p->Group(1, 3, 9);
    p->g.SpellTable(c.spell, SpellTable::Level) = c.level;
    for (int column = 4; column <= 7; ++column) p->g.MonsterState(1, 2, column) = 2222;
    p->g.MonsterState(1, 2, MonsterState::SpellChoice) = static_cast<float>(c.spell);
    p->g.MonsterState(1, 2, MonsterState::Action) = 21;
    for (int row = 18; row <= 20; ++row) PrintAt(45, row, ".........");
    Turn(1, 2);
    for (int column = 4; column <= 7; ++column)
      EXPECT_EQ(p->g.MonsterState(1, 2, column), c.columns[column - 4]) << c.spell << " " << c.level << " " << column;
    EXPECT_EQ(p->g.GameState[GameState::CasterTarget], 2 * 1000 + 1 * 100 + 2) << c.spell;
    EXPECT_EQ(p->g.GameState[GameState::SpellCode], c.spell + 200) << c.spell;
    for (int row = 18; row <= 20; ++row) EXPECT_EQ(con::GridRow(row).substr(45, 9).find('.'), std::string::npos) << row;
  }
}

TEST_F(MonsterActs, OnASealSquareASpellDoesNothingAtAll) {
  p->g.FloorMap(4, 6, 0) = 105;
  p->f.FightSquareX = 4;
  p->f.FightSquareY = 6;
  p->g.MonsterState(0, 0, 4) = 1;
  p->g.MonsterState(0, 0, MonsterState::SpellChoice) = 1;
  p->g.MonsterState(0, 0, MonsterState::Action) = 1;
  p->g.GameState[GameState::SpellCode] = 77;
  Turn(0, 0);
  EXPECT_EQ(p->g.MonsterState(0, 0, 4), 1);
  EXPECT_EQ(p->g.GameState[GameState::SpellCode], 77);
  EXPECT_TRUE(RowBlank(7, 12));
}

TEST(BreathHalf, RoundsUpAndNeverBelowOne) {
  const double cases[][2] = {{9, 5}, {5, 3}, {3, 2}, {2, 1}, {1, 1}, {10, 5}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(BreathHalf(c[0]), c[1]) << c[0];
}

TEST_F(MonsterActs, BreathHurtsEveryoneStillThereAndKeepsTheMadMember) {
  // Nine hit points breathe for five; ALICE's luck halves it to three.
  p->g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 200;
  Cond(2) = 20000;
  p->g.MemberValues(2, MemberValues::HP) = 0;
  p->g.MemberValues(1, MemberValues::HP) = 5;
  p->g.GameState[GameState::MadMember] = 3;
  p->g.MonsterGroupStats(0, MonsterGroupStats::MagicCode) = 10;
  p->g.MonsterState(0, 0, MonsterState::Action) = 2;
  p->g.PartyCombat(0, PartyCombat::Command) = 1;
  p->g.PartyCombat(1, PartyCombat::Command) = 1;
  StateWhere([] { return 200 > con::Rnd() * 200 && (con::Rnd(), true); });
  Turn(0, 0);
  // The dead member's command goes, and only his.
  EXPECT_EQ(p->g.PartyCombat(1, PartyCombat::Command), 0);
  EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Command), 1);
  EXPECT_EQ(TextAt(24, 7), Sj("KOBOLD は"));
  EXPECT_EQ(TextAt(26, 9), Sj("ブレスを吐いた"));
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::HP), 37);
  EXPECT_EQ(p->g.MemberValues(1, MemberValues::HP), 0);
  EXPECT_EQ(Cond(1), 20000);
  EXPECT_EQ(TextAt(24, 13), Sj("BOB は死んだ"));
  EXPECT_EQ(TextAt(24, 11), Sj("BOB は  5  のダメージ"));
  EXPECT_EQ(p->g.GameState[GameState::MadMember], 3);
  EXPECT_EQ(TextAt(45, 18).substr(0, 9), "       37");
  EXPECT_EQ(TextAt(45, 19).substr(0, 9), "        0");
  EXPECT_TRUE(RowBlank(20, 45)) << "the dead member's hit points are not reprinted";
}

TEST_F(MonsterActs, ASealedBreathHarmsNobody) {
  p->g.MonsterState(0, 0, MonsterState::Seals) = 100;
  p->g.MonsterState(0, 0, MonsterState::Action) = 2;
  Turn(0, 0);
  EXPECT_EQ(TextAt(24, 12), Sj("しかしブレスは封じられている"));
  for (int s = 0; s < 3; ++s) EXPECT_EQ(p->g.MemberValues(s, MemberValues::HP), 40);
}

TEST_F(MonsterActs, ACallPlacesTheNewcomerBehindEveryMonsterOfTheRound) {
  auto& stats = p->g.MonsterGroupStats;
  stats(0, MonsterGroupStats::HPBase) = 4;
  stats(0, MonsterGroupStats::HPDice) = 0;
  stats(0, MonsterGroupStats::HPDiceCount) = 2;
  stats(0, MonsterGroupStats::AC) = 7;
  stats(0, MonsterGroupStats::TypeCode) = 3025;
  stats(0, MonsterGroupStats::SpeedCode) = 40;
  p->g.GroupRoundSize(0, 0) = 5;
  p->g.GroupAlive[0] = 3;
  p->g.MonsterState(0, 1, MonsterState::Seals) = 1000;
  p->g.MonsterState(0, 1, MonsterState::Action) = 3;
  StateWhere([] { return !(con::Rnd() * 10 > 6); });
  Turn(0, 1);
  EXPECT_EQ(TextAt(26, 11), Sj("仲間が現れた"));
  EXPECT_EQ(p->g.GroupAlive[0], 4);
  EXPECT_EQ(p->g.GroupRoundSize(0, 1), 1);
  EXPECT_EQ(p->g.MonsterState(0, 5, MonsterState::HP), 6);
  EXPECT_EQ(p->g.MonsterState(0, 5, MonsterState::MaxHP), 6);
  EXPECT_EQ(p->g.MonsterState(0, 5, MonsterState::Action), 6);
  EXPECT_EQ(p->g.MonsterState(0, 5, MonsterState::Seals), 1000);
  EXPECT_EQ(p->g.MonsterState(0, 5, MonsterState::Armour), 7);
  EXPECT_EQ(p->g.MonsterState(0, 5, MonsterState::Nullify), 25);
  EXPECT_EQ(p->g.MonsterSpeed(0, 5), 40);
  // A second call the same round, with every index used, fails whatever the draw.
  p->g.GroupRoundSize(0, 0) = 8;
  StateWhere([] { return !(con::Rnd() * 10 > 6); });
  Turn(0, 1);
  EXPECT_EQ(TextAt(26, 11), Sj("しかし仲間は現れなかった"));
  EXPECT_EQ(p->g.GroupAlive[0], 4);
}

TEST_F(MonsterActs, AFleeingMonsterLeavesWithoutExperienceAndOnlyAThiefSteals) {
  p->g.PartyState[PartyState::Floor] = 30000;
  p->g.MemberStats(0, MemberStats::ItemSlots + 2) = 101;
  p->g.MemberStats(0, MemberStats::ItemSlots + 3) = 202;
  p->g.MemberStats(0, MemberStats::SlotFlagsColumn(4)) = 1115;
  p->g.MonsterState(0, 0, MonsterState::Action) = 4;
  for (float type : {0.0f, 3.0f}) {
    p->g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = type * 1000;
    p->g.MonsterState(0, 0, MonsterState::HP) = 9;
    p->g.GroupAlive[0] = 1;
    // Pass the gate (three draws), pick ALICE, fail her agility and luck.
    StateWhere([] {
      con::Rnd();
      con::Rnd();
      if (!(con::Rnd() * 50000 <= 30000)) return false;
      return con::Int(con::Rnd() * 3) == 0;
    });
    Turn(0, 0);
    EXPECT_EQ(p->g.MonsterState(0, 0, MonsterState::HP), 0);
    EXPECT_EQ(p->g.GroupAlive[0], 0);
    EXPECT_EQ(p->g.GameValues[GameValues::FightExperience], 0);
    if (type == 0) {
      EXPECT_EQ(p->g.MemberStats(0, MemberStats::ItemSlots + 2), 101);
      EXPECT_EQ(TextAt(26, 9), Sj("逃げだした"));
    } else {
      EXPECT_EQ(p->g.MemberStats(0, MemberStats::ItemSlots + 2), 202);
      EXPECT_EQ(p->g.MemberStats(0, MemberStats::SlotFlagsColumn(3)), 1100 + 15);
      EXPECT_EQ(p->g.MemberStats(0, MemberStats::ItemSlots + 3), 0);
      EXPECT_EQ(p->g.MemberStats(0, MemberStats::SlotFlagsColumn(4)), 15);
      EXPECT_EQ(TextAt(26, 9), Sj("アイテムを盗んだ"));
    }
  }
}

TEST_F(MonsterActs, NoTheftIsTriedUpToFloorFifteenThousand) {
  p->g.PartyState[PartyState::Floor] = 15000;
  p->g.MemberStats(0, MemberStats::ItemSlots) = 101;
  p->g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 3000;
  p->g.MonsterState(0, 0, MonsterState::Action) = 4;
  for (uint32_t s = 1; s < 40; ++s) {
    p->g.MonsterState(0, 0, MonsterState::HP) = 9;
    con::SetRndState(s);
    Turn(0, 0);
    EXPECT_EQ(p->g.MemberStats(0, MemberStats::ItemSlots), 101) << s;
  }
}

TEST_F(MonsterActs, AGazeHoldsUnlessSealedOrTheTargetIsBeyondIt) {
  struct Case { float seals, before, after; const char* line; };
  const Case cases[] = {
      {0, 1, 11, "CAROL は動けなくなった"}, {0, 1001, 1011, "CAROL は動けなくなった"},
      {1000, 1, 1, nullptr},                {0, 10001, 10001, nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    p->g.MonsterState(0, 0, MonsterState::Seals) = c.seals;
    p->g.MonsterState(0, 0, MonsterState::Action) = 35;
    p->g.PartyCombat(2, PartyCombat::Command) = 5;
    Cond(2) = c.before;
    Turn(0, 0);
    EXPECT_EQ(Cond(2), c.after) << c.seals << " " << c.before;
    EXPECT_EQ(p->g.PartyCombat(2, PartyCombat::Command), 0);
    EXPECT_EQ(TextAt(26, 11), Sj("睨みつけた"));
    if (c.line) {
      EXPECT_EQ(TextAt(24, 13), Sj(c.line));
    } else {
      EXPECT_EQ(TextAt(30, 13), Sj("しかし　効果は無かった"));
    }
  }
}

// The gaze's draw is scaled as one expression: 2 x 18 + 23 = 59 against a
// draw that makes R x 20 x 7 just below 59 resists, though the same draw
// scaled in single precision first would come out just above it.
TEST_F(MonsterActs, AGazeResistedByAHairStaysResisted) {
  p->g.MonsterState(0, 0, MonsterState::Action) = 35;
  p->g.PartyCombat(2, PartyCombat::Command) = 1;
  p->g.PartyCombat(2, PartyCombat::EffectiveStatColumn(Stat::Agility)) = 18;
  p->g.PartyCombat(2, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 23;
  Cond(2) = 1;
  con::SetRndState(testing_support::StateBefore(3535199u << 9));  // the next draw is 3535199 / 2^23
  Turn(0, 0);
  EXPECT_EQ(Cond(2), 1);
  EXPECT_EQ(TextAt(30, 13), Sj("しかし　効果は無かった"));
}

// The first item number whose decoded protection is exactly `protection`.
float ItemProtecting(Game& g, float protection) {
  for (int n = 1; n <= 10000; ++n) {
    g.GameState[GameState::ItemNumber] = static_cast<float>(n);
    ICAL(g);
    if (g.ItemProps[ItemProps::Protection] == protection) return static_cast<float>(n);
  }
  return 0;
}

TEST_F(MonsterActs, AnEquippedProtectionOfTheBreathsKindHalvesItOnce) {
  const float fire = ItemProtecting(p->g, 1), cold = ItemProtecting(p->g, 10), third = ItemProtecting(p->g, 100);
  ASSERT_NE(fire, 0);
  ASSERT_NE(cold, 0);
  ASSERT_NE(third, 0);
  // CAROL is asleep: no luck roll, so only her items count against nine hit points' five.
  // second: the second item's slot - 1; magic: the breath's kind in its last digit but one
  struct Case { float item1, flags1, item2, flags2; double hp; int second = 1; float magic = 10; };
  const Case cases[] = {
      {0, 15, 0, 15, 35},            // nothing worn
      {fire, 1115, 0, 15, 37},       // halved to three
      {fire, 1115, fire, 1115, 37},  // a second one does not halve again
      {fire, 115, 0, 15, 35},        // carried, not worn
      {cold, 1115, 0, 15, 35},       // another kind
      {cold, 1115, fire, 1115, 37},  // the first that protects counts
      {0, 15, fire, 1115, 37, 7},    // the last of the eight slots counts too
      {cold, 1115, 0, 15, 37, 1, 20},  // the second kind reads the tens of the protection
      {third, 1115, 0, 15, 35},      // the first kind reads the units alone
      {1018, 15, 0, 15, 35},         // carried: the hit points' word after the slots is no ninth item
  };
  for (const Case& c : cases) {
    SetUp();
    Cond(2) = 11;
    p->g.MemberStats(2, MemberStats::ItemSlots) = c.item1;
    p->g.MemberStats(2, MemberStats::StatSlot) = c.flags1;
    p->g.MemberStats(2, MemberStats::ItemSlots + c.second) = c.item2;
    p->g.MemberStats(2, MemberStats::SlotFlagsColumn(c.second + 1)) = c.flags2;
    p->g.MemberStats(2, MemberStats::HPPieces) = fire;
    p->g.MonsterGroupStats(0, MonsterGroupStats::MagicCode) = c.magic;
    p->g.MonsterState(0, 0, MonsterState::Action) = 2;
    Turn(0, 0);
    EXPECT_EQ(p->g.MemberValues(2, MemberValues::HP), c.hp) << c.item1 << " " << c.flags1 << " " << c.item2;
  }
}

}  // namespace
}  // namespace game
