#include "game/startup_data.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "console/files.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/chest_traps.h"
#include "game/message_pause.h"

namespace game {

using con::Ext;
using con::Int;
using con::Mod;

namespace {

// The name of each line of the table, in the file's order, with its number.
template <typename G, typename F>
void EachNameLine(G& g, F&& f) {
  int line = 0;
  for (int i = 1; i <= 13; ++i) f(++line, g.NameSlots[i]);
  for (int i = 0; i < 8; ++i) f(++line, g.ClassNames[i]);
  for (int i = 1; i <= 60; ++i) f(++line, g.SpellNames[i]);
  for (int i = 0; i < 5; ++i) f(++line, g.RaceNames[i]);
  for (int kind : kTrapKinds) f(++line, g.TrapNames[kind]);
}

// The parts of the table, each up to its last line, and the longest name
// each may hold: the narrowest place that shows the part's names, so that a
// name is shown whole wherever it stands and never runs into the text beside
// it. Spells and traps are chosen by typing their names, so the player must
// see every byte of them.
struct NamePart {
  int lastLine;
  int limit;
};
constexpr NamePart kNameParts[] = {
    // The facilities: the town menu's label from column 9 inside its button,
    // whose edge is at x 302.
    {5, 28},
    // The equipment kinds: the shop's list shows their first 6 bytes in the
    // column before the price.
    {13, 6},
    // The classes: the guild's roster from column 24 to the race at 32; the
    // experience table and the pub's party list show their first 8 bytes.
    {20, 8},
    // The last class: the experience table's last column, from column 73 to
    // the end of its row.
    {21, 7},
    // The spells: a member's row in the fight from column 69 to the number
    // of the spell's target at 77.
    {81, 8},
    // The races: "種族   <race>" from column 62 of the character sheet to
    // the end of its row.
    {86, 11},
    // The traps: a member's field of the party panel shows the first 12
    // bytes of the trap found.
    {98, 12},
};

}  // namespace

void ReadNameTable(Game& g) {
  con::FileOpen(kNameTableFileName, con::FileMode::Input);
  FileLineSource in;
  ReadNameTable(g, in);
}

void ReadNameTable(Game& g, LineSource& in) {
  EachNameLine(g, [&in](int, std::string& name) { name = in.ReadLine(); });
}

int NameTableLineLimit(int line) {
  for (const NamePart& part : kNameParts)
    if (line <= part.lastLine) return part.limit;
  return 0;
}

LongNameLine FirstLongNameLine(const Game& g) {
  LongNameLine first;
  EachNameLine(g, [&first](int line, const std::string& name) {
    const int limit = NameTableLineLimit(line);
    if (first.line == 0 && name.size() > static_cast<size_t>(limit)) first = {line, limit};
  });
  return first;
}

std::string LongNameLineWords(const LongNameLine& l) {
  return con::Sjis(" の ") + std::to_string(l.line) + con::Sjis(" 行目が ") + std::to_string(l.limit) +
         con::Sjis(" バイトを超えています");
}

void FilterShopStock(Game& g) {
  Ext deepest = g.PartyState[PartyState::DeepestFloor];
  for (int i = 1; i <= 1999; ++i) {
    Ext p = con::CLng64(Ext(25555) - g.ShopStock[i]);
    int kept[5] = {0, 0, 0, 0, 0};
    Ext weight = 1;
    for (int j = 0; j < 5; ++j, weight *= 10) {
      int e = i * 5 + j;
      if (e == 5 || e == 8 || e == 9 || e == 17 || e == 617) {
        kept[j] = 5;
        continue;
      }
      int d = static_cast<int>(Mod(Int(p / weight), 10));
      if (d < 1 || d > 5) continue;
      if (deepest > 5000 || e <= 2 * deepest || e <= 13) kept[j] = d;
    }
    g.ShopStock[i] =
        static_cast<float>(25555 - (kept[4] * 10000 + kept[3] * 1000 + kept[2] * 100 + kept[1] * 10 + kept[0]));
  }
}

void PrepareShopStock(Game& g) {
  LoadTitle(g, 9);
  FilterShopStock(g);
  g.ShopStock[0] = -30000;
}

void SeedFromClock(Game& g, const std::string& timeText) {
  LoadTitle(g, 5);
  con::Randomize(static_cast<uint32_t>(con::SecondsOf(timeText)));
}

float DeepestCheckValue(float deepest) {
  Ext p = deepest;
  return con::Sng(p + Mod(p, 31) + Mod(p, 2) + 3417);
}

void SetCurrentVersion(Game& g) {
  g.LoadedFileVersion = GlobalCell(g, GlobalRow::FileVersion);
  GlobalCell(g, GlobalRow::FileVersion) = kSaveVersion;
  g.GameState[GameState::DeepestCheck] = DeepestCheckValue(g.PartyState[PartyState::DeepestFloor]);
}

void RestoreSettings(Game& g) {
  float& word = g.DefeatedMonsters[DefeatedMonsters::SettingsWord];
  Ext w = word;
  g.GameState[GameState::MonsterPicturesOff] = con::Sng(Int(w / 10000));
  g.GameState[GameState::ScreenMode] = con::Sng(Mod(Int(w / 1000), 10));
  g.GameState[GameState::ConfirmDiscard] = con::Sng(Mod(Int(w / 100), 10));
  g.SimpleShopList = con::Sng(Mod(Int(w / 10), 10));
  word = con::Sng(Mod(w, 10));
}

void RestoreMessageTime(Game& g) {
  float saved = g.PartyState[PartyState::SavedMessageTime];
  if (saved < 0 || saved > 30002) {
    g.GameState[GameState::MessageTime] = kDefaultMessageTime;
    return;
  }
  g.GameState[GameState::MessageTime] = saved;
  Ext w = GlobalCell(g, GlobalRow::Labyrinth);
  g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = con::Sng(Mod(w, 10));
  g.LabyrinthFlags[LabyrinthFlags::ShopSeed] = con::Sng(Int(w / 10));
  Ext shifted = Int(Ext(g.LabyrinthFlags[LabyrinthFlags::ShopSeed]) + Ext(con::Rnd()) * 1000);
  g.LabyrinthFlags[LabyrinthFlags::ShopSeed] = con::Sng(Mod(shifted, 1000));
}

void RestoreAdventureCount(Game& g) {
  g.GameValues[GameValues::AdventureCount] =
      con::Dbl(Ext(GlobalCell(g, GlobalRow::AdventureHigh)) * 10000 + GlobalCell(g, GlobalRow::AdventureLow));
}

}  // namespace game
