// The walk's random rules with each draw put on either side of its bound:
// what the square does and how many draws it takes.
#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "runtime/numeric.h"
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
      EXPECT_EQ(EncounterCheck(g, w), Where::ReadCommand) << c.floor << " " << c.draw;
      EXPECT_EQ(drawpin::DrawsSince(state), 1) << c.floor << " " << c.draw;
      EXPECT_EQ(w.AutoWalk, 1) << "a walk-on goes on";
    } else {
      Run("", [&] { EncounterCheck(g, w); });
      EXPECT_EQ(w.EncounterKind, c.kind) << c.floor << " " << c.draw;
    }
  }
}

// Under the seal each arrival on a plain square draws once: the shop comes
// when the approach count less 64 is above draw x 100, so never at 64 and
// always from 164; the count starts again from 0 when it comes, and the shop
// left draws the next one's seed.
TEST_F(SquareDraws, TheWanderingShopComesWhenTheApproachLess64BeatsTheDraw) {
  struct Case {
    float approach;
    Window draw;
    bool shop;
  };
  const Case cases[] = {
      {63, At(0), false},          {64, At(0), false},           {65, At(0), true},
      {65, Under(0.01L), true},    {65, At(0.01L), false},       {66, Under(0.02L), true},
      {89, Under(0.25L), true},    {89, At(0.25L), false},  // 25 is not above 25
      {163, Under(0.99L), true},   {163, At(0.99L), false},      {163, Under(1), false},
      {164, Under(1), true},       {165, Under(1), true},
  };
  Member(0, 1, 30, 100);
  BuildFloor(1);
  int x = 1;
  while (static_cast<int>(g.FloorMap(x, 5, 0)) % 100 != 0) ++x;
  for (const Case& c : cases) {
    g.GameState[GameState::ShopService] = 0;
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
    g.GameState[GameState::ShopApproach] = c.approach;
    g.PartyState[PartyState::Position] = static_cast<float>(x * 100 + 5);
    w.StepMade = 0;
    const uint32_t state = drawpin::StateFor({c.draw});
    Where next = Where::Town;
    Run("type 0\n", [&] {
      con::SetRndState(state);
      next = ArriveOnSquare(g, w);
      EXPECT_EQ(drawpin::DrawsSince(state), c.shop ? 2 : 1) << c.approach << " " << c.draw;
    });
    EXPECT_EQ(next, Where::ReadCommand);
    EXPECT_EQ(g.GameState[GameState::ShopApproach], c.shop ? 0 : c.approach) << c.approach << " " << c.draw;
  }
}

// Only a plain square (code 0) draws for the wandering shop: on any other,
// the lowest code 1 among them, the square's own event comes first.
TEST_F(SquareDraws, OnlyAPlainSquareDrawsForTheWanderingShop) {
  struct Case {
    float code;
    int draws;
    bool shop;
  };
  const Case cases[] = {{0, 2, true}, {1, 0, false}, {2, 0, false}};
  Member(0, 1, 30, 100);
  BuildFloor(1);
  for (const Case& c : cases) {
    g.FloorMap(3, 5, 0) = c.code;
    g.GameState[GameState::ShopService] = 0;
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
    g.GameState[GameState::ShopApproach] = 1000;
    g.PartyState[PartyState::Position] = 305;
    w.StepMade = 0;
    const uint32_t state = drawpin::StateFor({drawpin::Any()});
    Run("type 0\n", [&] {
      con::SetRndState(state);
      ArriveOnSquare(g, w);
      EXPECT_EQ(drawpin::DrawsSince(state), c.draws) << c.code;
    });
    EXPECT_EQ(g.GameState[GameState::ShopApproach], c.shop ? 0 : 1000) << c.code;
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
      {29, At(0.5L), 85}, {31, At(0.5L), 93},  // either side of draw x 60 = 30
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1, 100);
    Member(1, 20000, 0);
    g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Agility)) = c.agilityAndLuck;
    g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 0;
    const uint32_t state = drawpin::StateFor({c.draw, drawpin::Any()});
    Run("type x\n", [&] {
      con::SetRndState(state);
      PitSquare(g, w);
      EXPECT_EQ(drawpin::DrawsSince(state), 2) << c.agilityAndLuck << " " << c.draw;
    });
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.after) << c.agilityAndLuck << " " << c.draw;
    EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 0);
  }
}

