#include "town/castle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/cp932.h"
#include "console/console_testing.h"
#include "console/front_end_input.h"
#include "runtime/random.h"
#include "game/experience.h"
#include "town/town_fixture.h"

namespace game {
namespace {

class Castle : public testing::TownFixture {
 protected:
  // A fighter (hit die 8) in slot 2 with just the experience for the next level.
  void SetUp() override {
    TownFixture::SetUp();
    Member(2, "KNIGHT", 0, 4);
    g.GameState[GameState::CurrentMember] = 2;
    LVCALC(g);
    g.MemberValues(2, MemberValues::Experience) = g.GameValues[GameValues::NextLevelExp];
  }
  double& Value(int i) { return g.MemberValues(2, i); }
};

TEST_F(Castle, EqualExperienceGainsALevelAndOneLessChangesNothing) {
  CastleVisit v;
  Value(MemberValues::Experience) -= 1;
  const float statsBefore = g.MemberStats(2, MemberStats::StatSlot);
  EXPECT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Shortfall);
  EXPECT_EQ(Value(MemberValues::Level), 4);
  EXPECT_EQ(Value(MemberValues::MaxHP), 10);
  EXPECT_EQ(g.MemberStats(2, MemberStats::StatSlot), statsBefore);
  EXPECT_EQ(v.needed - v.experience, 1);

  Value(MemberValues::Experience) += 1;
  EXPECT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Gained);
  EXPECT_EQ(Value(MemberValues::Level), 5);
  EXPECT_EQ(Line(2), "                   KNIGHT は  5  レベルになった");
  EXPECT_EQ(Value(MemberValues::Experience), v.needed) << "a level costs no experience";
}

// The spell points' maxima after the gain, level by level: the priest's
// on row 16, the mage's on row 17, each level four columns on.
TEST_F(Castle, TheSpellPointMaximaStandLevelByLevel) {
  struct Case {
    int cls;
    const char* priestRow;
    const char* mageRow;
  };
  const Case cases[] = {
      {1, "                                               5   3   0   0   0   0   0   0",
       "                       新しい呪文を習得した    0   0   0   0   0   0   0   0"},
      {2, "                                               5   3   0   0   0   0   0   0",
       "                       新しい呪文を習得した    5   3   0   0   0   0   0   0"},
  };
  for (const Case& c : cases) {
    Member(2, "CASTER", c.cls, 4);
    LVCALC(g);
    Value(MemberValues::Experience) = g.GameValues[GameValues::NextLevelExp];
    CastleVisit v;
    ASSERT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Gained) << c.cls;
    EXPECT_EQ(Line(16), c.priestRow) << c.cls;
    EXPECT_EQ(Line(17), c.mageRow) << c.cls;
  }
}

// After a shortfall the question offers the stop alone: "1" is passed over.
TEST_F(Castle, AfterAShortfallOnlyTheStopAnswers) {
  CastleVisit v;
  Value(MemberValues::Experience) -= 1;
  bool further = true;
  Run("type 1\ntype 0\n", [&] {
    ASSERT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Shortfall);
    CastleShortfall(g, v);
    further = CastleFurtherCheck(g, v);
  });
  EXPECT_FALSE(further);
}

TEST_F(Castle, TheLevelBoundReturnsBeforeTheExperienceIsWorkedOut) {
  CastleVisit v;
  v.fast = 1;  // no 99999998 dice to roll
  Value(MemberValues::Level) = 99999998;
  Value(MemberValues::Experience) = 1e15;
  EXPECT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Gained);
  EXPECT_EQ(Value(MemberValues::Level), 99999999);
  g.GameValues[GameValues::NextLevelExp] = -7;
  EXPECT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::LevelBound);
  EXPECT_EQ(g.GameValues[GameValues::NextLevelExp], -7) << "LVCALC is not called at the bound";
}

// Row 5 of a check: the rise line at column 23 (when `rise` is not empty)
// and the new maximum before the level cap at column 49.
std::string Row5(const std::string& rise, const std::string& shown) {
  std::string row(23, ' ');
  if (!rise.empty()) row += "ＨＰが  " + rise + "  上昇した";
  if (shown.empty()) return rise.empty() ? "" : row;
  // "ＨＰが" and "上昇した" are two columns a character.
  const size_t cols = 23 + (rise.empty() ? 0 : 19 + rise.size() - 1);
  return row + std::string(49 - cols, ' ') + " " + shown;
}

