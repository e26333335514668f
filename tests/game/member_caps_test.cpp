#include "game/member_caps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/new_game.h"
#include "game/save_file.h"
#include "game/save_pack.h"

using namespace game;

// The cap holds only above itself: a count that reaches it exactly stays
// there, one that would pass it stops on it, and one above it (a file's
// value) comes back to it. A fraction below it is kept.
TEST(MemberCaps, AMembersKillsStopAt999999999999) {
  struct Case { double before, after; };
  const Case cases[] = {
      {0, 1},
      {999999999997.0, 999999999998.0},
      {999999999998.0, 999999999999.0},
      {999999999999.0, 999999999999.0},
      {999999999998.5, 999999999999.0},
      {999999999997.5, 999999999998.5},
      {2e12, 999999999999.0},
  };
  for (const Case& c : cases) {
    auto g = std::make_unique<Game>();
    g->MemberValues(4, MemberValues::Kills) = c.before;
    CountKill(*g, 4);
    EXPECT_EQ(g->MemberValues(4, MemberValues::Kills), c.after) << c.before;
    EXPECT_EQ(g->MemberValues(3, MemberValues::Kills), 0) << c.before;
  }
}

TEST(MemberCaps, AMembersGoldStopsAt3000000000000) {
  struct Case { double before; con::Ext amount; double after; };
  const Case cases[] = {
      {2999999999990.0, 9, 2999999999999.0},
      {2999999999990.0, 10, 3000000000000.0},
      {2999999999990.0, 11, 3000000000000.0},
      {2999999999989.5, 10, 2999999999999.5},
      {3000000000000.0, 0, 3000000000000.0},
      {3.1e12, 0, 3000000000000.0},
      {0, 6, 6},
  };
  for (const Case& c : cases) {
    auto g = std::make_unique<Game>();
    g->MemberValues(4, MemberValues::Gold) = c.before;
    AddGold(*g, 4, c.amount);
    EXPECT_EQ(g->MemberValues(4, MemberValues::Gold), c.after) << c.before << " + " << static_cast<double>(c.amount);
    EXPECT_EQ(g->MemberValues(3, MemberValues::Gold), 0) << c.before;
  }
}

// Both caps lie under what the save's three pieces carry (the build checks
// it too): members at both caps save and load back whole, where at a cap of
// kThreePiecesCarry or past it a full purse would not come back.
TEST(MemberCaps, AMemberAtEachCapSavesAndLoadsBackWhole) {
  auto g = std::make_unique<Game>();
  NewGameState(*g);
  for (int s : {0, 19}) {
    g->MemberValues(s, MemberValues::Gold) = kGoldCap;
    g->MemberValues(s, MemberValues::Kills) = kKillCap;
  }
  const char* why = "a cap at or past kThreePiecesCarry, which the save's three pieces cannot carry";
  std::vector<std::string> lines;
  ASSERT_NO_THROW(lines = SaveScramble(*g, PackSaveValues(*g))) << "no save at the caps: " << why;
  auto back = std::make_unique<Game>();
  LineReader in(lines);
  ASSERT_EQ(LoadSaveFile(*back, in), 0) << "the load refuses a save made at the caps: " << why;
  RebuildWideValues(*back);
  for (int s : {0, 19}) {
    EXPECT_EQ(back->MemberValues(s, MemberValues::Gold), kGoldCap) << "slot " << s << ", the gold: " << why;
    EXPECT_EQ(back->MemberValues(s, MemberValues::Kills), kKillCap) << "slot " << s << ", the kills: " << why;
  }
}
