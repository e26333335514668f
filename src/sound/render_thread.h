#pragma once
// The thread that renders the window's music: it opens, reads and decodes
// every piece (MIDI through the synthesizer, which it loads; WAVE, AIFF and
// MP3 through their decoders) into the ring the audio callback copies from.
// Its work for each block is bounded, whatever a file holds, so a piece
// that cannot be played is silence and never holds the game, the device or
// the close. It touches no SDL. Internal to sound/.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sound/render_ring.h"

namespace con::detail {

class SynthSettings;
// What the thread shares with the game's thread and the callback.
struct RenderShared;

class RenderThread {
 public:
  // How long the close waits for the thread to end, far above what a block
  // takes: past it the thread is left to the process's end.
  static constexpr std::chrono::seconds kEndBound{2};

  // Starts the thread; with `loadFont`, it reads the sound font at once
  // (MIDI music is to come), otherwise when a MIDI piece first does. The
  // synthesizer's settings are made here, on the game's thread.
  explicit RenderThread(bool loadFont);
  RenderThread(const RenderThread&) = delete;
  RenderThread& operator=(const RenderThread&) = delete;
  // Closes, where nobody has.
  ~RenderThread();
  // Stops the thread, waiting for it within a bound: one that has not
  // ended by then (a drive that never answers a read) is left to the
  // process's end, holding what it uses. What it found meanwhile is among
  // the findings. Once is enough; the destructor does it if nobody did.
  void Close();

  // The game's thread.
  void LoadFont();
  // The sound device is open at `rate` frames a second with `channels`
  // channels: the ring is made and the thread renders.
  void DeviceOpen(int rate, int channels);
  // The piece of this file, played from its beginning, or (path "")
  // silence; the alias names it while it sounds.
  void Want(const std::string& path, const std::string& alias);
  // The wish was taken up and its piece still sounds, or it is yet to be.
  bool Playing();
  std::string Sounding();
  double SoundingSeconds();
  uint64_t RenderedFrames();
  // Tests' seam: frames of it the sound device has taken; 0 until it has.
  // Only the benchmarks read it.
  uint64_t HeardFrames();
  // What the thread found that the player is to be told: a file, what of
  // it, and whether it is refused (not to be opened again this run) or
  // only said. Taken once.
  struct Finding {
    std::string path, what;
    bool refused = true;
  };
  std::vector<Finding> TakeFindings();

  // The audio callback: what has been rendered, added to `out`.
  void MixInto(int16_t* out, uint64_t frames);

 private:
  static void Run(std::shared_ptr<RenderShared> shared);
  std::shared_ptr<RenderShared> shared_;
  std::thread thread_;
};

}  // namespace con::detail
