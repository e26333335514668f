#pragma once
#include "game/game.h"

namespace game {

// The title over the whole window filled with colour 10, its first line at
// y = LoadStep x 18 - 18: low on the screen early in start-up, at the top in town.
void TitleScreen(const Game& g);
// Sets the progress value and draws the title at it.
void LoadStep(Game& g, int step);

// Saved data failed a check: the error type, a key or a click, and the end.
[[noreturn]] void BadDataScreen(Game& g, int errorType);

}  // namespace game
