#include "common/test_folder.h"
#include "game/save_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/numform.h"
#include "runtime/numeric.h"
#include "runtime/val.h"
#include "runtime/random.h"
#include "console/console_testing.h"
#include "frontend/front_ends.h"
#include "runtime/cp932.h"
#include "console/console.h"
#include "game/end.h"
#include "game/features.h"
#include "game/member_caps.h"
#include "game/new_game.h"
#include "game/save_pack.h"
#include "game/startup_data.h"
#include "save_holding.h"

namespace {

using game::Game;
using game::test::FileHolding;
using game::test::Place;
using game::test::StateBefore;
using game::test::StateForKey;
namespace GR = game::GlobalRow;
namespace MS = game::MemberStats;
namespace MV = game::MemberValues;
namespace PS = game::PartyState;
namespace GS = game::GameState;

float& GlobalOfRow(Game& g, int r) { return g.MemberStats(r, MS::GlobalColumn); }

// A full roster whose values need every packed piece and every digit field.
std::unique_ptr<Game> FullGame() {
  auto g = std::make_unique<Game>();
  game::NewGameState(*g);
  for (int s = 0; s < 20; ++s) {
    g->MemberNames[s] = "NAME" + std::to_string(s);
    g->MemberStats(s, MS::Condition) = s % 3 == 0 ? 1 : s % 3 == 1 ? 1011 : 20000;
    g->MemberStats(s, MS::ClassCode) = static_cast<float>(s % 8 + 100 * (1 + s % 3) + 1000 * (s % 5));
    for (int k = 0; k < 8; ++k) g->MemberStats(s, MS::SlotFlagsColumn(k + 1)) = static_cast<float>(1100 + 3 + k + s);
    for (int k = 0; k < 8; ++k) g->MemberStats(s, MS::ItemSlots + k) = static_cast<float>((s * 997 + k * 131) % 10001);
    for (int c = 32; c <= 75; ++c) g->MemberStats(s, c) = static_cast<float>((s * 37 + c * 11) % 11112);
    g->MemberStats(s, MS::ProtectionAC) = static_cast<float>(s % 5);
    g->MemberStats(s, 80) = static_cast<float>(s);
    g->MemberStats(s, MS::FeatureChanges) = static_cast<float>(s % 4);
    game::FeatureChoices f{s % 4, s % 5, (s + 1) % 5, (s + 2) % 5, (s + 3) % 5, (s + 4) % 5, (s * 3) % 5};
    game::SetFeatures(*g, s, f);
    g->MemberValues(s, MV::Level) = 12345 + s;
    g->MemberValues(s, MV::HP) = 240000 - s;
    g->MemberValues(s, MV::MaxHP) = 240000;
    g->MemberValues(s, MV::Experience) = 123456789012345.0 + s;
    g->MemberValues(s, MV::Gold) = game::kGoldCap - 1 - s;
    g->MemberValues(s, MV::Kills) = game::kKillCap - s;
  }
  g->PartyState[PS::Count] = 4;
  for (int p = 1; p <= 4; ++p) g->PartyState[p] = static_cast<float>(p * 3);
  g->PartyState[PS::Floor] = 123;
  g->PartyState[PS::Position] = 31907;
  g->PartyState[PS::PreviousFloor] = 122;
  g->PartyState[PS::LightSpell] = 3999;
  g->PartyState[PS::DeepestFloor] = 4567;
  g->PartyState[PS::PictureLayout] = 11;
  g->PartyState[18] = 5;
  g->PartyState[19] = 77;
  for (int i = 1; i <= 1999; ++i) g->ShopStock[i] = static_cast<float>(25555 - (i * 7919) % 55556);
  for (int i = 0; i < 2000; ++i) g->DefeatedMonsters[i] = static_cast<float>((i * 4099) % 32768);
  g->DefeatedMonsters[2000] = 1;
  g->SimpleShopList = 1;
  g->GameState[GS::ScreenMode] = 2;
  g->GameState[GS::MonsterPicturesOff] = 1;
  g->GameState[GS::MessageTime] = 2500;
  g->GameState[GS::MemoryUses] = 321;
  g->GameState[GS::BlindSteps] = 35;
  g->GameState[GS::MusicType] = 1;
  g->GameState[GS::Affliction] = 2;
  g->GameState[GS::TrapRevealFloor] = -37;
  g->GameState[GS::MusicState] = 2;
  g->GameValues[game::GameValues::AdventureCount] = 99999999;
  g->GameValues[game::GameValues::ShopSpending] = game::kShopSpendingCap;
  g->LabyrinthFlags[game::LabyrinthFlags::SpellSeal] = 1;
  g->LabyrinthFlags[game::LabyrinthFlags::ShopSeed] = 456;
  GlobalOfRow(*g, 4) = 1234;
  GlobalOfRow(*g, 5) = 5;
  GlobalOfRow(*g, GR::Afflictions) = 1;  // the bottom digit
  GlobalOfRow(*g, GR::LabyrinthNumber) = 17;
  g->MusicPath[2] = "C:\\MUSIC\\M";
  return g;
}

std::unique_ptr<Game> Load(const std::vector<std::string>& lines, int* type) {
  auto g = std::make_unique<Game>();
  game::LineReader in(lines);
  *type = game::LoadSaveFile(*g, in);
  return g;
}

TEST(SaveFile, WriteThenReadRoundTripsEveryArray) {
  const uint32_t states[] = {StateBefore(1u << 9), StateBefore(0xFFFFFE00u), 204, 12345, 987654321};
  const int wantKeys[] = {3000, 9999, -1, -1, -1};
  for (int n = 0; n < 5; ++n) {
    auto g = FullGame();
    con::SetRndState(states[n]);
    float t = game::PackSaveValues(*g);
    std::vector<std::string> lines = game::SaveScramble(*g, t);
    ASSERT_EQ(lines.size(), 5766u);
    if (wantKeys[n] > 0) {
      EXPECT_EQ(g->FileKey, wantKeys[n]);
    }
    EXPECT_GE(g->FileKey, 3000);
    EXPECT_LE(g->FileKey, 9999);
    EXPECT_EQ(con::Val(lines[1720]), g->FileKey - 719);
    EXPECT_EQ(g->DefeatedMonsters[2000], 1);  // only the typed-choice digit stays

    int type = -1;
    auto back = Load(lines, &type);
    ASSERT_EQ(type, 0) << "key " << g->FileKey;
    EXPECT_EQ(back->MemberNames, g->MemberNames);
    EXPECT_EQ(back->MemberStats, g->MemberStats);
    EXPECT_EQ(back->PartyState, g->PartyState);
    EXPECT_EQ(back->ShopStock, g->ShopStock);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(back->DefeatedMonsters[i], g->DefeatedMonsters[i]) << i;
    EXPECT_EQ(back->DefeatedMonsters[2000], 12011);  // the whole settings word
    EXPECT_EQ(back->MusicPath[2], g->MusicPath[2]);
    EXPECT_EQ(back->GameState[GS::MusicState], 2);
    EXPECT_EQ(back->GameState[GS::MemoryUses], 321);
    EXPECT_EQ(back->GameState[GS::BlindSteps], 35);
    EXPECT_EQ(back->GameState[GS::MusicType], 1);
    EXPECT_EQ(back->GameState[GS::Affliction], 2);
    EXPECT_EQ(back->GameState[GS::TrapRevealFloor], 37);

    game::RebuildWideValues(*back);
    EXPECT_EQ(back->MemberValues, g->MemberValues);
    EXPECT_EQ(back->GameValues[game::GameValues::ShopSpending], game::kShopSpendingCap);
    game::RestoreAdventureCount(*back);
    EXPECT_EQ(back->GameValues[game::GameValues::AdventureCount], 99999999);
    game::PrepareRoster(*back);
    EXPECT_EQ(back->MemberFeatures, g->MemberFeatures);
    game::RestoreMessageTime(*back);
    EXPECT_EQ(back->GameState[GS::MessageTime], 2500);
    EXPECT_EQ(back->LabyrinthFlags[game::LabyrinthFlags::SpellSeal], 2);  // sealed when saved
    game::RestoreSettings(*back);
    EXPECT_EQ(back->SimpleShopList, 1);
    EXPECT_EQ(back->GameState[GS::ScreenMode], 2);
    EXPECT_EQ(back->GameState[GS::MonsterPicturesOff], 1);
    EXPECT_EQ(back->GameState[GS::ConfirmDiscard], 0);
    EXPECT_EQ(back->DefeatedMonsters[2000], 1);
  }
}

TEST(SaveFile, LoadingDrawsTheTitleAtItsSixPoints) {
  auto g = FullGame();
  auto lines = game::SaveScramble(*g, game::PackSaveValues(*g));
  static std::vector<float> steps;
  steps.clear();
  auto back = std::make_unique<Game>();
  back->TitleHook = [](Game& gg) { steps.push_back(gg.LoadStep); };
  game::LineReader in(lines);
  ASSERT_EQ(game::LoadSaveFile(*back, in), 0);
  EXPECT_EQ(steps, (std::vector<float>{21, 19, 17, 15, 13, 11}));
}

TEST(SaveFile, PackedPiecesAndRows) {
  auto g = FullGame();
  game::PackSaveValues(*g);
  const Game& c = *g;
  struct Case { int col; float want; };
  const Case slot0[] = {{83, 123}, {28, 4567}, {27, 8901}, {26, 2345}, {31, 29999}, {30, 9999}, {29, 9999},
                        {5, 1}, {4, 2345}, {25, 24}, {24, 0}, {23, 24}, {22, 0}};
  for (const auto& k : slot0) EXPECT_EQ(c.MemberStats(0, k.col), k.want) << k.col;
  const Case rows[] = {{GR::AdventureHigh, 9999}, {GR::AdventureLow, 9999}, {GR::ShopSpending3, 999},
                       {GR::ShopSpending2, 9999}, {GR::ShopSpending1, 9999}, {GR::ShopSpending0, 9999},
                       {GR::Labyrinth, 4562}, {GR::TrapRevealFloor, 37}, {GR::Magic1444, 1444},
                       {GR::Zero, 0}, {GR::MemoryUses, 321}};
  for (const auto& k : rows) EXPECT_EQ(c.MemberStats(k.col, MS::GlobalColumn), k.want) << k.col;
  EXPECT_EQ(g->LabyrinthFlags[game::LabyrinthFlags::SpellSeal], 2);
  EXPECT_EQ(g->GameState[GS::TrapRevealFloor], -37);  // stays negative in memory
  EXPECT_EQ(g->PartyState[PS::DeepestFloorCheck], 4567 - 349);
  EXPECT_EQ(g->PartyState[PS::SavedMessageTime], 2500);
  // Party members' place; the others keep theirs.
  EXPECT_EQ(c.MemberStats(2, MS::LeftFloor), 123);
  EXPECT_EQ(c.MemberStats(11, MS::LeftPosition), 31907);
  EXPECT_EQ(c.MemberStats(0, MS::LeftFloor), 0);

  // Row 18: affliction 2, 35 blind steps with WAVE music, bottom digit 1.
  con::SetRndState(204);
  game::SaveScramble(*g, game::PackSaveValues(*g));
  EXPECT_EQ(GlobalOfRow(*g, GR::Afflictions), 25351);

  // MP3 is stored like MIDI; a labyrinth row above 998 is stored as 0.
  g->GameState[GS::MusicType] = 2;
  GlobalOfRow(*g, GR::LabyrinthNumber) = 999;
  EXPECT_EQ(game::PackSaveValues(*g), 35);
  EXPECT_EQ(GlobalOfRow(*g, GR::LabyrinthNumber), 0);
}

TEST(SaveFile, ClearedShopTotalPatterns) {
  auto g = std::make_unique<Game>();
  const float patterns[2][4] = {{888, 555, 555, 888}, {444, 555, 555, 444}};
  for (const auto& p : patterns) {
    GlobalOfRow(*g, GR::ShopSpending0) = p[0];
    GlobalOfRow(*g, GR::ShopSpending1) = p[1];
    GlobalOfRow(*g, GR::ShopSpending2) = p[2];
    GlobalOfRow(*g, GR::ShopSpending3) = p[3];
    game::RebuildWideValues(*g);
    EXPECT_EQ(g->GameValues[game::GameValues::ShopSpending], 0);
  }
}

// Build a save whose packed values `fault` spoils before the scramble, and
// whose lines `lineFault` spoils after it.
template <typename Fault, typename LineFault>
int TypeOf(Fault fault, LineFault lineFault) {
  auto g = FullGame();
  con::SetRndState(4242);
  float t = game::PackSaveValues(*g);
  fault(*g);
  auto lines = game::SaveScramble(*g, t);
  lineFault(lines);
  int type = -1;
  Load(lines, &type);
  return type;
}

TEST(CheckSaveFile, EachCheckYieldsItsType) {
  auto none = [](std::vector<std::string>&) {};
  auto bump = [](int line) {
    return [line](std::vector<std::string>& l) {
      l[line - 1] = con::NumSingle(static_cast<float>(con::Val(l[line - 1]) + 1));
    };
  };
  struct Case { const char* what; std::function<void(Game&)> fault; std::function<void(std::vector<std::string>&)> lines; int type; };
  const Case cases[] = {
      {"sound", [](Game&) {}, none, 0},
      // Stock of 2 everywhere puts the first check sum past 10000: the file
      // holds it modulo 10000 and the check reads it back the same way.
      {"check sum past 10000", [](Game& g) { for (int i = 1; i <= 1999; ++i) g.ShopStock[i] = 2; }, none, 0},
      {"magic 889", [](Game& g) { GlobalOfRow(g, 0) = 889; }, none, 1},
      {"magic 1888", [](Game& g) { GlobalOfRow(g, 0) = 1888; }, none, 1},
      {"magic 333", [](Game& g) { GlobalOfRow(g, 0) = 333; }, none, 0},
      {"magic 888", [](Game& g) { GlobalOfRow(g, 0) = 888; }, none, 0},
      {"rows 8, 11", [](Game& g) { GlobalOfRow(g, 11) = 0; }, none, 3},
      {"rows 666, 222", [](Game& g) { GlobalOfRow(g, 8) = 666; }, none, 3},
      {"rows 0, 5", [](Game& g) { GlobalOfRow(g, 8) = 0; GlobalOfRow(g, 11) = 5; }, none, 0},
      {"rows 6, 13", [](Game& g) { GlobalOfRow(g, 13) = 0; }, none, 9},
      {"rows 0, 0", [](Game& g) { GlobalOfRow(g, 6) = 0; GlobalOfRow(g, 13) = 0; }, none, 0},
      {"version 184", [](Game& g) { GlobalOfRow(g, GR::FileVersion) = 184; }, none, 10},
      {"version 5", [](Game& g) { GlobalOfRow(g, GR::FileVersion) = 5; }, none, 11},
      {"version 2", [](Game& g) { GlobalOfRow(g, GR::FileVersion) = 2; }, none, 11},
      {"version 4", [](Game& g) { GlobalOfRow(g, GR::FileVersion) = 4; }, none, 0},
      {"defeated", [](Game& g) { g.DefeatedMonsters[700] = -3; }, none, 5},
      {"stock line", [](Game&) {}, bump(1740 + 2 * 12), 6},
      {"check line", [](Game&) {}, bump(1739), 7},
      {"deepest", [](Game& g) { g.PartyState[PS::DeepestFloorCheck] = 0; }, none, 8},
      {"party size", [](Game& g) { g.PartyState[PS::Count] = 7; }, none, game::kBadValueErrorType},
      {"member", [](Game& g) { g.PartyState[PS::Members + 1] = 21; }, none, game::kBadValueErrorType},
      {"class", [](Game& g) { g.MemberStats(4, MS::ClassCode) = 1108; }, none, game::kBadValueErrorType},
      {"race", [](Game& g) { g.MemberStats(4, MS::ClassCode) = 5101; }, none, game::kBadValueErrorType},
      {"alignment", [](Game& g) { g.MemberStats(4, MS::ClassCode) = 1401; }, none, game::kBadValueErrorType},
      // Two faults: the first in the order of the checks wins.
      {"184 and 889", [](Game& g) { GlobalOfRow(g, GR::FileVersion) = 184; GlobalOfRow(g, 0) = 889; }, none, 1},
      {"defeated and deepest", [](Game& g) { g.DefeatedMonsters[3] = -1; g.PartyState[PS::DeepestFloorCheck] = 1; }, none, 5},
      {"rows 6, 13 and version 3", [](Game& g) { GlobalOfRow(g, 13) = 0; GlobalOfRow(g, GR::FileVersion) = 3; }, none, 9},
  };
  for (const auto& c : cases) EXPECT_EQ(TypeOf(c.fault, c.lines), c.type) << c.what;
}

// Saves whose check sums are right but whose values no game writes: each is
// refused with its type, or it loads and can be saved again.
TEST(CheckSaveFile, OutOfRangeValuesAreRefusedOrSaveBack) {
  auto none = [](std::vector<std::string>&) {};
  auto line = [](int n, const char* text) {
    return [n, text](std::vector<std::string>& l) { l[n - 1] = text; };
  };
  const int bad = game::kBadValueErrorType, huge = game::kHugeNumberErrorType;
  struct Case { const char* what; std::function<void(Game&)> fault; std::function<void(std::vector<std::string>&)> lines; int type; };
  const Case cases[] = {
      // Position words: facing 0..3, x and y 0..19.
      {"position 52525", [](Game& g) { g.PartyState[PS::Position] = 52525; }, none, bad},
      {"position x 20", [](Game& g) { g.PartyState[PS::Position] = 2000; }, none, bad},
      {"position y 20", [](Game& g) { g.PartyState[PS::Position] = 20; }, none, bad},
      {"position facing 4", [](Game& g) { g.PartyState[PS::Position] = 40000; }, none, bad},
      {"position negative", [](Game& g) { g.PartyState[PS::Position] = -1; }, none, bad},
      {"position 31919", [](Game& g) { g.PartyState[PS::Position] = 31919; }, none, 0},
      {"previous position", [](Game& g) { g.PartyState[PS::PreviousPosition] = 1920; }, none, bad},
      {"roster position", [](Game& g) { g.MemberStats(0, MS::LeftPosition) = 20; }, none, bad},
      {"roster position 31919", [](Game& g) { g.MemberStats(0, MS::LeftPosition) = 31919; }, none, 0},
      // Floors: 0..30000.
      {"floor 30001", [](Game& g) { g.PartyState[PS::Floor] = 30001; }, none, bad},
      {"floor 30000", [](Game& g) { g.PartyState[PS::Floor] = 30000; }, none, 0},
      {"previous floor -1", [](Game& g) { g.PartyState[PS::PreviousFloor] = -1; }, none, bad},
      {"roster floor", [](Game& g) { g.MemberStats(0, MS::LeftFloor) = 30001; }, none, bad},
      {"floor 2.5", [](Game& g) { g.PartyState[PS::Floor] = 2.5f; }, none, bad},
      // The party list.
      {"empty party, stale member", [](Game& g) { g.PartyState[PS::Count] = 0; }, none, bad},
      {"member behind the count", [](Game& g) { g.PartyState[6] = 5; }, none, bad},
      {"member twice", [](Game& g) { g.PartyState[3] = g.PartyState[1]; }, none, bad},
      {"member 21", [](Game& g) { g.PartyState[PS::Members + 1] = 21; }, none, bad},
      {"member in a free slot", [](Game& g) { g.MemberStats(5, MS::Condition) = 0; }, none, bad},
      {"empty party", [](Game& g) { for (int p = 0; p <= 6; ++p) g.PartyState[p] = 0; }, none, 0},
      // Items are 1..10000 in the roster.
      {"item 10001", [](Game& g) { g.MemberStats(9, MS::ItemSlots + 3) = 10001; }, none, bad},
      {"item 10000", [](Game& g) { g.MemberStats(9, MS::ItemSlots + 3) = 10000; }, none, 0},
      {"item 10001 in the last slot of the last member", [](Game& g) { g.MemberStats(19, MS::ItemSlots + 7) = 10001; },
       none, bad},
      // The alignment: none only in a free slot.
      {"a member with no alignment", [](Game& g) { g.MemberStats(5, MS::ClassCode) = 5; }, none, bad},
      // The pieces of the wide values.
      {"experience piece", [](Game& g) { g.MemberStats(18, 28) = -909522; }, none, bad},
      {"experience piece 10000", [](Game& g) { g.MemberStats(18, 26) = 10000; }, none, bad},
      {"level top 32000", [](Game& g) { g.MemberStats(1, 5) = 32000; }, none, bad},
      {"gold top 31999", [](Game& g) { g.MemberStats(1, 31) = 31999; }, none, 0},
      {"kills piece", [](Game& g) { g.MemberStats(7, 76) = 20000; }, none, bad},
      {"hit points piece", [](Game& g) { g.MemberStats(2, 22) = 0.5f; }, none, bad},
      {"hit points piece -5", [](Game& g) { g.MemberStats(2, 22) = -5; }, none, 0},
      // The tail's values: the feature word is written afresh by every save;
      // the later party values are kept while their own offsets write them back.
      {"feature word 999800", [](Game& g) { g.MemberStats(4, MS::FeatureDigits) = 999800; }, none, 0},
      {"party value 17 at 999600", [](Game& g) { g.PartyState[17] = 999600; }, none, 0},
      {"party value 19 at 2^24", [](Game& g) { g.PartyState[19] = 16777216; }, none, bad},
      {"adventure count", [](Game& g) { GlobalOfRow(g, GR::AdventureHigh) = 32000; }, none, bad},
      {"shop total", [](Game& g) { GlobalOfRow(g, GR::ShopSpending3) = 1000; }, none, bad},
      // Names: at most 12 bytes.
      {"name of 13 bytes", [](Game& g) { g.MemberNames[7] = "ABCDEFGHIJKLM"; }, none, bad},
      {"name of 12 bytes", [](Game& g) { g.MemberNames[7] = "ABCDEFGHIJKL"; }, none, 0},
      // The music path: at most what the sound settings make of a typed folder.
      {"music path of 260 bytes", [](Game& g) { g.MusicPath[2] = "C:\\" + std::string(255, 'F') + "\\M"; }, none, 0},
      {"music path of 261 bytes", [](Game& g) { g.MusicPath[2] = "C:\\" + std::string(256, 'F') + "\\M"; }, none, bad},
      {"music path of 100000 bytes", [](Game& g) { g.MusicPath[2] = std::string(100000, 'F'); }, none, bad},
      // Numbers beyond a single, or beyond the check sums' 32-bit terms.
      {"1E140", [](Game&) {}, line(30, " 1E+140 "), huge},
      {"3E9", [](Game&) {}, line(30, " 3E+09 "), huge},
      {"-1D300 in the pairs", [](Game&) {}, line(3000, "-1D300"), huge},
  };
  for (const auto& c : cases) {
    auto g = FullGame();
    con::SetRndState(4242);
    float t = game::PackSaveValues(*g);
    c.fault(*g);
    auto lines = game::SaveScramble(*g, t);
    c.lines(lines);
    int type = -1;
    auto back = Load(lines, &type);
    ASSERT_EQ(type, c.type) << c.what;
    EXPECT_EQ(back->DataErrorType, c.type) << c.what;
    if (type != 0) continue;
    // What loads is played and saved again, and the new file loads.
    game::RebuildWideValues(*back);
    game::PrepareRoster(*back);
    std::vector<std::string> again;
    ASSERT_NO_THROW(again = game::SaveScramble(*back, game::PackSaveValues(*back))) << c.what;
    Load(again, &type);
    EXPECT_EQ(type, 0) << c.what;
  }
}

// A value is kept only while its scrambled form prints whole (six digits)
// with whatever key the next save draws: at the limit it loads and saves
// back with the key that gives its place the highest offset and with the one
// that gives the lowest; one beyond, it is refused.
TEST(CheckSaveFile, ValuesThatTheNextSaveCouldNotWriteBackAreRefused) {
  const int bad = game::kBadValueErrorType;
  struct Case { const char* what; Place at; double value; int type; int keys[2]; };
  // Slot 3, column 40: offsets 37 + 120 MOD 23 = 42 to 42 + 196 + 3 = 241,
  // the lowest with key MOD 200 = 0 (3000), the highest with 199 (3199).
  // Party value 11: 197 + 407 MOD 89 = 248 to 248 + 486 + 11 = 745 (keys 3486, 3983).
  // Stock 5: 1113 + 35 = 1148 to 1868 (keys 3605, 4325). Defeated count 7,
  // written as offset less count: 11113 + 49 MOD 31 = 11131 to 11257 (keys 3048, 3174).
  const Case cases[] = {
      {"member value 999758", {Place::Member, 3, 40}, 999758, 0, {3000, 3199}},
      {"member value 999759", {Place::Member, 3, 40}, 999759, bad, {}},
      {"member value -1000041", {Place::Member, 3, 40}, -1000041, 0, {3000, 3199}},
      {"member value -1000042", {Place::Member, 3, 40}, -1000042, bad, {}},
      {"member value 2^24", {Place::Member, 5, 60}, 16777216, bad, {}},
      {"last member's value 2^24", {Place::Member, 19, 60}, 16777216, bad, {}},
      {"global row 4 at 2^24", {Place::Member, 4, MS::GlobalColumn}, 16777216, bad, {}},
      {"party value 16 at 2^24", {Place::Party, PS::SavedMessageTime, 0}, 16777216, bad, {}},
      {"priest points maximum -909523136", {Place::Member, 18, MS::PriestPointsMax}, -909523136, bad, {}},
      {"condition 9.1E8", {Place::Member, 2, MS::Condition}, 9.1e8, bad, {}},
      {"condition -9.1E8", {Place::Member, 2, MS::Condition}, -9.1e8, bad, {}},
      {"party value 999254", {Place::Party, PS::LightSpell, 0}, 999254, 0, {3486, 3983}},
      {"party value 999255", {Place::Party, PS::LightSpell, 0}, 999255, bad, {}},
      {"stock 998131", {Place::Stock, 5, 0}, 998131, 0, {3605, 4325}},
      {"stock 998132", {Place::Stock, 5, 0}, 998132, bad, {}},
      {"defeated 1011130", {Place::Defeated, 7, 0}, 1011130, 0, {3048, 3174}},
      {"defeated 1011131", {Place::Defeated, 7, 0}, 1011131, bad, {}},
      // A fraction is printed to six digits too, and the check sums take the
      // value rounded: 3.49999 would come back as 3.5 and count as 4.
      {"member value 12.7", {Place::Member, 3, 40}, 12.7, 0, {3000, 3199}},
      {"member value 3.49999", {Place::Member, 3, 40}, 3.49999, bad, {}},
      {"member value -7.49999", {Place::Member, 3, 40}, -7.49999, bad, {}},
      {"member value 100000.5", {Place::Member, 3, 40}, 100000.5, bad, {}},
      {"party value 2.25", {Place::Party, PS::LightSpell, 0}, 2.25, 0, {3486, 3983}},
      {"party value 1.4999", {Place::Party, PS::LightSpell, 0}, 1.4999, bad, {}},
      {"stock 0.75", {Place::Stock, 5, 0}, 0.75, 0, {3605, 4325}},
      {"stock 100000.5", {Place::Stock, 5, 0}, 100000.5, bad, {}},
  };
  for (const auto& c : cases) {
    auto g = FullGame();
    int type = -1;
    auto back = Load(FileHolding(*g, c.at, c.value, 5000), &type);
    ASSERT_EQ(type, c.type) << c.what;
    if (type != 0) continue;
    game::RebuildWideValues(*back);
    game::PrepareRoster(*back);
    for (int key : c.keys) {
      auto again = std::make_unique<Game>(*back);
      con::SetRndState(StateForKey(key));
      auto lines = game::SaveScramble(*again, game::PackSaveValues(*again));
      ASSERT_EQ(again->FileKey, key) << c.what;
      Load(lines, &type);
      EXPECT_EQ(type, 0) << c.what << ", key " << key;
    }
  }
}

// A negative afflictions row comes back from each save ten thousand further
// from zero (-5, -10015, -20025, ...), so it is refused as it loads.
TEST(CheckSaveFile, ANegativeAfflictionsRowIsRefused) {
  for (float affliction : {0.0f, -1.0f}) {
    auto g = FullGame();
    g->GameState[GS::Affliction] = affliction;
    g->GameState[GS::BlindSteps] = affliction;
    int type = -1;
    Load(game::SaveScramble(*g, game::PackSaveValues(*g)), &type);
    EXPECT_EQ(type, affliction < 0 ? game::kBadValueErrorType : 0) << affliction;
  }
}

// The blind steps (below 500) share the afflictions row with the WAVE format,
// which adds 500: each comes back as it was saved.
TEST(CheckSaveFile, BlindStepsAndTheWaveFormatComeBackApart) {
  struct Case { float blind, music; };
  const Case cases[] = {{499, 0}, {0, 1}, {499, 1}, {1, 0}};
  for (const Case& c : cases) {
    auto g = FullGame();
    g->GameState[GS::BlindSteps] = c.blind;
    g->GameState[GS::MusicType] = c.music;
    int type = -1;
    auto back = Load(game::SaveScramble(*g, game::PackSaveValues(*g)), &type);
    EXPECT_EQ(type, 0) << c.blind << " " << c.music;
    EXPECT_EQ(back->GameState[GS::BlindSteps], c.blind) << c.blind << " " << c.music;
    EXPECT_EQ(back->GameState[GS::MusicType], c.music) << c.blind << " " << c.music;
  }
}

// The affliction is the ten-thousands of its row, with nothing below them too.
TEST(CheckSaveFile, TheAfflictionComesBackAloneInItsRow) {
  for (float affliction : {1.0f, 2.0f}) {
    auto g = FullGame();
    g->GameState[GS::Affliction] = affliction;
    g->GameState[GS::BlindSteps] = 0;
    g->GameState[GS::MusicType] = 0;
    GlobalOfRow(*g, GR::Afflictions) = 0;
    int type = -1;
    auto back = Load(game::SaveScramble(*g, game::PackSaveValues(*g)), &type);
    EXPECT_EQ(type, 0) << affliction;
    EXPECT_EQ(back->GameState[GS::Affliction], affliction);
  }
}

// A second save in the same session keeps the bottom digit of the
// affliction row the first save wrote above it.
TEST(CheckSaveFile, ASecondSaveKeepsTheAfflictionRowsBottomDigit) {
  auto g = FullGame();  // the bottom digit 1
  game::SaveScramble(*g, game::PackSaveValues(*g));
  game::SaveScramble(*g, game::PackSaveValues(*g));
  EXPECT_EQ(static_cast<int>(GlobalOfRow(*g, GR::Afflictions)) % 10, 1) << GlobalOfRow(*g, GR::Afflictions);
}

TEST(CheckSaveFile, ShortAndOldFiles) {
  auto g = FullGame();
  GlobalOfRow(*g, GR::FileVersion) = 150;
  con::SetRndState(77);
  auto lines = game::SaveScramble(*g, game::PackSaveValues(*g));
  lines.resize(5741);
  auto back = std::make_unique<Game>();
  back->MusicPath[2] = "KEEP";
  game::LineReader in(lines);
  ASSERT_EQ(game::LoadSaveFile(*back, in), 0);
  EXPECT_EQ(in.LinesRead(), 5741u);
  for (int s = 0; s < 20; ++s) EXPECT_EQ(back->MemberStats(s, MS::FeatureDigits), 0);
  for (int i = 17; i <= 19; ++i) EXPECT_EQ(back->PartyState[i], 0);
  EXPECT_EQ(back->MusicPath[2], "KEEP");
  game::SetCurrentVersion(*back);
  EXPECT_EQ(back->LoadedFileVersion, 150);
  EXPECT_EQ(GlobalOfRow(*back, GR::FileVersion), 183);

  // A current file cut inside its tail loads like an old one; one cut before
  // the end of the pairs fails the first check.
  auto cur = FullGame();
  auto full = game::SaveScramble(*cur, game::PackSaveValues(*cur));
  int type = -1;
  std::vector<std::string> cut(full.begin(), full.begin() + 5750);
  auto partial = Load(cut, &type);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(partial->MemberStats(19, MS::FeatureDigits), 0);
  EXPECT_EQ(partial->PartyState[17], 0);
  for (size_t n : {5740u, 1800u, 104u, 0u}) {
    std::vector<std::string> shorter(full.begin(), full.begin() + n);
    Load(shorter, &type);
    EXPECT_EQ(type, 1) << n;
  }
}

// The tail (features, the later party values, the music settings) follows
// the pairs from version 151 on; an older file's lines after the pairs are
// not read.
TEST(CheckSaveFile, TheTailIsReadFromVersion151On) {
  for (float version : {150.0f, 151.0f}) {
    auto g = FullGame();
    GlobalOfRow(*g, GR::FileVersion) = version;
    const auto lines = game::SaveScramble(*g, game::PackSaveValues(*g));
    auto back = std::make_unique<Game>();
    back->MusicPath[2] = "KEEP";
    game::LineReader in(lines);
    ASSERT_EQ(game::LoadSaveFile(*back, in), 0) << version;
    EXPECT_EQ(in.LinesRead(), version < 151 ? 5741u : lines.size()) << version;
    EXPECT_EQ(back->MusicPath[2], version < 151 ? "KEEP" : "C:\\MUSIC\\M") << version;
  }
}

// A feature word or a later party value with a fraction below one comes back
// as it was: only a value below 0 is made 0.
TEST(CheckSaveFile, TailValuesBelowOneButNotBelowZeroAreKept) {
  auto g = FullGame();
  const float packed = game::PackSaveValues(*g);
  g->MemberStats(4, MS::FeatureDigits) = 0.5f;
  g->PartyState[17] = 0.5f;
  int type = -1;
  auto back = Load(game::SaveScramble(*g, packed), &type);
  ASSERT_EQ(type, 0);
  EXPECT_EQ(back->MemberStats(4, MS::FeatureDigits), 0.5f);
  EXPECT_EQ(back->PartyState[17], 0.5f);
}

TEST(CheckSaveFile, VersionSixConversion) {
  for (float version : {6.0f, 8.0f}) {
    auto g = std::make_unique<Game>();
    game::NewGameState(*g);
    g->MemberStats(0, MS::Condition) = 1;
    g->MemberStats(0, MS::ClassCode) = 100;
    g->MemberValues(0, MV::Level) = 40000;
    g->MemberValues(0, MV::Experience) = 3000000000.0;
    g->MemberValues(0, MV::Gold) = 250000000;
    GlobalOfRow(*g, GR::FileVersion) = version;
    auto lines = game::SaveScramble(*g, game::PackSaveValues(*g));
    int type = -1;
    auto back = Load(lines, &type);
    ASSERT_EQ(type, 0);
    game::RebuildWideValues(*back);
    game::ConvertOldSave(*back);
    if (version == 6) {
      EXPECT_EQ(back->MemberValues(0, MV::Level), 30000);
      EXPECT_EQ(back->MemberValues(0, MV::Experience), 2905454707.0);
      EXPECT_EQ(back->MemberValues(0, MV::Gold), 200000000);
    } else {
      EXPECT_EQ(back->MemberValues(0, MV::Level), 40000);
      EXPECT_EQ(back->MemberValues(0, MV::Experience), 3000000000.0);
      EXPECT_EQ(back->MemberValues(0, MV::Gold), 250000000);
    }
  }
}

TEST(SaveFile, LinesHoldPrintedSinglesAndReadBackAsFields) {
  auto g = FullGame();
  con::SetRndState(204);
  auto lines = game::SaveScramble(*g, game::PackSaveValues(*g));
  EXPECT_EQ(lines[20], con::NumSingle(con::Val(lines[20])));  // " 1234 " form
  EXPECT_EQ(lines[0], "NAME0");
  EXPECT_EQ(lines[5765], "C:\\MUSIC\\M");
  game::LineReader in({"", "  12,34", "1.5D+03", "abc"});
  EXPECT_EQ(in.ReadNumber(), 12);  // the blank line is skipped
  EXPECT_EQ(in.ReadNumber(), 1500);
  EXPECT_EQ(in.ReadNumber(), 0);
  EXPECT_THROW(in.ReadNumber(), con::RuntimeError);
}

// Runs a body with the current folder switched to a fresh one.
template <typename Body>
void InFreshFolder(const char* name, Body body) {
  // One folder per process: the tests run side by side.
  auto dir = std::filesystem::path(::testing::TempDir()) / (std::string(name) + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  body(dir);
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}

int LoadFromFolder(Game& g) {
  try {
    game::ReadSaveFile(g);
  } catch (const con::RuntimeError& e) {
    if (e.number != con::err::InputPastEnd) throw;
  }
  return game::CheckSaveFile(g);
}

// Read from the disk the title starts at its first point, 21, and reaches
// 17 halfway through the stock: after stock 1000 is read, before 1001.
TEST(SaveFile, LoadingFromDiskDrawsTheTitleFromItsFirstPoint) {
  InFreshFolder("vorlanis_title_steps", [](const std::filesystem::path&) {
    auto g = FullGame();
    game::SaveGame(*g);
    static std::vector<float> steps;
    static bool halfway;
    steps.clear();
    halfway = false;
    auto back = std::make_unique<Game>();
    back->TitleHook = [](Game& gg) {
      steps.push_back(gg.LoadStep);
      if (gg.LoadStep == 17) halfway = gg.ShopStock[1000] != 0 && gg.ShopStock[1001] == 0;
    };
    EXPECT_EQ(LoadFromFolder(*back), 0);
    EXPECT_EQ(steps, (std::vector<float>{21, 19, 17, 15, 13, 11}));
    EXPECT_TRUE(halfway);
  });
}

TEST(SaveGame, FileOnDiskAndAnInterruptedSave) {
  InFreshFolder("vorlanis_save_test", [](const std::filesystem::path& dir) {
    auto first = FullGame();
    game::SaveGame(*first);
    EXPECT_EQ(first->GameState[GS::FilePhase], 1);

    auto second = FullGame();
    second->MemberNames[0] = "CHANGED";
    con::testing::FailWritesAfter(20000);
    int number = 0;
    try {
      game::SaveGame(*second);
    } catch (const con::RuntimeError& e) {
      number = e.number;
    }
    con::testing::FailWritesAfter(-1);
    EXPECT_EQ(number, 67);
    // Nothing but the old save is left in the folder, and it loads whole.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 1);
    auto back = std::make_unique<Game>();
    ASSERT_EQ(LoadFromFolder(*back), 0);
    EXPECT_EQ(back->MemberNames[0], "NAME0");
    EXPECT_EQ(back->MemberStats, first->MemberStats);

    game::SaveGame(*second);
    back = std::make_unique<Game>();
    ASSERT_EQ(LoadFromFolder(*back), 0);
    EXPECT_EQ(back->MemberNames[0], "CHANGED");

    // The file ends with CR LF and one Ctrl+Z.
    std::string bytes = testing_support::ReadWholeFile(dir / "VOR95-U.DAT");
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\r\n\x1A");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 5766);
  });
}

// A save whose lines would not load keeps the old file and says so; the
// game goes on as it was before the save was asked for.
TEST(SaveGame, ALoadableSaveIsNeverReplacedByOneThatWouldNotLoad) {
  InFreshFolder("vorlanis_save_verify", [](const std::filesystem::path& dir) {
    auto first = FullGame();
    game::SaveGame(*first);
    const auto read = [&] { return testing_support::ReadWholeFile(dir / "VOR95-U.DAT"); };
    const std::string before = read();
    auto second = FullGame();
    second->MemberStats(18, MS::PriestPointsMax) = -909523136;
    const auto asked = std::make_unique<Game>(*second);
    std::optional<game::Where> next = game::Where::End;
    con::HeadlessRun run;
    run.script = "wait 5\nkey Enter\n";
    EXPECT_EQ(con::RunHeadless(run, [&] {
                next = game::SaveAndEnd(*second);
                return 0;
              }),
              0);
    EXPECT_EQ(next, std::nullopt);
    EXPECT_EQ(con::GridRow(23).substr(22, 50), "VOR95-U.DAT" + con::Sjis(" に書き込めませんでした（前のままです）"));
    EXPECT_NE(con::GridRow(16).find(con::Sjis("ＳＡＶＥしないで戻ります（ゲームはそのまま続けられます）")),
              std::string::npos)
        << con::ToUtf8(con::GridRow(16));
    EXPECT_TRUE(second->MemberStats == asked->MemberStats);
    EXPECT_TRUE(second->PartyState == asked->PartyState);
    EXPECT_EQ(read(), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 1);
  });
}

// The temporary name of a save never leads the write elsewhere: a link left
// under it, or a stale file, is replaced and the save lands where it belongs.
TEST(SaveGame, TheTemporaryNameIsNeverFollowedThroughALink) {
  InFreshFolder("vorlanis_save_link", [](const std::filesystem::path& dir) {
    const auto outside = dir / "elsewhere.txt";
    std::ofstream(outside, std::ios::binary) << "keep me";
    std::filesystem::create_symlink(outside, dir / "VOR95-U.DAT.new");
    auto g = FullGame();
    game::SaveGame(*g);
    EXPECT_EQ(testing_support::ReadWholeFile(outside), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "VOR95-U.DAT"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "VOR95-U.DAT.new")));
    auto back = std::make_unique<Game>();
    ASSERT_EQ(LoadFromFolder(*back), 0);

    std::ofstream(dir / "VOR95-U.DAT.new", std::ios::binary) << "a stale temporary file";
    game::SaveGame(*g);
    back = std::make_unique<Game>();
    ASSERT_EQ(LoadFromFolder(*back), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "VOR95-U.DAT.new"));
  });
}

}  // namespace
