#include <gtest/gtest.h>

#include <string>

#include "common/grid_text.h"
#include "console/console.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "explore/energy_drain.h"
#include "game/packed.h"
#include "game/party_fixture.h"
#include "labyrinth/floor_fixture.h"
#include "labyrinth/flread.h"

namespace game {
namespace {

// The message stands through the pause before the party is sent to town.
constexpr char kDrained[] = R"(









                              全員のエネルギーが

                              吸い取られていく！
)";


class Drain : public testing::PartyFixture {
 protected:
  WalkState w;
  void SetUp() override {
    PartyFixture::SetUp();
    MakeCharacter(0, "ALDO", 0, 1, 10, 10, 1001);
    MakeCharacter(1, "BERYL", 0, 1, 10, 10, 11);
    MakeCharacter(2, "CORA", 0, 1, 10, 10, 1);
    Join(0);
    Join(1);
    Join(2);
    g.PartyState[PartyState::Floor] = 29123;
    g.PartyState[PartyState::Position] = 10305;
    g.PartyState[PartyState::DeepestFloor] = 29500;
    g.GameState[GameState::DeepestCheck] = DeepestCheckOf(29500);
    g.GameState[GameState::NoMapSave] = 1;
  }
};

TEST_F(Drain, TheRecordFallsAndThePartyIsSentToTown) {
  con::SetRndState(12345);
  const float r = con::Rnd();
  con::SetRndState(12345);
  Where next{};
  con::HeadlessRun run;  // the two seconds' wait on the headless clock
  run.script = testing_support::PauseGridAndShot("drain.txt");
  con::RunHeadless(run, [&] {
    next = EnergyDrain(g);
    return 0;
  });
  EXPECT_EQ(next, Where::Town);
  EXPECT_TRUE(testing_support::ScreenIs("drain.txt", kDrained));
  const float deepest = 29500 - static_cast<int>(r * 1000) - 500;
  EXPECT_EQ(g.PartyState[PartyState::DeepestFloor], deepest);
  EXPECT_EQ(g.GameState[GameState::DeepestCheck], DeepestCheckOf(deepest));
  EXPECT_EQ(g.GameState[GameState::LeftFloor], 29123);
  // The return to town: the poisoned one cured, the sleeper left in town.
  EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
  EXPECT_EQ(g.PartyState[PartyState::Count], 2);
  EXPECT_EQ(g.PartyState[1], 1);
  EXPECT_EQ(g.PartyState[2], 3);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 1);
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 11);
}

TEST(Dizzy, TurnsOneTimeInThreeAndEndsOnlyAfterATurn) {
  // Draws from a chosen state: the first decides the turn, the second the
  // facing, the third the end of the dizziness.
  int turned = 0, ended = 0, sameSquare = 0;
  Game g;
  for (uint32_t s = 1; s <= 3000; ++s) {
    g.PartyState[PartyState::Position] = 20711;
    g.GameState[GameState::Affliction] = 1;
    con::SetRndState(s);
    const float r1 = con::Rnd(), r2 = con::Rnd(), r3 = con::Rnd();
    con::SetRndState(s);
    DizzyTurn(g);
    const float word = g.PartyState[PartyState::Position];
    sameSquare += static_cast<int>(word) % 10000 == 711;
    if (r1 * 3 > 1) {
      EXPECT_EQ(word, 20711) << s;
      EXPECT_EQ(g.GameState[GameState::Affliction], 1) << s;
      continue;
    }
    ++turned;
    EXPECT_EQ(word, static_cast<int>(r2 * 4) * 10000 + 711) << s;
    EXPECT_EQ(g.GameState[GameState::Affliction], r3 * 30 < 1 ? 0 : 1) << s;
    ended += g.GameState[GameState::Affliction] == 0;
  }
  EXPECT_EQ(sameSquare, 3000);
  EXPECT_GT(turned, 800);
  EXPECT_LT(turned, 1200);
  EXPECT_GT(ended, 0);
}

TEST(CloseEventBox, TakesTheDigitsAndTheBoxAwayAndRedraws) {
  for (int size : {1, 6}) {
    Game g;
    WalkState w;
    fixture::WalledFloor(g);
    fixture::PlaceParty(g, Facing::North, 5, 5);
    g.GameState[GameState::ScreenMode] = 2;  // the view alone: the rows stay as the test leaves them
    g.GameState[GameState::DeepestCheck] = DeepestCheckOf(0);
    for (int i = 1; i <= size; ++i) {
      g.MemberStats(i - 1, MemberStats::Condition) = 1;
      g.PartyState[i] = static_cast<float>(i);
    }
    g.PartyState[PartyState::Count] = static_cast<float>(size);
    con::Cls();
    con::Box(200, 135, 440, 260, 9);
    EXPECT_EQ(CloseEventBox(g, w), Where::ReadCommand);
    // The redraw cleared the window: no digit, no box outline.
    for (int row = 18; row <= 23; ++row) EXPECT_EQ(con::GridRow(row).substr(0, 1), " ") << row;
    EXPECT_EQ(con::Pixels()[135 * con::kWidth + 300], 0);
    EXPECT_EQ(con::Pixels()[17 * con::kWidth + 5], 15);
  }
}

}  // namespace
}  // namespace game
