#pragma once
// MIDI music through one FluidSynth synthesizer, sequenced by the game.
// A face of sound/ for one call: each program that plays sound (app/)
// silences the libraries' logs through it at its start. The rest serves
// sound/, the tests and the benchmarks alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "music/sequencer.h"
#include "music/song.h"

struct _fluid_event_t;
struct _fluid_sequencer_t;

namespace con::detail {

// The voices that may sound at once, FluidSynth's own figure: a dense piece
// of a player's (sixteen channels, sustain, bends) sounds as the library
// has always played it. A note past them takes the place of an old one,
// and costs no more: with every voice sounding while the sequencer sends
// its most, rendering takes about a seventh of a core at 44,100 Hz
// (BM_SynthesizerAtItsBounds).
inline constexpr int kMostVoices = 256;

// The General MIDI sound font the music plays with.
std::string SoundFontPath();

// FluidSynth's complaints, and those of its sound font loader through GLib,
// never reach the terminal in the libraries' own words: a load keeps the
// first for the game's one line about it, the rest go nowhere. Done once a
// process however often it is called, at the start of each program that
// plays sound, before its first synthesizer: the libraries read their log
// functions from inside, where a render thread left at a close may still be.
void SilenceLibraryLogs();

// FluidSynth's settings. Making them sets up the library's own audio
// drivers, which ask SDL for its devices: so they are made on the game's
// thread, the one thread that touches SDL, and handed to the thread that
// loads the synthesizer.
class SynthSettings {
 public:
  static std::shared_ptr<SynthSettings> Make();
  SynthSettings(const SynthSettings&) = delete;
  SynthSettings& operator=(const SynthSettings&) = delete;
  ~SynthSettings();

 private:
  SynthSettings() = default;
  friend class MidiSynth;
  struct Fluid;
  std::unique_ptr<Fluid> fluid_;
};

// The synthesizer with its sound font, and the one piece it plays. Making
// one reads the sound font, which takes a while; after that Play, Stop and
// MixInto belong to the one thread that renders.
class MidiSynth {
 public:
  // Null when the synthesizer cannot be made or the sound font not read,
  // with `why` saying so in a few words (the library's own first complaint
  // among them), or empty when there is no sound font. One that is no file
  // to read (a folder, a FIFO) is refused by the game's one opener without
  // waiting, and never reaches FluidSynth's loaders. With the settings made
  // on the game's thread (SynthSettings::Make): none made there is a
  // synthesizer that cannot start, never settings made on this thread.
  static std::unique_ptr<MidiSynth> Load(const std::string& soundFont, int rate, std::string& why,
                                         std::shared_ptr<SynthSettings> settings);
  // A program of one thread: the settings are made here.
  static std::unique_ptr<MidiSynth> Load(const std::string& soundFont, int rate, std::string& why);
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;
  ~MidiSynth();

  // The song from its beginning, played once or (again) from its beginning
  // each time it ends (one that lasts no time plays once); what sounded
  // before stops at once.
  void Play(std::shared_ptr<const music::Song> song, bool again);
  void Stop();
  // The piece has not reached its end.
  bool Playing() const { return sequencer_ && !sequencer_->Ended(); }
  // Nothing sounds any more: no piece, no note, no echo left.
  bool Silent() const { return silentFrames_ >= rate_ * 2; }
  // Adds the next `frames` frames of the music to `out` (16-bit, `channels`
  // interleaved a frame), saturating at full scale. The work is bounded
  // for each block of the synthesizer: its rendering, and what the
  // sequencer sends it.
  void MixInto(int16_t* out, int frames, int channels);
  // Tests' seam: the voices sounding now, which only the tests and the
  // benchmarks read.
  int SoundingVoices() const;

 private:
  MidiSynth() = default;
  // What the sequencer sends at the start of a block, from inside the
  // synthesizer's rendering.
  void SendBlock(unsigned int time);
  static void OnBlock(unsigned int time, _fluid_event_t* event, _fluid_sequencer_t* clock, void* self);

  struct Fluid;
  // The settings outlive the synthesizer made from them.
  std::shared_ptr<SynthSettings> settings_;
  std::unique_ptr<Fluid> fluid_;
  std::unique_ptr<music::Sequencer> sequencer_;
  int rate_ = 0;
  int silentFrames_ = 0;
  bool firstFrame_ = false;  // the piece's first frame is yet to render
  bool started_ = false;     // its first block has come, at the clock's
  unsigned int startTime_ = 0;
  std::vector<float> left_, right_;
};

}  // namespace con::detail
