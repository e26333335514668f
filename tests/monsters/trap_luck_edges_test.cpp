// The chest's traps that luck may spare, at the edges of their draws: each
// kind's multiple of luck against its draw, then the draws of the harm.
#include <gtest/gtest.h>

#include <vector>

#include "common/draw_pins.h"
#include "game/party_combat.h"
#include "monster_fixture.h"
#include "game/chest_traps.h"
#include "game/packed.h"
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
  // One member of class `cls` alone, in `condition`, with luck `luck` and
  // 50 of 100 hit points, the one who opens the chest.
  void Alone(int cls, float condition, float luck) {
    g.PartyState[PartyState::Count] = 0;
    Member(0, "N", cls, 10, 50, 100, condition);
    g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = luck;
    f.ChestMember = 1;
  }
  // The trap `kind` sprung with `draws` lined up; the generator's state
  // before it, to count the draws it took.
  uint32_t Spring(int kind, const std::vector<Window>& draws) {
    f.ChestTrap = static_cast<float>(kind);
    const uint32_t seed = drawpin::StateFor(draws);
    TrapEffect(g, f);
    return seed;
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
      // Luck 25 puts each multiple of the luck on a draw: met exactly, it spares no one.
      {"poisoned at three times the luck", 3, 0, 25, {At(0.75L)}, 1001, 50, 1, 499, 1},
      {"hurt at three times the luck", 4, 0, 25, {At(0.75L), Below(1.0L / 3)}, 1, 30, 1, 499, 2},
      {"points lost at three times the luck", 11, 0, 25, {At(0.75L)}, 1, 50, 0, 499, 1},
      {"item lost at seven times the luck", 10, 0, 25, {At(0.875L), Below(1.0L / 8), Any(), Any()}, 1, 50, 1, 0, 4},
      {"school trap paralyses just under twice the luck", 6, 2, 25, {Above(0.25L), Under(0.5L)}, 101, 50, 1, 499, 2},
      {"thief trap passed under twice the luck", 8, 3, 25, {Under(0.5L)}, 1, 50, 1, 499, 1},
      {"thief trap paralyses over a third", 8, 3, 25, {At(0.5L), Above(1.0L / 3)}, 101, 50, 1, 499, 2},
      {"thief trap petrifies under it", 8, 3, 25, {Above(0.5L), Under(1.0L / 3)}, 10001, 50, 1, 499, 2},
      // A member the trap passes over draws his luck all the same.
      {"school trap passes over one not of its school after his draw", 6, 0, 25, {Above(0.25L)}, 1, 50, 1, 499, 1},
      {"thief trap passes over one who is no thief after his draw", 8, 0, 25, {Above(0.5L)}, 1, 50, 1, 499, 1},
  };
  for (const Case& c : cases) {
    Alone(c.cls, 1, c.luck);
    for (int L = 0; L < 8; ++L) {
      g.MemberStats(0, MemberStats::PriestPoints + L) = 1;
      g.MemberStats(0, MemberStats::MagePoints + L) = 1;
    }
    for (int k = 0; k < 8; ++k) {
      g.MemberStats(0, MemberStats::ItemSlots + k) = k == 0 ? 499 : 0;
      g.MemberStats(0, MemberStats::SlotFlagsColumn(k + 1)) = 10;
    }
    const uint32_t seed = Spring(c.kind, c.draws);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.condition);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.hp);
    EXPECT_EQ(g.MemberStats(0, MemberStats::PriestPoints + 7), c.points);
    EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), c.item);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
  }
}

