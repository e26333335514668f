// The walk's rules that compare a floor or a count of steps with a bound,
// with rows at the bound and either side of it.
#include <string>

#include "common/draw_pins.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"

namespace game {
namespace {

class WalkCounts : public testing::WalkFixture {
 protected:
  WalkState w;
};

// The identify spell's word lasts down to floor 999; stairs onto floor 1000
// or deeper end it, whichever way the party goes.
TEST_F(WalkCounts, StairsBelowFloor999EndTheIdentifyWord) {
  struct Case {
    float from;
    bool down;
    float to;
    float word;
  };
  const Case cases[] = {
      {998, true, 999, 3005}, {999, true, 1000, 0}, {1000, true, 1001, 0},
      {1000, false, 999, 3005}, {1001, false, 1000, 0}, {1002, false, 1001, 0},
  };
  Member(3);  // the word's caster
  g.PartyState[PartyState::DeepestFloor] = 1002;
  g.GameState[GameState::DeepestCheck] = DeepestCheckOf(1002);
  for (const Case& c : cases) {
    BuildFloor(c.from);
    int x, y;
    ASSERT_TRUE(FindSquare(c.down ? 8 : 7, x, y)) << c.from;
    g.PartyState[PartyState::Position] = static_cast<float>(10000 + x * 100 + y);
    g.PartyState[PartyState::IdentifySpell] = 3005;
    w.SquareX = static_cast<float>(x);
    w.SquareY = static_cast<float>(y);
    Where next = Where::Town;
    Run("type y\n", [&] { next = c.down ? StairsDownSquare(g, w) : StairsUpSquare(g, w); });
    EXPECT_EQ(next, Where::StepHead) << c.from;
    EXPECT_EQ(g.PartyState[PartyState::Floor], c.to) << c.from;
    EXPECT_EQ(g.PartyState[PartyState::IdentifySpell], c.word) << c.from << (c.down ? " down" : " up");
  }
}

// A forward step takes one off the steps of blindness left, down to 0.
TEST_F(WalkCounts, AForwardStepCountsTheBlindStepsDownToZero) {
  struct Case {
    float before, after;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}};
  Member(0);
  BuildFloor(1);
  for (const Case& c : cases) {
    g.PartyState[PartyState::Position] = 30000;  // facing the wall west of (0, 0)
    g.GameState[GameState::BlindSteps] = c.before;
    Run("type 8\n", [&] { ReadCommand(g, w); });
    EXPECT_EQ(g.GameState[GameState::BlindSteps], c.after) << c.before;
  }
}

// The "who enters" prompt takes a typed member from 1 to the party's size;
// 0 backs out, and any other key (a letter reads as 0) is asked again.
TEST_F(WalkCounts, WhoEntersTakesTypedMembersFromOneToThePartySize) {
  struct Case {
    const char* key;
    int answer;  // -1: asked again
  };
  const Case cases[] = {{"0", 0}, {"x", -1}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", -1}};
  for (int s = 0; s < 3; ++s) Member(s);
  for (const Case& c : cases) {
    int answer = -2;
    Run(std::string("type ") + c.key + "\n", [&] { answer = ReadWhoEnters(g, 3); });
    EXPECT_EQ(answer, c.answer) << "key " << c.key;
  }
}

}  // namespace
}  // namespace game
