#pragma once
// The steps of the sound settings (WAVC) and the working values they share
// for one call. Each step names the step that follows.
#include <string>

#include "game/game.h"

namespace game::sound {

struct WavcState {
  int formatHasSets[3] = {0, 0, 0};  // MIDI, WAVE, MP3
  int anySetShown = 0;
  int cityFileMissing = 0;
  std::string pickKey;
  int pickNumber = 0;
  std::string chosenDrive;
  std::string candidatePath;
};

enum class Step { SoundScan, SoundChoice, FormatChange, SetChange, DriveChoice, FolderChoice, TypedFolder,
                  MusicRecheck, SoundExit };

Step SoundScan(Game& g, WavcState& w);  // the scan, the set grid and the menu
Step SoundChoice(Game& g, WavcState& w);
Step FormatChange(Game& g, WavcState& w);
Step SetChange(Game& g, WavcState& w);
Step DriveChoice(Game& g, WavcState& w);
Step FolderChoice(Game& g, WavcState& w);
Step TypedFolder(Game& g, WavcState& w);
Step MusicRecheck(Game& g, WavcState& w);

}  // namespace game::sound
