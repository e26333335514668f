#include "frontend/front_ends.h"
#include "game/scene_music.h"
#include "main/main.h"
#include "program/program.h"
#include "sound/midi_synth.h"

// The sound font loads only where the town will play MIDI music, and then
// from before the window opens.
int main(int argc, char** argv) {
  con::detail::SilenceLibraryLogs();
  return con::RunProgram([&] { return con::RunWindow(argc, argv, game::GameMain, game::StartsWithMidiMusic); });
}
