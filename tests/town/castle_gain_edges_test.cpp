// The castle's gain with its draws on either side of their bounds: the
// re-roll of a maximum that is not above the old one while health plus its
// modifier beats draw x 100, and each stat's change (draw x 10 below 6 tries
// one; then INT(draw x 100) + 1 above 95 lowers it, 40 or below raises it).
#include <gtest/gtest.h>

#include <vector>

#include "common/draw_pins.h"
#include "game/experience.h"
#include "town/castle.h"
#include "town/town_fixture.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Under;
using drawpin::Window;

class CastleGainEdges : public testing::TownFixture {
 protected:
  // A fighter (hit die 8) at level 1 with the experience for level 2.
  void SetUp() override {
    TownFixture::SetUp();
    Member(2, "KNIGHT", 0, 1);
    g.GameState[GameState::CurrentMember] = 2;
    LVCALC(g);
    g.MemberValues(2, MemberValues::Experience) = g.GameValues[GameValues::NextLevelExp];
  }
  double& Value(int i) { return g.MemberValues(2, i); }
};

// Level 2 rolls 8 + one die; the old maximum 12 is beaten by a die of 5 up.
TEST_F(CastleGainEdges, TheMaximumIsRolledAgainWhileHealthBeatsTheDraw) {
  const Window low = Between(0, 0.5L), high = Between(7.0L / 8, 1);  // dice of 1 to 4, and 8
  struct Case {
    float health, modifier;
    std::vector<Window> draws;
    double maxHp;
  };
  const Case cases[] = {
      {10, 40, {low, At(0.5L)}, 13},                       // 50 > 50 fails: the old maximum + 1
      {10, 40, {low, Under(0.5L), high, Any()}, 16},       // rolled again
      {11110, 39, {low, At(0.49L), Any()}, 13},             // the flags above the stat take no part
      {11110, 39, {low, Under(0.49L), high, Any()}, 16},
      {10, 40, {Between(4.5L / 8, 5.0L / 8), Under(0.5L), Any()}, 13},  // 13 beats 12: no second roll
  };
  for (const Case& c : cases) {
    Value(MemberValues::Level) = 1;
    Value(MemberValues::MaxHP) = 12;
    Value(MemberValues::HP) = 12;
    g.MemberStats(2, MemberStats::StatColumn(Stat::Health)) = c.health;
    g.MemberFeatures(2, MemberFeatures::StatModifierColumn(Stat::Health)) = c.modifier;
    g.MemberStats(2, MemberStats::StatColumn(Stat::Knowledge)) = 3;  // the stat after health counts for nothing
    con::SetRndState(drawpin::StateFor(c.draws));
    CastleVisit v;
    ASSERT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Gained);
    EXPECT_EQ(Value(MemberValues::MaxHP), c.maxHp) << c.health << " " << c.draws[1];
  }
}

// Health plus its modifier at 100 beats every draw, and no roll of level 2
// beats an old maximum of 1000: the re-roll gives up after its 1,001st roll
// (each a die and the health draw), then the stats draw as always.
TEST_F(CastleGainEdges, TheReRollGivesUpAfterItsThousandAndFirstRoll) {
  Value(MemberValues::MaxHP) = 1000;
  Value(MemberValues::HP) = 1000;
  g.MemberStats(2, MemberStats::StatColumn(Stat::Health)) = 10;
  g.MemberFeatures(2, MemberFeatures::StatModifierColumn(Stat::Health)) = 90;
  const uint32_t state = 12345;
  con::SetRndState(state);
  int statDraws = 0;
  for (int n = 0; n < 2 * 1001; ++n) con::Rnd();
  for (int k = 0; k < 8; ++k, ++statDraws)
    if (con::Rnd() * 10 < 6) ++statDraws, con::Rnd();
  con::SetRndState(state);
  CastleVisit v;
  ASSERT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Gained);
  EXPECT_EQ(drawpin::DrawsSince(state), 2 * 1001 + statDraws);
  EXPECT_EQ(Value(MemberValues::MaxHP), 1001) << "the old maximum + 1";
}

// A rolled maximum of exactly 300,000,000 is at the cap: a member whose
// maximum is already above 299,999,999 (a half point here) keeps it and its
// points. From state 2 the 66,665,254 dice of this level come to
// 8 + 299,999,992, the cap itself.
TEST_F(CastleGainEdges, ARollOfExactlyTheCapLeavesAMaximumAboveItsBoundAlone) {
  Value(MemberValues::Level) = 66665254;
  Value(MemberValues::Experience) = 1e300;
  Value(MemberValues::MaxHP) = 299999999.5;
  Value(MemberValues::HP) = 5;
  con::SetRndState(2);
  CastleVisit v;
  ASSERT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Gained);
  EXPECT_EQ(Value(MemberValues::MaxHP), 299999999.5);
  EXPECT_EQ(Value(MemberValues::HP), 5);
}

// In fast mode only the stats draw. The first stat (体力, race base 9, limit
// 19) meets the bounds; the seven after it draw 6 or more and stay. So many
// bound draws leave too few states for an exact edge: the first stat's draw
// is the nearest to its bound that the seven allow.
TEST_F(CastleGainEdges, EachStatTriesAChangeOnSixInTenAndMovesByItsSecondDraw) {
  const Window stays = Between(0.6L, 1), tries = Between(0, 0.6L);
  struct Case {
    float stat;
    std::vector<Window> first;  // the draws of the first stat
    float after;
  };
  const Case cases[] = {
      {10, {Above(0.6L, 1e-5L)}, 10},                         // 6 or more: one draw, no change
      {10, {Below(0.6L, 1e-5L), Between(0.41L, 0.95L)}, 10},  // a change tried: two draws
      {10, {tries, Above(0.95L, 1e-5L)}, 9},                  // 96: lowered
      {10, {tries, Below(0.95L, 1e-5L)}, 10},                 // 95: stays
      {10, {tries, Below(0.40L, 1e-5L)}, 11},                 // 40: raised
      {10, {tries, Above(0.40L, 1e-5L)}, 10},                 // 41: stays
      {18, {tries, Below(0.40L, 1e-5L)}, 19},                 // up to the limit
      {19, {tries, Below(0.40L, 1e-5L)}, 19},                 // not beyond it
      {20, {tries, Below(0.40L, 1e-5L)}, 19},                 // above the limit: lowered whatever the roll
      {1, {tries, Above(0.95L, 1e-5L)}, 1},                   // never below 1
      {2, {tries, Above(0.95L, 1e-5L)}, 1},
  };
  for (const Case& c : cases) {
    Value(MemberValues::Level) = 1;
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(2, MemberStats::StatColumn(k)) = 10;
    g.MemberStats(2, MemberStats::StatSlot) = c.stat;
    std::vector<Window> draws = c.first;
    for (int k = 1; k < 8; ++k) draws.push_back(stays);
    const uint32_t state = drawpin::StateFor(draws);
    CastleVisit v;
    v.fast = 1;
    ASSERT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Gained);
    EXPECT_EQ(drawpin::DrawsSince(state), static_cast<int>(draws.size())) << c.stat << " " << c.first.back();
    EXPECT_EQ(g.MemberStats(2, MemberStats::StatSlot), c.after) << c.stat << " " << c.first.back();
    for (int k = 1; k < Stat::Count; ++k) EXPECT_EQ(g.MemberStats(2, MemberStats::StatColumn(k)), 10) << k;
  }
}

}  // namespace
}  // namespace game
