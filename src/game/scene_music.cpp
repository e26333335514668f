#include "game/scene_music.h"

#include "console/console.h"
#include "console/numeric.h"

namespace game {
namespace {
int Format(const Game& g) { return con::CInt(g.GameState[GameState::MusicType]); }
}  // namespace

std::string SceneMusicFile(const Game& g, std::string_view scene) { return SceneMusicFile(g, scene, Format(g)); }

std::string SceneMusicFile(const Game& g, std::string_view scene, int format) {
  return g.MusicPath[2] + "-" + std::string(scene) + "." + g.SoundNames[format];
}

void PlaySceneMusic(Game& g, std::string_view scene) {
  if (g.GameState[GameState::MusicState] > 0) return;
  const int t = Format(g);
  const std::string& alias = g.SoundNames[t + 3];
  con::SendMusicCommand("OPEN " + g.SoundNames[t + 6] + SceneMusicFile(g, scene) + " ALIAS " + alias);
  con::SendMusicCommand("PLAY " + alias);
}

void CloseSceneMusic(Game& g) { con::SendMusicCommand("CLOSE " + g.SoundNames[Format(g) + 3]); }

bool MidiMusicOn(const Game& g) { return g.GameState[GameState::MusicState] <= 0 && Format(g) == 0; }

}  // namespace game
