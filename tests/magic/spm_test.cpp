// SPM: spells learnt by chance after a level or class change, and the
// maximum points of each spell level.
#include "common/draw_pins.h"
#include "console/console.h"
#include "runtime/random.h"
#include "magic/spells.h"
#include "magic_fixture.h"

#include <vector>

namespace game::magic {
// Declared here by hand so that a test can call the formula directly, without a member's record;
// the parameter types must match the definition's or the test won't link.
con::Ext SpellPointsFor(con::Ext level, con::Ext first, con::Ext step, int l, con::Ext r);
}

namespace game::testing {
namespace {

// SPM takes its input from the game state, so Run writes member 4's class, level and mode there
// before each call, and the tests read the results back from the same member's columns.
class Spm : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    MakeCharacter(4, "リオ", 1, 1, 10, 10);
  }
  // The class is stored as 100 + cls. Mode 0 draws to learn and only raises maxima; mode 1 draws
  // nothing and may lower them. The level is a double because a float would round 99999999 to
  // 100000000.
  void Run(int cls, double level, int mode = 0) {
    g.MemberStats(4, MemberStats::ClassCode) = static_cast<float>(100 + cls);
    g.MemberValues(4, MemberValues::Level) = level;
    g.GameState[GameState::CurrentMember] = 4;
    g.GameState[GameState::SpellPick] = static_cast<float>(mode);
    SPM(g);
  }
  // Entry 0 is spell level 1. School 0 is the priest's and school 1 the mage's.
  std::vector<float> Maxima(int school) {
    std::vector<float> v;
    for (int l = 1; l <= 8; ++l) v.push_back(magic::PointsMax(g, 4, school, l));
    return v;
  }
  using V = std::vector<float>;
  // Every spell unknown and every point gone.
  void Clear() {
    for (int col = MemberStats::KnownSpells; col <= 75; ++col) g.MemberStats(4, col) = 0;
  }
};

// The cases stand on both sides of each change of formula. Up to level 99 a spell level lags the
// one before by the class's step: class 1 at level 7 has 6, 4, 2, the first counts of levels 7, 4
// and 1. From 100 the first count is 9 + INT(level / 100), one less per spell level, held between
// 9 and 99: level 9100 gives 100, cut to 99, and 100 - 7 = 93 for spell level 8. From 10000 it is
// 99 + INT(level / 10000), held between 99 and 999.
TEST_F(Spm, MaximaByLevelForTheClassTables) {
  struct Case {
    int cls, school;
    double level;
    V want;
  } cases[] = {
      {1, 0, 1, {2, 0, 0, 0, 0, 0, 0, 0}},        {1, 0, 3, {3, 0, 0, 0, 0, 0, 0, 0}},
      {1, 0, 4, {4, 2, 0, 0, 0, 0, 0, 0}},        {1, 0, 7, {6, 4, 2, 0, 0, 0, 0, 0}},
      {1, 0, 13, {9, 8, 6, 4, 2, 0, 0, 0}},       {1, 0, 22, {9, 9, 9, 9, 8, 6, 4, 2}},
      {1, 0, 31, {9, 9, 9, 9, 9, 9, 9, 8}},       {1, 0, 40, {9, 9, 9, 9, 9, 9, 9, 9}},
      {4, 0, 3, {0, 0, 0, 0, 0, 0, 0, 0}},        {4, 0, 4, {2, 0, 0, 0, 0, 0, 0, 0}},
      {4, 0, 6, {3, 0, 0, 0, 0, 0, 0, 0}},        {4, 0, 10, {5, 3, 0, 0, 0, 0, 0, 0}},
      {4, 0, 19, {9, 7, 5, 3, 0, 0, 0, 0}},       {4, 0, 40, {9, 9, 9, 9, 9, 9, 8, 6}},
      {7, 0, 2, {0, 0, 0, 0, 0, 0, 0, 0}},        {7, 1, 3, {2, 0, 0, 0, 0, 0, 0, 0}},
      {7, 1, 31, {9, 9, 9, 9, 8, 6, 4, 2}},       {2, 1, 99, {9, 9, 9, 9, 9, 9, 9, 9}},
      {2, 1, 100, {10, 9, 9, 9, 9, 9, 9, 9}},     {5, 1, 200, {11, 10, 9, 9, 9, 9, 9, 9}},
      {2, 1, 800, {17, 16, 15, 14, 13, 12, 11, 10}}, {2, 1, 9000, {99, 98, 97, 96, 95, 94, 93, 92}},
      {2, 1, 9099, {99, 98, 97, 96, 95, 94, 93, 92}}, {2, 1, 9100, {99, 99, 98, 97, 96, 95, 94, 93}},
      {2, 1, 9999, {99, 99, 99, 99, 99, 99, 99, 99}}, {2, 1, 10000, {100, 99, 99, 99, 99, 99, 99, 99}},
      {2, 1, 80000, {107, 106, 105, 104, 103, 102, 101, 100}},
      {2, 1, 1000000, {199, 198, 197, 196, 195, 194, 193, 192}},
      {2, 1, 8999999, {998, 997, 996, 995, 994, 993, 992, 991}},
      {2, 1, 9000000, {999, 998, 997, 996, 995, 994, 993, 992}},
      {2, 1, 9069999, {999, 999, 999, 999, 999, 999, 999, 998}},
      {2, 1, 9070000, {999, 999, 999, 999, 999, 999, 999, 999}},
      {2, 1, 99999999, {999, 999, 999, 999, 999, 999, 999, 999}},
  };
  for (const Case& c : cases) {
    // Each case starts without points, so that a maximum left by the case before can't pass for a
    // computed one.
    for (int col = 44; col <= 75; ++col) g.MemberStats(4, col) = 0;
    Run(c.cls, c.level, 1);
    EXPECT_EQ(Maxima(c.school), c.want) << "class " << c.cls << " level " << c.level;
  }
}

