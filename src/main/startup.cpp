#include "main/startup.h"

#include "console/console.h"
#include "game/error_handler.h"
#include "game/features.h"
#include "game/mouse.h"
#include "game/play_log.h"
#include "game/random_table.h"
#include "game/save_file.h"
#include "game/save_pack.h"
#include "game/startup_data.h"
#include "game/tables.h"
#include "game/title.h"

namespace game {

Where StartUp(Game& g) {
  // Each step runs under the main error handler with its number, which an
  // unexpected error shows; a step the handler retries runs again alone.
  auto step = [&g](int number, auto&& body) { return RunMainStep(g, number, body); };

  // 1, 2: the picture and sound objects are the console's, there for the
  // whole run; the handlers.
  InstallMouseClickHandler(g);
  g.TitleHook = [](Game& game) { TitleScreen(game); };
  step(MainStep::PlayLogStart, [&g] {
    AppendPlayLog({StartLine()});
    g.PlayLogRunOpen = true;
  });
  step(4, [&] {
    g.GameState[GameState::FilePhase] = 0;
    con::Cls();
  });
  step(5, [&] { LoadStep(g, 23); });
  step(MainStep::NameTable, [&] { ReadNameTable(g); });
  // A name longer than its place on the screen is refused here, by its line,
  // rather than met on the screen that cannot hold it.
  if (const LongNameLine l = FirstLongNameLine(g); l.line != 0) RefuseNameTable(g, LongNameLineWords(l));

  // A save file that ends early is judged by its checks as far as it was read.
  step(MainStep::SaveFileRead, [&] { ReadSaveFile(g); });
  int errorType = 0;
  step(8, [&] { errorType = CheckSaveFile(g); });
  if (errorType != 0) BadDataScreen(g, errorType);

  step(9, [&] { RebuildWideValues(g); });
  step(10, [&] { ConvertOldSave(g); });
  step(11, [&] { PrepareShopStock(g); });
  step(12, [&] {
    LoadStep(g, 7);
    FillRandomTable(g);
  });
  step(13, [&] { SeedFromClock(g, con::Time()); });
  step(14, [&] { SetCurrentVersion(g); });
  step(15, [&] { FillNameTables(g); });
  step(16, [&] { FillRuleTables(g); });
  step(17, [&] { PrepareRoster(g); });
  step(18, [&] { RestoreSettings(g); });
  step(19, [&] { RestoreMessageTime(g); });
  step(20, [&] { RestoreAdventureCount(g); });
  return Where::Town;
}

}  // namespace game
