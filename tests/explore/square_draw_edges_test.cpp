// The walk's random rules with each draw put on either side of its bound:
// what the square does and how many draws it takes.
#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "console/numeric.h"
#include "explore/energy_drain.h"
#include "explore/spring.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"
#include "game/party_combat.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::At;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

class SquareDraws : public testing::WalkFixture {
 protected:
  WalkState w;
};

// One draw against 200 + INT(floor / 1000) over 8600, or over 7600 where the
// floor was built with a lair; the kind is 2 where the lair mark is still set.
TEST_F(SquareDraws, TheEncounterRollMeetsItsBoundOnEachFloorAndSquare) {
  struct Case {
    float floor;
    float builtMark, mark;
    drawpin::Window draw;
    int kind;  // 0: no fight
  };
  const Case cases[] = {
      {1, 0, 0, Under(200.0L / 8600), 1},
      {1, 0, 0, At(200.0L / 8600), 0},
      {999, 0, 0, At(200.0L / 8600), 0},  // the thousands are whole
      {1000, 0, 0, At(200.0L / 8600), 1},
      {1000, 0, 0, Under(201.0L / 8600), 1},
      {1000, 0, 0, At(201.0L / 8600), 0},
      {30000, 0, 0, Under(230.0L / 8600), 1},
      {30000, 0, 0, At(230.0L / 8600), 0},
      {1, 1, 2, Under(200.0L / 7600), 2},  // a cleared lair: the built mark sets the odds
      {1, 1, 2, At(200.0L / 7600), 0},
      {1, 1, 0, Under(200.0L / 7600), 1},
      {1, 0, 2, Under(200.0L / 8600), 2},  // the odds of a square built without a lair
      {1, 0, 2, At(200.0L / 8600), 0},
  };
  Member(0);
  BuildFloor(1);
  w.SquareX = 4;
  w.SquareY = 6;
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    g.EncounterMarks(4, 6) = c.builtMark;
    g.FloorMap(4, 6, 3) = c.mark;
    w.EncounterKind = 0;
    w.AutoWalk = 2;
    const uint32_t state = drawpin::StateFor({c.draw});
    if (c.kind == 0) {
      EXPECT_EQ(EncounterCheck(g, w), Where::ReadCommand) << c.floor << " " << c.draw.lo;
      EXPECT_EQ(drawpin::DrawsSince(state), 1) << c.floor << " " << c.draw.lo;
      EXPECT_EQ(w.AutoWalk, 1) << "a walk-on goes on";
    } else {
      Run("", [&] { EncounterCheck(g, w); });
      EXPECT_EQ(w.EncounterKind, c.kind) << c.floor << " " << c.draw.lo;
    }
  }
}

// One draw per member, the dead included: agility plus luck above draw x 60
// halves the fall's 15 percent.
TEST_F(SquareDraws, ThePitHalvesWhenAgilityAndLuckBeatTheDrawTimesSixty) {
  struct Case {
    float agilityAndLuck;
    Window draw;
    double after;
  };
  const Case cases[] = {
      {30, Under(0.5L), 93},  {30, At(0.5L), 85},  // 30 > 30 does not halve
      {59, Under(59.0L / 60), 93}, {59, At(59.0L / 60), 85},
      {0, At(0), 85},  // the smallest draw is above 0
      {60, Under(1), 93},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1, 100);
    Member(1, 20000, 0);
    g.PartyCombat(0, PartyCombat::EffectiveStats + 4) = c.agilityAndLuck;
    g.PartyCombat(0, PartyCombat::EffectiveStats + 6) = 0;
    const uint32_t state = drawpin::StateFor({c.draw, drawpin::Any()});
    Run("type x\n", [&] {
      con::SetRndState(state);
      PitSquare(g, w);
      EXPECT_EQ(drawpin::DrawsSince(state), 2) << c.agilityAndLuck << " " << c.draw.lo;
    });
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.after) << c.agilityAndLuck << " " << c.draw.lo;
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 0);
  }
}

// One draw per member before the condition is looked at: luck above 70 x draw
// resists.
TEST_F(SquareDraws, ThePoisonFogSparesLuckAboveSeventyTimesTheDraw) {
  struct Case {
    float luck;
    Window draw;
    float after;
  };
  const Case cases[] = {
      {35, Under(0.5L), 1}, {35, At(0.5L), 1001}, {69, Under(69.0L / 70), 1}, {69, At(69.0L / 70), 1001},
      {0, At(0), 1001},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1);
    Member(1, 10001);
    g.PartyCombat(0, PartyCombat::EffectiveStats + 6) = c.luck;
    g.PartyCombat(1, PartyCombat::EffectiveStats + 6) = 0;
    const uint32_t state = drawpin::StateFor({c.draw, drawpin::Any()});
    Run("type x\n", [&] {
      con::SetRndState(state);
      TrapSquare(g, w, 40);
      EXPECT_EQ(drawpin::DrawsSince(state), 2) << c.luck << " " << c.draw.lo;
    });
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.after) << c.luck << " " << c.draw.lo;
    EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 10001);
  }
}

