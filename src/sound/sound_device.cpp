/*
 * Opens the audio device through SDL2_mixer on first use and mixes two sources: a beep built in
 * memory and whatever a render thread supplies. Open guards the rest, since Beep calls it first.
 * Feed hands the source over through an atomic pointer that the post-mix callback reads on the
 * audio thread. Close undoes it all, so a later Open can start afresh.
 */
#include "sound/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "sound/render_thread.h"

namespace con::detail {

bool SoundDevice::Open() {
  if (open_ != 0) return open_ > 0;
  // Marked failed before trying, so each early return below leaves -1 and later calls answer false
  // without touching SDL again; Close resets it to 0.
  open_ = -1;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kMusicRate, AUDIO_S16SYS, 2, kDeviceBlockFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  // Zero channels marks a form that PostMix must not write into; the beep can still be tried.
  if (!Mix_QuerySpec(&rate_, &format, &channels_) || format != AUDIO_S16SYS || channels_ < 1) channels_ = 0;
  // The music joins the mix after the beep.
  Mix_SetPostMix(&SoundDevice::PostMix, this);
  open_ = 1;
  return true;
}

void SoundDevice::PostMix(void* self, uint8_t* stream, int len) {
  SoundDevice* device = static_cast<SoundDevice*>(self);
  // The acquire pairs with Feed's release, so the callback sees the render thread as it stood when
  // handed over. Testing channels_ also keeps the division from a zero divisor: 4096 bytes in
  // stereo are 1024 frames.
  if (RenderThread* source = device->source_.load(std::memory_order_acquire); source && device->channels_ > 0)
    source->MixInto(reinterpret_cast<int16_t*>(stream), static_cast<uint64_t>(len) / (2 * device->channels_));
  device->passes_.fetch_add(1, std::memory_order_release);
}

void SoundDevice::Feed(RenderThread* source) { source_.store(source, std::memory_order_release); }

void SoundDevice::Beep() {
  if (!Open()) return;
  if (!beep_) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels) || format != AUDIO_S16SYS || channels < 1) return;
    // A tenth of a second of a soft 880 Hz square wave.
    int frames = freq / 10;
    beepSamples_.assign(static_cast<size_t>(frames) * channels, 0);
    for (int f = 0; f < frames; ++f) {
      // Each half wave is one step of the quotient: at 44100 Hz, frames 0 to 25 give 0 (-3000) and
      // frame 26 gives 45760 / 44100 = 1 (3000).
      short v = ((f * 880 * 2 / freq) % 2) ? 3000 : -3000;
      for (int ch = 0; ch < channels; ++ch) beepSamples_[static_cast<size_t>(f) * channels + ch] = v;
    }
    // The chunk points into beepSamples_ without copying, so the vector must not change while
    // beep_ lives.
    beep_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(beepSamples_.data()),
                              static_cast<Uint32>(beepSamples_.size() * sizeof(short)));
    if (!beep_) return;
  }
  Mix_PlayChannel(-1, beep_, 0);
}

void SoundDevice::Close() {
  // Skipped when nothing was opened, so the destructor may follow an explicit Close.
  if (open_ > 0) {
    Mix_HaltChannel(-1);
    // Once this returns the audio callback no longer reaches the render
    // thread.
    Mix_SetPostMix(nullptr, nullptr);
    source_.store(nullptr, std::memory_order_release);
    if (beep_) Mix_FreeChunk(beep_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  beep_ = nullptr;
  open_ = 0;
  rate_ = channels_ = 0;
  passes_ = 0;
}

}  // namespace con::detail
