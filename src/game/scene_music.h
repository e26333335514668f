#pragma once
// The music of a scene: "OPEN " + device prefix + music path + "-" + scene +
// "." + extension + " ALIAS " + alias, then "PLAY " + alias; "CLOSE " +
// alias on leaving. The format (MIDI, WAVE, MP3) picks prefix, extension
// and alias from SoundNames.
#include <string>
#include <string_view>

#include "game/game.h"

namespace game {

// The music formats, the values of GameState MusicType, in the order of
// their extensions, aliases and device prefixes in SoundNames. The save
// keeps only whether the format is WAVE.
namespace MusicFormats {
inline constexpr int Midi = 0, Wave = 1, Mp3 = 2;
}  // namespace MusicFormats
// The music format in use (GameState MusicType, a MusicFormats value).
int MusicFormat(const Game& g);
// The scene's file name: MusicPath 2 + "-" + scene + "." + extension, of
// the format in use or of the one given.
std::string SceneMusicFile(const Game& g, std::string_view scene);
std::string SceneMusicFile(const Game& g, std::string_view scene, int format);
// Whether a music file of that name is there. A name too long for the
// directory search names no file: the scene goes without its music, as for a
// file that is missing, whatever length of music path the save brought.
bool MusicFileExists(std::string_view name);
// OPEN and PLAY, unless music is off (GameState MusicState above 0).
void PlaySceneMusic(Game& g, std::string_view scene);
// CLOSE of the format's alias, sent whether or not anything plays.
void CloseSceneMusic(Game& g);
// The town's music file as its music step looks for it: the format in use,
// or where its file is missing the other of MIDI and WAVE. `type` is the
// format the step leaves in GameState MusicType, `found` whether that
// format's file is there.
struct TownMusic {
  float type;
  bool found;
};
TownMusic FindTownMusic(const Game& g);
// Whether the scenes' music is MIDI: music on, in the MIDI format.
bool MidiMusicOn(const Game& g);
// Whether the game, started now, plays MIDI music in the town it opens in:
// the save file's sound settings, read and checked as start-up reads them,
// and the town's own search for its music file. False for a save that
// start-up would refuse. Reads the save file before the game has opened a
// file of its own, and changes nothing else.
bool StartsWithMidiMusic();

}  // namespace game