// INT(floor / 500) + INT(draw x (INT(floor / 1000) + 1)) + 20 steps, one draw.
TEST_F(SquareDraws, TheBlindingLightCountsItsStepsFromTheFloorAndOneDraw) {
  struct Case {
    float floor;
    Window draw;
    float steps;
  };
  const Case cases[] = {
      {1, Under(1), 20},          {999, Under(1), 21},         {1000, Under(0.5L), 22},
      {1000, At(0.5L), 23},       {1999, Under(1), 24},        {30000, Under(1.0L / 31), 80},
      {30000, At(1.0L / 31), 81}, {30000, Under(30.0L / 31), 109}, {30000, At(30.0L / 31), 110},
  };
  Member(0);
  for (const Case& c : cases) {
    g.CurrentFloor = c.floor;
    g.GameState[GameState::BlindSteps] = 7;
    const uint32_t state = drawpin::StateFor({c.draw});
    Run("type x\n", [&] {
      con::SetRndState(state);
      TrapSquare(g, w, 41);
      EXPECT_EQ(drawpin::DrawsSince(state), 1) << c.floor;
    });
    EXPECT_EQ(g.GameState[GameState::BlindSteps], c.steps) << c.floor << " " << c.draw.lo;
  }
}

// INT((living + 1) / 2) stones, in passes over the party: a draw x 10 above 5
// passes a member over, and so does death, after its draw.
TEST_F(SquareDraws, TheStrangePowerPetrifiesOnDrawsUpToHalf) {
  const Window stone = Between(0, 0.5L), pass = Above(0.5L);
  struct Case {
    float conditions[3];
    std::vector<Window> draws;
    float after[3];
  };
  const Case cases[] = {
      {{1, 1, 1}, {At(0.5L), pass, stone}, {10001, 1, 10001}},  // exactly a half petrifies
      {{1, 1, 1}, {Over(0.5L), stone, stone}, {1, 10001, 10001}},
      {{1, 1, 1}, {pass, pass, Over(0.5L), stone, stone}, {10001, 10001, 1}},  // a second pass
      {{1, 20000, 1}, {At(0.5L)}, {10001, 20000, 1}},                            // one stone for two
      {{1, 20000, 1}, {pass, stone, At(0.5L)}, {1, 20000, 10001}},
      {{1, 101, 1}, {At(0.5L), pass, stone}, {10001, 101, 10001}},
      {{1, 101, 1}, {pass, At(0.5L), stone}, {1, 10101, 10001}},  // the lower digits stay
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    for (int s = 0; s < 3; ++s) Member(s, c.conditions[s]);
    const uint32_t state = drawpin::StateFor(c.draws);
    Run("type x\n", [&] {
      con::SetRndState(state);
      TrapSquare(g, w, 43);
      EXPECT_EQ(drawpin::DrawsSince(state), static_cast<int>(c.draws.size())) << c.draws[0].lo;
    });
    for (int s = 0; s < 3; ++s)
      EXPECT_EQ(g.MemberStats(s, MemberStats::Condition), c.after[s]) << c.draws[0].lo << " member " << s;
  }
}

// Kind 1 draws the alignment INT(draw x 3) + 1, kind 4 the condition
// INT(draw x 6) + 1; kinds 2 and 3 draw nothing.
TEST_F(SquareDraws, TheSpringsDrawOneAlignmentOrOneConditionFromSixths) {
  struct Case {
    int kind;
    Window draw;
    float classCode, condition;
    int draws;
  };
  const Case cases[] = {
      {1, Under(1.0L / 3), 2105, 25000, 1}, {1, At(1.0L / 3), 2205, 25000, 1},
      {1, Under(2.0L / 3), 2205, 25000, 1}, {1, At(2.0L / 3), 2305, 25000, 1},
      {4, Under(1.0L / 6), 2205, 1, 1},     {4, At(1.0L / 6), 2205, 101, 1},
      {4, Under(2.0L / 6), 2205, 101, 1},   {4, At(2.0L / 6), 2205, 1001, 1},
      {4, Under(3.0L / 6), 2205, 1001, 1},  {4, At(3.0L / 6), 2205, 10001, 1},
      {4, Under(4.0L / 6), 2205, 10001, 1}, {4, At(4.0L / 6), 2205, 20000, 1},
      {4, Under(5.0L / 6), 2205, 20000, 1}, {4, At(5.0L / 6), 2205, 25000, 1},
      {2, Under(1), 2205, 25000, 0},        {3, Under(1), 2205, 25000, 0},
  };
  Member(0, 25000, 0);
  for (const Case& c : cases) {
    g.MemberStats(0, MemberStats::ClassCode) = 2205;
    g.MemberStats(0, MemberStats::Condition) = 25000;
    const uint32_t state = drawpin::StateFor({c.draw});
    SpringEffect(g, c.kind, 0);
    EXPECT_EQ(drawpin::DrawsSince(state), c.draws) << c.kind << " " << c.draw.lo;
    EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), c.classCode) << c.kind << " " << c.draw.lo;
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.condition) << c.kind << " " << c.draw.lo;
  }
}

