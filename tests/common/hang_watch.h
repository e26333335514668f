#pragma once
// What only a hang or a flood shows. A Watchdog ends the test program with a
// message when it is not let go within a bound far above what any run takes:
// the test's verdict still comes from the events it waits on, the bound only
// turns a game that never answers again into a failure instead of a test
// that never ends. A StderrCapture keeps what the program writes to its
// standard error meanwhile, a flood counted rather than kept; held, it makes
// every write there wait until it is let go.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace testing_support {

// Far above what a case takes on a busy machine under the sanitizers.
inline constexpr std::chrono::seconds kHangBound{240};

class Watchdog {
 public:
  // Made before any StderrCapture: its message goes to the standard error
  // as it was.
  explicit Watchdog(std::string what) : what_(std::move(what)), out_(::fcntl(2, F_DUPFD_CLOEXEC, 3)) {
    thread_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(m_);
      if (wake_.wait_for(lock, kHangBound, [this] { return done_; })) return;
      const std::string line = "\nhung: " + what_ + " had not ended after " + std::to_string(kHangBound.count()) +
                               " s; the test program ends here\n";
      if (::write(out_, line.data(), line.size()) < 0) {
        // Nowhere left to say it; the exit says enough.
      }
      std::_Exit(1);
    });
  }
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(m_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
    ::close(out_);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // What is under way now, for the message.
  void Now(std::string what) {
    std::lock_guard<std::mutex> lock(m_);
    what_ = std::move(what);
  }

 private:
  std::mutex m_;
  std::condition_variable wake_;
  bool done_ = false;
  std::string what_;
  int out_;
  std::thread thread_;
};

class StderrCapture {
 public:
  // Past this much a flood is only counted.
  static constexpr size_t kKept = 64 * 1024;

  StderrCapture() { Start(false); }
  // The standard error as a terminal paused with Ctrl-S, or a pager that
  // reads no further, leaves it: full, so that the next write waits. It is
  // read from Release (or Finish) on; what filled it is neither kept nor
  // counted.
  struct Held {};
  explicit StderrCapture(Held) { Start(true); }
  ~StderrCapture() { Finish(); }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Lets a held standard error be read again (any thread).
  void Release() {
    {
      std::lock_guard<std::mutex> lock(m_);
      released_ = true;
    }
    wake_.notify_all();
  }

  // Puts the standard error back; what was written meanwhile, as far as kept.
  const std::string& Finish() {
    if (saved_ < 0) return kept_;
    std::fflush(stderr);
    std::cerr.flush();
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
    Release();
    reader_.join();
    ::close(read_);
    return kept_;
  }
  // Every byte written, the ones not kept included (after Finish).
  size_t Bytes() const { return total_; }

 private:
  void Start(bool held) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) std::abort();
    std::fflush(stderr);
    saved_ = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    ::dup2(fds[1], 2);
    ::close(fds[1]);
    read_ = fds[0];
    size_t filled = 0;
    if (held) {
      ::fcntl(2, F_SETFL, ::fcntl(2, F_GETFL) | O_NONBLOCK);
      const char fill[4096] = {};
      // Ever smaller writes, down to a byte, fill what the larger left.
      for (size_t n = sizeof fill; n > 0; n /= 2)
        for (ssize_t w; (w = ::write(2, fill, n)) > 0;) filled += static_cast<size_t>(w);
      ::fcntl(2, F_SETFL, ::fcntl(2, F_GETFL) & ~O_NONBLOCK);
    } else {
      released_ = true;
    }
    reader_ = std::thread([this, filled] {
      {
        std::unique_lock<std::mutex> lock(m_);
        wake_.wait(lock, [this] { return released_; });
      }
      size_t skip = filled;
      char buf[4096];
      for (ssize_t n; (n = ::read(read_, buf, sizeof buf)) != 0;) {
        if (n < 0) continue;  // interrupted
        const size_t skipped = std::min(skip, static_cast<size_t>(n));
        skip -= skipped;
        const size_t got = static_cast<size_t>(n) - skipped;
        total_ += got;
        if (kept_.size() < kKept) kept_.append(buf + skipped, std::min(got, kKept - kept_.size()));
      }
    });
  }

  int saved_ = -1, read_ = -1;
  std::string kept_;
  size_t total_ = 0;
  std::mutex m_;
  std::condition_variable wake_;
  bool released_ = false;
  std::thread reader_;
};

}  // namespace testing_support
