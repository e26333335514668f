#pragma once
// What the trap of a treasure chest does when it goes off: kind f.ChestTrap
// (0..14) strikes the member handling the chest (f.ChestMember), one member
// drawn at random, or the members one after the other.
#include "game/fight_state.h"
#include "game/game.h"

namespace game {

// The chest trap kinds that never occur: they have no name.
inline bool UnusedTrapKind(int kind) { return kind == 5 || kind == 9 || kind == 12; }
inline constexpr int kNoTrap = 15;

void TrapEffect(Game& g, FightState& f);
// A member (roster slot) whose hit points fell below 1 dies, with its message.
void TrapDeathCheck(Game& g, int slot);

// Condition-word changes that keep the other digits.
float PoisonedCondition(float c);    // thousands digit 1
float ParalysedCondition(float c);   // hundreds digit 1
float PetrifiedCondition(float c);   // 10000 + the four lower digits

}  // namespace game
