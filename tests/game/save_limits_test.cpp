// A save's values at their limits: the caps an old save's values meet when
// it is converted (each cap kept as it stands, a value one above it brought
// down to it), the pieces the wide values are stored in, and the ranges a
// save's values keep to be loaded and written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "game/game.h"
#include "game/new_game.h"
#include "game/save_file.h"
#include "game/save_checks.h"
#include "game/save_pack.h"
#include "common/town_save.h"

namespace {

namespace MV = game::MemberValues;

struct OldSaveCapCase {
  int column;
  double cap;
};

std::unique_ptr<game::Game> OldSaveWith(int column, double value) {
  auto g = std::make_unique<game::Game>();
  game::NewGameState(*g);
  game::GlobalCell(*g, game::GlobalRow::FileVersion) = 6;
  for (int s : {0, 19}) g->MemberValues(s, column) = value;
  return g;
}

TEST(SaveLimits, AnOldSaveKeepsEachCapAndBringsWhatIsAboveItDownToIt) {
  for (const OldSaveCapCase& c : {OldSaveCapCase{MV::Level, 30000}, OldSaveCapCase{MV::HP, 240000},
                                  OldSaveCapCase{MV::MaxHP, 240000}, OldSaveCapCase{MV::Gold, 200000000}}) {
    for (double value : {c.cap - 1, c.cap, c.cap + 1}) {
      auto g = OldSaveWith(c.column, value);
      game::ConvertOldSave(*g);
      for (int s : {0, 19})
        EXPECT_EQ(g->MemberValues(s, c.column), std::min(value, c.cap)) << c.column << " at " << value;
    }
  }
}

// Only the versions from 2 to 7 are converted; after them and before them a
// value above its cap stays.
TEST(SaveLimits, OnlyVersionsTwoToSevenAreConverted) {
  struct Case { float version; double level; };
  const Case cases[] = {{1, 30001}, {2, 30000}, {7, 30000}, {8, 30001}};
  for (const Case& c : cases) {
    auto g = OldSaveWith(MV::Level, 30001);
    game::GlobalCell(*g, game::GlobalRow::FileVersion) = c.version;
    game::ConvertOldSave(*g);
    EXPECT_EQ(g->MemberValues(0, MV::Level), c.level) << c.version;
  }
}

// Each class has its own experience cap.
TEST(SaveLimits, EveryClassMeetsItsOwnExperienceCap) {
  struct Case { float classCode; double cap; };
  const Case cases[] = {{0, 2905454707.0}, {1, 3050360080.0}, {2, 3196015172.0}, {3, 2760009537.0},
                        {4, 4687730003.0}, {5, 4499431502.0}, {6, 4874828959.0}, {7, 4312002672.0}};
  for (const Case& c : cases) {
    auto g = OldSaveWith(MV::Experience, c.cap + 1);
    for (int s : {0, 19}) g->MemberStats(s, game::MemberStats::ClassCode) = c.classCode;
    game::ConvertOldSave(*g);
    for (int s : {0, 19}) EXPECT_EQ(g->MemberValues(s, MV::Experience), c.cap) << c.classCode;
  }
}

// The shop's total is held at its cap, a labyrinth number past 998 starts
// again at 0, and only a reveal bought this visit (a floor below 0) writes
// the trap reveal row.
TEST(SaveLimits, TheSaveHoldsEachValueAtItsLimit) {
  struct Case { double spending; float labyrinth, reveal; double spendingSaved; float labyrinthSaved, revealRow; };
  const Case cases[] = {
      {game::kShopSpendingCap, 998, -37, game::kShopSpendingCap, 998, 37},
      {game::kShopSpendingCap + 1, 999, 0.5f, game::kShopSpendingCap, 0, 7},
      {0, 0, 0, 0, 0, 7},
  };
  for (const Case& c : cases) {
    auto g = std::make_unique<game::Game>();
    game::NewGameState(*g);
    g->GameValues[game::GameValues::ShopSpending] = c.spending;
    game::GlobalCell(*g, game::GlobalRow::LabyrinthNumber) = c.labyrinth;
    game::GlobalCell(*g, game::GlobalRow::TrapRevealFloor) = 7;
    g->GameState[game::GameState::TrapRevealFloor] = c.reveal;
    game::PackSaveValues(*g);
    EXPECT_EQ(g->GameValues[game::GameValues::ShopSpending], c.spendingSaved) << c.spending;
    EXPECT_EQ(game::GlobalCell(*g, game::GlobalRow::LabyrinthNumber), c.labyrinthSaved) << c.labyrinth;
    EXPECT_EQ(game::GlobalCell(*g, game::GlobalRow::TrapRevealFloor), c.revealRow) << c.reveal;
  }
}

// A member's wide values are stored in pieces and come back whole.
TEST(SaveLimits, TheWideValuesComeBackWholeFromTheirPieces) {
  auto g = std::make_unique<game::Game>();
  game::NewGameState(*g);
  const int columns[] = {MV::HP, MV::MaxHP, MV::Experience, MV::Gold, MV::Kills, MV::Level};
  const double values[] = {240000, 239999, 987654321098765.0, 199999999, 123456789012.0, 29999};
  for (size_t i = 0; i < std::size(columns); ++i) g->MemberValues(3, columns[i]) = values[i];
  game::PackMemberValues(*g, 3);
  for (const int c : columns) g->MemberValues(3, c) = 0;
  game::RebuildWideValues(*g);
  for (size_t i = 0; i < std::size(columns); ++i) EXPECT_EQ(g->MemberValues(3, columns[i]), values[i]) << columns[i];
}

// The top piece of each wide value starts again at 0 at its cap (32000 for
// the hit points, the gold, the kills and the level, 10000 for each piece of
// the experience): a value at the cap packs as the pieces below it hold the
// rest, one below it fills the pieces.
TEST(SaveLimits, TheTopPiecesStartAgainAtTheirCaps) {
  namespace MS = game::MemberStats;
  struct Piece { int column; float value; };
  struct Case { int member; double value; std::vector<Piece> pieces; };
  const Case cases[] = {
      {MV::HP, 319999999, {{23, 31999}, {22, 9999}}},
      {MV::HP, 320000000, {{23, 0}, {22, 0}}},
      {MV::MaxHP, 320000000, {{25, 0}, {24, 0}}},
      {MV::Level, 320000000, {{5, 0}, {4, 320000000}}},
      {MV::Gold, 3199999999999.0, {{31, 31999}, {30, 9999}, {29, 9999}}},
      {MV::Gold, 3200000000000.0, {{31, 0}, {30, 0}}},
      {MV::Kills, 3200000000000.0, {{78, 0}, {77, 0}}},
      {MV::Experience, 9999000000000000.0, {{MS::ExperienceTera, 9999}, {28, 0}, {27, 0}, {26, 0}}},
      {MV::Experience, 10000000000000000.0, {{MS::ExperienceTera, 0}, {28, 0}, {27, 0}}},
  };
  for (const Case& c : cases) {
    auto g = std::make_unique<game::Game>();
    game::NewGameState(*g);
    g->MemberValues(3, c.member) = c.value;
    game::PackMemberValues(*g, 3);
    for (const Piece& p : c.pieces)
      EXPECT_EQ(g->MemberStats(3, p.column), p.value) << c.member << " at " << c.value << ", column " << p.column;
  }
}

// A new game waits 777 on each message until the player sets otherwise.
TEST(SaveLimits, ANewGameStartsWithAMessageTimeOf777) {
  auto g = std::make_unique<game::Game>();
  game::NewGameState(*g);
  EXPECT_EQ(g->GameState[game::GameState::MessageTime], 777);
}

// The adventure count is stored as ten-thousands and the rest.
TEST(SaveLimits, TheAdventureCountIsStoredInTenThousands) {
  struct Case { double adventures; float high, low; };
  // At 32000 ten-thousands the high piece starts again at 0 and the low one
  // takes the whole count.
  const Case cases[] = {{9999, 0, 9999}, {10000, 1, 0}, {19999, 1, 9999}, {319999999, 31999, 9999},
                        {320000000, 0, 320000000}};
  for (const Case& c : cases) {
    auto g = std::make_unique<game::Game>();
    game::NewGameState(*g);
    g->GameValues[game::GameValues::AdventureCount] = c.adventures;
    game::PackSaveValues(*g);
    EXPECT_EQ(game::GlobalCell(*g, game::GlobalRow::AdventureHigh), c.high) << c.adventures;
    EXPECT_EQ(game::GlobalCell(*g, game::GlobalRow::AdventureLow), c.low) << c.adventures;
  }
}

}  // namespace