// Old maximum, new level (in fast mode: no roll) -> the new maximum, the
// current hit points (from 5) and row 5.
TEST_F(Castle, HitPointsRiseWithTheirCaps) {
  struct Case {
    double oldMax, level;
    double newMax, newHp;
    const char* rise;
    const char* shown;
  };
  const Case cases[] = {
      {10, 4, 11, 6, "1", "11"},  // old + 1, the current points rise by the same
      // at level 10000 the cap 10000 x (8 + 2) lowers a larger maximum, with no rise line
      {200000, 9999, 100000, 5, "", "200001"},
      {200000, 9998, 200001, 6, "1", "200001"},  // below level 10000 no such cap
      {100000, 9999, 100000, 5, "0", "100001"},  // the cap equal to the old maximum: a rise of 0
      {300000000, 5, 300000000, 5, "", ""},      // above 299999999 both stay, nothing printed
      {299999999, 5, 300000000, 6, "1", "300000000"},
      {299999998, 5, 299999999, 6, "1", "299999999"},  // one under the cap is not raised to it
  };
  for (const Case& c : cases) {
    con::Cls();
    CastleVisit v;
    v.fast = 1;
    Value(MemberValues::Level) = c.level;
    Value(MemberValues::Experience) = 1e15;
    Value(MemberValues::MaxHP) = c.oldMax;
    Value(MemberValues::HP) = 5;
    ASSERT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Gained);
    EXPECT_EQ(Value(MemberValues::MaxHP), c.newMax) << c.oldMax << " " << c.level;
    EXPECT_EQ(Value(MemberValues::HP), c.newHp) << c.oldMax << " " << c.level;
    EXPECT_EQ(Line(5), Row5(c.rise, c.shown)) << c.oldMax << " " << c.level;
  }
}

TEST_F(Castle, TheRolledMaximumIsEightPlusOneDiePerLevelAndBeatsTheOldOne) {
  // Hit die 8 for a fighter: level 5 rolls 4 dice, 12 to 40 in all.
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    con::SetRndState(seed * 7919);
    CastleVisit v;
    Value(MemberValues::Level) = 4;
    Value(MemberValues::MaxHP) = 30;
    Value(MemberValues::HP) = 0;
    ASSERT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Gained);
    const double m = Value(MemberValues::MaxHP);
    EXPECT_GE(m, 31) << seed;
    EXPECT_LE(m, 40) << seed;
    EXPECT_EQ(Value(MemberValues::HP), m - 30) << "the current points rise by the rise of the maximum";
  }
}

// The draws of one gain, in their order: for each roll of the maximum one die
// per level from 2 on and then the re-roll test; for each stat one draw and,
// when a change is tried, a second. Replayed here from the same state.
TEST_F(Castle, TheGainDrawsTheRollsTheReRollTestAndTwoPerStatInOrder) {
  const float base[] = {9, 9, 9, 7, 8, 7, 11, 10};  // race 0
  int rerolled = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    // Health 10 + 40: re-roll half the time.
    g.MemberFeatures(2, MemberFeatures::StatModifierColumn(Stat::Health)) = 40;
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(2, MemberStats::StatColumn(k)) = 10;
    Value(MemberValues::Level) = 4;
    Value(MemberValues::MaxHP) = 36;
    Value(MemberValues::HP) = 36;

    con::SetRndState(seed * 2654435761u);
    long double m = 0;
    for (int rolls = 0;; ++rolls) {
      m = 8;
      for (int level = 2; level <= 5; ++level) m += std::floor(static_cast<long double>(con::Rnd()) * 8) + 1;
      const long double u = con::Rnd();
      if (!(m <= 36 && 50 > u * 100)) {
        rerolled += rolls;
        break;
      }
    }
    if (m <= 36) m = 37;
    float stat[8];
    for (int k = 0; k < 8; ++k) {
      stat[k] = 10;
      if (static_cast<long double>(con::Rnd()) * 10 >= 6) continue;
      const long double r = std::floor(static_cast<long double>(con::Rnd()) * 100) + 1;
      if (r > 95) stat[k] -= 1;
      else if (r <= 40 && stat[k] <= base[k] + 9) stat[k] += 1;
    }

    con::SetRndState(seed * 2654435761u);
    CastleVisit v;
    ASSERT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Gained);
    EXPECT_EQ(Value(MemberValues::MaxHP), static_cast<double>(m)) << seed;
    EXPECT_EQ(Value(MemberValues::HP), static_cast<double>(m)) << seed;
    for (int k = 0; k < Stat::Count; ++k)
      EXPECT_EQ(g.MemberStats(2, MemberStats::StatColumn(k)), stat[k]) << seed << " stat " << k;
  }
  EXPECT_GT(rerolled, 0) << "no seed re-rolled the maximum";
}

TEST_F(Castle, StatsStayWithinTheirBoundsAndKeepTheItemFlags) {
  // Race 0's bases are 9, 9, 9, 7, 8, 7, 11, 10: limits base + 10.
  const float at[] = {19, 1, 19, 1, 18, 1, 21, 20};
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    con::SetRndState(seed * 104729);
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(2, MemberStats::StatColumn(k)) = 11100 + at[k];
    CastleVisit v;
    v.fast = 1;
    Value(MemberValues::Level) = 4;
    ASSERT_EQ(CastleLevelCheck(g, v), CastleCheckEnd::Gained);
    for (int k = 0; k < Stat::Count; ++k) {
      const float f = g.MemberStats(2, MemberStats::StatColumn(k));
      EXPECT_EQ(static_cast<int>(f) / 100, 111) << "flags of column " << k;
      const int stat = static_cast<int>(f) % 100;
      if (at[k] == 1) {
        EXPECT_GE(stat, 1) << "a stat of 1 never falls";
        EXPECT_LE(stat, 2);
      } else {
        EXPECT_LE(stat, at[k]) << "a stat at its limit never rises";
        EXPECT_GE(stat, at[k] - 1);
      }
    }
  }
  const std::string luck = con::GridRow(13);
  EXPECT_EQ(luck.substr(25, 6), con::Sjis("幸運度"));
  EXPECT_TRUE(luck.substr(50, 7) == "21 / 21" || luck.substr(50, 7) == "20 / 21") << luck;
}

