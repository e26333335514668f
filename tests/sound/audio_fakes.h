#pragma once
// A sound device of the test's making, and a look at what FluidSynth is
// asked. While a UseSoundDevice lives, the game's calls of SDL2_mixer reach
// the Device instead of the library: it answers as told and keeps what the
// game handed it (the beep's samples, the post-mix callback a test can then
// call as the audio thread would). While a SynthWatch lives, each making of
// FluidSynth's settings is noted with its thread, and the notes the
// synthesizer is handed are counted. The rest of the time every call goes on
// to the real library, as it does anyway for FluidSynth's.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace sound_fakes {

// SDL's AUDIO_S16SYS on a little-endian machine.
constexpr uint16_t kS16 = 0x8010;

struct Device {
  // What the device answers.
  bool opens = true;
  int rate = 44100;
  int channels = 2;
  uint16_t format = kS16;

  // What the game asked of it.
  int openRate = 0, openChannels = 0, openChunk = 0;
  int openCalls = 0, closes = 0;
  std::vector<int16_t> chunk;  // the last chunk of samples handed over
  int chunksMade = 0;
  std::vector<int> playedOnChannel;  // each play's channel argument
  int channelHalts = 0;
  void (*postMix)(void*, uint8_t*, int) = nullptr;
  void* postMixArg = nullptr;
  int postMixCleared = 0;  // times the callback was taken away
};

class UseSoundDevice {
 public:
  explicit UseSoundDevice(Device& device);
  ~UseSoundDevice();
  UseSoundDevice(const UseSoundDevice&) = delete;
  UseSoundDevice& operator=(const UseSoundDevice&) = delete;
};

// What FluidSynth was asked while it lives.
class SynthWatch {
 public:
  SynthWatch();
  ~SynthWatch();
  SynthWatch(const SynthWatch&) = delete;
  SynthWatch& operator=(const SynthWatch&) = delete;
  // The threads its settings were made on, in order.
  std::vector<std::thread::id> Threads();
  // The notes the synthesizer was told to start, on any thread.
  int64_t NoteOns() const { return noteOns_.load(); }

  // The stand-ins'.
  void SettingsMade();
  void NoteOn() { ++noteOns_; }

 private:
  std::mutex m_;
  std::vector<std::thread::id> threads_;
  std::atomic<int64_t> noteOns_{0};
};

}  // namespace sound_fakes
