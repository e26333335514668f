#include "game/experience.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/tables.h"

namespace {

double NextLevel(game::Game& g, int cls, double level) {
  g.GameState[game::GameState::CurrentMember] = 3;
  g.MemberStats(3, game::MemberStats::ClassCode) = static_cast<float>(1000 * 2 + 100 * 1 + cls);
  g.MemberValues(3, game::MemberValues::Level) = level;
  game::LVCALC(g);
  return g.GameValues[game::GameValues::NextLevelExp];
}

TEST(Lvcalc, GrowsGeometricallyThenLinearly) {
  auto g = std::make_unique<game::Game>();
  game::FillRuleTables(*g);
  struct Case { int cls; double level; double need; };
  const Case cases[] = {
      {0, 1, 1000},     {0, 2, 1590},     {0, 3, 2528},     {0, 4, 4019},
      {0, 12, 164198},  {0, 13, 261075},  {0, 14, 357952},  {0, 15, 454829},
      {0, 20, 939213},  {0, 100, 8689370}, {4, 2, 2025},    {0, 0, 1000},
      {0, -5, 1000},
      // Only the extended-precision linear step gives the last digit here.
      {0, 71439935, 6920882756411.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextLevel(*g, c.cls, c.level), c.need) << "class " << c.cls << " level " << c.level;
}

// Each product of the growth is formed with the 64-bit significand and only
// then stored as a double; a product rounded straight to double precision
// differs in its last bit for this base, and the linear part carries that
// bit into the whole number at a high enough level.
TEST(Lvcalc, ProductsAreRoundedFromTheWideSignificand) {
  auto g = std::make_unique<game::Game>();
  game::FillRuleTables(*g);
  g->ClassTable(0, game::ClassTable::ExpForLevel2) = 1508;
  EXPECT_EQ(NextLevel(*g, 0, 343178581), 50135113984969.0);
}

TEST(Lvcalc, LinearPartAddsTheLastGeometricStepEachLevel) {
  auto g = std::make_unique<game::Game>();
  game::FillRuleTables(*g);
  for (int cls = 0; cls < 8; ++cls) {
    double l13 = NextLevel(*g, cls, 13), l14 = NextLevel(*g, cls, 14);
    double l15 = NextLevel(*g, cls, 15), l16 = NextLevel(*g, cls, 16);
    EXPECT_GT(l14, l13);
    EXPECT_NEAR(l16 - l15, l15 - l14, 1.0) << cls;
  }
}

}  // namespace
