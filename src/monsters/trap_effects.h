#pragma once
// What the trap of a treasure chest does when it goes off: kind f.ChestTrap
// (a TrapKind, game/chest_traps.h) strikes the member handling the chest (f.ChestMember), one member
// drawn at random, or the members one after the other.
#include "game/chest_traps.h"
#include "game/fight_state.h"
#include "game/game.h"

namespace game {

void TrapEffect(Game& g, FightState& f);
// A member (roster slot) whose hit points fell below 1 dies, with its message.
void TrapDeathCheck(Game& g, int slot);

}  // namespace game
