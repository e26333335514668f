#pragma once
// The first stretch of creating a character: slot, name, alignment, race.
#include <string>

#include "game/choices.h"
#include "game/game.h"

namespace game::guild {

// The lowest free roster slot, or -1 when all 20 are in use.
int LowestFreeSlot(const Game& g);
// A slot made ready for a new level-1 character with nothing: the record
// cleared (the game-wide column and the packed features aside), condition
// normal, level 1, and the features at their defaults.
void ResetNewCharacter(Game& g, int slot);
// Tests' seam: the screen draws and answers from the table the tests ask.
// The alignment's choices (1..3) and the race's (1..5), by their digits.
ChoiceTable AlignmentChoices();
ChoiceTable RaceChoices();

}  // namespace game::guild