// The fall takes INT(hit points x 3 / 20), halved (whole) where the member
// dodges, at least 1 and no more than the member has; one left at 0 is dead.
TEST_F(SquareDraws, ThePitTakesAtLeastOneAndNoMoreThanIsLeft) {
  struct Case {
    double hp;
    bool dodges;
    double after;
    float condition;
  };
  const Case cases[] = {
      {1, false, 0, 20000}, {2, false, 1, 1},  {6, false, 5, 1},   {7, false, 6, 1},   {13, true, 12, 1},
      {14, true, 13, 1},    {20, true, 19, 1}, {27, true, 25, 1}, {0.5, false, 0, 20000},
      {1.5, false, 0.5, 20000},  // the least fall is 1 where there is more than 1 left
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1, c.hp);
    g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Agility)) = c.dodges ? 60 : 0;
    g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 0;
    const uint32_t state = drawpin::StateFor({c.dodges ? Under(1) : At(0)});
    Run("type x\n", [&] {
      con::SetRndState(state);
      PitSquare(g, w);
      EXPECT_EQ(drawpin::DrawsSince(state), 1) << c.hp;
    });
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.after) << c.hp;
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.condition) << c.hp;
  }
}

// Counts that decide whether a trap acts at all: the strange power needs two
// members alive or stone, and the energy drain a deepest floor of 25000.
TEST_F(SquareDraws, TheStrangePowerNeedsTwoAliveAndTheDrainTheDeepest25000) {
  struct Case {
    float conditions[3];
    std::vector<Window> draws;
    float after[3];
  };
  const Case powers[] = {
      {{1, 20000, 20000}, {}, {1, 20000, 20000}},  // one alone is spared, with no draw
      {{1, 20000, 25000}, {}, {1, 20000, 25000}},
      {{1, 10001, 20000}, {At(0.5L)}, {10001, 10001, 20000}},  // a stone member counts
      {{1, 1, 20000}, {Above(0.5L), At(0.5L)}, {1, 10001, 20000}},
  };
  for (const Case& c : powers) {
    g.PartyState[PartyState::Count] = 0;
    for (int s = 0; s < 3; ++s) Member(s, c.conditions[s]);
    const uint32_t state = c.draws.empty() ? con::RndState() : drawpin::StateFor(c.draws);
    Run("type x\n", [&] {
      con::SetRndState(state);
      TrapSquare(g, w, 43);
      EXPECT_EQ(drawpin::DrawsSince(state), static_cast<int>(c.draws.size())) << c.conditions[1];
    });
    for (int s = 0; s < 3; ++s)
      EXPECT_EQ(g.MemberStats(s, MemberStats::Condition), c.after[s]) << c.conditions[1] << " member " << s;
  }

  struct Drain {
    float deepest;
    Where next;
    float after;
  };
  const Drain drains[] = {{24999, Where::ReadCommand, 24999}, {25000, Where::Town, 24001}, {25001, Where::Town, 24002}};
  g.PartyState[PartyState::Count] = 0;
  Member(0);
  for (const Drain& d : drains) {
    g.PartyState[PartyState::DeepestFloor] = d.deepest;
    g.PartyState[PartyState::Floor] = 3;
    const uint32_t state = drawpin::StateFor({Under(0.5L)});
    Where next = Where::StepHead;
    Run("", [&] {
      con::SetRndState(state);
      next = TrapSquare(g, w, 47);
      if (d.next == Where::ReadCommand) {
        EXPECT_EQ(drawpin::DrawsSince(state), 0) << d.deepest;
      }
    });
    EXPECT_EQ(next, d.next) << d.deepest;
    EXPECT_EQ(g.PartyState[PartyState::DeepestFloor], d.after) << d.deepest;
  }
}

