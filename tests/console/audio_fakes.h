#pragma once
// A sound device of the test's making. While a UseSoundDevice lives, the
// game's calls of SDL2_mixer reach the Device instead of the library: it
// answers as told and keeps what the game handed it (the beep's samples, the
// post-mix callback a test can then call as the audio thread would). The rest
// of the time every call goes on to the real library.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_RWops;

namespace sound_fakes {

// SDL's AUDIO_S16SYS on a little-endian machine.
constexpr uint16_t kS16 = 0x8010;

// SDL2_mixer's kinds of music (Mix_MusicType) a load names.
constexpr int kGuessedKind = 0;  // MUS_NONE: told by the bytes
constexpr int kWaveKind = 2;     // MUS_WAV
constexpr int kMp3Kind = 6;      // MUS_MP3

// A piece handed to the library: the kind named and the length of the stream.
struct LoadedMusic {
  int kind;
  int64_t bytes;
  bool operator==(const LoadedMusic&) const = default;
};

struct Device {
  // What the device answers.
  bool opens = true;
  int rate = 44100;
  int channels = 2;
  uint16_t format = kS16;
  bool loadsMusic = true;  // a piece that is no MIDI file loads

  // What the game asked of it.
  int openRate = 0, openChannels = 0, openChunk = 0;
  int openCalls = 0, closes = 0, quits = 0;
  std::vector<int16_t> chunk;  // the last chunk of samples handed over
  int chunksMade = 0;
  std::vector<int> playedOnChannel;  // each play's channel argument
  int channelHalts = 0, musicHalts = 0;
  std::vector<LoadedMusic> musicLoaded;
  std::vector<int> musicLoops;  // each music play's loop count
  std::vector<std::string> musicPlayed;  // each music play's stream, read as the library would
  void (*postMix)(void*, uint8_t*, int) = nullptr;
  void* postMixArg = nullptr;
  int postMixCleared = 0;  // times the callback was taken away

  // Run as the device opens (on whichever thread opens it).
  std::function<void()> onOpen;
  // Run where the music is halted (the game's shutdown halts it once its
  // loader has finished, with the post-mix callback still in place).
  std::function<void()> onMusicHalt;
};

// A piece the device loaded, holding its stream as the library does.
struct HeldMusic {
  SDL_RWops* stream;
};

class UseSoundDevice {
 public:
  explicit UseSoundDevice(Device& device);
  ~UseSoundDevice();
  UseSoundDevice(const UseSoundDevice&) = delete;
  UseSoundDevice& operator=(const UseSoundDevice&) = delete;
};

}  // namespace sound_fakes
