#include "game/startup_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/random.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "game/new_game.h"
#include "game/save_pack.h"

namespace {

using game::Game;

// Stock digit of item n in the in-memory form.
int Stock(const Game& g, int n) {
  long p = 25555 - static_cast<long>(g.ShopStock[(n - 1) / 5]);
  int j = (n - 1) % 5;
  for (int k = 0; k < j; ++k) p /= 10;
  return static_cast<int>(p % 10);
}

void SetStock(Game& g, int n, int digit) {
  int i = (n - 1) / 5, j = (n - 1) % 5, w = 1;
  for (int k = 0; k < j; ++k) w *= 10;
  int old = Stock(g, n);
  g.ShopStock[i] = static_cast<float>(g.ShopStock[i] - (digit - old) * w);
}

TEST(FilterShopStock, KeepsWhatTheDeepestFloorAllows) {
  struct Case { float deepest; int item; int before; int after; };
  const Case cases[] = {
      {0, 6, 0, 5},     {0, 9, 2, 5},     {0, 10, 0, 5},    {0, 18, 0, 5},   {0, 618, 0, 5},
      {0, 7, 3, 3},     {0, 8, 1, 1},     {0, 11, 4, 4},    {0, 14, 5, 5},   {0, 15, 3, 0},
      {0, 40, 2, 0},    {10, 21, 2, 2},   {10, 22, 2, 0},   {4999, 10000, 3, 0},   {5000, 10000, 3, 3},
      {5001, 10000, 3, 3}, {5001, 9999, 5, 5},
      {0, 7, 6, 0},     {5001, 500, 9, 0}, {0, 1, 3, 3},   // element 0 is left to the step after
  };
  for (const auto& c : cases) {
    auto g = std::make_unique<Game>();
    for (int i = 0; i <= 2000; ++i) g->ShopStock[i] = 25555;
    g->PartyState[game::PartyState::DeepestFloor] = c.deepest;
    SetStock(*g, c.item, c.before);
    game::FilterShopStock(*g);
    EXPECT_EQ(Stock(*g, c.item), c.after) << "item " << c.item << " deepest " << c.deepest;
  }
  // An element above 25555 (negative digits) ends as 25555 unless it holds a
  // fixed entry.
  auto g = std::make_unique<Game>();
  g->ShopStock[50] = 40000;
  g->ShopStock[1] = 40000;
  g->ShopStock[2000] = 1234;
  game::PrepareShopStock(*g);
  EXPECT_EQ(g->ShopStock[50], 25555);
  EXPECT_EQ(g->ShopStock[1], 25555 - 55005);  // items 6, 9 and 10 unlimited
  EXPECT_EQ(g->ShopStock[0], -30000);
  EXPECT_EQ(g->ShopStock[2000], 1234);
  // A sixth digit (a stock below -74444, which only an edited save holds)
  // belongs to no item and is dropped.
  g = std::make_unique<Game>();
  g->PartyState[game::PartyState::DeepestFloor] = 5001;
  g->ShopStock[7] = 25555 - 355555;
  game::FilterShopStock(*g);
  EXPECT_EQ(g->ShopStock[7], 25555 - 55555);
}

TEST(StartupSteps, MessageTimeAndLabyrinthFlags) {
  struct Case { float saved; float want; bool flags; };
  const Case cases[] = {{30002, 30002, true}, {0, 0, true}, {30003, 777, false}, {-1, 777, false}};
  for (const auto& c : cases) {
    auto g = std::make_unique<Game>();
    g->PartyState[game::PartyState::SavedMessageTime] = c.saved;
    g->MemberStats(game::GlobalRow::Labyrinth, game::MemberStats::GlobalColumn) = 9992;  // seed 999, seal 2
    con::SetRndState(204);
    game::RestoreMessageTime(*g);
    EXPECT_EQ(g->GameState[game::GameState::MessageTime], c.want);
    if (c.flags) {
      EXPECT_EQ(g->LabyrinthFlags[game::LabyrinthFlags::SpellSeal], 2);
      // First draw from state 204 is .0740...: 999 + 74 wraps to 73.
      EXPECT_EQ(g->LabyrinthFlags[game::LabyrinthFlags::ShopSeed], 73);
      EXPECT_NE(con::RndState(), 204u);
    } else {
      EXPECT_EQ(g->LabyrinthFlags[game::LabyrinthFlags::SpellSeal], 0);
      EXPECT_EQ(g->LabyrinthFlags[game::LabyrinthFlags::ShopSeed], 0);
      EXPECT_EQ(con::RndState(), 204u);  // nothing drawn
    }
  }
  // Only the seal's MOD rounds the row; the seed is INT of the row / 10.
  struct RowCase { float row; float seal; float seed; };
  const RowCase rows[] = {{19.5f, 0, 75}, {14.6f, 5, 75}, {9992, 2, 73}};
  for (const auto& c : rows) {
    auto g = std::make_unique<Game>();
    g->MemberStats(game::GlobalRow::Labyrinth, game::MemberStats::GlobalColumn) = c.row;
    con::SetRndState(204);  // the first draw adds 74
    game::RestoreMessageTime(*g);
    EXPECT_EQ(g->LabyrinthFlags[game::LabyrinthFlags::SpellSeal], c.seal) << c.row;
    EXPECT_EQ(g->LabyrinthFlags[game::LabyrinthFlags::ShopSeed], c.seed) << c.row;
  }
}

TEST(StartupSteps, SeedVersionDeepestCheckSettingsAdventures) {
  auto g = std::make_unique<Game>();
  con::SetRndState(1000);
  game::SeedFromClock(*g, "12:34:00");
  EXPECT_EQ(con::RndState(), 1000u);
  game::SeedFromClock(*g, "12:34:59");
  EXPECT_EQ(con::RndState(), 1000u ^ 59u);
  // A clock text shorter than two characters is taken whole.
  con::SetRndState(1000);
  game::SeedFromClock(*g, "7");
  EXPECT_EQ(con::RndState(), 1000u ^ 7u);
  EXPECT_EQ(g->LoadStep, 5);

  EXPECT_EQ(game::DeepestCheckValue(0), 3417);
  EXPECT_EQ(game::DeepestCheckValue(100), 100 + 7 + 0 + 3417);
  EXPECT_EQ(game::DeepestCheckValue(4567), 4567 + 10 + 1 + 3417);
  g->PartyState[game::PartyState::DeepestFloor] = 100;
  g->MemberStats(game::GlobalRow::FileVersion, game::MemberStats::GlobalColumn) = 150;
  game::SetCurrentVersion(*g);
  EXPECT_EQ(g->LoadedFileVersion, 150);
  EXPECT_EQ(g->MemberStats(game::GlobalRow::FileVersion, game::MemberStats::GlobalColumn), 183);
  EXPECT_EQ(g->GameState[game::GameState::DeepestCheck], 3524);

  g->DefeatedMonsters[2000] = 12011;
  game::RestoreSettings(*g);
  EXPECT_EQ(g->GameState[game::GameState::MonsterPicturesOff], 1);
  EXPECT_EQ(g->GameState[game::GameState::ScreenMode], 2);
  EXPECT_EQ(g->GameState[game::GameState::ConfirmDiscard], 0);
  EXPECT_EQ(g->SimpleShopList, 1);
  EXPECT_EQ(g->DefeatedMonsters[2000], 1);
  EXPECT_EQ(game::PackSettingsWord(*g), 12011);

  g->MemberStats(1, game::MemberStats::GlobalColumn) = 9999;
  g->MemberStats(2, game::MemberStats::GlobalColumn) = 9999;
  game::RestoreAdventureCount(*g);
  EXPECT_EQ(g->GameValues[game::GameValues::AdventureCount], 99999999);
}

TEST(NameTable, ReadsItsNinetyEightLines) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 100; ++i) lines.push_back("L" + std::to_string(i));
  auto g = std::make_unique<Game>();
  game::LineReader in(lines);
  game::ReadNameTable(*g, in);
  EXPECT_EQ(in.LinesRead(), 98u);
  EXPECT_EQ(g->NameSlots[1], "L1");
  EXPECT_EQ(g->NameSlots[13], "L13");
  EXPECT_EQ(g->ClassNames[0], "L14");
  EXPECT_EQ(g->SpellNames[60], "L81");
  EXPECT_EQ(g->RaceNames[4], "L86");
  EXPECT_EQ(g->TrapNames[0], "L87");
  EXPECT_EQ(g->TrapNames[5], "");
  EXPECT_EQ(g->TrapNames[6], "L92");
  EXPECT_EQ(g->TrapNames[14], "L98");
  lines.resize(50);
  game::LineReader shortIn(lines);
  EXPECT_THROW(game::ReadNameTable(*g, shortIn), con::RuntimeError);
}

