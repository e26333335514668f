// Which draw each of the labyrinth's one-draw rules takes: its own, not the
// draw after it. A seed or a pick that took its neighbour's draw would still
// look random, so each case puts the two draws on either side of the edge
// that tells them apart.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/draw_pins.h"
#include "runtime/random.h"
#include "explore/entrance.h"
#include "explore/labyrinth_bottom.h"
#include "explore/shop.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Under;

class DrawOrder : public testing::WalkFixture {
 protected:
  WalkState w;
};

// The draw the generator gave from `state`; the generator is left as it was.
long double DrawFrom(uint32_t state) {
  const uint32_t now = con::RndState();
  con::SetRndState(state);
  const long double x = con::Rnd();
  con::SetRndState(now);
  return x;
}

// The shop's new seed is INT(draw x 1000) + 1 of the road's own draw: the
// renewal's and the teleport's first, the entrance's the one after its stir
// (3 draws for an adventure count of 1: an odd stir, so a seed drawn one
// place off lands on a stirred draw and not on a neighbour in the stir).
TEST_F(DrawOrder, EachRoadsShopSeedIsItsOwnDraw) {
  Member(0, 1, 30, 1e9);
  g.MemberStats(0, MemberStats::ClassCode) = 100;
  g.PartyState[PartyState::DeepestFloor] = 300;
  g.GameState[GameState::DeepestCheck] = DeepestCheckOf(300);

  BuildFloor(300);
  g.PartyState[PartyState::Position] = 20305;
  Run("type y\n", [&] {
    drawpin::StateFor({At(0.5L), Below(0.5L)});
    TeleportDown(g, w);
  });
  EXPECT_EQ(g.PartyState[PartyState::Floor], 301);
  EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::ShopSeed], 501) << "teleport";

  g.GameState[GameState::MonsterPicturesOff] = 1;
  g.GameValues[GameValues::AdventureCount] = 1;
  g.ResumeFlag = 0;
  Run("type 0\n", [&] {
    drawpin::StateFor({Any(), Any(), Below(0.5L), At(0.5L)});
    EnterLabyrinth(g, w, false);
  });
  EXPECT_EQ(g.GameValues[GameValues::AdventureCount], 2);
  EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::ShopSeed], 501) << "entrance";

  drawpin::StateFor({At(0.5L), Below(0.5L)});
  RenewRoster(g);
  EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::ShopSeed], 501) << "renewal";
}

// The bonus labyrinth's corner is drawn before the shop's seed, and they are
// the entry's last two draws: the corner INT(draw x 4) of the first, the seed
// of the second.
TEST_F(DrawOrder, TheBonusLabyrinthsCornerIsDrawnBeforeTheShopsSeed) {
  constexpr uint32_t kFrom = 1;  // a start whose last two draws fall in different quarters
  Member(0, 1, 30, 1e9);
  BuildFloor(300);
  g.PartyState[PartyState::Position] = 20305;
  uint32_t end = 0;
  Run("type y\n", [&] {
    con::SetRndState(kFrom);
    BonusLabyrinthEntry(g, w);
    end = con::RndState();
  });
  const long double corner = DrawFrom(drawpin::StateBefore(drawpin::StateBefore(end)));
  const long double seed = DrawFrom(drawpin::StateBefore(end));
  ASSERT_NE(con::Int(corner * 4), con::Int(seed * 4)) << "the fixture's two draws must tell the order";
  EXPECT_EQ(con::Int(g.GameState[GameState::BonusPosition] / 10000), con::Int(corner * 4));
  EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::ShopSeed], con::Int(seed * 1000) + 1);
}

// The strange smell's one draw picks among the two able to act: under a half
// the first, from a half the second.
TEST_F(DrawOrder, TheStrangeSmellMaddensTheMemberOfItsOwnDraw) {
  struct Case {
    drawpin::Window draw, next;
    float mad;  // the roster slot + 1
  };
  const Case cases[] = {{Under(0.5L), Above(0.5L), 1}, {At(0.5L), Below(0.5L), 2}};
  Member(0);
  Member(1);
  BuildFloor(1);
  for (const Case& c : cases) {
    g.GameState[GameState::MadMember] = 0;
    Run("", [&] {
      drawpin::StateFor({c.draw, c.next});
      TrapSquare(g, w, 42);
    });
    EXPECT_EQ(g.GameState[GameState::MadMember], c.mad) << c.draw;
  }
}

}  // namespace
}  // namespace game
