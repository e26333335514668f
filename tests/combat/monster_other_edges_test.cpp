// A monster's other actions at the edges of their draws: the call, the
// thief's gate and its victim, the gaze, and the breath's luck roll.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/fight_turns.h"
#include "common/draw_pins.h"
#include "console/console.h"
#include "fight_fixture.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

// ALICE, BOB and CAROL, every effective stat 0, against three kobolds of 9
// hit points; monster 0 of group 0 takes the turn.
struct OtherEdge {
  std::unique_ptr<testing::FightParty> p = std::make_unique<testing::FightParty>();
  OtherEdge() {
    con::Cls();
    p->Join(0, "ALICE", 0, 2, 5, 40);
    p->Join(1, "BOB", 0, 2, 5, 40);
    p->Join(2, "CAROL", 0, 2, 5, 40);
    p->Group(0, 3, 9);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < Stat::Count; ++k) p->g.PartyCombat(r, PartyCombat::EffectiveStatColumn(k)) = 0;
  }
  int Turn(float action, const std::vector<Window>& draws) {
    p->g.MonsterState(0, 0, MonsterState::Action) = action;
    const uint32_t seed = drawpin::StateFor(draws);
    p->f.FightRow = 1;
    p->f.FightSlot = 0;
    MonsterTurn(p->g, p->f);
    return drawpin::DrawsSince(seed);
  }
  float& Stat(int r, int k) { return p->g.PartyCombat(r, PartyCombat::EffectiveStatColumn(k)); }
};

// A call succeeds up to six in ten while the round has seen at most eight
// of the group's monsters: the ninth is the last the group can hold.
TEST(MonsterOtherEdges, ACallSucceedsUpToSixInTen) {
  struct Case {
    Window draw;
    float alive;
    float roundSize = 3;
  };
  for (const Case c : {Case{Under(0.6L), 4}, Case{Over(0.6L), 3}, Case{Under(0.6L), 4, 8}, Case{Under(0.6L), 3, 9}}) {
    OtherEdge e;
    e.p->g.GroupRoundSize(0, 0) = c.roundSize;
    e.p->g.MonsterGroupStats(0, MonsterGroupStats::HPBase) = 4;
    EXPECT_EQ(e.Turn(3, {c.draw}), 1);
    EXPECT_EQ(e.p->g.GroupAlive[0], c.alive);
  }
}

// The newcomer: the group's base hit points and a roll of its die for each
// of its dice; the speed code's last two digits and a roll of its hundreds'
// die for each thousand; the spell slots of the magic code's thousands
// (priest) and hundreds (mage) digits.
TEST(MonsterOtherEdges, TheNewcomersHitPointsSpeedAndSpells) {
  struct Case {
    float speedCode, magic;
    std::vector<Window> draws;  // the call, the hit die, the speed dice
    float hp, speed;
    float slots[4];             // columns 4 to 7
  };
  const Window called = Below(0.6L);
  const Case cases[] = {
      {1345, 5610, {called, Between(0.5L, 4.0L / 6), Above(2.0L / 3)}, 8, 48, {3456, 2, 4567, 23}},
      {2001, 1100, {called, Below(1.0L / 6), Any(), Any()}, 5, 3, {2, 0, 2, 0}},
  };
  for (const Case& c : cases) {
    OtherEdge e;
    e.p->g.GroupRoundSize(0, 0) = 3;
    e.p->g.MonsterGroupStats(0, MonsterGroupStats::HPBase) = 4;
    e.p->g.MonsterGroupStats(0, MonsterGroupStats::HPDiceCount) = 1;
    e.p->g.MonsterGroupStats(0, MonsterGroupStats::HPDice) = 6;
    e.p->g.MonsterGroupStats(0, MonsterGroupStats::SpeedCode) = c.speedCode;
    e.p->g.MonsterGroupStats(0, MonsterGroupStats::MagicCode) = c.magic;
    EXPECT_EQ(e.Turn(3, c.draws), static_cast<int>(c.draws.size())) << c.speedCode;
    EXPECT_EQ(e.p->g.MonsterState(0, 3, MonsterState::MaxHP), c.hp) << c.speedCode;
    EXPECT_EQ(e.p->g.MonsterSpeed(0, 3), c.speed) << c.speedCode;
    for (int column = 4; column <= 7; ++column)
      EXPECT_EQ(e.p->g.MonsterState(0, 3, column), c.slots[column - 4]) << c.speedCode << " " << column;
  }
}