// Each part of the table at the first and the last of its lines: a name at
// its part's limit loads as it stands, one byte more or a great deal more
// is the line the game names when it refuses the table.
TEST(NameTable, ALineLongerThanItsPartAllowsIsTheOneNamed) {
  struct Case { int line; int limit; };
  const Case cases[] = {
      {1, 28},  {5, 28},              // the facilities
      {6, 6},   {13, 6},              // the equipment kinds
      {14, 8},  {20, 8},  {21, 7},    // the classes, the last of them
      {22, 8},  {81, 8},              // the spells
      {82, 11}, {86, 11},             // the races
      {87, 12}, {98, 12},             // the traps
  };
  for (const Case& c : cases) {
    for (const size_t length : {size_t(c.limit), size_t(c.limit) + 1, size_t(100000)}) {
      std::vector<std::string> lines(98, "N");
      // Double-byte characters, with one byte more in front for an odd length.
      lines[c.line - 1] = std::string(length % 2, 'A');
      while (lines[c.line - 1].size() < length) lines[c.line - 1] += con::Sjis("名");
      auto g = std::make_unique<Game>();
      game::LineReader in(lines);
      game::ReadNameTable(*g, in);
      const game::LongNameLine found = game::FirstLongNameLine(*g);
      const bool refused = length > size_t(c.limit);
      EXPECT_EQ(found.line, refused ? c.line : 0) << c.line << " at " << length;
      EXPECT_EQ(found.limit, refused ? c.limit : 0) << c.line << " at " << length;
    }
  }
  // Of two, the first; and the words that follow the file's name.
  std::vector<std::string> lines(98, "N");
  lines[5] = std::string(7, 'N');
  lines[89] = std::string(40, 'N');
  auto g = std::make_unique<Game>();
  game::LineReader in(lines);
  game::ReadNameTable(*g, in);
  const game::LongNameLine first = game::FirstLongNameLine(*g);
  EXPECT_EQ(first.line, 6);
  EXPECT_EQ(con::ToUtf8(game::LongNameLineWords(first)), " の 6 行目が 6 バイトを超えています");
}

