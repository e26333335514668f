#include "game/startup.h"

#include "console/console.h"
#include "console/files.h"
#include "game/error_handler.h"
#include "game/mouse.h"
#include "game/play_log.h"
#include "game/seams.h"
#include "game/title.h"

namespace game {

void ReadNameTableFile(Game& g) {
  con::FileOpen(kNameTableFile, con::FileMode::Input);
  for (int i = 1; i <= 13; ++i) g.NameSlots[i] = con::FileReadLine();
  for (int i = 0; i <= 7; ++i) g.ClassNames[i] = con::FileReadLine();
  for (int i = 1; i <= 60; ++i) g.SpellNames[i] = con::FileReadLine();
  for (int i = 0; i <= 4; ++i) g.RaceNames[i] = con::FileReadLine();
  // Trap kinds 5, 9 and 12 do not occur and have no line.
  for (int kind : {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 14}) g.TrapNames[kind] = con::FileReadLine();
  con::FileClose();
}

Where StartUp(Game& g) {
  // The picture and sound objects are the console's, there for the whole run.
  InstallMouseClickHandler(g);
  RunMainStep(g, MainStep::PlayLogStart, [] { AppendPlayLog({StartLine()}); });

  g.GameState[GameState::FilePhase] = 0;
  con::Cls();
  LoadStep(g, 23);
  RunMainStep(g, MainStep::NameTable, [&] { ReadNameTableFile(g); });

  // A save file that ends early is judged by its checks as far as it was read.
  RunMainStep(g, MainStep::SaveFileRead, [&] { ReadSaveFile(g); });
  const int errorType = CheckSaveFile(g);
  if (errorType != 0) BadDataScreen(g, errorType);
  const float versionAsRead = g.MemberStats(MemberStats::FileVersion, MemberStats::GlobalColumn);
  RebuildWideValues(g);
  ConvertOldFile(g);

  LoadStep(g, 9);
  FilterShopStock(g);
  g.ShopStock[0] = -30000;
  LoadStep(g, 7);
  FillRandomTable(g);
  LoadStep(g, 5);
  SeedFromClock(g);

  g.MemberStats(MemberStats::FileVersion, MemberStats::GlobalColumn) = 183;
  SetDeepestCheck(g);
  FillNameTables(g, versionAsRead);
  FillRuleTables(g);
  PrepareRoster(g);
  RestoreSettings(g);
  RestoreMessageTime(g);
  RestoreAdventureCount(g);
  return Where::Town;
}

}  // namespace game
