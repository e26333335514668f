#include "sound/music_render.h"

#include "sound/midi_synth.h"
#include "sound/piece_file.h"
#include "sound/sampled_piece.h"

namespace con {

bool RenderMusic(const std::string& path, std::vector<int16_t>& stereo, std::string& error) {
  // As the window takes it up: the one opener, and the game's own reader.
  const detail::OpenedPiece piece = detail::OpenPieceFile(path, kMusicRate, 2);
  if (!piece.song) {
    error = path + ": " + (piece.sampled ? "not a MIDI file" : piece.why.empty() ? "no such file" : piece.why);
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
  // Blocks of the size the window's device asks for; an hour at most.
  constexpr int kBlock = detail::kDeviceBlockFrames;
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
