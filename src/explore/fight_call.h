#pragma once
// The encounters of the walk and the call of the fight, with everything the
// walk does after it (LairEncounter, RandomEncounter and StartFight are
// declared with the walk's routines).
#include "explore/walk_state.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// The after-fight road from the stone countdown on.
Where AfterFight(Game& g, WalkState& w);
// A party that can no longer act inside the bonus labyrinth is carried to town.
Where BonusPartyBeaten(Game& g);
// The guardian is beaten: back to the normal floor the bonus labyrinth was entered from.
Where LeaveBonusAfterGuardian(Game& g, WalkState& w);
// Out of the bonus labyrinth onto the floor and square it was entered from,
// the floor read again.
void ReturnFromBonus(Game& g, WalkState& w);

Where LairEncounter(Game& g, WalkState& w);
Where RandomEncounter(Game& g, WalkState& w);
// FIGHT and everything after it.
Where StartFight(Game& g, WalkState& w);

}  // namespace game
