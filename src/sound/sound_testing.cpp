/*
 * Lets tests plant callbacks in the sound engine and read a mixer's progress. The setters all go
 * through SetHook, which writes one slot of the shared hooks under their mutex. The readers fetch
 * the mixer's render thread and ask it directly, answering empty or zero when there is none.
 */
#include "sound/sound_testing.h"

#include <mutex>
#include <utility>

#include "sound/library_gate.h"
#include "sound/render_thread.h"

namespace con {
namespace detail {

// Gives the readers below the mixer's own render thread, still owned by the mixer; null when it
// holds none.
struct MixerReadings {
  static RenderThread* Render(Mixer& mixer) { return mixer.render_.get(); }
};

}  // namespace detail

namespace testing {
namespace {

// The member pointer picks the slot, so one locked assignment serves every hook. An empty function
// clears the slot.
void SetHook(std::function<void()> detail::RenderHooks::*which, std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::TheHooks().mutex);
  detail::TheHooks().*which = std::move(hook);
}

}  // namespace

void SetSoundFontLoadHook(std::function<void()> hook) { SetHook(&detail::RenderHooks::load, std::move(hook)); }
void SetMusicTakenUpHook(std::function<void()> hook) { SetHook(&detail::RenderHooks::takenUp, std::move(hook)); }
void SetSynthLibraryTakenHook(std::function<void()> hook) {
  SetHook(&detail::RenderHooks::libraryTaken, std::move(hook));
}
void SetRenderThreadClosingHook(std::function<void()> hook) {
  SetHook(&detail::RenderHooks::closing, std::move(hook));
}
void SetRenderThreadEndedHook(std::function<void()> hook) { SetHook(&detail::RenderHooks::ended, std::move(hook)); }
void SetSoundShutdownHook(std::function<void()> hook) { SetHook(&detail::RenderHooks::shutdown, std::move(hook)); }

std::string MixerSounding(detail::Mixer& mixer) {
  detail::RenderThread* render = detail::MixerReadings::Render(mixer);
  return render ? render->Sounding() : std::string();
}

double MixerSoundingSeconds(detail::Mixer& mixer) {
  detail::RenderThread* render = detail::MixerReadings::Render(mixer);
  return render ? render->SoundingSeconds() : 0;
}

uint64_t MixerHeardFrames(detail::Mixer& mixer) {
  detail::RenderThread* render = detail::MixerReadings::Render(mixer);
  return render ? render->HeardFrames() : 0;
}

}  // namespace testing
}  // namespace con
