// The spells that move the party or change its standing words: identify,
// light, the return to town and the teleport, with the results they hand
// back in GameState 11.
#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "magic/spl_fixture.h"

namespace game::testing {
namespace {

// The screens read whole: the return refused off the stairs in Expert mode,
// the floor asked for (near and far, with what a far jump costs) and the
// squares east.
constexpr char kReturnRefused[] = R"(














                        アリス は HOMIRA を唱えた

                        移動できません
)";
constexpr char kTeleportFloor[] = R"(














                        ボブ は VARPO を唱えた

                     地下何階に移動しますか ?

                           Input  0 - 29
                                        同じ階での移動は .（ピリオド）を入力



                       現在は地下 5 階にいます
)";
// From floor 5 with 3 level-7 points left the reach is (3 + 1) x 1000 floors, so the top is 5 +
// 4000 = 4005, still under the deepest floor.
constexpr char kTeleportFar[] = R"(














                        ボブ は VARPO を唱えた

                     地下何階に移動しますか ?

                           Input  0 - 4005
                                        同じ階での移動は .（ピリオド）を入力

                   １０００階につき１ＭＰを消費します

                       現在は地下 5 階にいます
)";
constexpr char kTeleportEast[] = R"(














                        ボブ は VARPO を唱えた

                         東にいくつの地点へ移動しますか ?
)";


class SplTravelTest : public SplFloorFixture {
 protected:
  int Square(int x, int y) { return static_cast<int>(g.FloorMap(x, y, 0)) % 100; }
};

// The word holds the caster's slot in its thousands and the spell's own value below: a cast
// argument of 700 means slot 7 and gives 7000 + 3. A later cast replaces the slot.
TEST_F(SplTravelTest, IdentifyAndLightWordsNameTheirCaster) {
  Cast(12, 0);
  EXPECT_EQ(g.PartyState[PartyState::IdentifySpell], 3);
  Cast(112, 700);
  EXPECT_EQ(g.PartyState[PartyState::IdentifySpell], 7003);
  Cast(12, 200);
  EXPECT_EQ(g.PartyState[PartyState::IdentifySpell], 2003);
  // Spell 10 sets the lower part to 999, spell 4 to 99 unless 999 already stands there. Cast by
  // slot 2, spell 4 turns 5012 into 2099 but 5999 into 2999.
  struct Case {
    int s;
    float from, to;
  } cases[] = {{4, 5012, 2099}, {4, 5999, 2999}, {4, 0, 2099}, {10, 5012, 2999}, {10, 0, 2999}};
  for (const Case& c : cases) {
    g.PartyState[PartyState::LightSpell] = c.from;
    Cast(static_cast<float>(c.s), 200);
    EXPECT_EQ(g.PartyState[PartyState::LightSpell], c.to) << c.s << " " << c.from;
  }
}

TEST_F(SplTravelTest, TheReturnTakesThePartyToTownUnlessExpertModeWantsStairs) {
  TempDir dir("return");
  EnterFloor(5);
  g.GameState[GameState::ExpertMode] = 1;
  g.FloorMap(5, 7, 0) = 0;
  // The long message time is for the scripted cast, whose Enter keys end the waits. It goes back
  // to 0 below because the later cast runs with no script to press a key.
  g.GameState[GameState::MessageTime] = 10000;
  EXPECT_TRUE(RunScript("key Enter\n" + testing_support::GridAndShot("spl_return_refused.txt") + "key Enter\n",
                        [&] { Cast(26, 0); }));
  EXPECT_TRUE(testing_support::ScreenIs("spl_return_refused.txt", kReturnRefused));
  g.GameState[GameState::MessageTime] = 0;
  EXPECT_EQ(g.PartyState[PartyState::Floor], 5);
  EXPECT_EQ(g.GameState[GameState::SpellCode], 26);
  g.FloorMap(5, 7, 0) = 108;  // stairs down
  g.PartyState[PartyState::LightSpell] = 99;
  g.MemberStats(2, MemberStats::Condition) = 20000;
  Cast(126, 0);
  EXPECT_EQ(g.GameState[GameState::SpellCode], 2500);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
  EXPECT_EQ(g.PartyState[PartyState::LightSpell], 0);
  EXPECT_EQ(g.PartyState[PartyState::Count], 2) << "the dead stay out of the party in town";
}

// On an ordinary floor, Expert mode and a square without stairs would refuse this cast, so success
// shows that the bonus floor lets it through. The return also has to clear that floor's number and
// the guardian flag.
TEST_F(SplTravelTest, TheReturnFromTheBonusLabyrinthWorksOnAnySquare) {
  TempDir dir("bonus");
  EnterFloor(5);
  g.GameState[GameState::ExpertMode] = 1;
  g.GameState[GameState::BonusFloor] = 3;
  g.GameState[GameState::GuardianFight] = 1;
  g.FloorMap(5, 7, 0) = 0;
  Cast(26, 100);
  EXPECT_EQ(g.GameState[GameState::SpellCode], 2500);
  EXPECT_EQ(g.GameState[GameState::BonusFloor], 0);
  EXPECT_EQ(g.GameState[GameState::GuardianFight], 0);
}

