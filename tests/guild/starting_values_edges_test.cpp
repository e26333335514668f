// The starting values of a new character with their draws on either side of
// the bounds: the gold INT(draw x 40) + INT(draw x 40) + 101, and each level-1
// spell learnt while draw x 100 is at most its chance plus twice the stat
// over 10. A priest (class 1) with 信仰 13 has chances of 106 for spell 1
// and 66 for spells 2 to 5; its draws come after the hit points' one and the
// gold's two.
#include <gtest/gtest.h>

#include <vector>

#include "common/draw_pins.h"
#include "game/packed.h"
#include "guild/class_choice.h"
#include "guild/create_character.h"
#include "guild_fixture.h"

namespace game::guild {
namespace {

using drawpin::Any;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

class StartingValuesEdges : public game::testing::GuildFixture {
 protected:
  void NewPriest(float faith = 13) {
    MakeCharacter(2, "NEW", 0, 1, 0);
    ResetNewCharacter(g, 2);
    g.MemberStats(2, MemberStats::ClassCode) = 1100;
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(2, MemberStats::StatColumn(k)) = 10;
    g.MemberStats(2, MemberStats::StatColumn(Stat::Faith)) = faith;
  }
};

TEST_F(StartingValuesEdges, TheGoldIsTwoFortiethsOfDrawsOverOneHundred) {
  const Window nought = Between(0, 1.0L / 40);
  struct Case {
    Window first, second;
    double gold;
  };
  const Case cases[] = {
      {Under(1.0L / 40), nought, 101},
      {drawpin::At(1.0L / 40), nought, 102},
      {nought, drawpin::At(1.0L / 40), 102},
      {Between(0.5L, 0.525L), Under(1.0L / 40), 121},
      {Under(1), nought, 140},
      {Between(39.0L / 40, 1), Under(1), 179},
  };
  for (const Case& c : cases) {
    NewPriest();
    const uint32_t state = drawpin::StateFor({Any(), c.first, c.second, Any(), Any(), Any(), Any(), Any()});
    GiveStartingValues(g, 2, 1);
    EXPECT_EQ(g.MemberValues(2, MemberValues::Gold), c.gold) << c.first << " " << c.second;
    EXPECT_EQ(drawpin::DrawsSince(state), 8) << "one for the hit points, two for the gold, five spells";
  }
}

TEST_F(StartingValuesEdges, ASpellIsLearntWhileTheDrawIsAtMostItsChance) {
  struct Case {
    float faith;
    int spell;  // the spell whose draw is at the bound; the others are not learnt
    Window draw;
    bool learnt;
  };
  const Case cases[] = {
      {13, 2, Under(0.66L), true}, {13, 2, drawpin::At(0.66L), false}, {13, 5, Under(0.66L), true},
      {13, 5, drawpin::At(0.66L), false}, {13, 1, Under(1), true},  // 106: always
      // 信仰 5: chances of 90 and 50, and a draw of exactly a half is at most 50
      {5, 2, drawpin::At(0.5L), true}, {5, 2, Over(0.5L), false},
  };
  for (const Case& c : cases) {
    NewPriest(c.faith);
    const Window unlearnt = c.faith == 13 ? Between(0.67L, 1) : drawpin::Above(0.5L);
    std::vector<Window> draws = {Any(), Any(), Any()};
    for (int p = 1; p <= 5; ++p) draws.push_back(p == c.spell ? c.draw : p == 1 ? Between(0, 0.9L) : unlearnt);
    const uint32_t state = drawpin::StateFor(draws);
    GiveStartingValues(g, 2, 1);
    EXPECT_EQ(drawpin::DrawsSince(state), 8) << c.spell;
    for (int p = 1; p <= 5; ++p)
      EXPECT_EQ(SpellKnown(g, 2, p), p == 1 || (p == c.spell && c.learnt)) << c.spell << " " << c.draw << " spell " << p;
    EXPECT_EQ(g.MemberStats(2, MemberStats::PriestPoints), 2);
    EXPECT_EQ(g.MemberStats(2, MemberStats::PriestPointsMax), 2);
  }
}

}  // namespace
}  // namespace game::guild
