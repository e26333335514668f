#pragma once
// The first stretch of creating a character: slot, name, alignment, race.
#include <string>

#include "game/game.h"

namespace game::guild {

// The lowest free roster slot, or -1 when all 20 are in use.
int LowestFreeSlot(const Game& g);
// A slot made ready for a new level-1 character with nothing: the record
// cleared (the game-wide column and the packed features aside), condition
// normal, level 1, and the features at their defaults.
void ResetNewCharacter(Game& g, int slot);
// The alignment (1..3) or the race (1..5) a click or a key chooses; 0 for nothing.
int AlignmentClick(float x, float y);
int AlignmentKey(const std::string& key);
int RaceClick(float x, float y);
int RaceKey(const std::string& key);

}  // namespace game::guild
