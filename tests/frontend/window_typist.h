#pragma once
// Keys typed into the open window in step with the game: each step at a
// sleep the game begins after the step before was typed, so it meets the
// wait it is meant for however busy the machine, never by a guess at how
// long the game takes to get there.
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "frontend/frontend_testing.h"

namespace console_test {

struct TypedStep {
  std::string text;       // committed text, typed first ("" for none)
  std::string key;        // then a key by its script name ("" for none)
  bool forInput = true;   // at a wait for input, else at a pause
  int delayMs = 0;        // typed this long after its sleep began (the last step only)
};

// Made and destroyed on the game's thread while the window is open. A step
// without a delay is typed on the game's thread as its sleep begins; a step
// with one is typed from a thread of its own, that long after its sleep
// began, so that the sleep lasts at least so long.
class WindowTypist {
 public:
  explicit WindowTypist(std::vector<TypedStep> steps) : steps_(std::move(steps)) {
    for (size_t i = 0; i + 1 < steps_.size(); ++i)
      if (steps_[i].delayMs > 0) throw std::logic_error("only the last step may wait");
    con::testing::SetWindowSleepHook([this](bool forInput) { Slept(forInput); });
  }
  WindowTypist(std::string text, int delayMs) : WindowTypist({{std::move(text), "", true, delayMs}}) {}
  ~WindowTypist() {
    con::testing::SetWindowSleepHook({});
    if (late_.joinable()) late_.join();
  }
  WindowTypist(const WindowTypist&) = delete;
  WindowTypist& operator=(const WindowTypist&) = delete;

  // The steps typed or under way so far.
  size_t Typed() const { return next_; }

 private:
  void Slept(bool forInput) {
    if (next_ >= steps_.size() || forInput != steps_[next_].forInput) return;
    const TypedStep step = steps_[next_++];
    if (step.delayMs == 0) return Type(step);
    late_ = std::thread([step] {
      std::this_thread::sleep_for(std::chrono::milliseconds(step.delayMs));
      Type(step);
    });
  }

  static void Type(const TypedStep& step) {
    if (!step.text.empty()) con::testing::WindowText(step.text);
    if (!step.key.empty()) con::testing::WindowKey(step.key);
  }

  std::vector<TypedStep> steps_;
  size_t next_ = 0;
  std::thread late_;
};

}  // namespace console_test
