// The round: its opening, the flight, the monsters' choices and the schedule.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/fight.h"
#include "common/test_folder.h"
#include "console/files.h"
#include "console/console.h"
#include "runtime/random.h"
#include "fight_fixture.h"
#include "game/party_combat.h"
#include "game/random_table.h"
#include "labyrinth/flread.h"

namespace game {
namespace {

using testing::FightParty;
using testing::Sj;

// Two things decide a line: group 0 counts three monsters but only two able to act, since one
// carries a status, and an unidentified group shows a general name with a question mark instead of
// its own.
TEST(RoundOpening, GroupLinesShowTheNameTheCountAndTheMonstersAbleToAct) {
  con::Cls();
  FightParty p;
  p.Group(0, 3);
  p.g.GroupUnidentified[0] = 1;
  p.g.MonsterState(0, 1, MonsterState::Status) = 1;
  p.Group(1, 2);
  p.g.GroupUnidentified[1] = 0;
  p.g.GroupNames(1, 0) = "MAJOR RAT";
  p.g.MonsterId[2] = -1;
  p.g.GroupAlive[2] = 2;
  p.Group(3, 0);
  con::Locate(10, 3);
  con::Print("3");
  GroupLines(p.g, p.f);
  EXPECT_EQ(p.Row(1, 14, 8), "KOBOLD ?");
  // The lengths compared below are those of the converted strings, so they must be taken after Sj
  // has run.
  const std::string three = Sj(" 3  (行動可能  2 )"), two = Sj(" 2  (行動可能  2 )");
  EXPECT_EQ(p.Row(1, 54, three.size()), three);
  EXPECT_EQ(p.Row(2, 14, 9), "MAJOR RAT");
  EXPECT_EQ(p.Row(2, 54, two.size()), two);
  // Group k prints on row k + 1, so these are groups 2 and 3. One has no monster id although its
  // count says 2, the other was set up with a count of 0; either is enough to leave all 80 columns
  // blank.
  EXPECT_EQ(con::GridRow(3), std::string(80, ' '));
  EXPECT_EQ(con::GridRow(4), std::string(80, ' '));
}

TEST(RoundOpening, InitiativeIsCappedAndTheStoneOfSpeedAddsAHundred) {
  struct Case { float agility, speed, stone; bool exact; float party, monster; };
  // The base is twice the agility or speed: 2 x 150 is already at the cap, and 2 x 100 plus the
  // stone's 100 reaches it too. In the last case 2 x 10 plus 100 gives 120 before the roll, and
  // 1007 works like 7, so the thousands do not matter to the stone's effect.
  const Case cases[] = {{150, 150, 0, true, 300, 300}, {100, 50, 7, true, 300, 0}, {10, 10, 1007, false, 120, 20}};
  for (const Case& c : cases) {
    FightParty p;
    p.Join(0, "A");
    p.g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Agility)) = c.agility;
    p.Group(0, 1);
    p.g.MonsterSpeed(0, 0) = c.speed;
    p.g.GameState[GameState::StoneEffect] = c.stone;
    con::SetRndState(11);
    RollInitiative(p.g, p.f);
    if (c.exact) {
      EXPECT_EQ(p.g.ActionOrder(0, 0), c.party);
    } else {
      EXPECT_GE(p.g.ActionOrder(0, 0), c.party);
      // The die stops growing at 12, and INT(draw x 12) is at most 11, which bounds the roll
      // whatever the seed.
      EXPECT_LE(p.g.ActionOrder(0, 0), c.party + 11);
      EXPECT_GE(p.g.ActionOrder(1, 0), c.monster);
      EXPECT_LE(p.g.ActionOrder(1, 0), c.monster + 11);
    }
  }
}

TEST(RoundOpening, TheSwampIsFoundAtTheBonusLabyrinthsOwnSquare) {
  FightParty p;
  p.g.FloorMap(7, 9, 0) = 117;
  p.g.GameState[GameState::BonusFloor] = 3;
  // The last four digits hold the square as x x 100 + y: 0709 is (7, 9), where the swamp was put
  // above.
  p.g.GameState[GameState::BonusPosition] = 20709;
  RoundSquare(p.g, p.f);
  EXPECT_EQ(p.f.FightSwamp, 1);
  EXPECT_EQ(p.f.FightMeleeTargetNext, 1);
  p.g.GameState[GameState::BonusFloor] = 1;
  RoundSquare(p.g, p.f);
  EXPECT_EQ(p.f.FightSwamp, 1) << "the first bonus floor";
  // The same fight goes on with the flag still at 1, so this call must actively clear it. Off the
  // bonus floors the bonus position is ignored, though it still points at the swamp.
  p.g.GameState[GameState::BonusFloor] = 0;
  RoundSquare(p.g, p.f);
  EXPECT_EQ(p.f.FightSwamp, 0);
}

