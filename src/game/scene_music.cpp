/*
 * Builds the file names of a scene's music and opens, plays and closes it through command strings.
 * The format number indexes SoundNames in three groups: extensions from 0, aliases from 3, device
 * prefixes from 6. Closing works out the alias afresh, so the format must not change between
 * PlaySceneMusic and CloseSceneMusic. StartsWithMidiMusic answers from a Game of its own, filled
 * from the save file.
 */
#include "game/scene_music.h"

#include <memory>

#include "console/console.h"
#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/numeric.h"
#include "game/save_file.h"
#include "game/startup_data.h"
#include "game/tables.h"

namespace game {
int MusicFormat(const Game& g) { return con::CInt(g.GameState[GameState::MusicType]); }

std::string SceneMusicFile(const Game& g, std::string_view scene) { return SceneMusicFile(g, scene, MusicFormat(g)); }

std::string SceneMusicFile(const Game& g, std::string_view scene, int format) {
  return g.MusicPath[2] + "-" + std::string(scene) + "." + g.SoundNames[format];
}

bool MusicFileExists(std::string_view name) {
  return name.size() <= con::kLongestSearchName && con::FileExists(name);
}

void PlaySceneMusic(Game& g, std::string_view scene) {
  if (g.GameState[GameState::MusicState] > 0) return;
  const int t = MusicFormat(g);
  const std::string& alias = g.SoundNames[t + 3];
  con::SendMusicCommand("OPEN " + g.SoundNames[t + 6] + SceneMusicFile(g, scene) + " ALIAS " + alias);
  con::SendMusicCommand("PLAY " + alias);
}

void CloseSceneMusic(Game& g) { con::SendMusicCommand("CLOSE " + g.SoundNames[MusicFormat(g) + 3]); }

TownMusic FindTownMusic(const Game& g) {
  const int type = MusicFormat(g);
  if (MusicFileExists(SceneMusicFile(g, "CITY"))) return {static_cast<float>(type), true};
  // MIDI and WAVE stand in for each other once; a missing MP3 set has no
  // partner, so music goes off at once.
  if (type != MusicFormats::Midi && type != MusicFormats::Wave) return {static_cast<float>(type), false};
  const int other = type == MusicFormats::Midi ? MusicFormats::Wave : MusicFormats::Midi;
  // The other format is returned even when its file is missing too: WAVE with neither file there
  // gives type 0, found false.
  return {static_cast<float>(other), MusicFileExists(SceneMusicFile(g, "CITY", other))};
}

bool MidiMusicOn(const Game& g) { return g.GameState[GameState::MusicState] <= 0 && MusicFormat(g) == MusicFormats::Midi; }

bool StartsWithMidiMusic() {
  auto g = std::make_unique<Game>();
  try {
    con::FileOpen(kSaveFileName, con::FileMode::Input);
    FileLineSource in;
    if (LoadSaveFile(*g, in) != 0) return false;
  } catch (const con::RuntimeError&) {
    // A missing or unreadable save lands here; closing everything leaves no file open for the
    // start-up that follows.
    con::FileCloseAll();
    return false;
  }
  // The music path and the formats' names, as start-up leaves them.
  SetCurrentVersion(*g);
  // Runs after SetCurrentVersion, which first keeps the version as read, needed for the default
  // music path.
  FillNameTables(*g);
  if (g->GameState[GameState::MusicState] > 0) return false;
  const TownMusic music = FindTownMusic(*g);
  return music.found && music.type == 0;
}

}  // namespace game