// Draw x 3 above 1 leaves the dizzy party alone; otherwise the facing is
// INT(draw x 4) and the dizziness ends when draw x 30 is below 1.
TEST_F(SquareDraws, TheDizzyTurnTakesOneDrawOrThree) {
  const Window turns = Between(0, 1.0L / 3);
  struct Case {
    std::vector<Window> draws;
    float position, affliction;
  };
  const Case cases[] = {
      {{At(1.0L / 3)}, 20305, 1},
      {{Under(1.0L / 3), Between(0, 0.25L), Between(1.0L / 30, 1)}, 305, 1},
      {{turns, Under(0.25L), Between(1.0L / 30, 1)}, 305, 1},
      {{turns, At(0.25L), Between(1.0L / 30, 1)}, 10305, 1},
      {{turns, At(0.75L), Between(1.0L / 30, 1)}, 30305, 1},
      {{turns, Between(0.5L, 0.75L), Under(1.0L / 30)}, 20305, 0},
      {{turns, Between(0.5L, 0.75L), At(1.0L / 30)}, 20305, 1},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Position] = 20305;
    g.GameState[GameState::Affliction] = 1;
    const uint32_t state = drawpin::StateFor(c.draws);
    DizzyTurn(g);
    EXPECT_EQ(drawpin::DrawsSince(state), static_cast<int>(c.draws.size())) << c.position;
    EXPECT_EQ(g.PartyState[PartyState::Position], c.position);
    EXPECT_EQ(g.GameState[GameState::Affliction], c.affliction) << c.position;
  }
}

// A step onto a spinner faces INT(draw x 4), the square's place kept.
TEST_F(SquareDraws, TheSpinnerFacesByQuartersOfOneDraw) {
  struct Case {
    Window draw;
    float position;
  };
  const Case cases[] = {{Under(0.25L), 507}, {At(0.25L), 10507}, {Under(0.5L), 10507},
                        {At(0.5L), 20507},  {Under(0.75L), 20507}, {At(0.75L), 30507}};
  Member(0);
  BuildFloor(1);
  for (const Case& c : cases) {
    g.PartyState[PartyState::Position] = 30507;
    g.GameState[GameState::NoEncounterSteps] = 3;
    w.SquareX = 5;
    w.SquareY = 7;
    w.SquareCode = 4;
    w.StepMade = 1;
    const uint32_t state = drawpin::StateFor({c.draw});
    Run("", [&] {
      con::SetRndState(state);
      DispatchSquare(g, w);
      EXPECT_EQ(drawpin::DrawsSince(state), 1) << c.draw.lo;
    });
    EXPECT_EQ(g.PartyState[PartyState::Position], c.position) << c.draw.lo;
  }
}

// Weariness and confusion end when a forward step's draw x 400 is below 10;
// dizziness is not ended there and takes no draw.
TEST_F(SquareDraws, AForwardStepEndsWearinessOrConfusionOnOneDrawInForty) {
  struct Case {
    float affliction;
    Window draw;
    float after;
    int draws;
  };
  const Case cases[] = {
      {2, Under(1.0L / 40), 0, 1}, {2, At(1.0L / 40), 2, 1}, {3, Under(1.0L / 40), 0, 1},
      {3, At(1.0L / 40), 3, 1},    {1, Under(1.0L / 40), 1, 0}, {0, Under(1.0L / 40), 0, 0},
  };
  Member(0);
  BuildFloor(1);
  for (const Case& c : cases) {
    g.PartyState[PartyState::Position] = 0;
    g.GameState[GameState::Affliction] = c.affliction;
    w.AutoWalk = 0;
    const uint32_t state = drawpin::StateFor({c.draw});
    Run("type 8\n", [&] {
      con::SetRndState(state);
      ReadCommand(g, w);
      EXPECT_EQ(drawpin::DrawsSince(state), c.draws) << c.affliction;
    });
    EXPECT_EQ(g.GameState[GameState::Affliction], c.after) << c.affliction << " " << c.draw.lo;
  }
}

// The drain's first draw takes INT(draw x 1000) + 500 floors off the deepest
// reached; the return to town that follows writes the floor-group file, whose
// key draws come after.
TEST_F(SquareDraws, TheEnergyDrainTakesFiveHundredToFifteenHundredFloors) {
  struct Case {
    Window draw;
    float deepest;
  };
  const Case cases[] = {{Under(0.001L), 24500}, {At(0.001L), 24499}, {Under(0.5L), 24001},
                        {At(0.5L), 24000},      {Under(1), 23501}};
  Member(0);
  for (const Case& c : cases) {
    g.PartyState[PartyState::DeepestFloor] = 25000;
    g.PartyState[PartyState::Floor] = 3;
    const uint32_t state = drawpin::StateFor({c.draw});
    Run("", [&] {
      con::SetRndState(state);
      EXPECT_EQ(TrapSquare(g, w, 47), Where::Town);
    });
    EXPECT_EQ(g.PartyState[PartyState::DeepestFloor], c.deepest) << c.draw.lo;
  }
}

}  // namespace
}  // namespace game
