#include "game/startup_data.h"

#include "console/files.h"
#include "console/numeric.h"
#include "console/random.h"
#include "game/chest_traps.h"

namespace game {

using con::Ext;
using con::Int;
using con::Mod;

void ReadNameTable(Game& g) {
  con::FileOpen(kNameTableFileName, con::FileMode::Input);
  FileLineSource in;
  ReadNameTable(g, in);
}

void ReadNameTable(Game& g, LineSource& in) {
  for (int i = 1; i <= 13; ++i) g.NameSlots[i] = in.ReadLine();
  for (int i = 0; i < 8; ++i) g.ClassNames[i] = in.ReadLine();
  for (int i = 1; i <= 60; ++i) g.SpellNames[i] = in.ReadLine();
  for (int i = 0; i < 5; ++i) g.RaceNames[i] = in.ReadLine();
  for (int kind : kTrapKinds) g.TrapNames[kind] = in.ReadLine();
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
  std::string last = timeText.size() >= 2 ? timeText.substr(timeText.size() - 2) : timeText;
  int seconds = 0;
  for (char c : last)
    if (c >= '0' && c <= '9') seconds = seconds * 10 + (c - '0');
  con::Randomize(static_cast<uint32_t>(seconds));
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
    g.GameState[GameState::MessageTime] = 777;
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
