#pragma once
// Music and the beep for the window front end. MIDI plays through one
// synthesizer for the whole run, loaded off the game's thread once MIDI
// music may come (never with music off); WAVE and MP3 through SDL2_mixer. A
// scene's piece sounds until it is closed: it starts again each time it
// ends, except a MIDI piece without the mark that says so (the short
// stings). When the sound device cannot be opened, music is silently off. A
// music file that is there but will not play (no file that can be read, a
// file named as MIDI that is none, one that neither FluidSynth nor SDL2_mixer
// can read) is no music: its scene is silent, one line on the standard error
// names it, and it is not opened again, for the rest of the run. Internal to
// console/.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace con::detail {

class MidiSynth;

class Mixer {
 public:
  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer() { Shutdown(); }

  // "OPEN file ALIAS a", "PLAY a", "CLOSE a"; a command that fails does
  // nothing. A MIDI piece opened and played before the synthesizer is ready
  // sounds as soon as it is; the first MIDI piece opened starts the load
  // where nothing has yet.
  void Command(std::string_view command);
  void Beep();
  // Loads the synthesizer on a thread of its own, which opens the sound
  // device when the first MIDI piece is played; the game goes on meanwhile.
  // Only the first call loads.
  void Preload();
  void Shutdown();
  // Says on the standard error what the audio thread found the synthesizer
  // could not read, if anything: a line a file, as SayUnplayable. The game's
  // thread only; called at each music command, at the shutdown and at each
  // pass of the window's events.
  void SayWhatTheSynthRefused();
  // The alias of the MIDI piece that sounds now, "" when none does: read by
  // the tests' hooks (con::testing), as is the time below.
  std::string MidiSounding();
  // How much of the sounding MIDI piece has been rendered since its "PLAY"
  // (seconds of music, its repeats included); 0 when none sounds.
  double MidiSoundingSeconds();
  // The audio callbacks that have mixed to their end since the device
  // opened: a callback that never returns is never counted.
  int64_t Passes() const { return passes_.load(std::memory_order_acquire); }

 private:
  struct Piece {
    std::shared_ptr<const std::string> midi;  // a Standard MIDI File's bytes
    bool again = false;                        // the MIDI piece plays again when it ends
    _Mix_Music* music = nullptr;               // or a piece SDL2_mixer plays
    std::string path;                          // the MIDI piece's file, to name it
  };

  bool AudioOpen();
  void Load();
  void Want(std::shared_ptr<const std::string> midi, bool again, const std::string& alias,
            const std::string& path);
  // One line on the standard error for a music file that is there and will
  // not be played, at most once a file. The game's thread only.
  void SayUnplayable(const std::string& path, const std::string& why);
  bool MidiPlaying();
  static void PostMix(void* self, uint8_t* stream, int len);
  void Mix(uint8_t* stream, int len);

  // The game's thread only.
  std::map<std::string, Piece> open_;
  std::string playing_;
  std::thread loader_;

  // The loader waits with the synthesizer made until a MIDI piece is wanted,
  // then opens the sound device for it; or until the mixer shuts down.
  std::mutex loaderMutex_;
  std::condition_variable loaderWakes_;
  bool midiWanted_ = false;
  bool stopping_ = false;
  Mix_Chunk* beep_ = nullptr;
  std::vector<short> beepSamples_;

  // The sound device, opened by whichever thread needs it first.
  std::mutex audioMutex_;
  std::atomic<int> audio_{0};  // 0 not tried, 1 open, -1 unavailable
  int rate_ = 0, channels_ = 0;

  // The synthesizer: made by the loader, then used by the audio callback only.
  std::atomic<MidiSynth*> synth_{nullptr};

  // What the game wants the synthesizer to play, and how far the audio
  // callback has followed: each wish has a number.
  std::mutex wishMutex_;
  std::shared_ptr<const std::string> wanted_;  // null: silence
  bool wantedAgain_ = false;
  std::string wantedAlias_;
  std::string wantedPath_;
  uint64_t wantedSerial_ = 0;
  uint64_t takenSerial_ = 0;     // the last wish the callback acted on
  uint64_t soundingSerial_ = 0;  // the wish whose piece plays, 0 when none
  int64_t soundingFrames_ = 0;   // rendered of it so far

  // The files of the pieces the synthesizer could not read, found by the
  // audio callback and not yet said (under wishMutex_).
  std::vector<std::string> refusedByTheSynth_;

  // The audio callback's own: the file of the piece it started last, until
  // it has been found refused.
  std::string playingPath_;
  std::atomic<int64_t> passes_{0};

  // The game's thread only: the files found unplayable this run, each said
  // once and never opened again.
  std::set<std::string> unplayable_;
};

}  // namespace con::detail
