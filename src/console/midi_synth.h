#pragma once
// MIDI music through one FluidSynth synthesizer. Internal to console/.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace con::detail {

// The General MIDI sound font the music plays with.
std::string SoundFontPath();

// The synthesizer with its sound font, and the player of the one piece it
// plays. Making one reads the sound font, which takes a while; after that
// Play, Stop and MixInto belong to the one thread that renders.
class MidiSynth {
 public:
  // Null when the synthesizer cannot be made or the sound font not read; a
  // sound font that is no file to read (a folder, a FIFO) is never opened.
  static std::unique_ptr<MidiSynth> Load(const std::string& soundFont, int rate);
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;
  ~MidiSynth();

  // A Standard MIDI File as the game's own writer wrote it
  // (music::CheckMidi), from its beginning, played once or (again) from its
  // beginning each time it ends; what sounded before stops at once. A piece
  // that lasts no time plays once, as silence.
  void Play(const std::string& smf, bool again);
  void Stop();
  // The piece has not reached its end.
  bool Playing() const;
  // The piece played last could not be read: nothing of it sounds. Known
  // once MixInto has rendered a block of it.
  bool Refused() const { return refused_; }
  // Nothing sounds any more: no piece, no note, no echo left.
  bool Silent() const { return silentFrames_ >= rate_ * 2; }
  // Adds the next `frames` frames of the music to `out` (16-bit, `channels`
  // interleaved a frame), saturating at full scale.
  void MixInto(int16_t* out, int frames, int channels);

 private:
  MidiSynth() = default;
  void StopPlayer();
  // Once the player has read the piece: whether it could, and for one that
  // plays again and lasts, the loop.
  void Settle();

  struct Fluid;
  std::unique_ptr<Fluid> fluid_;
  int rate_ = 0;
  bool again_ = false;      // the player loops the piece
  bool wantsAgain_ = false;  // it is to, once read
  bool refused_ = false;
  int settling_ = 0;         // frames left in which the piece is read
  int silentFrames_ = 0;
  std::vector<float> left_, right_;
};

}  // namespace con::detail
