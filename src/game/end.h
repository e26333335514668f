#pragma once
#include "game/choices.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// Closes a game: the floor line (after a save) and the end line go to the
// play log; a saved game of the first labyrinth that has not reached floor
// 100 shows the notice screen until a key or a click on its close button; then the
// program ends. The caller sets GameState QuitWithoutSave first.
[[noreturn]] void EndGame(Game& g);

// The player's "save and quit" (town 9, camp 6): saves, then the end. A save
// refused by its own check has kept the old file: the run then ends as one
// without saving, and the play log counts no save.
Where SaveAndEnd(Game& g);
// The player's "quit without saving" (town and camp "#").
Where EndWithoutSaving(Game& g);

// After the break key: the play log's end line for the run, as for a game
// ended without saving (nothing when it was written already).
void EndAfterBreak(Game& g);

// Every orderly end of the program: clears the window and ends with code 0.
[[noreturn]] void QuitProgram(Game& g);

// Whether EndGame shows the notice screen.
bool ShowsNotice(const Game& g);
void DrawNoticeScreen();
// The notice's close button (valued 1): it takes x 270 to 370 and any y
// from 393 down.
ChoiceTable NoticeClose();

}  // namespace game
