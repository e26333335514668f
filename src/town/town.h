#pragma once
// The town: the hub to which every facility, the guild and the labyrinth
// come back, with the menu "どこへ行きますか ?".
#include "game/choices.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// Full entry (fullEntry true): title, frame, party panel, then the music
// step; the second entry starts at the music step over whatever the window
// shows. Returns where the player goes.
Where TownScreen(Game& g, bool fullEntry = true);

// A character fit in town: condition 1 or 1001 and not staying in the labyrinth.
bool FitInTown(const Game& g, int slot);
bool AnyFitInTown(const Game& g);
// The roster is empty when its first slot is free.
bool RosterEmpty(const Game& g);

// Which buttons the menu draws (the others' labels are in text colour 2).
struct TownButtons {
  bool pub;         // 1
  bool facilities;  // 2 to 5
  bool descent;     // 7
  bool resume;      // 8
};
TownButtons TownMenuButtons(const Game& g);
// A choice (1 to 9) that the town refuses silently.
bool TownRefuses(const Game& g, int choice);
// Tests' seam: the screen draws and answers from the table the tests ask.
// The menu's choices: 1 to 9 by their digits, 10 the quit box ("#").
ChoiceTable TownChoices();

// The town music with its MIDI / WAVE fallback (the music step).
void PlayTownMusic(Game& g);
// Draws and discards a number of values that depends on the clock and the party.
void StirRandom(Game& g);

}  // namespace game
