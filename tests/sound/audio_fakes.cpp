// SDL2_mixer's entry points as the game calls them, and FluidSynth's maker
// of settings and its note-on, defined in the test program so that the
// game's calls bind here before the shared libraries. Each forwards to the
// library unless a test has put a device of its own in place.
#include "sound/audio_fakes.h"

#include <fluidsynth.h>

#include <atomic>
#include <cstdint>

#include "common/next_definition.h"
#include "sound/midi_synth.h"

struct Mix_Chunk;

extern "C" const void* Mix_Linked_Version();

namespace sound_fakes {

// Every call of the library the game makes binds to this file, so the program
// names one function the game does not call: that keeps it linked with the
// library the calls are forwarded to.
const void* LinkedMixerVersion() { return Mix_Linked_Version(); }

}  // namespace sound_fakes

namespace sound_fakes {
namespace {

std::atomic<Device*> current{nullptr};
std::atomic<SynthWatch*> watch{nullptr};

template <class F>
F Real(const char* name) {
  return testing_support::NextDefinition<F>(name);
}

// Stand-ins for the library's objects: only ever compared with null.
char fakeChunk;

}  // namespace

UseSoundDevice::UseSoundDevice(Device& device) { current.store(&device); }
UseSoundDevice::~UseSoundDevice() { current.store(nullptr); }

SynthWatch::SynthWatch() { watch.store(this); }
SynthWatch::~SynthWatch() { watch.store(nullptr); }

std::vector<std::thread::id> SynthWatch::Threads() {
  std::lock_guard<std::mutex> lock(m_);
  return threads_;
}

void SynthWatch::SettingsMade() {
  std::lock_guard<std::mutex> lock(m_);
  threads_.push_back(std::this_thread::get_id());
}

}  // namespace sound_fakes

using sound_fakes::current;
using sound_fakes::Device;
using sound_fakes::Real;

extern "C" {

int Mix_OpenAudio(int frequency, uint16_t format, int channels, int chunksize) {
  Device* d = current.load();
  if (!d) return Real<int (*)(int, uint16_t, int, int)>("Mix_OpenAudio")(frequency, format, channels, chunksize);
  ++d->openCalls;
  d->openRate = frequency;
  d->openChannels = channels;
  d->openChunk = chunksize;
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

// Every synthesizer of the tests starts from settings made here, so its
// libraries' logs are silenced here, as each program does at its start.
fluid_settings_t* new_fluid_settings() {
  con::detail::SilenceLibraryLogs();
  if (sound_fakes::SynthWatch* w = sound_fakes::watch.load()) w->SettingsMade();
  return Real<fluid_settings_t* (*)()>("new_fluid_settings")();
}

int fluid_synth_noteon(fluid_synth_t* synth, int channel, int key, int velocity) {
  if (sound_fakes::SynthWatch* w = sound_fakes::watch.load()) w->NoteOn();
  static const auto real = Real<int (*)(fluid_synth_t*, int, int, int)>("fluid_synth_noteon");
  return real(synth, channel, key, velocity);
}

}  // extern "C"
