// The spell list at the edges of its rules: the last spell of the mage's
// school is listed and castable, and a spell that costs levels wants at
// least 3 x its level - 2 where the class table asks less.
#include "console/cp932.h"
#include "magic/spell_rules.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game::testing {
namespace {

class SpellListPins : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    MakeCharacter(2, "マヤ", 2, 1, 10, 10);
    Points(2, 1, 3, 3);
  }
};

TEST_F(SpellListPins, TheLastMageSpellIsListedAndCastable) {
  Know(2, {60});
  EXPECT_TRUE(SpellCastableBy(g, 2, 60));
  EXPECT_EQ(CastableSpellAt(g, 2, 1, 1), 60);
}

TEST_F(SpellListPins, ALevelCostSpellWantsThreeTimesItsLevelLessTwoAtLeast) {
  // Spell 58 (level 8) for class 0, whose table asks for level 21: the
  // floor of 22 holds.
  Know(2, {58});
  g.MemberStats(2, MemberStats::ClassCode) = 100;
  g.ClassTable(0, 15) = 21;
  g.ClassTable(0, 16) = 0;
  struct Case {
    double level;
    bool castable;
  } cases[] = {{21, false}, {22, true}, {23, true}};
  for (const Case& c : cases) {
    g.MemberValues(2, MemberValues::Level) = c.level;
    EXPECT_EQ(SpellCastableBy(g, 2, 58), c.castable) << c.level;
  }
}

// A number outside 1 to 60 is no spell, whatever the words beside the known
// spells hold (spell 0 would read spell 1's digit, 61 a point count).
TEST_F(SpellListPins, OnlySpells1To60AreCastable) {
  Know(2, {1, 60});
  Points(2, 0, 1, 1);
  EXPECT_FALSE(SpellCastableBy(g, 2, 0));
  EXPECT_FALSE(SpellCastableBy(g, 2, 61));
}

// A spell forgotten after use without a level cost (mark 2) wants no level.
TEST_F(SpellListPins, AMarkOf2AsksNoLevel) {
  Know(2, {38});
  g.SpellTable(38, SpellTable::Flags) = 20601;
  g.MemberValues(2, MemberValues::Level) = 1;
  EXPECT_TRUE(SpellCastableBy(g, 2, 38));
}

// A key's digit is the digit of its first character alone ("37" reads 3);
// a full-width "３" is no digit.
TEST(KeyDigit, IsTheFirstCharactersDigit) {
  EXPECT_EQ(magic::KeyDigit("37"), 3);
  EXPECT_EQ(magic::KeyDigit("7"), 7);
  EXPECT_EQ(magic::KeyDigit(con::Sjis("３")), 0);
}

}  // namespace
}  // namespace game::testing
