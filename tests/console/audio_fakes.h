#pragma once
// A sound device of the test's making, and a look at where FluidSynth's
// settings are made. While a UseSoundDevice lives, the game's calls of
// SDL2_mixer reach the Device instead of the library: it answers as told and
// keeps what the game handed it (the beep's samples, the post-mix callback a
// test can then call as the audio thread would). While a SettingsWatch lives,
// each making of FluidSynth's settings is noted with its thread. The rest of
// the time every call goes on to the real library, as it does anyway for the
// settings.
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

// The threads FluidSynth's settings were made on while it lives, in order.
class SettingsWatch {
 public:
  SettingsWatch();
  ~SettingsWatch();
  SettingsWatch(const SettingsWatch&) = delete;
  SettingsWatch& operator=(const SettingsWatch&) = delete;
  std::vector<std::thread::id> Threads();
  void Made();  // the stand-in's

 private:
  std::mutex m_;
  std::vector<std::thread::id> threads_;
};

}  // namespace sound_fakes
