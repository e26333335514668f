#pragma once
// The character sheets of the party and the actions on them.
#include "game/game.h"

namespace game {

// The member choice, the character sheet and its action menu; returns when the player leaves them.
void CHARA(Game& g);

}  // namespace game