TEST(MonsterOtherEdges, TheThiefsGateItsVictimAndTheVictimsAgilityAndLuck) {
  // Gate: below floor 21000 stopped when the draw x 10 is below 8; then
  // while the floor is below draw x 13000 + 15000; then below draw x 50000.
  // Victim INT(draw x 3) + 1; kept when agility 25 is above draw x 50 or
  // luck 25 above draw x 100.
  struct Case {
    const char* what;
    float floor;
    std::vector<Window> draws;
    bool stolen;
    int used;
  };
  const Window pass1 = Above(0.8L), pass2 = Below(5.0L / 13), pass3 = Below(0.4L), alice = Below(1.0L / 3);
  const Case cases[] = {
      {"first gate under 8 in 10", 20000, {Under(0.8L)}, false, 1},
      {"over the first gate", 20000, {Over(0.8L), Above(5.0L / 13)}, false, 2},
      {"second gate over 5 in 13", 20000, {pass1, Over(5.0L / 13)}, false, 2},
      {"under the second gate", 20000, {pass1, Under(5.0L / 13), Above(0.4L)}, false, 3},
      {"third gate over 4 in 10", 20000, {pass1, pass2, Over(0.4L)}, false, 3},
      {"stolen under the third gate", 20000, {pass1, pass2, Under(0.4L), alice, Above(0.5L), Above(0.25L)}, true, 6},
      {"stolen at the agility", 20000, {pass1, pass2, pass3, alice, At(0.5L), Above(0.25L)}, true, 6},
      {"stolen at the luck", 20000, {pass1, pass2, pass3, alice, Above(0.5L), At(0.25L)}, true, 6},
      {"kept under the agility", 20000, {pass1, pass2, pass3, alice, Under(0.5L), Above(0.25L)}, false, 6},
      {"kept under the luck", 20000, {pass1, pass2, pass3, alice, Above(0.5L), Under(0.25L)}, false, 6},
      {"the first gate drawn but open from 21000", 21000, {Below(0.8L), Below(6.0L / 13), Below(0.42L), alice,
       Above(0.5L), Above(0.25L)}, true, 6},
      {"the first gate shut at 20999", 20999, {Below(0.8L)}, false, 1},
      {"and open at 21001", 21001, {Below(0.8L), Below(6.0L / 13), Below(0.42L), alice, Above(0.5L), Above(0.25L)},
       true, 6},
      // Each gate holds the floor below its draw: a floor equal to it passes.
      {"the second gate's draw equal to the floor", 21500, {Any(), At(0.5L), Below(0.43L), alice, Above(0.5L),
       Above(0.25L)}, true, 6},
      {"the third gate's draw equal to the floor", 25000, {Any(), Below(10000.0L / 13000), At(0.5L), alice,
       Above(0.5L), Above(0.25L)}, true, 6},
      {"another victim", 20000, {pass1, pass2, pass3, Over(1.0L / 3), Above(0.5L), Above(0.25L)}, false, 6},
      // CAROL carries nothing: the thief gives up unless draw x 500 is above
      // 3, and then draws a victim again.
      {"nothing on CAROL, given up", 20000, {pass1, pass2, pass3, Above(2.0L / 3), Under(3.0L / 500)}, false, 5},
      {"nothing on CAROL, ALICE next", 20000,
       {pass1, pass2, pass3, Above(2.0L / 3), Over(3.0L / 500), alice, Above(0.5L), Above(0.25L)}, true, 8},
  };
  for (const Case& c : cases) {
    OtherEdge e;
    e.p->g.PartyState[PartyState::Floor] = c.floor;
    e.p->g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 3000;
    for (int r = 0; r < 3; ++r) {
      e.Stat(r, 4) = 25;
      e.Stat(r, 6) = 25;
    }
    e.p->g.MemberStats(0, MemberStats::ItemSlots) = 101;
    e.p->g.MemberStats(1, MemberStats::ItemSlots) = 202;
    // The word after the eighth slot holds CAROL's hit points: no item.
    e.p->g.MemberStats(2, MemberStats::HPPieces) = 40;
    const int used = e.Turn(4, c.draws);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(e.p->g.MemberStats(0, MemberStats::ItemSlots) == 0, c.stolen);
    EXPECT_EQ(used, c.used);
  }
}

