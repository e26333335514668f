#pragma once
// Music and the beep for the window front end. Every piece, MIDI and WAVE,
// AIFF or MP3 alike, is opened, read and decoded on the render thread
// (sound/render_thread.h) into a ring that the audio callback only copies
// from; the game's thread only says which piece it wants, so a change of
// scene returns at once whatever the file and the drive. A scene's piece
// sounds until it is closed: it starts again each time it ends, except a
// MIDI piece without the mark that says so (the short stings). When the
// sound device cannot be opened, music is silently off. A music file that
// is there but will not play (no file that can be read, a file named as
// MIDI that is none, one the game's readers refuse) is no music: its scene
// is silent, one line on the standard error names it, and it is not opened
// again, for the rest of the run. A face of sound/: the window front end
// plays through it (frontend/window_backend.h), and the fuzz tool plays its
// cases through it as the window would (app/fuzz_case.cpp).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace con::detail {

class RenderThread;
class SoundDevice;

class Mixer {
 public:
  Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer();

  // "OPEN file ALIAS a", "PLAY a", "CLOSE a"; a command that fails does
  // nothing.
  void Command(std::string_view command);
  void Beep();
  // MIDI music is to come: the render thread starts and reads the sound
  // font beside the game, once. A sound font that cannot be read is said
  // once, and MIDI is silent.
  void Preload();
  // Returns within a bound whatever a library does: a render thread that
  // has not ended by then is left to the process's end.
  void Shutdown();
  // Says on the standard error what the render thread found, if anything:
  // a line a file, at most once a file. The game's thread only; called at
  // each music command, at the shutdown and at each pass of the window's
  // events.
  void SayFindings();
  // What the fuzz tool judges a case by: the frames the render thread has
  // made since it took up the piece wanted last, sounding or silent (0 until
  // it has), and the sound device's callbacks that have mixed to their end.
  uint64_t RenderedFrames();
  int64_t Passes() const;

 private:
  // Tests' seam: what the tests read of it besides (sound_testing.h).
  friend struct MixerReadings;

  void Start(bool loadFont);
  bool Playing();

  std::unique_ptr<SoundDevice> device_;
  std::unique_ptr<RenderThread> render_;
  std::map<std::string, std::string> open_;  // alias, file
  std::string playing_;
  // The files found unplayable this run, never opened again, and the files
  // something has been said of: each is said of once.
  std::set<std::string> unplayable_, said_;
};

}  // namespace con::detail