// Kinds 6 to 8 draw each member's luck whoever he is, and the roll that
// follows it for each member they strike, whatever else decides: one row a
// state, each with the draws it takes. Classes: 1 priest, 2 mage, 3 thief,
// 4 fighter and priest, 5 fighter and mage, 6 fighter and thief, 7 priest
// and mage. Luck 25: kind 6 or 7 passes a member under a quarter, then
// paralyses him under a half; kind 8 passes him under a half, then
// paralyses him over a third.
TEST_F(TrapLuckEdges, EveryMemberDrawsHisLuckAndEveryOneStruckHisHarm) {
  struct Case {
    const char* what;
    int kind, cls;
    float before, luck;
    std::vector<Window> draws;
    float after;
    int used;
  };
  const Window pass6 = Under(0.25L), strike6 = Above(0.25L), pass8 = Under(0.5L), strike8 = Above(0.5L);
  const Case cases[] = {
      {"school trap: the dead", 6, 2, 20000, 25, {strike6}, 20000, 1},
      {"school trap: the lost", 7, 1, 30000, 25, {strike6}, 30000, 1},
      {"school trap: a stone of its school, paralysed", 6, 2, 10001, 25, {strike6, Below(0.5L)}, 10101, 2},
      {"school trap: a stone of its school, petrified again", 7, 1, 10001, 25, {strike6, Above(0.5L)}, 10001, 2},
      {"school trap: a stone passed by his luck", 6, 2, 10001, 25, {pass6}, 10001, 1},
      {"school trap: the poisoned, petrified", 6, 2, 1001, 25, {strike6, Above(0.5L)}, 11001, 2},
      {"school trap: the asleep, paralysed", 7, 1, 11, 25, {strike6, Below(0.5L)}, 111, 2},
      {"school trap: the paralysed, petrified", 6, 2, 101, 25, {strike6, Above(0.5L)}, 10101, 2},
      {"school trap: a priest under the mages' trap", 6, 1, 1, 25, {strike6}, 1, 1},
      {"school trap: a mage under the priests' trap", 7, 2, 1, 25, {strike6}, 1, 1},
      {"school trap: a fighter too, paralysed after his roll", 6, 5, 1, 25, {strike6, Above(0.5L)}, 101, 2},
      {"school trap: a mage too, paralysed after his roll", 7, 7, 1, 25, {strike6, Above(0.5L)}, 101, 2},
      {"school trap: a poisoned fighter too, paralysed after his roll", 7, 4, 1001, 25, {strike6, Above(0.5L)}, 1101,
       2},
      {"school trap: a thief, of no school", 6, 3, 1, 25, {strike6}, 1, 1},
      {"school trap: the luck of 100 always passes", 6, 2, 1, 100, {Any()}, 1, 1},
      {"thief trap: the dead", 8, 3, 20000, 25, {strike8}, 20000, 1},
      {"thief trap: a soul", 8, 6, 25000, 25, {strike8}, 25000, 1},
      {"thief trap: a stone", 8, 3, 10001, 25, {strike8}, 10001, 1},
      {"thief trap: a paralysed and poisoned stone", 8, 6, 11101, 25, {strike8}, 11101, 1},
      {"thief trap: the poisoned, paralysed", 8, 3, 1001, 25, {strike8, Above(1.0L / 3)}, 1101, 2},
      {"thief trap: the asleep, petrified", 8, 3, 11, 25, {strike8, Below(1.0L / 3)}, 10011, 2},
      {"thief trap: the paralysed, petrified", 8, 6, 101, 25, {strike8, Below(1.0L / 3)}, 10101, 2},
      {"thief trap: a fighter too, petrified all the same", 8, 6, 1, 25, {strike8, Below(1.0L / 3)}, 10001, 2},
      {"thief trap: a mage, no thief", 8, 2, 1, 25, {strike8}, 1, 1},
      {"thief trap: a priest and mage, no thief", 8, 7, 1, 25, {strike8}, 1, 1},
      {"thief trap: a thief passed by his luck", 8, 6, 1001, 25, {pass8}, 1001, 1},
      {"thief trap: the luck of 50 always passes", 8, 3, 1, 50, {Any()}, 1, 1},
  };
  for (const Case& c : cases) {
    Alone(c.cls, c.before, c.luck);
    const uint32_t seed = Spring(c.kind, c.draws);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.after);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 50);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used);
  }
}

// The harm of the kinds after their luck tests: a member of 50 hit points
// (of 100), stats of 10 and one item, with what each case changes.
class TrapHarm : public TrapLuckEdges {
 protected:
  void Members(int n) {
    g.PartyState[PartyState::Count] = 0;
    for (int s = 0; s < n; ++s) {
      Member(s, s == 0 ? "N" : "M", 0, 10, 50, 100, 1);
      g.PartyCombat(s, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 10;
      for (int k = 0; k < 8; ++k) {
        g.MemberStats(s, MemberStats::ItemSlots + k) = k == 0 ? 499 : 0;
        g.MemberStats(s, MemberStats::SlotFlagsColumn(k + 1)) = 10;
      }
    }
    f.ChestMember = 1;
  }
  float Stat(int s, int k) { return g.MemberStats(s, MemberStats::StatColumn(k)); }
};

// An equipped item is passed over above half the draw: at half it goes.
TEST_F(TrapHarm, AnEquippedItemIsKeptAboveHalf) {
  struct Case {
    std::vector<Window> draws;
    float item;
    int used;
  };
  const Window slot1 = Below(1.0L / 8), a = Any();
  const Case cases[] = {
      {{Above(0.35L), slot1, a, At(0.5L)}, 0, 4},
      {{Above(0.35L), slot1, a, Under(0.5L)}, 0, 4},
      {{Above(0.35L), slot1, a, Over(0.5L), slot1, a, Below(0.5L)}, 0, 7},
  };
  for (const Case& c : cases) {
    Members(1);
    g.MemberStats(0, MemberStats::StatSlot) = 1010;  // stat 10, slot 1 equipped
    const uint32_t seed = Spring(TrapKind::ItemsLost, c.draws);
    EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), c.item);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used) << c.draws.size();
  }
}

