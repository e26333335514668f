// The sheet's cast target at its edges: a priest's spell of effect 18 in
// town, and the target question's buttons, which answer a click on their very edges and not one
// pixel beyond.
#include <string>

#include "console/console.h"

#include "magic/sheet_cast.h"
#include "magic_fixture.h"

namespace game::testing {
namespace {

using magic::SheetStep;

class SheetCastTarget : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    MakeCharacter(0, "アリス", 1, 1, 30, 40);
    MakeCharacter(1, "ボブ", 2, 1, 30, 40);
    MakeCharacter(2, "カイ", 3, 1, 30, 40);
    for (int s : {0, 1, 2}) Join(s);
    g.PartyState[PartyState::Floor] = 3;
    g.GameState[GameState::CurrentMember] = 2;
  }
};

TEST_F(SheetCastTarget, APriestsEffect18MayBeCastInTown) {
  g.SpellTable(1, SpellTable::Effect) = 18;
  g.PartyState[PartyState::Floor] = 0;
  EXPECT_TRUE(magic::SheetCastAllowed(g, 1));
}

// The back button is (496,246)-(560,276), member k's (16,18k+270)-(152,18k+287).
// The member on the sheet is roster slot 2, so a target names 200 and up.
TEST_F(SheetCastTarget, TheTargetButtonsEndAtTheirEdges) {
  struct Case {
    const char* script;
    SheetStep step;
    int pick, byKey;
    float casterTarget;
  } cases[] = {
      {"click 496 246\ntype 1\n", SheetStep::Start, -9, 9, -1},               // back, top left corner
      {"click 561 260\nclick 530 277\ntype 3\n", SheetStep::PowerEligible, 3, 1, 202},  // beside, under it
      {"click 16 288\ntype 3\n", SheetStep::PowerEligible, 1, 0, 200},        // the first's top left corner
      {"click 153 295\nclick 100 306\n", SheetStep::PowerEligible, 2, 0, 201},  // beside it; the second's top
      {"type 1\n", SheetStep::PowerEligible, 1, 1, 200},
  };
  for (const Case& c : cases) {
    g.GameState[GameState::CasterTarget] = -1;
    magic::SheetCast sc;
    sc.pick = -9;
    sc.byKey = 9;
    SheetStep step = SheetStep::AskAgain;
    ASSERT_TRUE(RunScript(c.script, [&] { step = magic::ChooseSpellTarget(g, sc); })) << c.script;
    EXPECT_EQ(step, c.step) << c.script;
    EXPECT_EQ(sc.pick, c.pick) << c.script;
    EXPECT_EQ(g.GameState[GameState::CasterTarget], c.casterTarget) << c.script;
    if (c.step != SheetStep::Start) {
      EXPECT_EQ(sc.byKey, c.byKey) << c.script;
    }
  }
}

// The usability clears the action area's picture from x 1, leaving column 0.
TEST_F(SheetCastTarget, TheUsabilityClearsThePictureFromX1) {
  con::BoxFill(0, 235, 639, 431, 5);
  magic::SheetCast sc;
  sc.spell = 1;
  magic::SheetCastUsability(g, sc);
  const uint8_t* px = con::Pixels();
  EXPECT_EQ(px[300 * con::kWidth + 0], 5);
  EXPECT_EQ(px[300 * con::kWidth + 1], 0);
}

}  // namespace
}  // namespace game::testing