TEST_F(SplTravelTest, TheTeleportInAFightThrowsThePartyToARandomSquare) {
  TempDir dir("random");
  EnterFloor(5);
  // A draw above one half keeps the floor: then x, y and the rock draw.
  for (uint32_t from : {1u, 5000u, 90000u}) {
    // The search begins at the given seed and stops at a generator state whose draws meet the
    // condition. Draws lists the same four values, so the landing square can be worked out apart
    // from the cast.
    const uint32_t state = StateWhere(4, [](const std::vector<double>& d) { return d[0] * 10 > 5; }, from);
    const auto d = Draws(state, 4);
    const int x = static_cast<int>(d[1] * 20);
    const int y = static_cast<int>(d[2] * 20);
    // Here the landing square depends on draws past these four, so the seed is passed over; the
    // test with pinned draws below covers that path.
    if (Square(x, y) == 1 && d[3] * 5 > 1) continue;  // a rock square drawn again
    g.PartyState[PartyState::Position] = 20507;
    Cast(151, 100);
    EXPECT_EQ(g.GameState[GameState::SpellCode], 2000);
    EXPECT_EQ(g.PartyState[PartyState::Floor], 5);
    EXPECT_EQ(g.PartyState[PartyState::Position], 20000 + x * 100 + y);
    EXPECT_EQ(g.PartyState[PartyState::PreviousPosition], 20000 + x * 100 + y);
  }
  // Up to two floors higher from floor 3.
  EnterFloor(3);
  // A first draw of at most 0.5 takes the party off its floor, and a second of 0.2 or more moves
  // it two up, from 3 to 1. The result of StateWhere is ignored because the call also leaves the
  // generator in the state it finds.
  for (uint32_t from : {7u, 700u, 70000u}) {
    StateWhere(2, [](const std::vector<double>& d) { return d[0] * 10 <= 5 && d[1] * 10 >= 2; }, from);
    Cast(151, 100);
    EXPECT_EQ(g.PartyState[PartyState::Floor], 1);
    EXPECT_EQ(g.GameState[GameState::SpellCode], 2000);
    EnterFloor(3);
  }
  // The deepest floor 1 keeps the party on it.
  EnterFloor(1);
  g.PartyState[PartyState::DeepestFloor] = 1;
  // The same first draw sends the party up from floor 3, so staying on floor 1 comes from the
  // limit and not from a lucky draw.
  StateWhere(1, [](const std::vector<double>& d) { return d[0] * 10 <= 5; });
  Cast(151, 100);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 1);
  EXPECT_EQ(g.GameState[GameState::SpellCode], 2000);
}

TEST_F(SplTravelTest, TheRandomTeleportDrawsARockSquareAgainOverOneInFive) {
  // The floor kept (first draw x 10 above 5), then x, y and the rock draw:
  // a rock square is drawn again when that draw x 5 is above 1.
  struct Case {
    const char* what;
    float square;
    std::vector<drawpin::Window> draws;
    float position;
  };
  // A coordinate is the draw times 20, cut to a whole number: 0.25 to 0.3 gives 5, 0.3 to 0.35
  // gives 6 and 0.35 to 0.4 gives 7.
  const drawpin::Window keep = drawpin::Above(0.5L), x5 = drawpin::Between(0.25L, 0.3L),
                        x6 = drawpin::Between(0.3L, 0.35L), y7 = drawpin::Between(0.35L, 0.4L);
  // The second case uses seven draws: floor, x 5, y 7, a rock draw above 0.2, then x 6, y 7 and a
  // last rock draw, whose value cannot matter because square (6, 7) is set to no rock. The floor
  // itself is not drawn again.
  const Case cases[] = {
      {"rock, kept under one in five", 1, {keep, x5, y7, drawpin::Below(0.2L, 0.01L)}, 20507},
      {"rock, drawn again over it", 1, {keep, x5, y7, drawpin::Above(0.2L, 0.01L), x6, y7, drawpin::Any()}, 20607},
      {"no rock, kept over it", 2, {keep, x5, y7, drawpin::Above(0.2L, 0.01L)}, 20507},
  };
  TempDir dir("rock");
  for (const Case& c : cases) {
    EnterFloor(5);
    g.FloorMap(5, 7, 0) = c.square;
    g.FloorMap(6, 7, 0) = 2;
    g.PartyState[PartyState::Position] = 20101;
    const uint32_t seed = drawpin::StateFor(c.draws);
    Cast(151, 100);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(g.PartyState[PartyState::Floor], 5);
    EXPECT_EQ(g.PartyState[PartyState::Position], c.position);
    // The count shows that the rock draw is taken even where there is no rock: the third case
    // still uses four. Skipping it there would shift the draws that follow.
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size()));
  }
}