// The smell square acts only on a party with two or more able to act; with
// fewer it is an empty square and draws nothing (the encounter roll is held
// off here). With two or three its one draw picks the member who goes mad.
TEST_F(SquareDraws, TheStrangeSmellNeedsTwoAbleToActAndDrawsOnce) {
  struct Case {
    float conditions[3];
    Window draw;
    float mad;  // the roster slot + 1; 0: passed over with no draw
  };
  const Case cases[] = {
      {{1, 20000, 10001}, Under(0.5L), 0},
      {{1, 1, 10001}, Under(0.5L), 1},
      {{1, 1, 10001}, At(0.5L), 2},
      {{1, 1, 1}, Under(2.0L / 3), 2},
      {{1, 1, 1}, At(2.0L / 3), 3},
  };
  BuildFloor(1);
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    for (int s = 0; s < 3; ++s) Member(s, c.conditions[s]);
    g.GameState[GameState::MadMember] = 0;
    g.GameState[GameState::NoEncounterSteps] = 5;
    w.SquareCode = 42;
    w.StepMade = 1;
    const uint32_t state = drawpin::StateFor({c.draw});
    Where next = Where::Town;
    int draws = -1;
    Run("", [&] {
      con::SetRndState(state);
      next = DispatchSquare(g, w);
      draws = drawpin::DrawsSince(state);
    });
    EXPECT_EQ(g.GameState[GameState::MadMember], c.mad) << c.conditions[1] << " " << c.draw;
    if (c.mad == 0) {
      EXPECT_EQ(next, Where::ReadCommand) << c.conditions[1];
      EXPECT_EQ(draws, 0) << c.conditions[1];
    }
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
      {34, At(0.5L), 1001}, {36, At(0.5L), 1},  // either side of 70 x draw = 35
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1);
    Member(1, 10001);
    g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = c.luck;
    g.PartyCombat(1, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 0;
    const uint32_t state = drawpin::StateFor({c.draw, drawpin::Any()});
    Run("type x\n", [&] {
      con::SetRndState(state);
      TrapSquare(g, w, 40);
      EXPECT_EQ(drawpin::DrawsSince(state), 2) << c.luck << " " << c.draw;
    });
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.after) << c.luck << " " << c.draw;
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
    EXPECT_EQ(g.GameState[GameState::BlindSteps], c.steps) << c.floor << " " << c.draw;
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
      EXPECT_EQ(drawpin::DrawsSince(state), static_cast<int>(c.draws.size())) << c.draws[0];
    });
    for (int s = 0; s < 3; ++s)
      EXPECT_EQ(g.MemberStats(s, MemberStats::Condition), c.after[s]) << c.draws[0] << " member " << s;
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
    EXPECT_EQ(drawpin::DrawsSince(state), c.draws) << c.kind << " " << c.draw;
    EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), c.classCode) << c.kind << " " << c.draw;
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.condition) << c.kind << " " << c.draw;
  }
}

// A member the condition spring leaves standing has at least one hit point;
// the dead and the souls keep what they had.
TEST_F(SquareDraws, TheConditionSpringLeavesTheLivingOneHitPointAtLeast) {
  struct Case {
    double hp;
    Window draw;
    double after;
  };
  const Case cases[] = {
      {0, Under(1.0L / 6), 1},   {0.5, Under(1.0L / 6), 1}, {1, Under(1.0L / 6), 1},
      {1.5, Under(1.0L / 6), 1.5}, {0.5, At(1.0L / 6), 1},  // paralysed
      {0.5, At(4.0L / 6), 0.5},  {0, At(5.0L / 6), 0},      // dead, soul
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, 1, c.hp);
    const uint32_t state = drawpin::StateFor({c.draw});
    SpringEffect(g, 4, 0);
    EXPECT_EQ(drawpin::DrawsSince(state), 1) << c.hp << " " << c.draw;
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.after) << c.hp << " " << c.draw;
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
      EXPECT_EQ(drawpin::DrawsSince(state), 1) << c.draw;
    });
    EXPECT_EQ(g.PartyState[PartyState::Position], c.position) << c.draw;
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
    EXPECT_EQ(g.GameState[GameState::Affliction], c.after) << c.affliction << " " << c.draw;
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
    EXPECT_EQ(g.PartyState[PartyState::DeepestFloor], c.deepest) << c.draw;
  }
}

}  // namespace
}  // namespace game