// ---- Flight ---------------------------------------------------------------------

uint32_t FirstSeedWhere(const std::function<bool()>& draws) {
  // The search has no upper limit, so the condition must be one that some seed can meet. The draws
  // tried here have moved the generator on, which is why callers set the returned seed again
  // before the code under test.
  for (uint32_t seed = 1;; ++seed) {
    con::SetRndState(seed);
    if (draws()) return seed;
  }
}

struct FlightCase {
  FightParty p;
  FlightCase() {
    p.Join(0, "A");
    p.Join(1, "B");
    p.Join(2, "C");
    p.Group(0, 1);
    // One member with command 6 is enough to make the whole party try to flee; the other two give
    // no such command.
    p.g.PartyCombat(2, PartyCombat::Command) = 6;
  }
};

TEST(Flight, NoFlightWithoutACommandToFlee) {
  FlightCase c;
  c.p.g.PartyCombat(2, PartyCombat::Command) = 5;
  con::SetRndState(5);
  EXPECT_EQ(FleeAttempt(c.p.g, c.p.f), FightGo::On);
  // With nobody fleeing the attempt must return before its first draw, or every later roll of the
  // round would shift.
  EXPECT_EQ(con::RndState(), 5u);
}

TEST(Flight, TheBonusLabyrinthAndANoFlightGroupHoldTheParty) {
  // The same kind of seed, with FightSurprise at 1, lets the party get away in the tests below.
  // Here only the bonus floor or the group's flag can be what stops it.
  const uint32_t seed = FirstSeedWhere([] { return con::Rnd() * 20 <= 19; });
  for (const bool bonus : {true, false}) {
    FlightCase c;
    if (bonus) c.p.g.GameState[GameState::BonusFloor] = 4;
    else c.p.g.MonsterGroupStats(0, MonsterGroupStats::NoFlightFlag) = 10000;
    c.p.f.FightSurprise = 1;
    // Slot 5 has no member, yet its command must be cleared as well: a failed flight wipes all six
    // slots, not just those of the members present.
    c.p.g.PartyCombat(5, PartyCombat::Command) = 1;
    con::SetRndState(seed);
    EXPECT_EQ(FleeAttempt(c.p.g, c.p.f), FightGo::On);
    EXPECT_EQ(c.p.f.FightFleeFailed, 1);
    for (int s = 0; s < 6; ++s) EXPECT_EQ(c.p.g.PartyCombat(s, PartyCombat::Command), 0);
  }
}

TEST(Flight, ASuccessPutsThePartyBackAndWakesTheSleepers) {
  const uint32_t seed = FirstSeedWhere([] { return con::Rnd() * 20 <= 19; });
  FlightCase c;
  c.p.f.FightSurprise = 1;
  // Waking takes 10 off the condition and keeps the other digits: 1011 becomes 1001 and 111
  // becomes 101. A condition of 20000 has nothing in the tens and stays as it is.
  c.p.g.MemberStats(0, MemberStats::Condition) = 1011;
  c.p.g.MemberStats(1, MemberStats::Condition) = 111;
  c.p.g.MemberStats(2, MemberStats::Condition) = 20000;
  c.p.g.GameState[GameState::SpellCode] = 2500;
  con::SetRndState(seed);
  EXPECT_EQ(FleeAttempt(c.p.g, c.p.f), FightGo::Exit);
  // Positions are also x x 100 + y. The party lands on 504, and the fight's square, 505, becomes
  // the previous position.
  EXPECT_EQ(c.p.g.PartyState[PartyState::Position], 504);
  EXPECT_EQ(c.p.g.PartyState[PartyState::PreviousPosition], 505);
  EXPECT_EQ(c.p.g.GameState[GameState::SpellCode], 0);
  EXPECT_EQ(c.p.g.MemberStats(0, MemberStats::Condition), 1001);
  EXPECT_EQ(c.p.g.MemberStats(1, MemberStats::Condition), 101);
  EXPECT_EQ(c.p.g.MemberStats(2, MemberStats::Condition), 20000);
}

