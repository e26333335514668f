// The chest's traps that luck may spare, at the edges of their draws: each
// kind's multiple of luck against its draw, then the draws of the harm.
#include <gtest/gtest.h>

#include <vector>

#include "common/draw_pins.h"
#include "game/party_combat.h"
#include "monster_fixture.h"
#include "monsters/trap_effects.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

class TrapLuckEdges : public testing::MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    g.GameState[GameState::MessageTime] = 0;
  }
};

TEST_F(TrapLuckEdges, EachKindsLuckTestAndTheHarmAfterIt) {
  // One member of class `cls` with luck `luck`, 50 of 100 hit points, a
  // point at each spell level and one item, unequipped, in slot 1.
  // Kinds 3, 4, 11: spared under 3 x luck; kind 10 under 7 x luck in 200;
  // kind 6 (class 2) passed over under luck, petrified unless 2 x luck is
  // above the next draw; kind 8 (class 3) passed over under 2 x luck,
  // paralysed when the next draw x 9 is above 3, else petrified.
  struct Case {
    const char* what;
    int kind, cls;
    float luck;
    std::vector<Window> draws;
    float condition;
    double hp;
    float points, item;
    int used;
  };
  const Case cases[] = {
      {"poison spared", 3, 0, 10, {Under(0.3L)}, 1, 50, 1, 499, 1},
      {"poisoned", 3, 0, 10, {Over(0.3L)}, 1001, 50, 1, 499, 1},
      {"hurt spared", 4, 0, 10, {Under(0.3L)}, 1, 50, 1, 499, 1},
      {"hurt over it", 4, 0, 10, {Over(0.3L), Below(1.0L / 3)}, 1, 30, 1, 499, 2},
      {"hurt by the fifth", 4, 0, 10, {Above(0.3L), Under(1.0L / 3)}, 1, 30, 1, 499, 2},
      {"hurt by the fifth and two", 4, 0, 10, {Above(0.3L), Over(2.0L / 3)}, 1, 28, 1, 499, 2},
      {"points spared", 11, 0, 10, {Under(0.3L)}, 1, 50, 1, 499, 1},
      {"points lost", 11, 0, 10, {Over(0.3L)}, 1, 50, 0, 499, 1},
      {"item spared", 10, 0, 10, {Under(0.35L)}, 1, 50, 1, 499, 1},
      {"item lost from slot 1", 10, 0, 10, {Above(0.35L), Under(1.0L / 8), Any(), Any()}, 1, 50, 1, 0, 4},
      {"item lost over the luck", 10, 0, 10, {Over(0.35L), Below(1.0L / 8), Any(), Any()}, 1, 50, 1, 0, 4},
      // A pick draws its slot and the empty test, then the equipped test
      // when it gets there.
      {"an empty slot kept under one in fifty", 10, 0, 10,
       {Above(0.35L), drawpin::Between(0.125L, 0.25L), Under(0.02L), Any()}, 1, 50, 1, 499, 4},
      {"the second slot over an eighth", 10, 0, 10,
       {Above(0.35L), Over(1.0L / 8), Above(0.02L), Below(1.0L / 8), Any(), Any()}, 1, 50, 1, 0, 6},
      {"an empty slot picked again over it", 10, 0, 10,
       {Above(0.35L), drawpin::Between(0.125L, 0.25L), Over(0.02L), Below(1.0L / 8), Any(), Any()}, 1, 50, 1, 0, 6},
      {"school trap passed under the luck", 6, 2, 25, {Under(0.25L)}, 1, 50, 1, 499, 1},
      {"school trap paralyses under twice the luck", 6, 2, 25, {At(0.25L), Below(0.5L)}, 101, 50, 1, 499, 2},
      {"school trap petrifies at it", 6, 2, 25, {Above(0.25L), At(0.5L)}, 10001, 50, 1, 499, 2},
      {"thief trap passed under twice the luck", 8, 3, 25, {Under(0.5L)}, 1, 50, 1, 499, 1},
      {"thief trap paralyses over a third", 8, 3, 25, {At(0.5L), Above(1.0L / 3)}, 101, 50, 1, 499, 2},
      {"thief trap petrifies under it", 8, 3, 25, {Above(0.5L), Under(1.0L / 3)}, 10001, 50, 1, 499, 2},
  };
  for (const Case& c : cases) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, "N", c.cls, 10, 50, 100, 1);
    g.PartyCombat(0, PartyCombat::EffectiveStats + 6) = c.luck;
    for (int L = 0; L < 8; ++L) {
      g.MemberStats(0, MemberStats::PriestPoints + L) = 1;
      g.MemberStats(0, MemberStats::MagePoints + L) = 1;
    }
    for (int k = 0; k < 8; ++k) {
      g.MemberStats(0, MemberStats::ItemSlots + k) = k == 0 ? 499 : 0;
      g.MemberStats(0, MemberStats::StatSlot + k) = 10;
    }
    f.ChestTrap = static_cast<float>(c.kind);
    f.ChestMember = 1;
    const uint32_t seed = drawpin::StateFor(c.draws);
    TrapEffect(g, f);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.condition);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.hp);
    EXPECT_EQ(g.MemberStats(0, MemberStats::PriestPoints + 7), c.points);
    EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), c.item);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
  }
}

}  // namespace
}  // namespace game
