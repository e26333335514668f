#include "console/music_render.h"

#include <fstream>
#include <iterator>

#include "console/midi_synth.h"
#include "music/music_files.h"

namespace con {

bool RenderMusic(const std::string& path, std::vector<int16_t>& stereo, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::string smf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) smf.clear();
  if (smf.compare(0, 4, "MThd") != 0) {
    error = "not a MIDI file: " + path;
    return false;
  }
  // As the window plays it: read by the game's own reader.
  const music::MidiPiece piece = music::CheckMidi(smf);
  if (!piece.song) {
    error = path + ": " + piece.why;
    return false;
  }
  const std::string font = detail::SoundFontPath();
  std::string why;
  std::unique_ptr<detail::MidiSynth> synth = detail::MidiSynth::Load(font, kMusicRate, why);
  if (!synth) {
    error = "cannot load the sound font " + font + (why.empty() ? "" : ": " + why);
    return false;
  }
  synth->Play(piece.song, false);  // one pass, whatever the piece says
  // Blocks of the size the window's mixer asks for; an hour at most.
  constexpr int kBlock = 2048;
  stereo.clear();
  for (long frames = 0; !synth->Silent() && frames < 3600L * kMusicRate; frames += kBlock) {
    const size_t at = stereo.size();
    stereo.resize(at + 2 * kBlock, 0);
    synth->MixInto(stereo.data() + at, kBlock, 2);
  }
  // The silence the synthesizer waited through before it fell idle.
  size_t end = stereo.size();
  while (end >= 2 && stereo[end - 1] == 0 && stereo[end - 2] == 0) end -= 2;
  stereo.resize(end);
  return true;
}

}  // namespace con
