/*
 * Builds small parties by hand and checks what a finished fight leaves behind: who is woken, which
 * floor and position the party holds, and which step of the game comes next. Most tests set the
 * game words a fight would have left, call AfterFight directly and compare its return value and
 * the changed words. The last one starts whole encounters in a headless run and looks at the kind
 * they record in the walk state.
 */
#include "explore/fight_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/front_ends.h"
#include "game/packed.h"
#include "game/party_fixture.h"
#include "labyrinth/floor_fixture.h"

namespace game {
namespace {

class AfterTheFight : public testing::PartyFixture {
 protected:
  WalkState w;
  // Starts from a fresh Game so that the cases of a loop do not leak into each other; w is not
  // reset and carries over. Roster slot i becomes party position i.
  void Party(const std::vector<float>& conditions) {
    g = Game{};
    PartyFixture::SetUp();
    for (size_t i = 0; i < conditions.size(); ++i) {
      MakeCharacter(static_cast<int>(i), "M", 0, 1, 5, 10, conditions[i]);
      Join(static_cast<int>(i));
    }
    g.PartyState[PartyState::Floor] = 7;
    g.GameState[GameState::NoMapSave] = 1;
  }
  float Condition(int s) const { return g.MemberStats(s, MemberStats::Condition); }
};

TEST_F(AfterTheFight, WakesSleepersUpToTheFirstWhoCanAct) {
  struct Case {
    std::vector<float> before, after;
  };
  // The tens digit 1 is sleep. Waking goes down the party and stops at the first member able to
  // act: in the last case the dead 20000 is passed over, 111 loses its sleep but stays paralysed
  // at 101, so the third is woken too.
  const Case cases[] = {
      {{1, 11}, {1, 11}},
      {{11, 1}, {1, 1}},
      {{11, 11, 11}, {1, 11, 11}},
      {{1011, 11}, {1001, 11}},
      {{20000, 111, 11}, {20000, 101, 1}},
  };
  for (const auto& c : cases) {
    Party(c.before);
    // Differs from the 7 that Party puts in the party's floor word, so the check below shows that
    // AfterFight brings CurrentFloor back in line.
    g.CurrentFloor = 3;
    EXPECT_EQ(AfterFight(g, w), Where::ResumeAfterFight);
    EXPECT_EQ(g.CurrentFloor, 7);
    for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(Condition(static_cast<int>(i)), c.after[i]) << i;
  }
}

TEST_F(AfterTheFight, DuelsAndReturnsToTownComeFirst) {
  // The mad member is held as roster slot plus one, with 0 for nobody. Spell code 2500 asks for
  // town, and wins when a mad member is set as well.
  struct Case {
    float mad, spell;
    Where next;
  };
  // A mad member in roster slot 0 is 1.
  const Case cases[] = {{2, 0, Where::ResumeAfterFight}, {1, 0, Where::ResumeAfterFight}, {2, 2500, Where::Town},
                        {0, 2500, Where::Town}};
  for (const auto& c : cases) {
    Party({11, 11});
    g.GameState[GameState::MadMember] = c.mad;
    g.GameState[GameState::SpellCode] = c.spell;
    EXPECT_EQ(AfterFight(g, w), c.next) << c.mad << " " << c.spell;
    EXPECT_EQ(g.GameState[GameState::MadMember], 0);
    EXPECT_EQ(Condition(0), 11);  // nobody was woken
  }
}

TEST_F(AfterTheFight, APartyBeatenInTheBonusLabyrinthIsCarriedToTown) {
  // Nobody here can act: 20000 is dead, and 11011 would still be petrified at 11001 with its sleep
  // taken away.
  Party({20000, 11000 + 11});
  g.GameState[GameState::BonusFloor] = 4;
  g.GameState[GameState::GuardianFight] = 1;
  g.PartyState[PartyState::Position] = 10305;
  EXPECT_EQ(AfterFight(g, w), Where::Town);
  EXPECT_EQ(g.GameState[GameState::LeftFloor], 4);
  EXPECT_EQ(g.GameState[GameState::BonusFloor], 0);
  EXPECT_EQ(g.GameState[GameState::GuardianFight], 0);
  EXPECT_EQ(g.PartyState[PartyState::Count], 0);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
  EXPECT_EQ(g.MemberStats(0, MemberStats::LeftFloor), 0);
}

TEST_F(AfterTheFight, TheGuardianBeatenTakesThePartyBackToTheNormalFloor) {
  Party({1});
  g.PartyState[PartyState::Position] = 10305;
  g.GameState[GameState::BonusFloor] = 4;
  g.GameState[GameState::GuardianFight] = 1;
  // The stored return position replaces 10305 and is then zeroed, while the floor comes from
  // BonusFloor, not from the 7 set by Party.
  w.BonusReturnPosition = 20911;
  EXPECT_EQ(AfterFight(g, w), Where::ResumeAfterFight);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 4);
  EXPECT_EQ(g.PartyState[PartyState::Position], 20911);
  EXPECT_EQ(w.BonusReturnPosition, 0);
  EXPECT_EQ(g.GameState[GameState::BonusFloor], 0);
  EXPECT_EQ(g.GameState[GameState::GuardianFight], 0);
  EXPECT_EQ(g.GameState[GameState::LeavingBonus], 0);
}

TEST_F(AfterTheFight, EncounterKindsAndAStaleReturnToTown) {
  Party({1});
  fixture::WalledFloor(g);
  w.SquareX = 4;
  w.SquareY = 9;
  struct Case {
    int mark;
    bool lair;
    float kind;
  };
  // With no lair, an unmarked square gives kind 1 and each nonzero mark tried gives 2. A lair
  // gives 3 even on mark 0.
  const Case cases[] = {{0, false, 1}, {2, false, 2}, {1, false, 2}, {102, false, 2}, {0, true, 3}};
  for (const auto& c : cases) {
    g.FloorMap(4, 9, 3) = static_cast<float>(c.mark);
    // A return to town left over from an earlier fight does not carry this one to town.
    g.GameState[GameState::SpellCode] = 2500;
    // The fight itself runs until the (empty) script ends at its first question.
    con::HeadlessRun run;
    con::RunHeadless(run, [&] {
      if (c.lair) LairEncounter(g, w); else RandomEncounter(g, w);
      return 0;
    });
    EXPECT_EQ(w.EncounterKind, c.kind) << c.mark;
    EXPECT_NE(g.GameState[GameState::SpellCode], 2500) << c.mark;
  }
}

}  // namespace
}  // namespace game