TEST_F(Spm, LostLevelsLowerTheMaximaAndTheCurrentPointsAlike) {
  // Level 22 gives the maxima 9, 9, 9, 9, 8, 6, 4, 2 from which the loss starts.
  Run(1, 22, 0);
  magic::PointsNow(g, 4, 0, 1) = 5;  // spent some
  for (int l = 2; l <= 8; ++l) magic::PointsNow(g, 4, 0, l) = magic::PointsMax(g, 4, 0, l);
  // Taken after the first run, which draws to learn, so that only the second run is checked for
  // draws.
  const uint32_t state = con::RndState();
  Run(1, 13, 1);
  EXPECT_EQ(con::RndState(), state) << "no draw when levels are lost";
  EXPECT_EQ(Maxima(0), (V{9, 8, 6, 4, 2, 0, 0, 0}));
  EXPECT_EQ(magic::PointsNow(g, 4, 0, 1), 5);
  EXPECT_EQ(magic::PointsNow(g, 4, 0, 2), 8);
  EXPECT_EQ(magic::PointsNow(g, 4, 0, 6), 0);
}

TEST_F(Spm, AGainNeverLowersAMaximumAndRaisesTheCurrentPointsWithIt) {
  magic::PointsMax(g, 4, 1, 1) = 9;
  magic::PointsNow(g, 4, 1, 1) = 4;
  // The maximum goes from 1 to 3 and the count rises by the same 2, from 1 to 3. Spell level 1 has
  // 9, above the computed 5, so its spent points don't come back.
  magic::PointsMax(g, 4, 1, 2) = 1;
  magic::PointsNow(g, 4, 1, 2) = 1;
  Run(5, 10, 0);  // mage from 4, every 4: computed 5 and 3
  EXPECT_EQ(magic::PointsMax(g, 4, 1, 1), 9);
  EXPECT_EQ(magic::PointsNow(g, 4, 1, 1), 4);
  EXPECT_EQ(magic::PointsMax(g, 4, 1, 2), 3);
  EXPECT_EQ(magic::PointsNow(g, 4, 1, 2), 3);
}

