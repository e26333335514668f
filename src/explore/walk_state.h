#pragma once
// The walk's own values: the party's square as the last arrival found it,
// whether that arrival follows a step, the walk-on state, the kind of the
// coming fight and the position word to go back to from the bonus
// labyrinth. The main loop holds them for the whole game: the guardian's
// fight takes the kind the last encounter left, and the way back from the
// bonus labyrinth outlives a visit to town.

namespace game {

struct WalkState {
  float SquareX = 0;
  float SquareY = 0;
  float SquareCode = 0;
  float StepMade = 0;
  float AutoWalk = 0;  // 0 off, 1 walking on, 2 a walk-on step has arrived
  float EncounterKind = 0;  // an Encounter kind (game/fight_state.h), handed to FIGHT
  float BonusReturnPosition = 0;
};

}  // namespace game
