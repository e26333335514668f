// The floor changes of the spells and the miracle: the line the moving
// message takes while the group left is written, and the miracle's draws for
// a square that is not rock on the floor above.
#include <functional>
#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "console/console_testing.h"
#include "game/random_table.h"
#include "labyrinth/floor_file_retry.h"
#include "labyrinth/flread.h"
#include "magic/spl_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace floor_change {

class SpellFloorChange : public SplFixture {
 protected:
  void SetUp() override {
    SplFixture::SetUp();
    con::SetRndState(con::kRndInitialState);
    FillRandomTable(g);
  }
  void TearDown() override {
    SetFloorFileRetryPrompt(nullptr);
    con::testing::FailWritesAfter(-1);
    SplFixture::TearDown();
  }
  void EnterFloor(float f) {
    g.PartyState[PartyState::Floor] = f;
    g.GameState[GameState::LeftFloor] = 0;
    FLREAD(g);
  }
};

// A teleport's floor change (chosen, thrown up in a fight, or the miracle's
// floor up) shows its moving message on row 14, below the spell's own lines,
// not on the walking row 12: read as the group left is written, where a
// failed write holds the game at the disk's prompt.
TEST_F(SpellFloorChange, ATeleportsMovingMessageStandsOnRow14) {
  struct Case {
    const char* what;
    std::function<void()> move;
    float floor;
  };
  const Case cases[] = {
      {"chosen", [&] { RunScript("type 8\nkey Enter\ntype 1\ntype 1\n", [&] { Cast(51, 100); }); }, 8},
      {"thrown up",
       [&] {
         drawpin::StateFor({drawpin::Below(0.5L), drawpin::Between(0.2L, 0.3L)});
         Cast(151, 100);
       },
       9},
      {"miracle",
       [&] {
         g.GameState[GameState::CellOrMiracle] = 8;
         WorkMiracle(g, 0);
       },
       10},
  };
  TempDir dir("message");
  const std::string moving = con::Sjis("移動しています");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.GameState[GameState::NoMapSave] = 1;
    EnterFloor(11);
    g.GameState[GameState::NoMapSave] = 0;
    g.PartyState[PartyState::DeepestFloor] = 30;
    g.PartyState[PartyState::Position] = 10507;
    con::Cls();
    std::string row12, row14;
    int asked = 0;
    SetFloorFileRetryPrompt([&](Game&, int, bool) {
      if (asked++ == 0) {
        row12 = con::GridRow(12);
        row14 = con::GridRow(14);
      }
      return false;
    });
    con::testing::FailWritesAfter(0, con::err::DiskFull, 1);
    c.move();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(g.PartyState[PartyState::Floor], c.floor);
    EXPECT_NE(row14.find(moving), std::string::npos) << row14;
    EXPECT_EQ(row12.find(moving), std::string::npos) << row12;
  }
}

// The miracle's floor up draws a square, x then y, until it is not rock:
// from floor 1501 to 1500 (its first draws are the build's two), a first
// square of rock is drawn again and the second, plain, is taken.
TEST_F(SpellFloorChange, TheMiraclesFloorUpDrawsARockSquareAgain) {
  TempDir dir("rock");
  g.GameState[GameState::NoMapSave] = 1;
  EnterFloor(1501);
  g.PartyState[PartyState::DeepestFloor] = 1501;
  g.PartyState[PartyState::Position] = 20304;
  g.GameState[GameState::CellOrMiracle] = 8;
  // (10, 1) then (5, 5).
  const uint32_t seed = drawpin::StateFor({drawpin::Any(), drawpin::Any(), drawpin::Between(0.5L, 0.55L),
                                           drawpin::Between(0.05L, 0.1L), drawpin::Between(0.25L, 0.3L),
                                           drawpin::Between(0.25L, 0.3L)});
  WorkMiracle(g, 0);
  ASSERT_EQ(g.PartyState[PartyState::Floor], 1500);
  EXPECT_EQ(static_cast<int>(g.FloorMap(10, 1, 0)) % 100, 1) << "the first square drawn is rock";
  EXPECT_EQ(g.PartyState[PartyState::Position], 20505);
  EXPECT_EQ(drawpin::DrawsSince(seed), 6);
}

}  // namespace floor_change
}  // namespace game::testing