// A drain takes one point now at each of the eight levels, never the maximum.
TEST_F(TrapHarm, PointsDrainedNowAtEachLevelNotTheMaximum) {
  Members(1);
  for (int L = 0; L < 8; ++L)
    for (int column : {MemberStats::PriestPoints, MemberStats::MagePoints, MemberStats::PriestPointsMax,
                       MemberStats::MagePointsMax})
      g.MemberStats(0, column + L) = 3;
  Spring(TrapKind::PointsDrained, {Over(0.3L)});
  for (int L = 0; L < 8; ++L) {
    EXPECT_EQ(g.MemberStats(0, MemberStats::PriestPoints + L), 2) << L;
    EXPECT_EQ(g.MemberStats(0, MemberStats::MagePoints + L), 2) << L;
    EXPECT_EQ(g.MemberStats(0, MemberStats::PriestPointsMax + L), 3) << L;
    EXPECT_EQ(g.MemberStats(0, MemberStats::MagePointsMax + L), 3) << L;
  }
}

// The stat lowered: the member INT(draw x members + 1), the stat INT(draw x 8),
// drawn again while it is below 2; a party with no stat of 2 loses none.
TEST_F(TrapHarm, TheStatLoweredIsOneOfEightOfAnyMember) {
  struct Case {
    const char* what;
    int members;
    int member, stat;  // the only stat of 2 or more, or -1: all of them
    std::vector<Window> draws;
    int loweredMember, loweredStat;
  };
  const Case cases[] = {
      {"the eighth stat at the top of the draw", 1, -1, -1, {Any(), Over(8.0L / 9)}, 0, 7},
      {"the eighth stat, the only one to lower", 1, 0, 7, {Any(), Over(7.0L / 8)}, 0, 7},
      {"the last member's, the only one", 2, 1, 0, {Over(0.5L), Below(1.0L / 8)}, 1, 0},
  };
  for (const Case& c : cases) {
    Members(c.members);
    if (c.member >= 0)
      for (int s = 0; s < c.members; ++s)
        for (int k = 0; k < Stat::Count; ++k)
          g.MemberStats(s, MemberStats::StatColumn(k)) = s == c.member && k == c.stat ? 10 : 1;
    const uint32_t seed = Spring(TrapKind::StatLowered, c.draws);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(drawpin::DrawsSince(seed), 2);
    EXPECT_EQ(Stat(c.loweredMember, c.loweredStat), 9);
    EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), 499);
  }
}

// Nothing to take: no stat of 2 or more (an item held beside them counts
// for nothing), or nobody alive. The trap draws nothing and changes nothing.
TEST_F(TrapHarm, NothingToTakeDrawsNothing) {
  Members(1);
  for (int k = 0; k < Stat::Count; ++k) g.MemberStats(0, MemberStats::StatColumn(k)) = 1;
  uint32_t seed = Spring(TrapKind::StatLowered, {Any()});
  EXPECT_EQ(drawpin::DrawsSince(seed), 0);
  EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), 499);
  Members(2);
  for (int s = 0; s < 2; ++s) g.MemberStats(s, MemberStats::Condition) = Cond::Dead;
  seed = Spring(TrapKind::SoulTaken, {Any()});
  EXPECT_EQ(drawpin::DrawsSince(seed), 0);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), Cond::Dead);
}

// The soul is taken from a living member, the first one included.
TEST_F(TrapHarm, TheSoulOfTheOneLivingMember) {
  Members(2);
  g.MemberStats(1, MemberStats::Condition) = Cond::Dead;
  const uint32_t seed = Spring(TrapKind::SoulTaken, {Below(0.5L)});
  EXPECT_EQ(drawpin::DrawsSince(seed), 1);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), Cond::Soul);
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), Cond::Dead);
}

// The handler's hurt is INT of three draws x 15 and 3; the whole party's graze
// a tenth of the level's second piece.
TEST_F(TrapHarm, TheHandlersThreeDrawsAndThePartysGraze) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    Members(1);
    con::SetRndState(seed);
    const con::Ext a = con::Rnd(), b = con::Rnd(), c = con::Rnd();
    f.ChestTrap = TrapKind::HandlerHurt;
    con::SetRndState(seed);
    TrapEffect(g, f);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 50 - static_cast<int>(con::Int(a * 15 + b * 15 + c * 15 + 3))) << seed;
  }
  Members(2);
  g.MemberStats(1, MemberStats::LevelPieces + 1) = 10;
  Spring(TrapKind::PartyGrazed, {});
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 50);
  EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 49);
}

// A member dies below one hit point, not at one.
TEST_F(TrapHarm, DeathBelowOneHitPoint) {
  struct Case { double hp; float condition; double after; };
  for (const Case c : {Case{1, 1, 1}, Case{0.5, 1, 0}, Case{0, 1, 0}, Case{1.5, 1, 1.5}}) {
    Members(1);
    g.MemberValues(0, MemberValues::HP) = c.hp;
    TrapDeathCheck(g, 0);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), c.after) << c.hp;
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.after >= 1 ? 1 : Cond::Dead) << c.hp;
  }
}

}  // namespace
}  // namespace game