TEST(Flight, ASuccessClearsNoLairOrFixedFight) {
  const uint32_t seed = FirstSeedWhere([] { return con::Rnd() * 20 <= 19; });
  FlightCase c;
  c.p.f.FightSurprise = 1;
  // The square fled to (5, 4) and the fight's square (5, 5).
  c.p.g.FloorMap(5, 4, 0) = 20;
  // Both squares carry a mark, so a clear at either the old or the new position would show.
  c.p.g.FloorMap(5, 4, 3) = 1;
  c.p.g.FloorMap(5, 5, 3) = 1;
  con::SetRndState(seed);
  // A failed flight would leave the marks alone too, so the checks below mean something only once
  // the party is away.
  ASSERT_EQ(FleeAttempt(c.p.g, c.p.f), FightGo::Exit);
  EXPECT_EQ(c.p.g.FloorMap(5, 4, 0), 20);
  EXPECT_EQ(c.p.g.FloorMap(5, 4, 3), 1);
  EXPECT_EQ(c.p.g.FloorMap(5, 5, 3), 1);
}

// The floor as a party arriving from town finds it.
struct BuiltFloor {
  std::unique_ptr<Game> g = std::make_unique<Game>();
  explicit BuiltFloor(int floor) {
    // The table is filled from a fixed generator state, so each floor built here rests on the same
    // table and two builds can be compared. The table, the depth with its check value and the
    // floor are all set before FLREAD runs.
    con::SetRndState(con::kRndInitialState);
    FillRandomTable(*g);
    g->PartyState[PartyState::DeepestFloor] = 30;
    g->GameState[GameState::DeepestCheck] = DeepestCheckOf(30);
    g->PartyState[PartyState::Floor] = static_cast<float>(floor);
    FLREAD(*g);
  }
};

struct FlightToAnotherFloor : ::testing::Test {
  testing_support::TestFolder folder;
  void SetUp() override { folder.Enter("vorlanis-flight-"); }
  void TearDown() override {
    // Files are closed before the folder is left, so none stays open in a folder that is being
    // given up.
    con::FileCloseAll();
    folder.Leave();
  }
};

TEST_F(FlightToAnotherFloor, TheWalkGoesOnOnTheMapOfTheFloorFledTo) {
  const uint32_t seed = FirstSeedWhere([] { return con::Rnd() * 20 <= 19; });
  // Back from floor 11 to floor 10 (another group), to floor 12 (the same
  // group), and a fight on the floor the party came from.
  for (const int back : {10, 12, 11}) {
    // Building a floor resets the generator, so the flight's seed has to be set after this line.
    // The second floor is the independent reference for the map.
    const BuiltFloor fight(11), fledTo(back);
    FlightCase c;
    // The party in flight shares the reference's random table; with another one the two maps could
    // not be expected to agree.
    c.p.g.RandomTable = fight.g->RandomTable;
    c.p.g.FloorMap = fight.g->FloorMap;
    c.p.g.VisitedGroup = fight.g->VisitedGroup;
    c.p.g.PartyState[PartyState::DeepestFloor] = 30;
    c.p.g.GameState[GameState::DeepestCheck] = DeepestCheckOf(30);
    c.p.g.PartyState[PartyState::Floor] = 11;
    c.p.f.FightFloor = 11;
    c.p.g.PartyState[PartyState::PreviousFloor] = static_cast<float>(back);
    c.p.f.FightSurprise = 1;
    con::SetRndState(seed);
    ASSERT_EQ(FleeAttempt(c.p.g, c.p.f), FightGo::Exit) << back;
    EXPECT_EQ(c.p.g.PartyState[PartyState::Floor], back);
    EXPECT_EQ(c.p.g.PartyState[PartyState::PreviousFloor], 11);
    EXPECT_TRUE(c.p.g.FloorMap == fledTo.g->FloorMap) << back;
    // Floor 10 still belongs to group 1, while 11 and 12 are in group 2, so only the flight to 10
    // changes the group.
    EXPECT_EQ(c.p.g.VisitedGroup, back == 10 ? 1 : 2) << back;
    EXPECT_EQ(c.p.g.PartyState[PartyState::Position], 504) << back;
  }
}