// The fight form, 151, is refused on a bonus floor and off the stairs in Expert mode; the chosen
// form, 51, also at a deepest floor of 1. A refusal asks no question, so these casts need no
// script.
TEST_F(SplTravelTest, TheTeleportIsRefusedInTheBonusLabyrinthOffStairsInExpertModeAndAtTheTop) {
  struct Case {
    float bonus, expert, square, deepest, code;
  } cases[] = {{2, 0, 0, 30, 151}, {0, 1, 0, 30, 151}, {0, 1, 0, 30, 51}, {0, 0, 0, 1, 51}};
  for (const Case& c : cases) {
    g.GameState[GameState::BonusFloor] = c.bonus;
    g.GameState[GameState::ExpertMode] = c.expert;
    g.FloorMap(5, 7, 0) = c.square;
    g.PartyState[PartyState::DeepestFloor] = c.deepest;
    Cast(c.code, 100);
    EXPECT_EQ(g.GameState[GameState::SpellCode], c.code);
    EXPECT_EQ(g.PartyState[PartyState::Position], 10507);
  }
}

// The chosen teleport needs a floor below the first ever reached: from a
// deepest floor of 2 on, the party on floor 1 may step within its own floor.
TEST_F(SplTravelTest, TheChosenTeleportOpensFromADeepestFloorOfTwo) {
  TempDir dir("deepest");
  struct Case {
    float deepest;
    float code, position;
  } cases[] = {{1, 51, 10507}, {2, 1000, 11103}, {3, 1000, 11103}};
  // One script serves all the rows. In the first the cast is refused and 51 remains; in the others
  // "." keeps floor 1, 3 goes north and b stands for 11 east, giving 11103.
  for (const Case& c : cases) {
    EnterFloor(1);
    g.PartyState[PartyState::DeepestFloor] = c.deepest;
    g.PartyState[PartyState::Position] = 10507;
    EXPECT_TRUE(RunScript("type .\nkey Enter\ntype 3\ntype b\n", [&] { Cast(51, 100); })) << c.deepest;
    EXPECT_EQ(g.GameState[GameState::SpellCode], c.code) << c.deepest;
    EXPECT_EQ(g.PartyState[PartyState::Floor], 1) << c.deepest;
    EXPECT_EQ(g.PartyState[PartyState::Position], c.position) << c.deepest;
  }
}

// With 29 the highest floor on offer, 45 brings the question back before 12 is taken. The previous
// floor and square must match the landing, not the starting point.
TEST_F(SplTravelTest, TheTeleportTakesTheNamedFloorAndSquare) {
  TempDir dir("named");
  EnterFloor(5);
  g.PartyState[PartyState::DeepestFloor] = 30;
  // Out of range first, then floor 12; north 3, east 11 ("b").
  EXPECT_TRUE(RunScript("type 45\nkey Enter\ntype 12\nkey Enter\nshot " + Out("spl_teleport_chooser.png") +
                            "\ntype 3\n" + testing_support::GridAndShot("spl_teleport_east.txt") + "type b\n",
                        [&] { Cast(51, 100); }));
  EXPECT_TRUE(testing_support::ScreenIs("spl_teleport_east.txt", kTeleportEast));
  EXPECT_EQ(g.GameState[GameState::SpellCode], 1000);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 12);
  EXPECT_EQ(g.PartyState[PartyState::Position], 11103);
  EXPECT_EQ(g.PartyState[PartyState::PreviousFloor], 12);
  EXPECT_EQ(g.PartyState[PartyState::PreviousPosition], 11103);
  EXPECT_EQ(g.GameState[GameState::TeleportBuild], 0);
}

// 9E999 is five characters, as many as the question reads, so it is converted whole and exceeds a
// double's largest value, about 1.8E308. The 12 after it counts as a floor only if that answer was
// turned down.
TEST_F(SplTravelTest, AFloorBeyondADoublesRangeIsAskedForAgain) {
  TempDir dir("overflow");
  EnterFloor(5);
  g.PartyState[PartyState::DeepestFloor] = 30;
  EXPECT_TRUE(RunScript("type 9E999\nkey Enter\ntype 12\nkey Enter\ntype 3\ntype b\n", [&] { Cast(51, 100); }));
  EXPECT_EQ(g.PartyState[PartyState::Floor], 12);
  EXPECT_EQ(g.PartyState[PartyState::Position], 11103);
}

