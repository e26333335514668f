#pragma once
// The music of a scene: "OPEN " + device prefix + music path + "-" + scene +
// "." + extension + " ALIAS " + alias, then "PLAY " + alias; "CLOSE " +
// alias on leaving. The format (MIDI, WAVE, MP3) picks prefix, extension
// and alias from SoundNames.
#include <string>
#include <string_view>

#include "game/game.h"

namespace game {

// The scene's file name: MusicPath 2 + "-" + scene + "." + extension, of
// the format in use or of the one given (0 MIDI, 1 WAVE, 2 MP3).
std::string SceneMusicFile(const Game& g, std::string_view scene);
std::string SceneMusicFile(const Game& g, std::string_view scene, int format);
// OPEN and PLAY, unless music is off (GameState MusicState above 0).
void PlaySceneMusic(Game& g, std::string_view scene);
// CLOSE of the format's alias, sent whether or not anything plays.
void CloseSceneMusic(Game& g);
// Whether the scenes' music is MIDI: music on, in the MIDI format.
bool MidiMusicOn(const Game& g);

}  // namespace game