TEST_F(Spm, ClassesWithoutASchoolChangeNothing) {
  for (int cls : {0, 3, 6}) {
    // A marker: learning or clearing spells in this column would change it.
    g.MemberStats(4, MemberStats::KnownSpells) = 11;
    const uint32_t state = con::RndState();
    Run(cls, 50, 0);
    EXPECT_EQ(con::RndState(), state);
    // The parentheses matter: V(8, 0) is eight zeros, while V{8, 0} would be the two values 8 and
    // 0.
    EXPECT_EQ(Maxima(0), V(8, 0));
    EXPECT_EQ(g.MemberStats(4, MemberStats::KnownSpells), 11);
  }
}

TEST_F(Spm, LearningDrawsOnceForEachReachableSpellInOrder) {
  // Class 1 at level 4 with faith 12: bonus 4, spell levels 1 and 2 (spells 1 to 9).
  g.MemberStats(4, MemberStats::StatColumn(Stat::Faith)) = 1112;  // faith 12 under item flags
  Know(4, {2});
  for (uint32_t seed : {1u, 77u, 12345u}) {
    // Forgets what the previous seed taught; the points stay, and the same level computes the same
    // maxima again.
    for (int col = 32; col <= 43; ++col) g.MemberStats(4, col) = 0;
    Know(4, {2});
    // The test first draws the nine numbers itself and notes what each should teach, then rewinds
    // to the seed so that SPM meets the same numbers in the same order.
    con::SetRndState(seed);
    std::vector<bool> want(10, false);
    for (int s = 1; s <= 9; ++s) {
      const float x = con::Rnd() * 100.0f;
      const int chance = s == 1 ? 100 : 60;
      // With the bonus of 4 the limits are 104 for spell 1 and 64 for the others. Spell 2 was
      // known beforehand and stays known even if its draw fails.
      want[s] = static_cast<long double>(x) <= chance + 4 || s == 2;
    }
    const uint32_t after = con::RndState();
    con::SetRndState(seed);
    con::Cls();
    Run(1, 4, 0);
    EXPECT_EQ(con::RndState(), after) << "nine draws";
    bool anyNew = false;
    // Going on to 30 also checks that spells 10 to 30, of levels not yet reached, stay unknown.
    for (int s = 1; s <= 30; ++s) {
      EXPECT_EQ(magic::Knows(g, 4, s), s <= 9 && want[s]) << s;
      anyNew = anyNew || (s != 2 && s <= 9 && want[s]);
    }
    EXPECT_TRUE(anyNew) << "spell 1 is always learnt";
    EXPECT_EQ(Cells(17, 23, 20), S("新しい呪文を習得した"));
    EXPECT_EQ(Maxima(0), (V{4, 2, 0, 0, 0, 0, 0, 0}));
  }
}

TEST_F(Spm, BothSchoolsOfClass7AndOneMessageOnly) {
  // The bonus is 2 x (30 - 10) = 40, which lifts a chance of 60 to 100.
  g.MemberStats(4, MemberStats::StatColumn(Stat::Knowledge)) = 30;  // knowledge 30: every roll learns
  g.MemberStats(4, MemberStats::StatColumn(Stat::Faith)) = 30;
  con::Cls();
  const uint32_t seed = con::RndState();
  Run(7, 3, 0);
  // Spell level 1: priest 1 to 5, mage 31 to 34: nine draws.
  uint32_t s = seed;
  con::SetRndState(s);
  for (int i = 0; i < 9; ++i) con::Rnd();
  const uint32_t nine = con::RndState();
  // The second run starts from the same seed with all nine spells already known, and must still
  // take nine draws. The message checked below therefore comes from the first run, so the screen
  // must not be cleared in between.
  con::SetRndState(seed);
  Run(7, 3, 0);
  EXPECT_EQ(con::RndState(), nine);
  for (int sp : {1, 2, 3, 4, 5, 31, 32, 33, 34}) EXPECT_TRUE(magic::Knows(g, 4, sp)) << sp;
  EXPECT_FALSE(magic::Knows(g, 4, 6));
  EXPECT_FALSE(magic::Knows(g, 4, 35));
  EXPECT_EQ(Cells(17, 23, 20), S("新しい呪文を習得した"));
  // Both schools taught spells, yet the row below the message stays blank.
  EXPECT_EQ(Cells(18, 0, 80), std::string(80, ' '));
}

