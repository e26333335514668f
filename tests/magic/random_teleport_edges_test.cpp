// The teleport cast in a fight with each of its draws put on either side of
// its bound: draw x 10 above 5 keeps the floor, else INT(draw x 10) floors
// up (no higher than floor 1, and none from a deepest floor of 1); then x and
// y from twentieths, and a rock square is drawn again when a third draw x 5 is
// above 1.
#include <vector>

#include "common/draw_pins.h"
#include "game/random_table.h"
#include "magic/spl_fixture.h"

namespace game::testing {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

class RandomTeleportEdges : public SplFixture {
 protected:
  void SetUp() override {
    SplFixture::SetUp();
    g.GameState[GameState::NoMapSave] = 1;
    FillRandomTable(g);
  }
  // Every square plain, or every square rock.
  void FillFloor(float code) {
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) g.FloorMap(x, y, 0) = code;
  }
};

// On the same floor: the rock draw decides whether x and y are drawn again.
TEST_F(RandomTeleportEdges, ARockSquareIsDrawnAgainWhenTheThirdDrawTimesFiveIsAboveOne) {
  const Window keep = Above(0.5L), rock = Below(0.2L);
  struct Case {
    float square;
    std::vector<Window> draws;
  };
  const Case cases[] = {
      {1, {keep, Any(), Any(), Under(0.2L)}},                     // stays in the rock
      {1, {keep, Any(), Any(), At(0.2L), Any(), Any(), rock}},    // drawn once more
      {1, {keep, Any(), Any(), Under(1), Any(), Any(), rock}},
      {1, {Over(0.5L), Any(), Any(), Above(0.2L), Any(), Any(), rock}},  // floor kept just above a half
      {0, {keep, Any(), Any(), Under(1)}},                        // a plain square is never drawn again
      {2, {keep, Any(), Any(), Under(1)}},
  };
  for (const Case& c : cases) {
    FillFloor(c.square);
    g.PartyState[PartyState::Position] = 20507;
    const uint32_t state = drawpin::StateFor(c.draws);
    const std::vector<double> d = Draws(state, static_cast<int>(c.draws.size()));
    Cast(151, 100);
    const size_t n = c.draws.size();
    EXPECT_EQ(drawpin::DrawsSince(state), static_cast<int>(n)) << c.square << " " << c.draws[3];
    const int x = static_cast<int>(d[n - 3] * 20), y = static_cast<int>(d[n - 2] * 20);
    EXPECT_EQ(g.PartyState[PartyState::Floor], 5);
    EXPECT_EQ(g.PartyState[PartyState::Position], 20000 + x * 100 + y) << c.square << " " << c.draws[3];
  }
}

// Up the labyrinth: the floor reached, and the identify spell's word ended
// once the party is below floor 999.
TEST_F(RandomTeleportEdges, TheFloorsUpStopAtFloorOneAndTheIdentifyWordEndsBelow999) {
  TempDir dir("teleport-up");
  const Window up = Below(0.5L), land = Below(0.2L);
  struct Case {
    float floor, deepest;
    Window first, second;
    float after;
    bool identifyKept;
  };
  const Case cases[] = {
      {5, 5, At(0.5L), Between(0.2L, 0.3L), 3, true},   // a half exactly goes up
      {5, 5, Over(0.5L), Any(), 5, true},
      {3, 5, up, Between(0.1L, 0.2L), 2, true},
      {3, 5, up, Between(0.2L, 0.3L), 1, true},
      {3, 5, up, Between(0.3L, 0.4L), 1, true},  // three up from floor 3 stops at 1
      {4, 5, up, Between(0.3L, 0.4L), 1, true},
      {5, 5, up, Under(0.1L), 5, true},           // no floor up: the floor is not built again
      {1, 1, At(0.5L), Any(), 1, true},           // a deepest floor of 1 keeps the party there
      {2, 2, At(0.5L), Between(0.1L, 0.2L), 1, true},
      {1001, 1001, up, Between(0.1L, 0.2L), 1000, false},
      {1000, 1000, up, Between(0.1L, 0.2L), 999, true},
      {1002, 1002, up, Between(0.2L, 0.3L), 1000, false},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    g.PartyState[PartyState::DeepestFloor] = c.deepest;
    g.PartyState[PartyState::Position] = 20507;
    g.PartyState[PartyState::IdentifySpell] = 3005;
    FillFloor(0);
    const bool climbs = c.after != c.floor;
    // The floor's build draws its own; the square is drawn after it.
    std::vector<Window> draws = {c.first};
    if (c.first.hi <= drawpin::At(0.5L).lo && c.deepest != 1) draws.push_back(c.second);
    if (!climbs) draws.insert(draws.end(), {Any(), Any(), land});
    const uint32_t state = drawpin::StateFor(draws);
    Cast(151, 100);
    EXPECT_EQ(g.PartyState[PartyState::Floor], c.after) << c.floor << " " << c.second;
    EXPECT_EQ(g.PartyState[PartyState::IdentifySpell], c.identifyKept ? 3005 : 0) << c.floor;
    EXPECT_EQ(g.PartyState[PartyState::PreviousFloor], c.after);
    if (!climbs) {
      EXPECT_EQ(drawpin::DrawsSince(state), static_cast<int>(draws.size())) << c.floor;
    }
  }
}

}  // namespace
}  // namespace game::testing
