#pragma once
// The window's sound device, through SDL2_mixer: opened once when a sound
// is first wanted, at the music's rate in 16-bit stereo (or what the device
// takes), the beep mixed as a sample of its own, and after it what the
// render thread has made. Nothing is decoded or read in the audio callback:
// it copies. The game's thread only, but for the callback. Internal to
// sound/.
#include <atomic>
#include <cstdint>
#include <vector>

#include "sound/device_measures.h"

struct Mix_Chunk;

namespace con::detail {

class RenderThread;

class SoundDevice {
 public:
  SoundDevice() = default;
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
  ~SoundDevice() { Close(); }

  // True once open; a device that cannot be opened is tried once, and
  // the game is silent.
  bool Open();
  int Rate() const { return rate_; }
  // 0 where the device took a form the game cannot write.
  int Channels() const { return channels_; }
  void Beep();
  // The render thread whose frames the callback copies from, set once;
  // the close takes it away before the callback can no longer reach it.
  void Feed(RenderThread* source);
  // Once this returns, no callback runs.
  void Close();
  // The audio callbacks that have mixed to their end since the device
  // opened: a callback that never returns is never counted.
  int64_t Passes() const { return passes_.load(std::memory_order_acquire); }

 private:
  static void PostMix(void* self, uint8_t* stream, int len);

  int open_ = 0;  // 0 not tried, 1 open, -1 unavailable
  int rate_ = 0, channels_ = 0;
  Mix_Chunk* beep_ = nullptr;
  std::vector<short> beepSamples_;
  std::atomic<RenderThread*> source_{nullptr};
  std::atomic<int64_t> passes_{0};
};

}  // namespace con::detail