TEST_F(Spm, AlreadyKnownSpellsTakeTheirDrawButSetNoMessage) {
  // Every draw would succeed at this faith, so only the spells being known already can keep the
  // message away.
  g.MemberStats(4, MemberStats::StatColumn(Stat::Faith)) = 30;
  Know(4, {1, 2, 3, 4, 5});
  con::Cls();
  Run(1, 1, 0);
  EXPECT_EQ(Cells(17, 23, 20), std::string(20, ' '));
}

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Window;

// Half levels show that the top edges aren't whole-number steps: 8999999.5 would still give 99 +
// 899 = 998 by the formula below the edge, but already counts as 999.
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
TEST_F(Spm, AStepUnder1CountsAs1) {
  // For class 1, column 13 holds the level at which its priest points begin and column 14 the step
  // between spell levels. At level 2, a step of 1 opens spell level 2 (1 + 1 = 2), but a step of
  // 1.5 doesn't (2.5).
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
TEST_F(Spm, EachDrawToLearnAgainstTheChanceAndTheStat) {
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
  // Faith 0 would make the limit 60 - 20 = 40, so a draw above 0.41 teaches the spell only if the
  // IQ is used.
  cases[1].draws.push_back(Above(0.41L));  // over 60 - 20
  cases[2].draws = std::vector<Window>(29, Any());
  cases[2].draws.push_back(At(0.99L));
  cases[3].draws = std::vector<Window>(29, Any());
  cases[3].draws.push_back(At(0.48L));
  // Draws start at spell 31, so 19 free ones lead to spell 50 on the twentieth, as 29 lead to
  // spell 60 on the thirtieth.
  cases[4].draws = std::vector<Window>(19, Any());
  cases[4].draws.push_back(At(0.495L));
  cases[5].draws = std::vector<Window>(19, Any());
  // Exactly at the limit: 100 x 0.5 = 50 is not over 50, so the spell is learnt.
  cases[5].draws.push_back(At(0.5L));
  for (const Case& c : cases) {
    Clear();
    g.MemberStats(4, MemberStats::StatColumn(Stat::Knowledge)) = static_cast<float>(c.iq);
    g.MemberStats(4, MemberStats::StatColumn(Stat::Faith)) = static_cast<float>(c.faith);
    // The count of draws starts from this state, so nothing may draw between here and Run. Spells
    // after the last window still take their draws, hence 30 in each case.
    const uint32_t from = drawpin::StateFor(c.draws);
    Run(2, 99, 0);
    EXPECT_EQ(drawpin::DrawsSince(from), 30) << c.what;
    EXPECT_EQ(magic::Knows(g, 4, c.spell), c.learnt) << c.what;
  }
}

// The points of levels 1 to 8 only: the mage's points of a priest stay.
TEST_F(Spm, OnlyLevels1To8OfTheSchoolAreSet) {
  Clear();
  // The mage maximum is 0 here, so fitting this count to its maximum would remove the 5.
  magic::PointsNow(g, 4, 1, 1) = 5;
  Run(1, 20, 1);
  EXPECT_EQ(magic::PointsNow(g, 4, 1, 1), 5);
  EXPECT_EQ(magic::PointsMax(g, 4, 0, 1), 9);
}

// A count below 0 comes up to 0 even where the maximum stays; a fraction
// left over stays.
TEST_F(Spm, ACountBelow0ComesUpAndAFractionStays) {
  Clear();
  magic::PointsMax(g, 4, 0, 1) = 9;
  // The computed maximum is 9 as well, so there is no rise to add, and -1 reaches 0 only by a
  // floor of its own.
  magic::PointsNow(g, 4, 0, 1) = -1;
  Run(1, 20, 0);
  EXPECT_EQ(magic::PointsNow(g, 4, 0, 1), 0);
  Clear();
  magic::PointsMax(g, 4, 0, 1) = 9;
  // The maximum stays at 9 again, this time in mode 1, and the half point must not be rounded or
  // cut.
  magic::PointsNow(g, 4, 0, 1) = 0.5f;
  Run(1, 20, 1);
  EXPECT_EQ(magic::PointsNow(g, 4, 0, 1), 0.5f);
}

}  // namespace
}  // namespace game::testing
