#include "game/startup.h"

#include "console/console.h"
#include "game/error_handler.h"
#include "game/features.h"
#include "game/mouse.h"
#include "game/play_log.h"
#include "game/save_file.h"
#include "game/save_pack.h"
#include "game/seams.h"
#include "game/startup_data.h"
#include "game/tables.h"
#include "game/title.h"

namespace game {

Where StartUp(Game& g) {
  // The picture and sound objects are the console's, there for the whole run.
  InstallMouseClickHandler(g);
  g.TitleHook = [](Game& game) { TitleScreen(game); };
  RunMainStep(g, MainStep::PlayLogStart, [] { AppendPlayLog({StartLine()}); });

  g.GameState[GameState::FilePhase] = 0;
  con::Cls();
  LoadStep(g, 23);
  RunMainStep(g, MainStep::NameTable, [&] { ReadNameTable(g); });

  // A save file that ends early is judged by its checks as far as it was read.
  RunMainStep(g, MainStep::SaveFileRead, [&] { ReadSaveFile(g); });
  const int errorType = CheckSaveFile(g);
  if (errorType != 0) BadDataScreen(g, errorType);
  RebuildWideValues(g);
  ConvertOldSave(g);

  PrepareShopStock(g);
  LoadStep(g, 7);
  FillRandomTable(g);
  SeedFromClock(g, con::Time());
  SetCurrentVersion(g);
  FillNameTables(g);
  FillRuleTables(g);
  PrepareRoster(g);
  RestoreSettings(g);
  RestoreMessageTime(g);
  RestoreAdventureCount(g);
  return Where::Town;
}

}  // namespace game
