// SDL2_mixer's entry points as the game calls them, defined in the test
// program so that the game's calls bind here before the shared library. Each
// forwards to the library unless a test has put a device of its own in place.
#include "console/audio_fakes.h"

#include <atomic>
#include <cstdint>

#include "common/next_definition.h"

struct _Mix_Music;
struct Mix_Chunk;
struct SDL_RWops;

extern "C" const void* Mix_Linked_Version();
extern "C" int64_t SDL_RWsize(SDL_RWops* context);
extern "C" int SDL_RWclose(SDL_RWops* context);
extern "C" int64_t SDL_RWseek(SDL_RWops* context, int64_t offset, int whence);
extern "C" size_t SDL_RWread(SDL_RWops* context, void* ptr, size_t size, size_t maxnum);

namespace sound_fakes {

// Every call of the library the game makes binds to this file, so the program
// names one function the game does not call: that keeps it linked with the
// library the calls are forwarded to.
const void* LinkedMixerVersion() { return Mix_Linked_Version(); }

}  // namespace sound_fakes

namespace sound_fakes {
namespace {

std::atomic<Device*> current{nullptr};

template <class F>
F Real(const char* name) {
  return testing_support::NextDefinition<F>(name);
}

// Stand-ins for the library's objects: only ever compared with null.
char fakeChunk;

}  // namespace

UseSoundDevice::UseSoundDevice(Device& device) { current.store(&device); }
UseSoundDevice::~UseSoundDevice() { current.store(nullptr); }

}  // namespace sound_fakes

using sound_fakes::current;
using sound_fakes::Device;
using sound_fakes::Real;

extern "C" {

int Mix_Init(int flags) {
  if (!current.load()) return Real<int (*)(int)>("Mix_Init")(flags);
  return flags;
}

void Mix_Quit() {
  if (Device* d = current.load()) {
    ++d->quits;
    return;
  }
  Real<void (*)()>("Mix_Quit")();
}

int Mix_OpenAudio(int frequency, uint16_t format, int channels, int chunksize) {
  Device* d = current.load();
  if (!d) return Real<int (*)(int, uint16_t, int, int)>("Mix_OpenAudio")(frequency, format, channels, chunksize);
  ++d->openCalls;
  d->openRate = frequency;
  d->openChannels = channels;
  d->openChunk = chunksize;
  if (d->onOpen) d->onOpen();
  return d->opens ? 0 : -1;
}

void Mix_CloseAudio() {
  if (Device* d = current.load()) {
    ++d->closes;
    return;
  }
  Real<void (*)()>("Mix_CloseAudio")();
}

int Mix_QuerySpec(int* frequency, uint16_t* format, int* channels) {
  Device* d = current.load();
  if (!d) return Real<int (*)(int*, uint16_t*, int*)>("Mix_QuerySpec")(frequency, format, channels);
  if (!d->openCalls) return 0;
  *frequency = d->rate;
  *format = d->format;
  *channels = d->channels;
  return 1;
}

void Mix_SetPostMix(void (*mix)(void*, uint8_t*, int), void* arg) {
  Device* d = current.load();
  if (!d) return Real<void (*)(void (*)(void*, uint8_t*, int), void*)>("Mix_SetPostMix")(mix, arg);
  if (!mix) ++d->postMixCleared;
  d->postMix = mix;
  d->postMixArg = arg;
}

_Mix_Music* Mix_LoadMUSType_RW(SDL_RWops* src, int kind, int freesrc) {
  Device* d = current.load();
  if (!d) return Real<_Mix_Music* (*)(SDL_RWops*, int, int)>("Mix_LoadMUSType_RW")(src, kind, freesrc);
  d->musicLoaded.push_back({kind, SDL_RWsize(src)});
  if (!d->loadsMusic) {
    if (freesrc) SDL_RWclose(src);
    return nullptr;
  }
  // The library keeps the stream, to read it as the piece plays.
  return reinterpret_cast<_Mix_Music*>(new sound_fakes::HeldMusic{freesrc ? src : nullptr});
}

void Mix_FreeMusic(_Mix_Music* music) {
  if (!current.load()) return Real<void (*)(_Mix_Music*)>("Mix_FreeMusic")(music);
  auto* held = reinterpret_cast<sound_fakes::HeldMusic*>(music);
  if (held->stream) SDL_RWclose(held->stream);
  delete held;
}

int Mix_PlayMusic(_Mix_Music* music, int loops) {
  Device* d = current.load();
  if (!d) return Real<int (*)(_Mix_Music*, int)>("Mix_PlayMusic")(music, loops);
  d->musicLoops.push_back(loops);
  // What the library would read of the stream as it plays, from its start.
  std::string bytes;
  if (SDL_RWops* stream = reinterpret_cast<sound_fakes::HeldMusic*>(music)->stream) {
    char block[4096];
    SDL_RWseek(stream, 0, 0);
    for (size_t n; (n = SDL_RWread(stream, block, 1, sizeof block)) > 0;) bytes.append(block, n);
  }
  d->musicPlayed.push_back(bytes);
  return 0;
}

int Mix_PlayingMusic() {
  Device* d = current.load();
  if (!d) return Real<int (*)()>("Mix_PlayingMusic")();
  return !d->musicLoops.empty() && d->musicHalts == 0;
}

int Mix_HaltMusic() {
  Device* d = current.load();
  if (!d) return Real<int (*)()>("Mix_HaltMusic")();
  ++d->musicHalts;
  if (d->onMusicHalt) d->onMusicHalt();
  return 0;
}

Mix_Chunk* Mix_QuickLoad_RAW(uint8_t* mem, uint32_t len) {
  Device* d = current.load();
  if (!d) return Real<Mix_Chunk* (*)(uint8_t*, uint32_t)>("Mix_QuickLoad_RAW")(mem, len);
  const int16_t* samples = reinterpret_cast<const int16_t*>(mem);
  d->chunk.assign(samples, samples + len / sizeof(int16_t));
  ++d->chunksMade;
  return reinterpret_cast<Mix_Chunk*>(&sound_fakes::fakeChunk);
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
  if (!current.load()) Real<void (*)(Mix_Chunk*)>("Mix_FreeChunk")(chunk);
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  Device* d = current.load();
  if (!d) return Real<int (*)(int, Mix_Chunk*, int)>("Mix_PlayChannel")(channel, chunk, loops);
  d->playedOnChannel.push_back(channel);
  return 0;
}

int Mix_HaltChannel(int channel) {
  Device* d = current.load();
  if (!d) return Real<int (*)(int)>("Mix_HaltChannel")(channel);
  ++d->channelHalts;
  return 0;
}

}  // extern "C"