// Buttons are 45 pixels wide and 63 apart from x 19, so column 4 covers x 271 to 315: 291 in the
// upper row means 4, and 300 in the lower means 14. The click at x 80 falls between the button
// ending at 63 and the one starting at 82.
TEST_F(SplTravelTest, TheTeleportByClickAndThePeriodForTheSameFloor) {
  TempDir dir("click");
  EnterFloor(5);
  g.PartyState[PartyState::DeepestFloor] = 30;
  // "." keeps the floor; a click at y 381 picks the upper row, x between
  // buttons is ignored; then column 4 of the lower row (14).
  EXPECT_TRUE(RunScript("type .\nkey Enter\nclick 291 381\nclick 80 400\nclick 300 400\n",
                        [&] { Cast(51, 100); }));
  EXPECT_EQ(g.GameState[GameState::SpellCode], 1000);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 5);
  EXPECT_EQ(g.PartyState[PartyState::Position], 11404);
  // The party's own square ends the spell without a move.
  EXPECT_TRUE(RunScript("type .\nkey Enter\ntype 4\ntype e\n", [&] { Cast(51, 100); }));
  EXPECT_EQ(g.GameState[GameState::SpellCode], 51);
  EXPECT_EQ(g.PartyState[PartyState::Position], 11404);
}

TEST_F(SplTravelTest, OnlyATypedZeroIsTheWayHome) {
  TempDir dir("home");
  EnterFloor(5);
  g.PartyState[PartyState::DeepestFloor] = 30;
  // Enter alone, answers that spell no number and numbers that are no whole
  // floor (town included) are asked again.
  std::string script;
  // The empty entry adds just an Enter. Cut to whole numbers, "0.9" and "1e-3" would become 0 and
  // send the party to town, while ".x" and ".5" begin like the same-floor answer, so a looser
  // reading would leave the question too early.
  for (const char* answer : {"", "abc", ".x", "-", ".5", "0.9", "1e-3", "12.5", "-.25"})
    script += (*answer ? "type " + std::string(answer) + "\n" : std::string()) + "key Enter\n";
  EXPECT_TRUE(RunScript(script + "grid " + Out("spl_teleport_again.txt") + "\nshot " + Out("spl_teleport_again.png") +
                            "\ntype 0\nkey Enter\n",
                        [&] { Cast(51, 100); }));
  EXPECT_TRUE(testing_support::ScreenIs("spl_teleport_again.txt", kTeleportFloor));
  const std::string grid = Grid(Out("spl_teleport_again.txt"));
  EXPECT_NE(grid.find("地下何階に移動しますか ?"), std::string::npos) << grid;
  EXPECT_EQ(g.GameState[GameState::SpellCode], 2500);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
}

// 4006 is one floor past the offer and is asked again. From 5 to 2500 is 2495 floors, which costs
// two points beyond the cast itself, one for each thousand begun after the first.
TEST_F(SplTravelTest, AFarJumpChargesOnePointPerThousandFloors) {
  TempDir dir("far");
  EnterFloor(5);
  g.PartyState[PartyState::DeepestFloor] = 6000;
  g.MemberStats(1, MemberStats::MagePointsMax + 6) = 50;
  g.MemberStats(1, MemberStats::MagePoints + 6) = 3;  // allowance 4000 floors
  g.GameState[GameState::MessageTime] = 0;
  EXPECT_TRUE(RunScript("grid " + Out("spl_teleport_range.txt") + "\ntype 4006\nkey Enter\ntype 2500\nkey Enter\ntype 1\ntype 1\n",
                        [&] { Cast(51, 100); }));
  EXPECT_TRUE(testing_support::ScreenIs("spl_teleport_range.txt", kTeleportFar));
  const std::string grid = Grid(Out("spl_teleport_range.txt"));
  EXPECT_NE(grid.find("Input  0 - 4005"), std::string::npos) << grid;
  EXPECT_NE(grid.find("１０００階につき１ＭＰを消費します"), std::string::npos);
  EXPECT_EQ(g.GameState[GameState::SpellCode], 1000);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 2500);
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 1) << "the extra points are charged to the caster";
  EXPECT_EQ(g.PartyState[PartyState::IdentifySpell], 0);
}

TEST_F(SplTravelTest, PassWallStepsThroughOutsideFightsOnly) {
  // The casts below prove nothing about passing walls if spell 58 has another effect, so the test
  // stops here when the table differs.
  ASSERT_EQ(g.SpellTable(58, SpellTable::Effect), 19);
  Cast(158, 100);
  EXPECT_EQ(g.PartyState[PartyState::Position], 10507);
  Cast(58, 100);
  EXPECT_EQ(g.PartyState[PartyState::Position], 10607);
}

}  // namespace
}  // namespace game::testing
