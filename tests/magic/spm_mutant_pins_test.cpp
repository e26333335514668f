// SPM at the edges of its rules: where the points of a level change from one
// formula to the next, a step below 1, the last spell of a school, the stat
// and the chance of each draw to learn, the levels 1 to 8 of the points, and
// a count that a save left below 0 or with a fraction.
#include <vector>

#include "common/draw_pins.h"
#include "console/random.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game::magic {
con::Ext SpellPointsFor(con::Ext level, con::Ext first, con::Ext step, int l, con::Ext r);
}

namespace game::testing {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Window;

class SpmPins : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    MakeCharacter(4, "リオ", 1, 1, 10, 10);
  }
  void Run(int cls, double level, int mode) {
    g.MemberStats(4, MemberStats::ClassCode) = static_cast<float>(100 + cls);
    g.MemberValues(4, MemberValues::Level) = level;
    g.GameState[GameState::CurrentMember] = 4;
    g.GameState[GameState::SpellPick] = static_cast<float>(mode);
    SPM(g);
  }
  std::vector<float> Maxima(int school) {
    std::vector<float> v;
    for (int l = 1; l <= 8; ++l) v.push_back(magic::PointsMax(g, 4, school, l));
    return v;
  }
  void Clear() {
    for (int col = MemberStats::KnownSpells; col <= 75; ++col) g.MemberStats(4, col) = 0;
  }
};

TEST(SpellPointsFor, TheFormulasMeetAtTheirEdges) {
  struct Case {
    double level, first, step;
    int l;
    double points;
  } cases[] = {
      {99, 50, 50, 1, 3},            // the first formula up to 99: INT(99 / 50) + 2
      {8999999.5, 1, 1, 1, 999},     // above 8999999, a fraction is enough
      {9069999.5, 1, 1, 8, 999},     // level 8's edge is 70000 further
  };
  for (const Case& c : cases) {
    EXPECT_EQ(magic::SpellPointsFor(c.level, c.first, c.step, c.l, 8), c.points) << c.level << " " << c.l;
  }
}

// A step below 1 counts as 1; a step of 1.5 is its own.
TEST_F(SpmPins, AStepUnder1CountsAs1) {
  g.ClassTable(1, 13) = 1;
  auto maximaFor = [&](float step) {
    Clear();
    g.ClassTable(1, 14) = step;
    Run(1, 2, 1);
    return Maxima(0);
  };
  const std::vector<float> one = maximaFor(1);
  EXPECT_EQ(maximaFor(0), one);
  EXPECT_NE(maximaFor(1.5f), one);
}

// A mage (class 2) of level 99 draws once for each of spells 31 to 60, in
// order, and learns one when 100 x the draw is not over its chance (50 for
// spell 50, 60 for spell 60) plus 2 x (IQ - 10), the IQ being stat 2.
TEST_F(SpmPins, EachDrawToLearnAgainstTheChanceAndTheStat) {
  struct Case {
    const char* what;
    int iq, faith, spell;
    std::vector<Window> draws;
    bool learnt;
  } cases[] = {
      {"the last spell", 99, 10, 60, std::vector<Window>(30, Any()), true},
      {"the mage's stat, not the faith", 99, 0, 60, {}, true},
      {"IQ 30: 60 + 40", 30, 10, 60, {}, true},
      {"IQ 5: 60 - 10", 5, 10, 60, {}, true},
      {"chance 50 at 49.5", 10, 10, 50, {}, true},
      {"chance 50 at 50", 10, 10, 50, {}, true},
  };
  cases[1].draws = std::vector<Window>(29, Any());
  cases[1].draws.push_back(Above(0.41L));  // over 60 - 20
  cases[2].draws = std::vector<Window>(29, Any());
  cases[2].draws.push_back(At(0.99L));
  cases[3].draws = std::vector<Window>(29, Any());
  cases[3].draws.push_back(At(0.48L));
  cases[4].draws = std::vector<Window>(19, Any());
  cases[4].draws.push_back(At(0.495L));
  cases[5].draws = std::vector<Window>(19, Any());
  cases[5].draws.push_back(At(0.5L));
  for (const Case& c : cases) {
    Clear();
    g.MemberStats(4, MemberStats::StatSlot + 2) = static_cast<float>(c.iq);
    g.MemberStats(4, MemberStats::StatSlot + 3) = static_cast<float>(c.faith);
    const uint32_t from = drawpin::StateFor(c.draws);
    Run(2, 99, 0);
    EXPECT_EQ(drawpin::DrawsSince(from), 30) << c.what;
    EXPECT_EQ(magic::Knows(g, 4, c.spell), c.learnt) << c.what;
  }
}

// The points of levels 1 to 8 only: the mage's points of a priest stay.
TEST_F(SpmPins, OnlyLevels1To8OfTheSchoolAreSet) {
  Clear();
  magic::PointsNow(g, 4, 1, 1) = 5;
  Run(1, 20, 1);
  EXPECT_EQ(magic::PointsNow(g, 4, 1, 1), 5);
  EXPECT_EQ(magic::PointsMax(g, 4, 0, 1), 9);
}

// A count below 0 comes up to 0 even where the maximum stays; a fraction
// left over stays.
TEST_F(SpmPins, ACountBelow0ComesUpAndAFractionStays) {
  Clear();
  magic::PointsMax(g, 4, 0, 1) = 9;
  magic::PointsNow(g, 4, 0, 1) = -1;
  Run(1, 20, 0);
  EXPECT_EQ(magic::PointsNow(g, 4, 0, 1), 0);
  Clear();
  magic::PointsMax(g, 4, 0, 1) = 9;
  magic::PointsNow(g, 4, 0, 1) = 0.5f;
  Run(1, 20, 1);
  EXPECT_EQ(magic::PointsNow(g, 4, 0, 1), 0.5f);
}

}  // namespace
}  // namespace game::testing