// A save's party holds six at most: a seventh in the count is refused even
// when the six places before it are all sound.
TEST(SavePartyRange, ACountOfSevenIsRefused) {
  game::test::TownSave save;
  const char* names[] = {"A", "B", "C", "D", "E", "F"};
  for (int s = 0; s < 6; ++s) save.Character(s, {names[s], 1, 0, 1, 20, 20});
  save.Party({0, 1, 2, 3, 4, 5});
  EXPECT_TRUE(game::ValuesInRange(save.g()));
  save.g().PartyState[game::PartyState::Count] = 7;
  EXPECT_FALSE(game::ValuesInRange(save.g()));
}

// The places a save writes with an offset of their own are kept up to the
// value whose sum with the highest offset the file can still print (999999)
// and refused one past it: the feature digits of the first and the last
// roster slot (offsets 119 + k MOD 17 + slot), the three values of the
// party's tail (97 + (i x 37) MOD 89 + k MOD 187 + i) and a kill count,
// written as its offset less the count (11113 + (i x 7) MOD 31 + k MOD 127).
TEST(SaveWriteBackRange, EachPlaceIsKeptUpToItsHighestOffset) {
  struct Case {
    const char* what;
    std::function<float&(game::Game&)> place;
    float kept, refused;
  };
  const Case cases[] = {
      {"feature digits of slot 1", [](game::Game& g) -> float& { return g.MemberStats(0, game::MemberStats::FeatureDigits); },
       999864, 999865},
      {"feature digits of slot 20", [](game::Game& g) -> float& { return g.MemberStats(19, game::MemberStats::FeatureDigits); },
       999845, 999846},
      {"party value 17", [](game::Game& g) -> float& { return g.PartyState[17]; }, 999693, 999694},
      {"party value 19", [](game::Game& g) -> float& { return g.PartyState[19]; }, 999617, 999618},
      {"kills of monster 100", [](game::Game& g) -> float& { return g.DefeatedMonsters[100]; }, -988742, -988743},
  };
  for (const Case& c : cases) {
    game::test::TownSave save;
    save.Character(0, {"A", 1, 0, 1, 20, 20});
    save.Party({0});
    c.place(save.g()) = c.kept;
    EXPECT_TRUE(game::ValuesInRange(save.g())) << c.what << " at " << c.kept;
    c.place(save.g()) = c.refused;
    EXPECT_FALSE(game::ValuesInRange(save.g())) << c.what << " at " << c.refused;
  }
}
