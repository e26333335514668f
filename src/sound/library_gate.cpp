#include "sound/library_gate.h"

#include <utility>

#include "sound/sound_testing.h"

namespace con::detail {

RenderHooks& TheHooks() {
  static RenderHooks* const hooks = new RenderHooks;
  return *hooks;
}

void CallHook(std::function<void()> RenderHooks::*hook) {
  std::function<void()> call;
  {
    std::lock_guard<std::mutex> lock(TheHooks().mutex);
    call = TheHooks().*hook;
  }
  if (call) call();
}

LibraryGate& TheGate() {
  static LibraryGate* const gate = new LibraryGate;
  return *gate;
}

}  // namespace con::detail

namespace con::testing {

void SetSoundFontLoadHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::TheHooks().mutex);
  detail::TheHooks().load = std::move(hook);
}

void SetMusicTakenUpHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::TheHooks().mutex);
  detail::TheHooks().takenUp = std::move(hook);
}

void SetSynthLibraryTakenHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::TheHooks().mutex);
  detail::TheHooks().libraryTaken = std::move(hook);
}

void SetRenderThreadClosingHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::TheHooks().mutex);
  detail::TheHooks().closing = std::move(hook);
}

void SetRenderThreadEndedHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::TheHooks().mutex);
  detail::TheHooks().ended = std::move(hook);
}

}  // namespace con::testing
