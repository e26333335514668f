/*
 * Creates the shared hooks and gate on first use.
 */
#include "sound/library_gate.h"

namespace con::detail {

RenderHooks& TheHooks() {
  static RenderHooks* const hooks = new RenderHooks;
  return *hooks;
}

void CallHook(std::function<void()> RenderHooks::*hook) {
  std::function<void()> call;
  {
    // Copied under the lock but called outside it, so a hook may take the mutex itself.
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
