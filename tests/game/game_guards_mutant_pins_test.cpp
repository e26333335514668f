// The guards of a few tables at their ends: the monster types' names, the
// random table's labyrinth number, and the party's places the labyrinth's
// state is cleared for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/cp932.h"
#include "console/numeric.h"
#include "console/random.h"
#include "game/game.h"
#include "game/labyrinth_state.h"
#include "game/monster_group.h"
#include "game/random_table.h"
#include "game/save_file.h"

namespace game {
namespace {

TEST(MonsterTypeName, NamesTheFifteenTypesAndNoOther) {
  struct Case {
    int type;
    const char* name;  // nullptr: no such type
  };
  const Case cases[] = {{-1, nullptr}, {0, "戦士"}, {14, "精霊"}, {15, nullptr}};
  for (const Case& c : cases) {
    if (c.name) {
      EXPECT_EQ(MonsterTypeName(c.type), con::Sjis(c.name)) << c.type;
    } else {
      EXPECT_THROW(MonsterTypeName(c.type), con::RuntimeError) << c.type;
    }
  }
}

// Labyrinth n's table is made after n x 4001 draws; a number past 998 is
// taken as 0.
TEST(RandomTable, TheLabyrinthNumberMovesTheTableUpTo998) {
  struct Case {
    float number, kept;
  };
  const Case cases[] = {{997, 997}, {998, 998}, {999, 0}};
  auto g = std::make_unique<Game>();
  for (const Case& c : cases) {
    constexpr uint32_t kFrom = 12345;
    con::SetRndState(kFrom);
    for (long i = 0; i < static_cast<long>(c.kept) * 4001; ++i) con::Rnd();
    const float first = con::Sng(con::Int(static_cast<con::Ext>(con::Rnd()) * 10000));
    GlobalCell(*g, GlobalRow::LabyrinthNumber) = c.number;
    con::SetRndState(kFrom);
    FillRandomTable(*g);
    EXPECT_EQ(GlobalCell(*g, GlobalRow::LabyrinthNumber), c.kept) << c.number;
    EXPECT_EQ(g->RandomTable[0], first) << c.number;
  }
}

// Roster slots 0 to 19 lose the protection spell's armour class; a place
// holding no slot of the roster (0 or 21) is passed over.
TEST(ClearLabyrinthState, ClearsTheProtectionOfEveryMemberOfTheRoster) {
  auto g = std::make_unique<Game>();
  const float places[] = {1, 20, 21, 0};
  g->PartyState[PartyState::Count] = 4;
  for (int p = 1; p <= 4; ++p) g->PartyState[PartyState::Members + p - 1] = places[p - 1];
  for (int s = 0; s < 20; ++s) g->MemberStats(s, MemberStats::ProtectionAC) = 5;
  ASSERT_NO_THROW(ClearLabyrinthState(*g));
  for (int s = 0; s < 20; ++s)
    EXPECT_EQ(g->MemberStats(s, MemberStats::ProtectionAC), s == 0 || s == 19 ? 0 : 5) << s;
}

}  // namespace
}  // namespace game
