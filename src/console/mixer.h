#pragma once
// Music and the beep for the window front end. MIDI plays through one
// synthesizer for the whole run, loaded off the game's thread once MIDI
// music may come (never with music off), which renders on that thread into
// a ring the audio callback only copies from; WAVE, AIFF and MP3 through
// SDL2_mixer. Every file is read by the game before a library sees it
// (console/music_files.h). A scene's piece sounds until it is closed: it
// starts again each time it ends, except a MIDI piece without the mark that
// says so (the short stings). When the sound device cannot be opened, music
// is silently off. A music file that is there but will not play (no file
// that can be read, a file named as MIDI that is none, one the game's checks
// refuse, one that neither FluidSynth nor SDL2_mixer can read) is no music:
// its scene is silent, one line on the standard error names it, and it is
// not opened again, for the rest of the run. Internal to console/.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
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
  // Loads the synthesizer on a thread of its own, which renders once the
  // first MIDI piece is played (the sound device opens then); the game goes
  // on meanwhile. Only the first call loads; a sound font that is no file to
  // read is said once, and MIDI is silent.
  void Preload();
  // Returns within a bound whatever the synthesizer does: a thread of it
  // that has not ended by then is left to the process's end.
  void Shutdown();
  // Says on the standard error what the synthesizer could not read, if
  // anything: a line a file, as SayUnplayable. The game's thread only;
  // called at each music command, at the shutdown and at each pass of the
  // window's events.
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
    std::shared_ptr<const std::string> midi;  // a Standard MIDI File's bytes, as the game wrote them
    bool again = false;                        // the MIDI piece plays again when it ends
    _Mix_Music* music = nullptr;               // or a piece SDL2_mixer plays
    std::shared_ptr<const std::string> sampled;  // from these bytes of its file, until it is freed
    std::string path;                          // the MIDI piece's file, to name it
  };
  // The synthesizer's thread and all it touches: held by that thread too,
  // so that one left running past the shutdown reaches nothing freed.
  struct Engine;

  bool AudioOpen();
  static void Run(std::shared_ptr<Engine> engine, std::string soundFont);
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
  bool preloaded_ = false;
  std::shared_ptr<Engine> engine_;
  std::thread thread_;
  Mix_Chunk* beep_ = nullptr;
  std::vector<short> beepSamples_;
  int audio_ = 0;  // 0 not tried, 1 open, -1 unavailable
  int rate_ = 0, channels_ = 0;

  // The engine the audio callback copies from, once its thread renders.
  std::atomic<Engine*> live_{nullptr};
  std::atomic<int64_t> passes_{0};

  // The files found unplayable this run, each said once and never opened
  // again.
  std::set<std::string> unplayable_;
};

}  // namespace con::detail
