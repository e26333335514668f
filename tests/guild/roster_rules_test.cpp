// What the roster shows, and how deletion and exchange move characters and
// keep the party's members the same characters.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "guild/roster_rows.h"
#include "guild/train.h"
#include "guild_fixture.h"

namespace game::guild {
namespace {

using RosterRules = game::testing::GuildFixture;

// A party member counts as in the labyrinth from floor 1 down; in town
// (floor 0) the party's members are free for the guild's operations.
TEST_F(RosterRules, APartyMemberIsInTheLabyrinthFromFloorOne) {
  // Slot 5 holds a character who never joins, so the last case shows that the floor alone does not
  // put someone in the labyrinth. Slots count from 0.
  MakeCharacter(4, "A");
  MakeCharacter(5, "B");
  Join(4);
  struct Case {
    float floor;
    int slot;
    bool inside;
  };
  const Case cases[] = {{0, 4, false}, {1, 4, true}, {2, 4, true}, {1, 5, false}};
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    EXPECT_EQ(InLabyrinthParty(g, c.slot), c.inside) << c.floor << " " << c.slot;
  }
}

TEST_F(RosterRules, ConditionShown) {
  struct Case {
    float word, leftFloor;
    int entry;
  };
  // A floor where the character was left outranks the condition word: 20000 gives entry 9 with
  // floor 3 but 6 in town. Among the lower words the digits have an order of their own: 1001 gives
  // 4, but 1101 gives 3 just as 100 does, and 11 gives the same entry as 1.
  const Case cases[] = {
      {20000, 3, 9}, {1, 1, 9},    {30000, 0, 8}, {25000, 0, 7}, {20000, 0, 6}, {10001, 0, 5},
      {11111, 0, 5}, {1101, 0, 3}, {100, 0, 3},   {1001, 0, 4},  {11, 0, 1},    {1, 0, 1},
  };
  for (const Case& c : cases) {
    // Both cells are written for each case; a floor kept from the first two would turn the later
    // ones into entry 9.
    g.MemberStats(0, MemberStats::Condition) = c.word;
    g.MemberStats(0, MemberStats::LeftFloor) = c.leftFloor;
    EXPECT_EQ(RosterConditionEntry(g, 0), c.entry) << c.word << " floor " << c.leftFloor;
  }
}

// Marks slot s's data so that a move can be followed.
void Mark(Game& g, int s, float mark) {
  // Marks are 100 apart and columns stay below 86, so no two slots share a number: mark 100 fills
  // 100 to 185, mark 200 starts at 200. GlobalColumn is skipped because it belongs to the slot and
  // must not travel with the character.
  for (int c = 0; c < 86; ++c)
    if (c != MemberStats::GlobalColumn) g.MemberStats(s, c) = mark + c;
  // The quarter would show up a value rounded to a whole number on its way.
  for (int v = 0; v < 6; ++v) g.MemberValues(s, v) = mark * 1000.0 + v + 0.25;
  g.MemberNames[s] = "N" + std::to_string(static_cast<int>(mark));
  for (int f = 0; f < 15; ++f) g.MemberFeatures(s, f) = mark + f;
}

// mark names the character expected and s the slot where it should now be; the two differ after a
// move. GlobalColumn is left for the tests to check themselves.
void ExpectMark(const Game& g, int s, float mark, const char* what) {
  for (int c = 0; c < 86; ++c) {
    if (c == MemberStats::GlobalColumn) continue;
    EXPECT_EQ(g.MemberStats(s, c), mark + c) << what << " slot " << s << " col " << c;
  }
  for (int v = 0; v < 6; ++v) EXPECT_EQ(g.MemberValues(s, v), mark * 1000.0 + v + 0.25) << what << " slot " << s;
  EXPECT_EQ(g.MemberNames[s], "N" + std::to_string(static_cast<int>(mark))) << what;
  for (int f = 0; f < 15; ++f) EXPECT_EQ(g.MemberFeatures(s, f), mark + f) << what << " slot " << s;
}

TEST_F(RosterRules, DeletionMovesLaterCharactersUpAndRenumbersTheParty) {
  for (int s = 0; s < 20; ++s) {
    Mark(g, s, static_cast<float>(100 * (s + 1)));
    g.MemberStats(s, MemberStats::GlobalColumn) = static_cast<float>(5000 + s);
  }
  // The list gives roster numbers, which are one more than the slots that Join takes.
  for (float e : {5, 3, 7, 1}) Join(static_cast<int>(e) - 1);
  DeleteFromRoster(g, 2);  // roster number 3, at party position 2
  for (int s = 0; s < 2; ++s) ExpectMark(g, s, static_cast<float>(100 * (s + 1)), "before the deleted one");
  // Slot 2 began with mark 300 and must now hold 400, the mark of slot 3, and so on up to slot 18.
  for (int s = 2; s < 19; ++s) ExpectMark(g, s, static_cast<float>(100 * (s + 2)), "moved up");
  EXPECT_EQ(g.MemberNames[19], "");
  for (int c = 0; c < 86; ++c) {
    if (c == MemberStats::GlobalColumn) continue;
    EXPECT_EQ(g.MemberStats(19, c), 0) << c;
  }
  for (int v = 0; v < 6; ++v) EXPECT_EQ(g.MemberValues(19, v), 0);
  // A cleared slot's features are not all zero: 1 to 6 go back to 2.
  const std::array<float, 15> defaults = {0, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int f = 0; f < 15; ++f) EXPECT_EQ(g.MemberFeatures(19, f), defaults[f]) << f;
  for (int s = 0; s < 20; ++s) EXPECT_EQ(g.MemberStats(s, MemberStats::GlobalColumn), 5000 + s) << s;
  // Cell 0 is the member count and the cells after it are roster numbers. From 5, 3, 7, 1 number 3
  // drops out, the places behind it close up, and numbers above 3 fall by one: 4, 6, 1, with zeros
  // after them.
  const std::vector<float> party = {3, 4, 6, 1, 0, 0, 0};
  for (int e = 0; e <= 6; ++e) EXPECT_EQ(g.PartyState[e], party[static_cast<size_t>(e)]) << e;
}

TEST_F(RosterRules, DeletingSomeoneOutsideThePartyOnlyRenumbers) {
  for (int s = 0; s < 6; ++s) MakeCharacter(s, "A");
  for (int s : {0, 5, 3}) Join(s);
  DeleteFromRoster(g, 1);
  // The members were numbers 1, 6 and 4. Number 2 is deleted, so 6 and 4 become 5 and 3 while 1
  // and the count stay.
  const std::vector<float> party = {3, 1, 5, 3, 0};
  for (int e = 0; e <= 4; ++e) EXPECT_EQ(g.PartyState[e], party[static_cast<size_t>(e)]) << e;
  DeleteFromRoster(g, 19);  // nothing moves; an empty slot cleared
  EXPECT_EQ(g.PartyState[0], 3);
}

TEST_F(RosterRules, ExchangeSwapsTwoCharactersAndTheirPartyPlaces) {
  for (int s = 0; s < 20; ++s) {
    Mark(g, s, static_cast<float>(100 * (s + 1)));
    g.MemberStats(s, MemberStats::GlobalColumn) = static_cast<float>(5000 + s);
  }
  for (int s : {14, 2, 0}) Join(s);
  ExchangeInRoster(g, 0, 14);
  ExpectMark(g, 0, 1500, "partner's data in T");
  ExpectMark(g, 14, 100, "T's data in the partner's slot");
  ExpectMark(g, 2, 300, "untouched");
  EXPECT_EQ(g.MemberStats(0, MemberStats::GlobalColumn), 5000);
  EXPECT_EQ(g.MemberStats(14, MemberStats::GlobalColumn), 5014);
  // The party was 15, 3, 1. Each place keeps its character, so the numbers 15 and 1 trade places.
  const std::vector<float> party = {3, 1, 3, 15};
  for (int e = 0; e <= 3; ++e) EXPECT_EQ(g.PartyState[e], party[static_cast<size_t>(e)]) << e;
  // GameState cells 2 to 4 do not mirror the new party cells; they read 15, 3, 1, as the party
  // stood before the exchange.
  const std::vector<float> copy = {15, 3, 1};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.GameState[2 + i], copy[static_cast<size_t>(i)]) << i;
}

TEST_F(RosterRules, ExchangeWithOnlyOneInTheParty) {
  for (int s = 0; s < 5; ++s) MakeCharacter(s, "A");
  Join(4);
  Join(1);
  // A party of two has cells 2 and 3 for its copy, so this value in cell 4 shows any write beyond
  // them.
  g.GameState[4] = 77;
  ExchangeInRoster(g, 1, 3);
  // Only slot 1 is in the party. Its number 2 becomes 4, and number 5 is not touched.
  EXPECT_EQ(g.PartyState[1], 5);
  EXPECT_EQ(g.PartyState[2], 4);
  EXPECT_EQ(g.GameState[4], 77) << "cells past the party are left alone";
  // Only the count is zeroed; the old numbers stay in the places after it, so the exchange must go
  // by the count.
  g.PartyState[0] = 0;
  g.GameState[2] = 9;
  ExchangeInRoster(g, 0, 2);
  EXPECT_EQ(g.GameState[2], 9) << "an empty party writes no copy";
}

}  // namespace
}  // namespace game::guild