// The thief looks through all eight slots for one not worn, each slot by its
// own flags.
TEST(MonsterOtherEdges, TheThiefTakesAnUnwornItemFromAnySlot) {
  struct Case {
    int slot;          // ALICE's only item, 1 to 8
    float firstFlags;  // the flags word of slot 1
  };
  for (const Case c : {Case{8, 15}, Case{2, 1015}}) {
    OtherEdge e;
    e.p->g.PartyState[PartyState::Floor] = 20000;
    e.p->g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 3000;
    e.Stat(0, 4) = 25;
    e.Stat(0, 6) = 25;
    e.p->g.MemberStats(0, MemberStats::StatSlot) = c.firstFlags;
    e.p->g.MemberStats(0, MemberStats::ItemSlots + c.slot - 1) = 101;
    const int used = e.Turn(4, {Above(0.8L), Below(5.0L / 13), Below(0.4L), Below(1.0L / 3), Above(0.5L), Above(0.25L)});
    EXPECT_EQ(e.p->g.MemberStats(0, MemberStats::ItemSlots + c.slot - 1), 0) << c.slot;
    EXPECT_EQ(used, 6) << c.slot;
  }
}

TEST(MonsterOtherEdges, AGazeHoldsUnlessTwiceAgilityAndLuckIsAboveItsDraw) {
  // CAROL: agility 10, luck 10: 30 against draw x 140, or x 100 on guard;
  // with luck 5, 25 against a draw of exactly a quarter holds.
  struct Case {
    float command;
    Window draw;
    float after;
    float luck = 10;
  };
  const Case cases[] = {{1, Under(30.0L / 140), 1}, {1, Over(30.0L / 140), 11},
                        {5, Under(0.3L), 1},        {5, Over(0.3L), 11},
                        {5, At(0.25L), 11, 5}};
  for (const Case& c : cases) {
    OtherEdge e;
    e.Stat(2, 4) = 10;
    e.Stat(2, 6) = c.luck;
    e.p->g.PartyCombat(2, PartyCombat::Command) = c.command;
    EXPECT_EQ(e.Turn(35, {c.draw}), 1);
    EXPECT_EQ(e.p->g.MemberStats(2, MemberStats::Condition), c.after) << c.command;
  }
}

TEST(MonsterOtherEdges, TheBreathIsHalvedWhenLuckTimesSixOrEightIsAboveItsDraw) {
  // Nine hit points breathe five, halved to three. ALICE has luck 25 (150 in
  // 200), BOB on guard luck 20 (160 in 200); CAROL is asleep and draws nothing.
  struct Case {
    Window alice, bob;
    double aliceHp, bobHp;
  };
  const Case cases[] = {{Under(0.75L), Above(0.8L), 37, 35},
                        {Below(0.75L), Over(0.8L), 37, 35},
                        {Over(0.75L), Below(0.8L), 35, 37},
                        {Above(0.75L), Under(0.8L), 35, 37}};
  for (const Case& c : cases) {
    OtherEdge e;
    e.Stat(0, 6) = 25;
    e.Stat(1, 6) = 20;
    e.p->g.PartyCombat(1, PartyCombat::Command) = 5;
    e.p->g.MemberStats(2, MemberStats::Condition) = 11;
    e.p->g.MonsterGroupStats(0, MonsterGroupStats::MagicCode) = 10;
    EXPECT_EQ(e.Turn(2, {c.alice, c.bob}), 2);
    EXPECT_EQ(e.p->g.MemberValues(0, MemberValues::HP), c.aliceHp);
    EXPECT_EQ(e.p->g.MemberValues(1, MemberValues::HP), c.bobHp);
    EXPECT_EQ(e.p->g.MemberValues(2, MemberValues::HP), 35);
  }
}

}  // namespace
}  // namespace game
