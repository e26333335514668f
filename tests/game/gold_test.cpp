#include "game/gold.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/party_gold.h"
#include "game/member_caps.h"

using namespace game;

TEST(Gold, SharesTheTotalEvenlyWithTheOddUnitsAtTheHead) {
  struct Case { std::vector<double> before, after; const char* what; };
  const Case cases[] = {
      {{10, 0, 0}, {4, 3, 3}, "three holding 10, 0, 0"},
      {{5, 6}, {6, 5}, "the odd unit goes to position 1"},
      {{2, 3, 3, 3}, {3, 3, 3, 2}, "11 among four"},
      {{5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5}, "already even"},
      {{0, 0, 0, 0, 0, 35}, {6, 6, 6, 6, 6, 5}, "35 among six"},
      {{kGoldCap - 1, kGoldCap}, {kGoldCap, kGoldCap - 1}, "at the cap, nothing lost"},
      {{1e12 + 1, 2e12 + 1, 3e12 - 1}, {2e12 + 1, 2e12, 2e12}, "large purses of three"},
      {{10.5, 0}, {5, 5}, "the half unit is lost"},
      {{5.5, 5.5}, {6, 5}, "two halves make a unit"},
      {{7}, {7}, "one member"},
      {{7.5}, {7}, "one member loses the half unit too"},
  };
  for (const auto& c : cases) {
    auto g = std::make_unique<Game>();
    const int n = static_cast<int>(c.before.size());
    g->PartyState[PartyState::Count] = static_cast<float>(n);
    for (int p = 0; p < n; ++p) {
      const int slot = 3 * p + 1;  // roster slots out of order with the positions
      g->PartyState[PartyState::Members + p] = static_cast<float>(slot + 1);
      g->MemberValues(slot, MemberValues::Gold) = c.before[static_cast<size_t>(p)];
      g->MemberStats(slot, MemberStats::Condition) = p == 0 ? 20000 : 1;  // the dead share too
    }
    g->MemberValues(0, MemberValues::Gold) = 99;  // not in the party
    const auto state = g->GameState;
    for (int call = 0; call < 2; ++call) {
      GDD(*g);
      for (int p = 0; p < n; ++p)
        EXPECT_EQ(g->MemberValues(3 * p + 1, MemberValues::Gold), c.after[static_cast<size_t>(p)])
            << c.what << " call " << call << " position " << p + 1;
    }
    EXPECT_EQ(g->MemberValues(0, MemberValues::Gold), 99) << c.what;
    EXPECT_EQ(g->GameState, state) << c.what;
  }
}

TEST(Gold, AnEmptyPartyChangesNothing) {
  auto g = std::make_unique<Game>();
  g->MemberValues(0, MemberValues::Gold) = 12;
  GDD(*g);
  EXPECT_EQ(g->MemberValues(0, MemberValues::Gold), 12);
}

// Gathering moves every purse to the one member; a party of one, or a
// position outside the party, leaves every purse as it is, even one above
// the cap that a save may hold.
TEST(GatherGold, OnlyAPositionInAPartyOfTwoOrMoreGathers) {
  struct Case { std::vector<double> before; int position; std::vector<double> after; };
  const Case cases[] = {
      {{kGoldCap + 1e11}, 1, {kGoldCap + 1e11}},
      {{5, 7}, 0, {5, 7}},
      {{5, 7}, 1, {12, 0}},
      {{5, 7}, 2, {0, 12}},
      {{5, 7}, 3, {5, 7}},
      // Above the cap the rest is shared by the others, its odd units one each from the next on.
      {{kGoldCap + 5, 0, 0, 0}, 1, {kGoldCap, 2, 2, 1}},
  };
  for (const Case& c : cases) {
    auto g = std::make_unique<Game>();
    const int n = static_cast<int>(c.before.size());
    g->PartyState[PartyState::Count] = static_cast<float>(n);
    for (int p = 0; p < n; ++p) {
      g->PartyState[PartyState::Members + p] = static_cast<float>(p + 2);
      g->MemberValues(p + 1, MemberValues::Gold) = c.before[static_cast<size_t>(p)];
    }
    GatherGoldInto(*g, c.position);
    for (int p = 0; p < n; ++p)
      EXPECT_EQ(g->MemberValues(p + 1, MemberValues::Gold), c.after[static_cast<size_t>(p)])
          << n << " members, position " << c.position << ": member " << p + 1;
    EXPECT_EQ(g->MemberValues(0, MemberValues::Gold), 0) << c.position;
  }
}
