#pragma once
// The render threads' way into FluidSynth, one at a time, and the tests'
// hooks at the moments of the sound engine they wait on. Internal to
// sound/.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace con::detail {

// Tests' seam: the hooks, empty in the game (sound_testing.h sets them). Never
// destroyed: a thread left at a close may call them after the process's
// statics are gone.
struct RenderHooks {
  std::mutex mutex;
  std::function<void()> load, takenUp, libraryTaken, closing, ended, shutdown;
};

RenderHooks& TheHooks();
void CallHook(std::function<void()> RenderHooks::*hook);

// FluidSynth is entered by one render thread at a time: one left at a close
// may still be inside it (reading the sound font from a drive that answers
// late), and the library keeps state of its own beside each synthesizer's.
// Taken for each stay in the library (a load, a block, a change of piece,
// the synthesizer's end), waited for on the render thread, never on the
// game's, and let go of at the waiter's own close. Never destroyed, as the
// hooks.
class LibraryGate {
 public:
  // False when `stop` came while the library was taken.
  bool Enter(const std::atomic<bool>& stop) {
    // The tests' hook is called before the wait, never inside it: a look at
    // the gate of its own, which the wait then looks at again.
    if (FoundTaken(stop)) CallHook(&RenderHooks::libraryTaken);
    std::unique_lock<std::mutex> lock(mutex_);
    free_.wait(lock, [&] { return !taken_ || stop.load(std::memory_order_acquire); });
    if (taken_) return false;
    taken_ = true;
    return true;
  }
  void Leave() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      taken_ = false;
    }
    free_.notify_all();
  }
  // A stop was said: a thread waiting for the library looks at it.
  void Wake() {
    { std::lock_guard<std::mutex> lock(mutex_); }
    free_.notify_all();
  }

 private:
  bool FoundTaken(const std::atomic<bool>& stop) {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_ && !stop.load(std::memory_order_acquire);
  }

  std::mutex mutex_;
  std::condition_variable free_;
  bool taken_ = false;
};

LibraryGate& TheGate();

// Inside the library for as long as it lives, once entered.
class InLibrary {
 public:
  explicit InLibrary(const std::atomic<bool>& stop) : in_(TheGate().Enter(stop)) {}
  InLibrary(const InLibrary&) = delete;
  InLibrary& operator=(const InLibrary&) = delete;
  ~InLibrary() {
    if (in_) TheGate().Leave();
  }
  explicit operator bool() const { return in_; }

 private:
  bool in_;
};

}  // namespace con::detail
