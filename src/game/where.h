#pragma once
// Where the game goes next. A screen that the game leaves by a jump returns
// one of these to the dispatcher (GameMain), so the call stack stays flat.
namespace game {

enum class Where {
  Town,        // the town screen from its head: title, frame, party
  TownMusic,   // the town screen from its music step (after a wipe-out)
  Pub,
  Shop,
  Hotel,
  Temple,
  Castle,
  Guild,
  NewDescent,  // town choice 7: into the labyrinth at floor 1
  Labyrinth,   // town choice 8: resume the labyrinth save
  End,         // EndGame, with GameState QuitWithoutSave set by the caller
  // The labyrinth walk's re-entry points: the walk's routines end by naming
  // one of these (or a town value above); RunWalk goes on from it until the
  // party leaves for the town or the game ends.
  ResumeAfterFight,  // clear the window, then as ResumeAfterCamp
  ResumeAfterCamp,   // party panel, walking music, then StepHead
  StepHead,          // drop typed-ahead keys, the wipe-out test, the arrival
  ReadCommand,       // the walk's command input
};

}  // namespace game
