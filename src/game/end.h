#pragma once
#include <optional>

#include "game/choices.h"
#include "game/file_retry.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// Closes a game: the floor line (after a save) and the end line go to the
// play log; a saved game of the first labyrinth that has not reached floor
// 100 shows the notice screen until a key or a click on its close button; then the
// program ends. The caller sets GameState QuitWithoutSave first.
[[noreturn]] void EndGame(Game& g);

// The player's "save and quit" (town 9, camp 6) and the renewal at the
// labyrinth's bottom: `prepare` (the camp's leaving of the members where they
// stand, the renewal itself), the save, then the end. Only a save that was
// made ends the game. One that cannot be made (given up on a disk still in
// trouble, failed for good, refused by its own check) has kept the old file:
// the game in memory and the random generator are put back as they were
// before `prepare`, `offer` has told the player so, and nothing is given: the
// place it came from comes back, and the player may save again.
std::optional<Where> SaveAndEnd(Game& g, void (*prepare)(Game&) = nullptr);
std::optional<Where> SaveAndEnd(Game& g, void (*prepare)(Game&), const RetryOffer& offer);

// A save the game makes on its own on the way (after a party is lost, the
// mystery shop's teleport). The game goes on as it is in memory whether or
// not the save was made, the random generator as one try of the save leaves
// it; one that cannot be made has kept the old file and said so. True when
// made.
bool SaveOnTheWay(Game& g);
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
