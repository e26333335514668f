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
};

// Where the labyrinth walk goes on after one of its routines: a label of the
// walk, back to the routine's caller, or out of the labyrinth.
enum class WalkTo {
  Back,              // a subroutine came back: its caller goes on
  LabyrinthLoop,
  ResumeAfterFight,  // clear the window, party panel, walking music, step head
  ResumeAfterCamp,   // party panel, walking music, step head
  StepHead,
  ArriveOnSquare,
  DispatchSquare,
  EncounterCheck,
  ReadCommand,
  Town,       // the town screen from its head
  TownMusic,  // the town screen from its music step
  End,        // EndGame, with GameState QuitWithoutSave set
};

}  // namespace game