TEST(Flight, AMemberWithoutAgilityOrLuckHoldsEveryoneBack) {
  // Neither outright roll decides: the members' rolls do, and the first
  // member with nothing to roll on fails them.
  const uint32_t seed = FirstSeedWhere([] {
    // The declarators are evaluated left to right, so a is the first draw and b the second, in the
    // order the flight takes them.
    const double a = con::Rnd(), b = con::Rnd();
    return a * 20 <= 19 && b * 10 <= 9;
  });
  // Luck is 0 in both cases, so 40 agility alone carries the flight, while 0 in both fails it.
  // FightSurprise is not set here, since the members' rolls must be reached.
  for (const float agility : {0.0f, 40.0f}) {
    FlightCase c;
    for (int s = 0; s < 3; ++s) {
      c.p.g.PartyCombat(s, PartyCombat::EffectiveStatColumn(Stat::Agility)) = agility;
      c.p.g.PartyCombat(s, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 0;
    }
    con::SetRndState(seed);
    EXPECT_EQ(FleeAttempt(c.p.g, c.p.f), agility == 0 ? FightGo::On : FightGo::Exit) << agility;
  }
}

// ---- The monsters' choice ---------------------------------------------------------

TEST(MonsterChoice, InThePartysFreeRoundEveryMonsterDoesNothing) {
  FightParty p;
  p.Join(0, "A");
  p.Group(0, 2);
  p.f.FightSurprise = 1;
  con::SetRndState(3);
  MonsterActionChoice(p.g, p.f);
  // All 36 slots get action 6, also the 34 where no monster was placed. The choice is made without
  // a draw, and the surprise is used up by this one round.
  for (int k = 0; k < 4; ++k)
    for (int m = 0; m < 9; ++m) EXPECT_EQ(p.g.MonsterState(k, m, MonsterState::Action), 6);
  EXPECT_EQ(p.f.FightSurprise, 0);
  EXPECT_EQ(con::RndState(), 3u);
}

TEST(MonsterChoice, PlainMonstersAimTheirBlowsInTurnAtTheFrontMembersStanding) {
  struct Case { int standing, monsters; float nextAfter; };
  // Three candidates a monster: 1, 2, 3 with three standing; 1, 2, 1 with two.
  const Case cases[] = {{3, 1, 1}, {2, 1, 2}, {2, 2, 1}, {1, 3, 1}};
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed < 60; seed += 7) {
      FightParty p;
      for (int s = 0; s < 3; ++s) p.Join(s, "M");
      p.Group(0, c.monsters);
      p.f.FightLivingMembers = static_cast<float>(c.standing);
      p.f.FightSurprise = 2;
      con::SetRndState(seed);
      MonsterActionChoice(p.g, p.f);
      EXPECT_EQ(p.f.FightSurprise, 0);
      EXPECT_EQ(p.f.FightMeleeTargetNext, c.nextAfter) << c.standing << " " << c.monsters;
      for (int m = 0; m < c.monsters; ++m) {
        const float action = p.g.MonsterState(0, m, MonsterState::Action);
        // An action is the target x 10 plus a code, and 0 is the code of a blow; 10, 20 and 30 are
        // thus blows at the first three members.
        EXPECT_EQ(static_cast<int>(action) % 10, 0);
        EXPECT_GE(action, 10);
        EXPECT_LE(action, 10 * std::min(3, c.standing));
      }
    }
  }
}

TEST(MonsterChoice, AMonsterThatCannotActKeepsItsLastAction) {
  FightParty p;
  p.Join(0, "A");
  p.Group(0, 3);
  p.g.MonsterState(0, 0, MonsterState::Status) = 1;
  p.g.MonsterState(0, 0, MonsterState::Action) = 25;
  p.g.MonsterState(0, 1, MonsterState::HP) = 0;
  p.g.MonsterState(0, 1, MonsterState::Action) = 4;
  p.f.FightLivingMembers = 1;
  con::SetRndState(8);
  MonsterActionChoice(p.g, p.f);
  EXPECT_EQ(p.g.MonsterState(0, 0, MonsterState::Action), 25);
  EXPECT_EQ(p.g.MonsterState(0, 1, MonsterState::Action), 4);
  EXPECT_EQ(p.g.MonsterState(0, 2, MonsterState::Action), 10);
}