// The data the build lays out in build/game/, read as start-up reads it.
TEST(ShippedData, NameTableAndNewGameSave) {
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(std::string(VORLANIS_BUILD_DIR) + "/game");
  auto g = std::make_unique<Game>();
  game::ReadNameTable(*g);
  EXPECT_EQ(game::FirstLongNameLine(*g).line, 0);
  int type = -1;
  try {
    game::ReadSaveFile(*g);
    type = game::CheckSaveFile(*g);
  } catch (const con::RuntimeError& e) {
    ADD_FAILURE() << e.what();
  }
  std::filesystem::current_path(old);
  ASSERT_EQ(type, 0);

  for (int c = 0; c < 8; ++c) {
    EXPECT_FALSE(g->ClassNames[c].empty());
    EXPECT_LE(g->ClassNames[c].size(), 8u) << c;
  }
  EXPECT_EQ(g->NameSlots[1], con::Sjis("酒場　銀の角杯"));
  EXPECT_EQ(g->TrapNames[14], "SOUL HOOK");
  // Spells and traps are chosen by typing their names: each must be unique.
  std::set<std::string> spells(g->SpellNames.v.begin() + 1, g->SpellNames.v.end());
  EXPECT_EQ(spells.size(), 60u);
  std::set<std::string> traps;
  for (int k = 0; k <= 14; ++k)
    if (!g->TrapNames[k].empty()) traps.insert(g->TrapNames[k]);
  EXPECT_EQ(traps.size(), 12u);

  game::RebuildWideValues(*g);
  game::SetCurrentVersion(*g);
  EXPECT_EQ(g->LoadedFileVersion, 183);
  EXPECT_EQ(g->PartyState[game::PartyState::Count], 0);
  EXPECT_EQ(g->PartyState[game::PartyState::SavedMessageTime], 777);
  EXPECT_EQ(g->MusicPath[2], "M");
  for (int s = 0; s < 20; ++s) {
    EXPECT_EQ(g->MemberStats(s, game::MemberStats::Condition), 0);
    EXPECT_EQ(g->MemberStats(s, game::MemberStats::FeatureDigits), 0);
  }
  game::PrepareShopStock(*g);
  EXPECT_EQ(g->LoadStep, 9);    // the title's step while the stock is sorted
  EXPECT_EQ(Stock(*g, 1), 5);
  EXPECT_EQ(Stock(*g, 7), 5);   // a plain first-grade item
  EXPECT_EQ(Stock(*g, 30), 0);  // offered only once the party has gone deeper
}

}  // namespace
