#pragma once
#include <optional>

#include "game/choices.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// Closes a game: the floor line (after a save) and the end line go to the
// play log; a saved game of the first labyrinth that has not reached floor
// 100 shows the notice screen until a key or a click on its close button; then the
// program ends. The caller sets GameState QuitWithoutSave first.
[[noreturn]] void EndGame(Game& g);

// The player's "save and quit" (town 9, camp 6): `prepare` (the camp's
// leaving of the members where they stand), the save, then the end. A save
// that failed for good (refused by its own check, or no disk trouble) has
// kept the old file: the run then ends as one without saving, and the play
// log counts no save. A save that the player gives up on a disk still in
// trouble puts the game in memory back as it was before `prepare` and gives
// nothing: the menu it came from comes back, and the player may save again.
std::optional<Where> SaveAndEnd(Game& g, void (*prepare)(Game&) = nullptr);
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