// Repeated checks poll between levels: only a stop key or a click on the stop
// button ends them; other keys and clicks are dropped, and the checks go on
// up to the shortfall (here at level 8), whose menu then takes "0".
TEST_F(Castle, RepeatedChecksStopAtAStopKeyOrTheStopButton) {
  // Fast checks run on to the shortfall; a click or key there that is no
  // choice is ignored, the stop button leaves.
  Value(MemberValues::Level) = 7;
  LVCALC(g);
  const double forLevel8 = g.GameValues[GameValues::NextLevelExp];
  g.PartyState[PartyState::Count] = 0;
  Join(2);
  Value(MemberValues::Level) = 1;
  Value(MemberValues::Experience) = forLevel8;
  Where where = Where::Castle;
  Run("type 3\nclick 300 410\ntype 5\nclick 415 410\n", [&] { where = CastleEntrance(g); });
  EXPECT_EQ(where, Where::Town) << "a party of one leaves for the town";
  EXPECT_EQ(Value(MemberValues::Level), 8);

  // Between repeated checks the castle only looks at what the player has
  // already typed or clicked (a script hands nothing to such a poll): a stop
  // key or the stop button ends the checks, anything else is dropped.
  struct Case { const char* key; float clickX; bool goesOn; };
  const Case cases[] = {
      {"n", 0, false}, {"N", 0, false}, {"0", 0, false}, {"-", 0, false}, {"5", 0, true},
      {"", 0, true},   {"", 450, false}, {"", 300, true},
  };
  for (const Case& c : cases) {
    con::detail::ResetInput();
    CastleVisit v;
    v.fast = 1;
    g.GameState[GameState::MouseClicked] = c.clickX > 0 ? 1 : 0;
    g.GameState[GameState::MouseX] = c.clickX;
    g.GameState[GameState::MouseY] = 410;
    if (*c.key) con::detail::TypeChar(c.key);
    EXPECT_EQ(CastleFurtherCheck(g, v), c.goesOn) << c.key << c.clickX;
    EXPECT_EQ(con::testing::KeysWaiting(), 0u) << "the key is used up";
  }
  con::detail::ResetInput();
}

CastleChoice CastleStripClick(float x, float y, bool shortfallShown) {
  return static_cast<CastleChoice>(
      ChoiceOfClick(CastleStrip(shortfallShown), x, y, static_cast<int>(CastleChoice::None)));
}
CastleChoice CastleMenuKey(const char* key, bool shortfallShown) {
  return static_cast<CastleChoice>(ChoiceOfKey(CastleStrip(shortfallShown), key, static_cast<int>(CastleChoice::None)));
}

TEST(CastleMenu, StripZonesAndKeys) {
  struct Click { float x, y; CastleChoice open, afterShortfall; };
  using C = CastleChoice;
  const Click clicks[] = {
      {157, 410, C::Fast, C::None},     {158, 410, C::Fast, C::None},    {159, 410, C::ToLimit, C::None},
      {270, 410, C::ToLimit, C::None},  {271, 410, C::OneLevel, C::None}, {397, 410, C::OneLevel, C::None},
      {398, 410, C::Stop, C::Stop},     {492, 410, C::Stop, C::Stop},     {493, 410, C::None, C::None},
      {79, 410, C::None, C::None},      {80, 410, C::Fast, C::None},      {300, 397, C::None, C::None},
      {450, 431, C::None, C::None},     {450, 398, C::Stop, C::Stop},
  };
  for (const Click& c : clicks) {
    EXPECT_EQ(CastleStripClick(c.x, c.y, false), c.open) << c.x << "," << c.y;
    EXPECT_EQ(CastleStripClick(c.x, c.y, true), c.afterShortfall) << c.x << "," << c.y;
  }
  struct Key { const char* key; CastleChoice open, afterShortfall; };
  const Key keys[] = {{"1", C::OneLevel, C::None}, {"Y", C::OneLevel, C::None}, {"y", C::OneLevel, C::None},
                      {"+", C::OneLevel, C::None}, {"2", C::ToLimit, C::None},  {"3", C::Fast, C::None},
                      {"0", C::Stop, C::Stop},     {"N", C::Stop, C::Stop},     {"n", C::Stop, C::Stop},
                      {"-", C::Stop, C::Stop},     {"4", C::None, C::None},     {"5", C::None, C::None}};
  for (const Key& k : keys) {
    EXPECT_EQ(CastleMenuKey(k.key, false), k.open) << k.key;
    EXPECT_EQ(CastleMenuKey(k.key, true), k.afterShortfall) << k.key;
  }
}

}  // namespace
}  // namespace game
