// The front end in charge, and the one that stands in while none is: a run
// with nobody at the keys, on a clock that moves only with the game's waits.
#include "console/backend.h"

#include <cstdint>
#include <ctime>

#include "console/front_end_input.h"

namespace con::detail {
namespace {

// A game that wants no input for this long (game time) is stuck.
constexpr int64_t kStallHundredths = 10 * 60 * 100;
// Message checks in a row that neither wait nor want input: a busy loop.
constexpr int64_t kStallChecks = 20'000'000;

// A run nobody attends cannot go on; nothing in the game catches it.
struct Stall {
  const char* why;
};

// Nobody types or clicks: the window closes at the first wait for input.
class Unattended final : public Backend {
 public:
  void Pump(Check kind) override {
    if (kind == Check::Read) return;
    if (kind == Check::Poll) {
      // A read again without a wait stands for the hundredth a poll loop takes.
      if (++busyChecks_ > kStallChecks) throw Stall{"the game reads keys without ever waiting"};
      Advance(1);
      return;
    }
    if (!AwaitingKey() && !AwaitingClick()) {
      if (kind != Check::WaitEnd && ++busyChecks_ > kStallChecks)
        throw Stall{"the game checks messages without ever waiting"};
      return;
    }
    busyChecks_ = 0;
    CloseWindow();
  }

  void Sleep(int hundredths) override {
    busyChecks_ = 0;
    Advance(hundredths);
  }

  // 26/01/01 12:00:00, the virtual clock's start, counted in UTC.
  ClockReading Now() override {
    std::tm start{};
    start.tm_year = 2026 - 1900;
    start.tm_mon = 0;
    start.tm_mday = 1;
    start.tm_hour = 12;
    std::time_t t = timegm(&start) + static_cast<std::time_t>(now_ / 100);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return ReadingOf(tm, static_cast<int>(now_ % 100));
  }

  void Beep() override {}
  void Music(std::string_view) override {}

 private:
  // Nobody answers, so the game never gets input it wanted.
  void Advance(int64_t hundredths) {
    now_ += hundredths;
    if (now_ > kStallHundredths) throw Stall{"the game has wanted no input for 10 minutes of game time"};
  }

  int64_t now_ = 0;  // hundredths since the start
  int64_t busyChecks_ = 0;
};

Backend* installed = nullptr;

}  // namespace

Backend& Current() {
  static Unattended unattended;
  return installed ? *installed : unattended;
}

void Install(Backend* backend) { installed = backend; }

}  // namespace con::detail
