// Changing class: who may, and what a change does to the record.
#include <gtest/gtest.h>

#include "common/draw_pins.h"
#include "runtime/random.h"
#include "game/packed.h"
#include "guild/class_change.h"
#include "guild_fixture.h"

namespace game::guild {
namespace {

using ClassChangeRules = game::testing::GuildFixture;

TEST_F(ClassChangeRules, OfferedOnlyToAnotherOpenClassWhoseMinimumsAreMet) {
  MakeCharacter(0, "A", 0, 1, 0);  // a good fighter of race 0
  for (int k = 0; k < Stat::Count; ++k) g.MemberStats(0, MemberStats::StatColumn(k)) = 13 + 9000;  // flags above
  EXPECT_FALSE(ClassOffered(g, 0, 0)) << "its own class";
  EXPECT_TRUE(ClassOffered(g, 0, 1));
  EXPECT_FALSE(ClassOffered(g, 0, 3)) << "closed to good";
  EXPECT_TRUE(ClassOffered(g, 0, 7));
  g.MemberStats(0, MemberStats::StatColumn(Stat::Luck)) = 11;  // 幸運 below 賢導師's 12
  EXPECT_FALSE(ClassOffered(g, 0, 7));
  g.MemberStats(0, MemberStats::StatColumn(Stat::Charm)) = 10;  // 魅力, the last stat, below 祈祷師's 11
  EXPECT_FALSE(ClassOffered(g, 0, 1));
  // A neutral character with nothing in item slot 1 (the column after the
  // stats) may become a scout, closed only to the good.
  MakeCharacter(1, "B", 0, 2, 0);
  for (int k = 0; k < Stat::Count; ++k) g.MemberStats(1, MemberStats::StatColumn(k)) = 13;
  EXPECT_TRUE(ClassOffered(g, 1, 3));
}

TEST_F(ClassChangeRules, AChangeStartsTheCharacterAgainAtLevelOne) {
  MakeCharacter(4, "A", 0, 1, 2);  // race 2
  const int s = 4;
  for (int k = 0; k < Stat::Count; ++k)
    g.MemberStats(s, MemberStats::StatColumn(k)) = 11115 + k;  // cursed, equipped, identified
  g.MemberStats(s, MemberStats::SlotFlagsColumn(2)) = 15;    // nothing in item slot 2
  g.MemberStats(s, MemberStats::StatColumn(Stat::Faith)) = 1018;  // 信仰 18, equipped only: bonus 16
  g.MemberStats(s, MemberStats::ItemSlots) = 345;
  g.MemberStats(s, MemberStats::ExperiencePieces) = 12;
  g.MemberStats(s, MemberStats::ExperiencePieces + 2) = 3;
  g.MemberStats(s, MemberStats::GoldPieces) = 9;  // the column after the experience: kept
  g.MemberStats(s, MemberStats::LevelPieces) = 7;
  g.MemberStats(s, MemberStats::LevelPieces + 1) = 1;
  g.MemberValues(s, MemberValues::Level) = 10007;
  g.MemberValues(s, MemberValues::Experience) = 123456;
  g.MemberValues(s, MemberValues::HP) = 40;
  g.MemberValues(s, MemberValues::MaxHP) = 50;
  g.MemberStats(s, MemberStats::PriestPoints) = 0;
  g.MemberStats(s, MemberStats::PriestPointsMax) = 5;
  g.MemberStats(s, MemberStats::MagePoints) = 1;
  g.MemberStats(s, MemberStats::MagePointsMax) = 3;
  g.MemberStats(s, MemberStats::PriestPoints + 1) = 4;  // level 2: untouched
  SetSpellKnown(g, s, 40, true);

  con::SetRndState(777);
  ChangeClassOf(g, s, 1);  // 祈祷師: priest school from level 1
  EXPECT_EQ(g.MemberStats(s, MemberStats::ClassCode), 2101);
  EXPECT_EQ(g.MemberValues(s, MemberValues::Level), 1);
  EXPECT_EQ(g.MemberStats(s, MemberStats::LevelPieces), 1);
  EXPECT_EQ(g.MemberStats(s, MemberStats::LevelPieces + 1), 0);
  EXPECT_EQ(g.MemberValues(s, MemberValues::Experience), 0);
  EXPECT_EQ(g.MemberStats(s, MemberStats::ExperiencePieces), 0);
  EXPECT_EQ(g.MemberStats(s, MemberStats::ExperiencePieces + 2), 0);
  EXPECT_EQ(g.MemberStats(s, MemberStats::GoldPieces), 9);
  EXPECT_EQ(g.MemberValues(s, MemberValues::HP), 40);
  EXPECT_EQ(g.MemberValues(s, MemberValues::MaxHP), 50);
  EXPECT_EQ(g.MemberStats(s, MemberStats::ItemSlots), 345);
  const float base[8] = {11, 10, 8, 10, 7, 10, 8, 6};
  const float flags[8] = {100, 0, 100, 0, 100, 100, 100, 100};  // identified stays, the rest goes
  for (int k = 0; k < Stat::Count; ++k)
    EXPECT_EQ(g.MemberStats(s, MemberStats::StatColumn(k)), flags[k] + base[k]) << k;
  // A maximum of 5 stays 5; the current points of both schools are refilled.
  EXPECT_EQ(g.MemberStats(s, MemberStats::PriestPointsMax), 5);
  EXPECT_EQ(g.MemberStats(s, MemberStats::PriestPoints), 5);
  EXPECT_EQ(g.MemberStats(s, MemberStats::MagePoints), 3);
  EXPECT_EQ(g.MemberStats(s, MemberStats::PriestPoints + 1), 4);
  EXPECT_TRUE(SpellKnown(g, s, 40)) << "no spell is forgotten";
  // Spells 1..5 by chance + 2 x (18 - 10): 1 always, 2..5 when draw x 100 <= 76.
  con::SetRndState(777);
  for (int p = 1; p <= 5; ++p) {
    const float d = con::Rnd();
    EXPECT_EQ(SpellKnown(g, s, p), static_cast<con::Ext>(d) * 100 <= (p == 1 ? 116 : 76)) << p;
  }
  con::SetRndState(777);
  ChangeClassOf(g, s, 0);  // back to fighter: no school, no draw
  EXPECT_EQ(con::RndState(), 777u);
}

TEST_F(ClassChangeRules, ASchoolOpenedFromLevelOneGivesTwoPointsWhenBelow) {
  MakeCharacter(0, "A", 0, 1, 1);
  g.MemberStats(0, MemberStats::MagePointsMax) = 1;
  g.MemberStats(0, MemberStats::MagePoints) = 0;
  g.MemberStats(0, MemberStats::PriestPointsMax) = 1;
  const uint32_t before = con::RndState();
  ChangeClassOf(g, 0, 2);  // 術士: mage school from level 1, spells 31..34 drawn for
  EXPECT_EQ(g.MemberStats(0, MemberStats::MagePointsMax), 2);
  EXPECT_EQ(g.MemberStats(0, MemberStats::MagePoints), 2);
  EXPECT_EQ(g.MemberStats(0, MemberStats::PriestPointsMax), 1) << "the other school keeps its maximum";
  EXPECT_EQ(g.MemberStats(0, MemberStats::PriestPoints), 1);
  EXPECT_TRUE(SpellKnown(g, 0, 31));
  con::SetRndState(before);
  for (int i = 0; i < 4; ++i) con::Rnd();
  const uint32_t afterFour = con::RndState();
  con::SetRndState(before);
  ChangeClassOf(g, 0, 7);  // 賢導師 casts from level 3: no draw
  EXPECT_EQ(con::RndState(), before);
  con::SetRndState(before);
  ChangeClassOf(g, 0, 2);
  EXPECT_EQ(con::RndState(), afterFour);
}

// Only a maximum below two is raised to two; one at or above it stays, and
// the current points are the maximum either way.
TEST_F(ClassChangeRules, TheOpenedSchoolsMaximumRisesOnlyFromBelowTwo) {
  const struct {
    float before, after;
  } cases[] = {{0, 2}, {1.5F, 2}, {2, 2}, {2.5F, 2.5F}, {3, 3}};
  for (const auto& c : cases) {
    MakeCharacter(0, "A", 0, 1, 1);
    g.MemberStats(0, MemberStats::MagePointsMax) = c.before;
    g.MemberStats(0, MemberStats::MagePoints) = 0;
    ChangeClassOf(g, 0, 2);  // 術士: the mage school opens at level 1
    EXPECT_EQ(g.MemberStats(0, MemberStats::MagePointsMax), c.after) << c.before;
    EXPECT_EQ(g.MemberStats(0, MemberStats::MagePoints), c.after) << c.before;
  }
}

// A level-1 spell is learnt when draw x 100 reaches its chance, the chance
// itself included: 信仰 5 makes spell 2's chance 60 - 10 = 50, met exactly
// by the draw 1/2.
TEST_F(ClassChangeRules, ASpellIsLearntWithADrawAtItsChance) {
  const struct {
    drawpin::Window draw;
    bool known;
  } cases[] = {{drawpin::Under(0.5L), true}, {drawpin::At(0.5L), true}, {drawpin::Over(0.5L), false}};
  for (const auto& c : cases) {
    MakeCharacter(0, "A", 0, 1, 0);
    g.MemberStats(0, MemberStats::StatColumn(Stat::Faith)) = 5;
    for (int p = 1; p <= 5; ++p) SetSpellKnown(g, 0, p, false);
    const uint32_t state = drawpin::StateFor({drawpin::Any(), c.draw});
    ChangeClassOf(g, 0, 1);  // 祈祷師: one draw for each of spells 1 to 5
    EXPECT_EQ(drawpin::DrawsSince(state), 5) << c.draw;
    EXPECT_EQ(SpellKnown(g, 0, 2), c.known) << c.draw;
  }
}

}  // namespace
}  // namespace game::guild
