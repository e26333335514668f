#pragma once
// The temple: its purpose menu (TempleEntrance) and its
// three services, each of which comes back to the menu (Where::Temple).
//
//   TempleRevival           cure the living, revive the dead and souls, for a
//                           fee that a party member pays
//   TempleCurseRemoval      take away an item a member chooses, for half its price
//   TempleCharacterSearch   where every character of the roster is
#include <cstdint>
#include <string>

#include "game/choices.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

Where TempleRevival(Game& g);
Where TempleCurseRemoval(Game& g);
Where TempleCharacterSearch(Game& g);

// Tests' seam: the screen draws and answers from the table the tests ask.
// The purpose menu's choices: 1..3 a service, 0 leaving.
ChoiceTable TempleMenuChoices();

// Revival: who is listed, what they are listed as and what it costs.
bool TempleInNeed(const Game& g, int slot);
std::string TempleConditionText(const Game& g, float condition);
double TempleFee(float condition, double level);

// Character search: the place column of one roster slot.
std::string TemplePlaceText(const Game& g, int slot);

// The town's way in: the facility until it is left; returns where the game goes.
Where TempleEntrance(Game& g);

}  // namespace game