TEST(MonsterChoice, ACasterWithCastsLeftCastsItsBestSpellOffASealedSquareOnly) {
  int spells = 0;
  for (uint32_t seed = 1; seed < 200; seed += 3) {
    // Each seed is played on both squares, so the square's 5 is the only difference between a
    // possible spell and a certain blow.
    for (const float square : {0.0f, 5.0f}) {
      FightParty p;
      p.Join(0, "A");
      p.Group(0, 1, 50);
      p.g.MonsterGroupStats(0, MonsterGroupStats::MagicCode) = 101;  // mage level 1, one attack
      p.g.MonsterState(0, 0, MonsterState::SpellSlots + 2) = 2;        // two casts at level 1
      p.g.FloorMap(5, 5, 0) = square;
      p.f.FightSquareX = 5;
      p.f.FightSquareY = 5;
      p.f.FightLivingMembers = 1;
      con::SetRndState(seed);
      MonsterActionChoice(p.g, p.f);
      const int action = static_cast<int>(p.g.MonsterState(0, 0, MonsterState::Action));
      if (square == 5) {
        EXPECT_EQ(action % 10, 0) << seed;
      } else if (action % 10 == 1) {
        ++spells;
        const int spell = static_cast<int>(p.g.MonsterState(0, 0, MonsterState::SpellChoice));
        EXPECT_GT(spell, 30);
        EXPECT_EQ(static_cast<int>(p.g.SpellTable(spell, SpellTable::Level)) % 10, 1);
      }
    }
  }
  // A caster may still choose a blow on an open square, so single seeds prove nothing; without
  // this check the test would pass if no spell was ever cast.
  EXPECT_GT(spells, 0);
}

// ---- The schedule ---------------------------------------------------------------

TEST(Schedule, TheFrontMembersStrikeTheirMonsterAndTheBackRowWaits) {
  con::Cls();
  FightParty p;
  for (int s = 0; s < 4; ++s) p.Join(s, "M");
  p.Group(0, 2, 1000);
  // The second monster has no HP left but is still counted in its group.
  p.g.MonsterState(0, 1, MonsterState::HP) = 0;
  for (int s = 0; s < 4; ++s) {
    p.g.PartyCombat(s, PartyCombat::Command) = 1;
    p.g.ActionOrder(0, s) = 50;
  }
  p.g.PartyCombat(1, PartyCombat::Target) = 1;  // a fallen monster
  p.g.MemberStats(2, MemberStats::Condition) = 11;
  con::SetRndState(21);
  EXPECT_EQ(InitiativeSchedule(p.g, p.f), FightGo::On);
  // A command that was carried out is set to 0, so a 1 left below means that member did not act:
  // the second aims at the fallen monster, the third is held by condition 11, and the fourth
  // stands behind the front three.
  EXPECT_EQ(p.g.PartyCombat(0, PartyCombat::Command), 0);
  EXPECT_EQ(p.g.PartyCombat(1, PartyCombat::Command), 1);
  EXPECT_EQ(p.g.PartyCombat(2, PartyCombat::Command), 1);
  EXPECT_EQ(p.g.PartyCombat(3, PartyCombat::Command), 1);
  EXPECT_LT(p.g.MonsterState(0, 0, MonsterState::HP), 1000);
  EXPECT_EQ(p.Row(6, 60, 3), " 0 ");
  // The round's size stays 2 although one monster has no HP, so it does not come from counting HP.
  EXPECT_EQ(p.g.GroupRoundSize(0, 0), 2);
}

TEST(Schedule, WearinessAndTheSwampTakeFromTheFightersInitiative) {
  FightParty p;
  for (int s = 0; s < 3; ++s) p.Join(s, "M");
  p.Group(0, 1, 1000);
  const float command[3] = {1, 4, 5};
  for (int s = 0; s < 3; ++s) {
    p.g.PartyCombat(s, PartyCombat::Command) = command[s];
    p.g.ActionOrder(0, s) = 3;
  }
  p.g.PartyCombat(1, PartyCombat::Spell) = 0;
  p.g.GameState[GameState::Affliction] = 2;
  p.f.FightSwamp = 1;
  p.g.ActionOrder(0, 2) = -2;
  con::SetRndState(4);
  InitiativeSchedule(p.g, p.f);
  // Weariness alone stops at 1, so a value of 0 or less shows that the swamp's loss is taken
  // afterwards and has no such floor.
  EXPECT_LE(p.g.ActionOrder(0, 0), 0);   // 3 under weariness, then the swamp
  EXPECT_GE(p.g.ActionOrder(0, 0), -2);
  EXPECT_LE(p.g.ActionOrder(0, 1), 0);
  EXPECT_EQ(p.g.ActionOrder(0, 2), 1);   // the floor of weariness, no swamp for a guard
  // At 0 or below the member gets no turn, so the command is still waiting.
  EXPECT_EQ(p.g.PartyCombat(0, PartyCombat::Command), 1);
}

}  // namespace
}  // namespace game
