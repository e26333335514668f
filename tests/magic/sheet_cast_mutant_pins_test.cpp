// The sheet's cast at the edges of its rules: the effects a priest's and a
// mage's spell may have on the sheet, where each goes next (the last priest
// spell and the first mage spell), the six target buttons.
#include <string>

#include "console/console.h"
#include "magic/sheet_cast.h"
#include "magic_fixture.h"

namespace game::testing {
namespace {

using magic::SheetStep;

class SheetCastPins : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    MakeCharacter(3, "アリス", 1, 1, 30, 40);
    Join(3);
    g.PartyState[PartyState::Floor] = 3;
    g.GameState[GameState::CurrentMember] = 3;
  }
  void Effect(int spell, float effect, float target = 2, float count = 2) {
    g.SpellTable(spell, SpellTable::Effect) = effect;
    g.SpellTable(spell, SpellTable::Target) = target;
    g.SpellTable(spell, SpellTable::Count) = count;
  }
};

TEST_F(SheetCastPins, ThePriestsEffects4To12AndTheMagesUnder14StayInTheFight) {
  struct Case {
    int spell;
    float effect;
    bool allowed;
  } cases[] = {
      {1, 3, true},   {1, 4, false}, {1, 12, false}, {1, 13, true}, {30, 1, true}, {31, 1, false},
      {31, 13, false}, {31, 14, true}, {60, 16, true},
  };
  for (const Case& c : cases) {
    Effect(c.spell, c.effect);
    EXPECT_EQ(magic::SheetCastAllowed(g, c.spell), c.allowed) << c.spell << " " << c.effect;
  }
}

TEST_F(SheetCastPins, WhereASpellGoesAfterItMayBeCast) {
  // The member on the sheet is roster slot 3: its own cast names 303, a
  // spell without a target 300.
  struct Case {
    int spell;
    float effect, target;
    SheetStep step;
    float casterTarget;  // -1: left as it was
    int school;
  } cases[] = {
      {1, 3, 1, SheetStep::PowerEligible, 303, 0},  {1, 3, 2, SheetStep::TargetChoice, -1, 0},
      {1, 13, 2, SheetStep::PowerEligible, 300, 0}, {30, 18, 2, SheetStep::TargetChoice, -1, 0},
      {30, 1, 1, SheetStep::PowerEligible, 303, 0}, {31, 14, 2, SheetStep::PowerEligible, 300, 1},
  };
  for (const Case& c : cases) {
    Effect(c.spell, c.effect, c.target);
    g.GameState[GameState::CasterTarget] = -1;
    magic::SheetCast sc;
    sc.spell = c.spell;
    EXPECT_EQ(magic::SheetCastUsability(g, sc), c.step) << c.spell << " " << c.effect;
    EXPECT_EQ(g.GameState[GameState::CasterTarget], c.casterTarget) << c.spell << " " << c.effect;
    EXPECT_EQ(sc.school, c.school) << c.spell;
  }
}

TEST_F(SheetCastPins, SixTargetButtonsForAPartyOfSix) {
  EXPECT_EQ(magic::SpellTargetChoices(6).size(), 7u);
  EXPECT_EQ(magic::SpellTargetChoices(6).back().value, 6);
}

TEST_F(SheetCastPins, TheActionAreaIsClearedFromRow13ToTheLastRowsLastButOneColumn) {
  for (int r = 12; r <= 23; ++r) {
    con::Locate(0, r);
    con::Print(std::string(r == 23 ? 79 : 80, 'x'));
  }
  con::Locate(79, 23);
  con::Print("y");
  ASSERT_EQ(Cells(23, 78, 2), "xy");
  ASSERT_EQ(Cells(12, 0, 80), std::string(80, 'x'));
  magic::ClearActionArea(0);
  EXPECT_EQ(Cells(12, 0, 80), std::string(80, 'x'));
  for (int r = 13; r <= 22; ++r) EXPECT_EQ(Cells(r, 0, 80), std::string(80, ' ')) << r;
  EXPECT_EQ(Cells(23, 0, 80), std::string(79, ' ') + "y");
}

}  // namespace
}  // namespace game::testing
