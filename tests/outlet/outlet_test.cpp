// The outlet through real pipes: each test runs the game's side in a child
// process whose standard error is a pipe the test reads as a terminal (or,
// for a while, does not), so the test program's own standard error is never
// moved.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "common/child_program.h"
#include "common/hang_watch.h"
#include "common/library_writers.h"
#include "common/next_definition.h"
#include "common/test_folder.h"
#include "outlet/outlet.h"
#include "outlet/outlet_testing.h"
#include "outlet/outlet_internal.h"
#include "program/program.h"

// What a failed assert() calls, declared by <cassert> only where assertions
// are on: GNU's attribute, which clang lets a second declaration add where
// [[noreturn]] must come first.
extern "C" __attribute__((noreturn)) void __assert_fail(const char* assertion, const char* file, unsigned int line,
                                                        const char* function) noexcept;

namespace {
// Set in a child: each of its naps takes a thousand times as long as asked,
// as on a machine too busy to wake it in time.
std::atomic<bool> napsStretched{false};
}  // namespace

// The test program's stand-in for the C library's nap, which passes the call
// on unless a child has stretched its naps.
extern "C" int nanosleep(const timespec* asked, timespec* left) {
  static const auto real = testing_support::NextDefinition<int (*)(const timespec*, timespec*)>("nanosleep");
  if (!napsStretched.load() || asked == nullptr) return real(asked, left);
  const int64_t ns = (static_cast<int64_t>(asked->tv_sec) * 1'000'000'000 + asked->tv_nsec) * 1000;
  const timespec longer{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  return real(&longer, nullptr);
}

namespace {
// Set in a child: the lock the stand-in below watches, the thread whose take
// of it runs `onTaken` (once) with the lock held, and the thread that takes
// it in the outlet's reader.
std::atomic<pthread_mutex_t*> watchedLock{nullptr};
std::atomic<pid_t> watchedTaker{0}, readerAsking{0};
std::atomic<bool> readerAsked{false};
void (*onTaken)() = nullptr;

using MutexLock = int (*)(pthread_mutex_t*);
std::atomic<MutexLock> realMutexLock{nullptr};
}  // namespace

// The test program's stand-in for taking a lock, which passes the call on,
// and in a child that watches a lock, says when the reader asks for it and
// runs the watched thread's `onTaken` once it holds it: a signal that comes
// there comes to a thread that holds the lock.
extern "C" int pthread_mutex_lock(pthread_mutex_t* lock) {
  MutexLock real = realMutexLock.load();
  if (real == nullptr) realMutexLock.store(real = testing_support::NextDefinition<MutexLock>("pthread_mutex_lock"));
  if (lock != watchedLock.load()) return real(lock);
  const pid_t me = static_cast<pid_t>(::syscall(SYS_gettid));
  if (me == readerAsking.load()) readerAsked.store(true);
  const int took = real(lock);
  if (me == watchedTaker.load() && onTaken != nullptr) std::exchange(onTaken, nullptr)();
  return took;
}

namespace {
// Set on a thread of a child's that holds one of the outlet's locks: its
// next write, or its next allocation, is its own abort(), in the hold.
thread_local bool abortsInItsHold = false;
// The C library's, found as the program starts: a lookup on the first call
// could be cut by a signal (the tests' hold of a thread) with a lock held.
const auto realPoll = testing_support::NextDefinition<int (*)(pollfd*, nfds_t, int)>("poll");
const auto realPPoll =
    testing_support::NextDefinition<int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*)>("ppoll");
const auto realVmsplice =
    testing_support::NextDefinition<ssize_t (*)(int, const iovec*, unsigned long, unsigned int)>("vmsplice");
}  // namespace

// The test program's stand-ins for vmsplice and an allocation, which pass
// the call on unless the thread is to abort in its hold: the first steps
// the outlet's holds take once their lock is taken (marking the pipe as
// without /proc, a new node for the ring's line ends).
extern "C" ssize_t vmsplice(int fd, const iovec* what, unsigned long n, unsigned int flags) {
  if (abortsInItsHold) std::abort();
  return realVmsplice(fd, what, n, flags);
}
// The allocation passes on to the library's own (the sanitizers' where they
// are built in), so that every delete, which stays the library's, meets the
// allocation it made.
void* operator new(size_t n) {
  static const auto realNew = testing_support::NextDefinition<void* (*)(size_t)>("_Znwm");
  if (abortsInItsHold) std::abort();
  return realNew(n);
}

namespace {
// Set in a child to the writer's description of a terminal device stopped
// (as by Ctrl-S): the writer's next poll of it finds it taking, and it
// stops again as the poll returns, before the write (a Ctrl-S typed
// between the two).
std::atomic<int> stopsAfterThePoll{-1};

// Whether the calling thread, the outlet's writer, polls the stopped
// terminal for room: it takes again for the poll.
bool PollsTheStoppedTerminal(const pollfd* fds, nfds_t n) {
  const int terminal = stopsAfterThePoll.load();
  if (terminal < 0 || static_cast<pid_t>(::syscall(SYS_gettid)) != con::detail::theOutlet.load()->writerThread.load())
    return false;
  for (nfds_t i = 0; i < n; ++i)
    if (fds[i].fd == terminal && (fds[i].events & POLLOUT) != 0) return ::tcflow(terminal, TCOON) == 0;
  return false;
}
int StoppedAfterThePoll(int ready) {
  ::tcflow(stopsAfterThePoll.exchange(-1), TCOOFF);
  return ready;
}
}  // namespace

// The test program's stand-ins for poll and ppoll, which pass the call on,
// and in a child that stops its terminal after the writer's poll, do so.
// (GCC takes the C library's word that they only write what they are
// given, which the stand-ins read.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
extern "C" int poll(pollfd* fds, nfds_t n, int ms) {
  if (!PollsTheStoppedTerminal(fds, n)) return realPoll(fds, n, ms);
  return StoppedAfterThePoll(realPoll(fds, n, ms));
}
extern "C" int ppoll(pollfd* fds, nfds_t n, const timespec* most, const sigset_t* mask) {
  if (!PollsTheStoppedTerminal(fds, n)) return realPPoll(fds, n, most, mask);
  return StoppedAfterThePoll(realPPoll(fds, n, most, mask));
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

// The longest nap of a wait that nothing wakes: each wake costs the
// processor, which many such waits side by side would take from the
// threads they wait for.
constexpr int kLongestNapMs = 16;

// Returns once `waiting` no longer holds, looked at after a millisecond,
// then after twice the nap before up to kLongestNapMs: a wait on what no
// call of the system's wakes the waiter for (another thread's progress, a
// terminal that stops), which leaves the cores to the threads it waits for,
// however many wait side by side and however long.
void NapWhile(const std::function<bool()>& waiting) {
  for (int ms = 1; waiting(); ms = std::min(2 * ms, kLongestNapMs))
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// In a child, the outlet's writer held where it waits for a line, from
// outside the outlet: a signal the outlet leaves to other threads (its own
// block only those that end the process) keeps the writer in a handler that
// waits until LetTheWriterGo, or until an end has begun, which must then
// wait for the writer to pass on what it holds. The reader may be held the
// same way (HoldTheReader).
constexpr int kHoldSignal = SIGWINCH;
int threadHold[2] = {-1, -1};
pthread_mutex_t* holdLock = nullptr;
std::atomic<int> threadsInHold{0};
// A hold asked and not yet taken: only such a one holds, so that the signals
// sent for it that come late do nothing.
std::atomic<bool> holdAsked{false};
void HoldThread(std::atomic<pid_t> con::detail::Outlet::*which) {
  if (threadHold[0] < 0 && ::pipe(threadHold) != 0) std::abort();
  con::detail::Outlet& o = *con::detail::theOutlet.load();
  holdLock = o.m.native_handle();
  // Only where the lock is nobody's, the thread's least of all, is it held:
  // else it goes on, and is asked again. The test never takes the lock
  // itself: a thread that waits to take it (the reader's step) would never
  // come to the handler under ThreadSanitizer, which holds a signal back
  // until the take returns.
  struct sigaction held {};
  held.sa_handler = [](int) {
    if (!holdAsked.exchange(false)) return;
    if (::pthread_mutex_trylock(holdLock) != 0) {
      holdAsked.store(true);
      return;
    }
    ::pthread_mutex_unlock(holdLock);
    threadsInHold.fetch_add(1);
    const con::detail::Outlet& outlet = *con::detail::theOutlet.load();
    for (pollfd p{threadHold[0], POLLIN, 0}; outlet.endsBoundMs.load() == 0; p.revents = 0) {
      char byte;
      if (::poll(&p, 1, 1) > 0 && ::read(threadHold[0], &byte, 1) == 1) return;
    }
  };
  held.sa_flags = SA_RESTART;
  ::sigaction(kHoldSignal, &held, nullptr);
  pid_t thread = 0;
  NapWhile([&] { return (thread = (o.*which).load()) == 0; });
  const int before = threadsInHold.load();
  holdAsked.store(true);
  // Asked again each millisecond until held: a signal ThreadSanitizer holds
  // back comes only at the thread's next call into the library, which may
  // be long in coming, and a refused ask waits for the next.
  while (threadsInHold.load() == before) {
    ::syscall(SYS_tgkill, ::getpid(), thread, kHoldSignal);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
void HoldTheWriter() { HoldThread(&con::detail::Outlet::writerThread); }
// Only while the pipe holds nothing: the reader then waits for it between
// its steps, and what is written on 2 from then on stays in the pipe.
void HoldTheReader() { HoldThread(&con::detail::Outlet::readerThread); }
void LetTheWriterGo() { (void)!::write(threadHold[1], "", 1); }

// What a child's terminal is, besides a file: a pipe, a terminal device (a
// pseudo-terminal's), or a socket (a service manager's journal), each of
// which the test reads.
enum class Over { Pipe, Device, Socket };

// The game's side, in a child process of its own.
class OutletChild {
 public:
  // Only a hang takes the tests' bound: a child that has not done what it
  // was to do by then waits on a write, and is a failure.
  // The terminal is what `over` says, or, when `file` is named, that file,
  // read once the child has ended.
  explicit OutletChild(const std::function<int(OutletChild&)>& body, const std::string& file = "",
                       Over over = Over::Pipe)
      : deadline_(std::chrono::steady_clock::now() + testing_support::kHangBound), file_(file) {
    // The words between the two sides go by a socket, which fails to send
    // to a side that has gone rather than raise a signal.
    int terminal[2], link[2];
    if (::pipe2(terminal, O_CLOEXEC) != 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0)
      std::abort();
    if (!file.empty()) {
      ::close(terminal[1]);
      terminal[1] = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (terminal[1] < 0) std::abort();
    } else if (over == Over::Socket) {
      ::close(terminal[0]);
      ::close(terminal[1]);
      if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminal) != 0) std::abort();
    } else if (over == Over::Device) {
      ::close(terminal[0]);
      ::close(terminal[1]);
      terminal[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
      if (terminal[0] < 0 || ::grantpt(terminal[0]) != 0 || ::unlockpt(terminal[0]) != 0) std::abort();
      terminal[1] = ::open(::ptsname(terminal[0]), O_RDWR | O_NOCTTY | O_CLOEXEC);
      if (terminal[1] < 0) std::abort();
    }
    pid_ = ::fork();
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
      ::dup2(terminal[1], 2);
      childTerminal_ = terminal[1];
      ::close(terminal[0]);
      ::close(link[0]);
      link_ = link[1];
      // An exit ends the child once the handlers registered in it (the
      // outlet's, the test's) have run, without the test program's own
      // teardown: its objects, copied on write from the test's, would each
      // be copied again as they are freed, while the game's threads run.
      // A sanitizer's look for leaks comes all the same.
      ::on_exit(
          [](int status, void*) {
            if (auto check = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "__lsan_do_leak_check")))
              check();
            std::fflush(nullptr);
            ::_exit(status);
          },
          nullptr);
      int code = 99;
      try {
        code = body(*this);
      } catch (...) {
      }
      std::_Exit(code);
    }
    if (over == Over::Device) shared_ = terminal[1];
    else ::close(terminal[1]);
    ::close(link[1]);
    terminal_ = terminal[0];
    link_ = link[0];
  }
  ~OutletChild() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {terminal_, link_, shared_})
      if (fd >= 0) ::close(fd);
  }
  OutletChild(const OutletChild&) = delete;
  OutletChild& operator=(const OutletChild&) = delete;

  // The child's side: tells the test it got here, then waits for its word.
  void Tell() {
    if (!Send()) std::_Exit(98);
  }
  void AwaitWord() {
    char c;
    if (::recv(link_, &c, 1, 0) != 1) std::_Exit(97);
  }

  // The test's side, each within the bound. Whether the child has told.
  bool Told() {
    char c;
    return Readable(link_) && ::recv(link_, &c, 1, 0) == 1;
  }
  void Word() {
    if (!Send()) ADD_FAILURE() << "the child is gone";
  }
  // The child's side: fills its terminal, a pipe, to the brim, so that the
  // outlet can write nothing there until the test reads; the test's Read
  // leaves the filling out.
  static constexpr char kFilling = '~';
  void FillTerminal() {
    const std::string terminal = "/proc/self/fd/" + std::to_string(childTerminal_);
    const int own = ::open(terminal.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    const std::string block(4096, kFilling);
    while (::write(own, block.data(), block.size()) > 0) {
    }
    while (::write(own, block.data(), 1) > 0) {
    }
    ::close(own);
  }

  // Reads the terminal until `enough` holds of what it has taken, or to its
  // end; false when the bound comes first.
  bool Read(const std::function<bool(const std::string&)>& enough = {}) {
    if (!file_.empty()) {
      text_ = testing_support::ReadWholeFile(file_);
      return true;
    }
    char buf[65536];
    while (!(enough && enough(text_))) {
      if (!Readable(terminal_)) return false;
      const ssize_t n = ::read(terminal_, buf, sizeof buf);
      if (n == 0) return !enough;
      if (n > 0) {
        text_.append(buf, static_cast<size_t>(n));
        text_.erase(0, std::min(text_.find_first_not_of(kFilling), text_.size()));
      }
    }
    return true;
  }
  // Reads the terminal `step` bytes at a time, as a slow reader does,
  // until the child has ended and so has whoever holds the other end of
  // the pipe `other` (whose end here hangs up then), and then what is left,
  // the filling left out; false when the bound comes first.
  bool ReadUntilEnded(size_t step, int other) { return ReadUntilEnded({{this, other}}, step); }
  // So for each of `children`, side by side, each with its `other` (-1 for
  // none), and with a nap of `nap` between reads, as a terminal that takes
  // a few bytes at a time does.
  // With `steps`, each child's terminal is read that child's step for each
  // `nap` since the reading began, at most, however late a busy machine
  // wakes the reader: as a terminal that takes so many bytes a millisecond.
  static bool ReadUntilEnded(const std::vector<std::pair<OutletChild*, int>>& children, size_t step,
                             std::chrono::microseconds nap = {}, const std::vector<size_t>& steps = {}) {
    std::vector<char> buf(std::max<size_t>(step, 65536));
    // Each child's terminal, its end of the socket, which closes as the
    // child ends, and its other.
    std::vector<pollfd> fds;
    auto deadline = std::chrono::steady_clock::time_point::max();
    for (const auto& [child, other] : children) {
      fds.insert(fds.end(), {{child->terminal_, POLLIN, 0}, {child->link_, POLLIN, 0}, {other, POLLIN, 0}});
      deadline = std::min(deadline, child->deadline_);
    }
    const auto ending = [&fds] {
      for (size_t at = 0; at < fds.size(); at += 3)
        if (fds[at + 1].fd >= 0 || fds[at + 2].fd >= 0) return true;
      return false;
    };
    bool read = true;
    // The naps since the reading began, by the clock, and what each child's
    // terminal has given.
    const auto begun = std::chrono::steady_clock::now();
    const auto naps = [&] {
      return nap.count() == 0 ? size_t{0}
                              : static_cast<size_t>((std::chrono::steady_clock::now() - begun) / nap);
    };
    std::vector<size_t> taken(children.size(), 0);
    while (read && ending()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      read = left.count() > 0;
      if (!read || ::poll(fds.data(), fds.size(), static_cast<int>(left.count())) <= 0) continue;
      for (size_t i = 0; i < children.size(); ++i) {
        pollfd* const f = &fds[3 * i];
        char c;
        if (f[1].revents != 0 && ::recv(f[1].fd, &c, 1, 0) == 0) f[1].fd = -1;
        if (f[2].revents != 0 && ::read(f[2].fd, &c, 1) <= 0) f[2].fd = -1;
        if ((f[0].revents & POLLIN) != 0) {
          const size_t due = steps.empty() ? step
                                           : std::min(buf.size(), steps[i] * static_cast<size_t>(naps() + 1) -
                                                                      std::min(taken[i], steps[i] * (naps() + 1)));
          const ssize_t n = due == 0 ? 0 : ::read(f[0].fd, buf.data(), due);
          if (n > 0) children[i].first->text_.append(buf.data(), static_cast<size_t>(n));
          if (n > 0) taken[i] += static_cast<size_t>(n);
        }
      }
      std::this_thread::sleep_for(nap);
    }
    for (const auto& [child, other] : children) {
      std::string& text = child->text_;
      for (pollfd p{child->terminal_, POLLIN, 0}; read && ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;) {
        const ssize_t n = ::read(child->terminal_, buf.data(), buf.size());
        if (n <= 0) break;
        text.append(buf.data(), static_cast<size_t>(n));
      }
      text.erase(0, std::min(text.find_first_not_of(kFilling), text.size()));
    }
    return read;
  }
  // For a terminal device, once the child has ended: lets go of the
  // test's own hold of the device, and reads what it holds to its hangup;
  // false when the bound comes first.
  bool ReadToHangup() {
    if (shared_ >= 0) ::close(shared_);
    shared_ = -1;
    char buf[65536];
    for (;;) {
      if (!Readable(terminal_)) return false;
      const ssize_t n = ::read(terminal_, buf, sizeof buf);
      if (n > 0) text_.append(buf, static_cast<size_t>(n));
      else if (n == 0 || errno != EINTR) return true;
    }
  }
  // For a terminal device: keys typed on it (a Ctrl-S, "\x13", stops its
  // output; a Ctrl-Q, "\x11", lets it go on).
  void Type(std::string_view keys) {
    if (::write(terminal_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) ADD_FAILURE() << "not typed";
  }
  // Whether the child has ended within `patience` (it is left running, to
  // be reaped by Status or Exit, when it has not).
  bool EndsWithin(std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
      siginfo_t info{};
      if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_)
        return true;
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  const std::string& Terminal() const { return text_; }
  // The description of the terminal device that the child's 2 shares with
  // the test (and whoever the test hands it to); -1 for a pipe or a file.
  int SharedTerminal() const { return shared_; }
  pid_t Pid() const { return pid_; }
  // Takes `n` bytes of what the terminal holds, as a reader that then stops.
  void TakeFromTerminal(size_t n) {
    char buf[4096];
    while (n > 0 && Readable(terminal_)) {
      const ssize_t r = ::read(terminal_, buf, std::min(n, sizeof buf));
      if (r <= 0) return;
      n -= static_cast<size_t>(r);
    }
  }
  // Takes what the terminal holds now, the filling among it, and leaves it
  // empty.
  void EmptyTerminal() {
    char buf[65536];
    for (int held = 0; ::ioctl(terminal_, FIONREAD, &held) == 0 && held > 0;) {
      const ssize_t n = ::read(terminal_, buf, sizeof buf);
      if (n <= 0) return;
      text_.append(buf, static_cast<size_t>(n));
      text_.erase(0, std::min(text_.find_first_not_of(kFilling), text_.size()));
    }
  }
  // The terminal goes away, as a pager that was quit.
  void CloseTerminal() {
    ::close(terminal_);
    terminal_ = -1;
  }
  // The child's exit code; -1 when it has not ended within the bound, or a
  // signal ended it.
  int Exit() {
    const int s = Status();
    return s != -1 && WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  }
  // How the child ended, as waitpid says; -1 when it has not ended within
  // the bound.
  int Status() {
    std::future<int> status = std::async(std::launch::async, [pid = pid_] {
      int s = 0;
      return ::waitpid(pid, &s, 0) == pid ? s : -1;
    });
    const bool ended = status.wait_until(deadline_) == std::future_status::ready;
    if (!ended) ::kill(pid_, SIGKILL);
    const int s = status.get();
    reaped_ = true;
    return ended ? s : -1;
  }

 private:
  bool Send() {
    const char c = 'w';
    return ::send(link_, &c, 1, MSG_NOSIGNAL) == 1;
  }
  bool Readable(int fd) const {
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fd, POLLIN, 0};
      const int r = ::poll(&p, 1, static_cast<int>(left.count()));
      if (r > 0) return true;
      if (r == 0) return false;
    }
  }

  std::chrono::steady_clock::time_point deadline_;
  std::string file_;
  pid_t pid_ = -1;
  bool reaped_ = false;
  int terminal_ = -1;
  int link_ = -1;  // this side's end of the socket
  int shared_ = -1;
  // The child's: its terminal, which 2 is until the outlet starts.
  int childTerminal_ = 2;
  std::string text_;
};

// The outlet's times where a test reads its terminal late: a stall that only
// a hang would see.
constexpr con::detail::OutletTimes kTestsTimes{testing_support::kHangBound, std::chrono::seconds(1)};

// A library's write to 2 that waits for room rather than lose its line, so
// that what the test counts is what the outlet did with the line.
using testing_support::WriteAsALibrary;

// A signal at its default, and let through, in the child: the test
// program's own parent may have left it ignored or blocked.
void AtItsDefault(int sig) {
  ::signal(sig, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
}

// Every signal whose default action ends the process, as the system says
// by ending a child with it: the outlet's own list is held to this one.
const std::vector<int>& SignalsThatEndTheProcess() {
  static const std::vector<int> ending = [] {
    std::vector<int> found;
    for (int sig = 1; sig <= SIGRTMAX; ++sig) {
      const pid_t pid = ::fork();
      if (pid < 0) std::abort();
      if (pid == 0) {
        // One the C library keeps for itself cannot be set.
        if (::signal(sig, SIG_DFL) == SIG_ERR) ::_exit(0);
        AtItsDefault(sig);
        ::raise(sig);
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(pid, &status, WUNTRACED);
      if (WIFSTOPPED(status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        continue;
      }
      if (WIFSIGNALED(status) && WTERMSIG(status) == sig) found.push_back(sig);
    }
    return found;
  }();
  return ending;
}

bool IsFault(int sig) {
  return std::find(std::begin(con::detail::kFaults), std::end(con::detail::kFaults), sig) !=
         std::end(con::detail::kFaults);
}

// The name of a signal, for a failure.
// A way a child ends, and what its status is to show of it.
struct ChildEnd {
  const char* name;
  std::function<void()> end;
  int code = -1;   // the exit code, or
  int signal = 0;  // the signal that ends it
};

// Whether a child's `status` is the end a case expects: the signal that
// ends it where `signal` is one, else the exit `code`.
bool EndedAs(int status, int code, int signal) {
  return signal != 0 ? WIFSIGNALED(status) && WTERMSIG(status) == signal
                     : WIFEXITED(status) && WEXITSTATUS(status) == code;
}

std::string SignalName(int sig) {
  if (sig >= SIGRTMIN && sig <= SIGRTMAX) return "SIGRTMIN+" + std::to_string(sig - SIGRTMIN);
  return std::string("SIG") + sigabbrev_np(sig);
}

// The digits of n, for the longest of a test's numbered lines.
constexpr size_t DecimalDigits(size_t n) { return n < 10 ? 1 : 1 + DecimalDigits(n / 10); }

// What a pipe holds at most, as Linux makes one.
constexpr size_t kPipeBytes = 65536;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t TimesSaid(const std::string& text, const std::string& line) {
  size_t n = 0;
  for (const std::string& l : LinesOf(text)) n += l == line;
  return n;
}

// The lines the outlet said it dropped, in all.
uint64_t DroppedSaid(const std::string& text) {
  static const std::regex dropped("vorlanis: ([0-9]+) lines? for the standard error dropped\r?");
  uint64_t n = 0;
  std::smatch m;
  for (const std::string& l : LinesOf(text))
    if (std::regex_match(l, m, dropped)) n += std::stoull(m[1]);
  return n;
}

// A terminal that takes nothing while the game and a library each say
// 100,000 lines: no write waits on it, and once it reads again every line is
// there or counted in the line that says how many were dropped.
TEST(Outlet, AStandardErrorThatTakesNothingNeverHoldsAWrite) {
  constexpr int kFlood = 100'000;
  static_assert(con::detail::kOutletWaitingLines + kPipeBytes < static_cast<size_t>(kFlood),
                "the game's flood alone must pass kOutletWaitingLines and what the terminal's pipe holds, or "
                "nothing is dropped");
  OutletChild child([&](OutletChild& c) {
    con::detail::StartOutlet();
    std::thread library([&] {
      for (int i = 0; i < kFlood; ++i) {
        const std::string line = "library line " + std::to_string(i) + "\n";
        if (::write(2, line.data(), line.size()) < 0) {
          // Lost, as a library's line is when the pipe is full.
        }
      }
    });
    for (int i = 0; i < kFlood; ++i) con::detail::Say("game line " + std::to_string(i));
    library.join();
    c.Tell();
    c.AwaitWord();
    con::detail::StopOutlet();
    return 0;
  });
  ASSERT_TRUE(child.Told()) << "a write waited on the standard error nobody read";
  ASSERT_TRUE(child.Read([](const std::string& t) { return DroppedSaid(t) > 0; }))
      << "no line said what was dropped; the terminal had:\n"
      << child.Terminal().substr(0, 2000);
  child.Word();
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);

  static const std::regex whole("(game|library) line [0-9]+|vorlanis: [0-9]+ lines? for the standard error dropped");
  uint64_t said = 0, gameSaid = 0;
  for (const std::string& line : LinesOf(child.Terminal())) {
    EXPECT_TRUE(std::regex_match(line, whole)) << line;
    said += line.rfind("vorlanis: ", 0) != 0;
    gameSaid += line.rfind("game line ", 0) == 0;
  }
  EXPECT_LT(gameSaid, static_cast<uint64_t>(kFlood)) << "what waits for the terminal is bounded";
  // Each line, the game's or the library's, is said or counted: none is
  // lost to a full pipe uncounted.
  const uint64_t dropped = DroppedSaid(child.Terminal());
  EXPECT_EQ(said + dropped, static_cast<uint64_t>(2 * kFlood)) << said << " said, " << dropped << " dropped";
}

// A library that says the same lines over and over, as a decoder does of each
// damaged frame, is heard once a file: the second file read before the
// stop, or after it, where 2 is still the outlet's pipe.
TEST(Outlet, ALibraryLineIsSaidOnceAFile) {
  for (const bool afterTheStop : {false, true}) {
    OutletChild child([afterTheStop](OutletChild&) -> int {
      con::detail::StartOutlet();
      for (int file = 0; file < 2; ++file) {
        if (file > 0 && afterTheStop) con::detail::StopOutlet();
        if (file > 0) con::detail::OutletNewFile();
        for (int i = 0; i < 1000; ++i) WriteAsALibrary(i % 2 ? "decoder: bad frame\n" : "decoder: lost sync\n");
      }
      if (!afterTheStop) con::detail::StopOutlet();
      std::exit(0);
    });
    ASSERT_TRUE(child.Read()) << afterTheStop;
    EXPECT_EQ(child.Exit(), 0) << afterTheStop;
    EXPECT_EQ(TimesSaid(child.Terminal(), "decoder: bad frame"), 2u) << afterTheStop << ": " << child.Terminal();
    EXPECT_EQ(TimesSaid(child.Terminal(), "decoder: lost sync"), 2u) << afterTheStop << ": " << child.Terminal();
  }
}

// A library's distinct lines are remembered up to the bound for a file: the
// last of them is said, and one more new line is dropped and counted, the
// terminal taking each as it comes.
TEST(Outlet, ALibrarysNewLinesAreRememberedUpToTheBound) {
  constexpr size_t kBound = con::detail::kOutletRememberedLines;
  // However late the terminal takes them, the lines remembered all wait for
  // it: none is dropped for want of room.
  static_assert(con::detail::kOutletWaitingLines >= kBound,
                "every line of kOutletRememberedLines must find room among kOutletWaitingLines");
  static_assert(std::string_view("new line ").size() + DecimalDigits(kBound) <= con::detail::kOutletLineBytes,
                "each numbered line must be whole within kOutletLineBytes");
  OutletChild child([](OutletChild& c) {
    con::detail::StartOutlet();
    for (size_t i = 0; i < kBound; ++i) WriteAsALibrary("new line " + std::to_string(i) + "\n");
    c.AwaitWord();
    WriteAsALibrary("new line " + std::to_string(kBound) + "\nnew line 0\n");
    con::detail::StopOutlet();
    return 0;
  });
  const std::string last = "new line " + std::to_string(kBound - 1) + "\n";
  ASSERT_TRUE(child.Read([&](const std::string& t) { return t.find(last) != std::string::npos; }))
      << "the terminal had:\n" << child.Terminal().substr(0, 2000);
  EXPECT_EQ(DroppedSaid(child.Terminal()), 0u);
  child.Word();
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);
  std::vector<std::string> said;
  for (const std::string& line : LinesOf(child.Terminal()))
    if (line.rfind("new line ", 0) == 0) said.push_back(line);
  ASSERT_EQ(said.size(), kBound);
  EXPECT_EQ(said.back(), "new line " + std::to_string(kBound - 1));
  EXPECT_EQ(DroppedSaid(child.Terminal()), 1u) << "one past the bound; the first line is not said again";
}

// The lines waiting for a terminal that takes nothing: as many as the bound
// all come once it reads; one more is dropped and counted after them.
TEST(Outlet, TheLinesWaitingForTheTerminalAreBounded) {
  static_assert(std::string_view("waiting ").size() + DecimalDigits(con::detail::kOutletWaitingLines) <=
                    con::detail::kOutletLineBytes,
                "each numbered line must be whole within kOutletLineBytes");
  for (const size_t lines : {con::detail::kOutletWaitingLines, con::detail::kOutletWaitingLines + 1}) {
    OutletChild child([&](OutletChild& c) {
      c.FillTerminal();
      con::testing::SetOutletTimes(kTestsTimes);
      con::detail::StartOutlet();
      for (size_t i = 0; i < lines; ++i) con::detail::Say("waiting " + std::to_string(i));
      c.Tell();
      con::detail::StopOutlet();
      return 0;
    });
    ASSERT_TRUE(child.Told());
    ASSERT_TRUE(child.Read());
    EXPECT_EQ(child.Exit(), 0);
    std::string expected;
    for (size_t i = 0; i < con::detail::kOutletWaitingLines; ++i) expected += "waiting " + std::to_string(i) + "\n";
    if (lines > con::detail::kOutletWaitingLines) expected += "vorlanis: 1 line for the standard error dropped\n";
    EXPECT_TRUE(child.Terminal() == expected) << lines << " lines; the terminal ended:\n"
                                              << child.Terminal().substr(child.Terminal().size() - 300);
  }
}

// A line, the game's or a library's, as long as the bound is said whole; one
// byte longer, it is cut there.
TEST(Outlet, ALineIsCutAtTheBound) {
  constexpr size_t kBound = con::detail::kOutletLineBytes;
  const std::string whole(kBound, 'w'), longer = std::string(kBound, 'l') + "!";
  OutletChild child([&](OutletChild&) {
    con::detail::StartOutlet();
    con::detail::Say(whole);
    con::detail::Say(longer);
    WriteAsALibrary("L" + whole.substr(1) + "\n");
    WriteAsALibrary("L" + longer.substr(1) + "\n");
    con::detail::StopOutlet();
    return 0;
  });
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);
  EXPECT_EQ(LinesOf(child.Terminal()),
            (std::vector<std::string>{whole, longer.substr(0, kBound), "!", "L" + whole.substr(1),
                                      "L" + longer.substr(1, kBound - 1), "!"}));
}

// However much a library floods with ever new lines, the lines that count
// the dropped ones come one a second at most, and sum to all that was lost.
TEST(Outlet, TheDroppedLinesAreCountedOnceASecondAtMost) {
  EXPECT_EQ(con::detail::kOutletTimes.droppedEvery, std::chrono::seconds(1));
  constexpr int kLines = 20'000;
  static_assert(con::detail::kOutletRememberedLines < static_cast<size_t>(kLines),
                "the flood must pass kOutletRememberedLines, or nothing is dropped to count");
  const auto begun = std::chrono::steady_clock::now();
  OutletChild child([](OutletChild&) {
    con::detail::StartOutlet();
    for (int i = 0; i < kLines; ++i) WriteAsALibrary("ever new " + std::to_string(i) + "\n");
    con::detail::StopOutlet();
    return 0;
  });
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  size_t countLines = 0, said = 0;
  for (const std::string& line : LinesOf(child.Terminal())) {
    countLines += line.find(" for the standard error dropped") != std::string::npos;
    said += line.rfind("ever new ", 0) == 0;
  }
  // One at the first drop, one a second after, one at the end.
  EXPECT_LE(countLines, 2 + static_cast<size_t>(seconds)) << seconds << " s";
  EXPECT_EQ(said + DroppedSaid(child.Terminal()), static_cast<size_t>(kLines));
}

// The game's lines, said while the terminal takes nothing, come out whole and
// in their order once it reads; a library's line written after the stop
// comes after them, at the exit.
TEST(Outlet, TheGamesLinesKeepTheirOrderAndText) {
  constexpr size_t kLines = 1000;
  static_assert(kLines <= con::detail::kOutletWaitingLines,
                "every line must find room among kOutletWaitingLines while the terminal takes nothing");
  constexpr std::string_view kHead = "vorlanis: 行 ";
  constexpr size_t kLongestText = 400 + 6;
  static_assert(kHead.size() + DecimalDigits(kLines) + 1 + kLongestText <= con::detail::kOutletLineBytes,
                "each line must be whole within kOutletLineBytes");
  std::vector<std::string> lines;
  std::string expected;
  for (size_t i = 0; i < kLines; ++i) {
    lines.push_back(std::string(kHead) + std::to_string(i) + "\t" + std::string(400 + i % 7, "abc"[i % 3]));
    expected += lines.back() + "\n";
  }
  ASSERT_GT(expected.size(), 4 * kPipeBytes) << "more than a pipe holds";
  OutletChild child([&](OutletChild& c) -> int {
    con::testing::SetOutletTimes(kTestsTimes);
    con::detail::StartOutlet();
    for (const std::string& line : lines) con::detail::Say(line);
    c.Tell();
    c.AwaitWord();
    con::detail::StopOutlet();
    WriteAsALibrary("written after the stop\n");
    std::exit(0);
  });
  expected += "written after the stop\n";
  ASSERT_TRUE(child.Told()) << "a line waited on the standard error nobody read";
  child.Word();
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);
  const std::string& got = child.Terminal();
  const size_t from = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end()).first - got.begin();
  const size_t shown = from - std::min<size_t>(from, 200);
  EXPECT_TRUE(got == expected) << "the terminal differs from byte " << from << " of " << expected.size()
                               << " (it had " << got.size() << "); from byte " << shown << " it had:\n"
                               << got.substr(shown, 3000) << "\nwhere it was to have:\n"
                               << expected.substr(shown, 3000);
}

// The outlet's own threads, and the thread that starts it, each see to a
// signal stack of their own, so that the last words find room wherever an
// overflow happens.
TEST(Outlet, ItsThreadsAndItsStarterHaveSignalStacksOfTheirOwn) {
  OutletChild child([](OutletChild&) {
    const int before = con::testing::SignalStacksSetUp();
    con::detail::StartOutlet();
    con::detail::StopOutlet();
    return con::testing::SignalStacksSetUp() - before;
  });
  EXPECT_EQ(child.Exit(), 3) << "the starter, the reader and the writer";
}

// The end of the game never waits on a terminal that takes nothing, with
// more lines for it than it can hold: it gives up once the terminal has taken
// nothing for the stall, and waits no more than two. The stop's own work
// beside that wait is a few wakes of its threads and their ends, so the
// upper bound leaves a whole stall (a second) to a busy machine's delays:
// only a machine that holds a thread for a second fails it, where a stop
// that waits one stall more than it should fails it on any machine.
TEST(Outlet, TheStopNeverWaitsOnATerminalThatTakesNothing) {
  EXPECT_EQ(con::detail::kOutletTimes.stall, std::chrono::seconds(1))
      << "this test's bounds and those of the README and CONTRIBUTING (outlet_figures_test.cpp) are "
         "figured for a stall of a second: change them with it";
  OutletChild child([](OutletChild& c) {
    c.FillTerminal();
    con::detail::StartOutlet();
    con::detail::Say("vorlanis: a line for a terminal that takes nothing");
    const auto begun = std::chrono::steady_clock::now();
    con::detail::StopOutlet();
    const auto waited = std::chrono::steady_clock::now() - begun;
    if (waited < con::detail::kOutletTimes.stall) return 1;
    return waited <= 2 * con::detail::kOutletTimes.stall ? 0 : 2;
  });
  const int code = child.Exit();
  EXPECT_NE(code, 1) << "the stop gave up before the stall";
  EXPECT_EQ(code, 0) << "the stop waited more than two stalls, or never ended";
}

// A `T` in memory the test and its child share, made anew (its atomics at
// zero) for each child.
template <typename T>
class SharedMemory {
 public:
  SharedMemory() {
    void* at = ::mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) std::abort();
    value_ = new (at) T{};
  }
  ~SharedMemory() { ::munmap(value_, sizeof(T)); }
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;
  T& operator*() const { return *value_; }

 private:
  T* value_;
};

// The monotonic clock in milliseconds, which the test and its children
// share.
int64_t MonotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// The child's side: the game as nobody, without a controlling terminal, on
// a terminal device of root's: the outlet can open it neither anew nor by
// /dev/tty, and writes on the description it shares with whoever started
// the game (Terminal::SharedDevice). 0 once there; else where it failed.
// It leaves the tests' controlling terminal, if they have one, rather than
// their session: a session of its own is a scheduling group of its own,
// and a kernel may leave such a group's thread on one core without a turn
// for seconds while its flood runs on the other and other work fills both.
int OnATerminalNotItsOwn() {
  if (const int controlling = ::open("/dev/tty", O_RDWR | O_CLOEXEC); controlling >= 0) {
    const int left = ::ioctl(controlling, TIOCNOTTY);
    ::close(controlling);
    if (left != 0) return 93;
  }
  if (::setgroups(0, nullptr) != 0 || ::setuid(65534) != 0) return 95;
  const int reopened = ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (reopened >= 0 || errno != EACCES) return 96;
  if (::open("/dev/tty", O_WRONLY | O_CLOEXEC) >= 0 || errno != ENXIO) return 94;
  return 0;
}

// How long a test waits for an end before it takes it for one that waits
// on a stopped terminal and types the Ctrl-Q: far past the few stalls any
// end takes, however busy the machine.
constexpr std::chrono::seconds kPatience{30};

// How many children a test of many ends or closes runs side by side, each
// on a terminal of its own: an end waits by looking again every
// millisecond, and many more such waits at once than this only take the
// cores from those they wait for, and from every other test beside them.
constexpr size_t kSideBySide = 8;

// When each of `children`, running side by side, was seen to end, by the
// clock the test and its children share (MonotonicMs), looked at every few
// milliseconds; -1 for one that has not ended within kPatience (left
// running, to be reaped by Status or Exit).
std::vector<int64_t> EndsSeen(const std::vector<OutletChild*>& children) {
  std::vector<int64_t> seen(children.size(), -1);
  const int64_t until = MonotonicMs() + std::chrono::milliseconds(kPatience).count();
  for (size_t left = children.size(); left > 0 && MonotonicMs() < until;) {
    for (size_t i = 0; i < children.size(); ++i) {
      if (seen[i] >= 0 || !children[i]->EndsWithin(std::chrono::milliseconds(0))) continue;
      seen[i] = MonotonicMs();
      --left;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return seen;
}

// A standard error the game's user does not own (the game started by
// `sudo -u`, `su` or a launcher as another user) cannot be opened anew: the
// outlet writes on the shell's description, which waits, and still no end
// waits on a terminal that takes nothing, the stop's as a fault's on any
// thread. The terminal here is a pipe of root's, full, that took one page
// and then stopped reading, and the game runs as nobody: a write of more
// than PIPE_BUF would wait there for good; or a terminal device of root's
// that took a little and then stopped reading, which polls writable with
// room for less than a line. So too where the program has SIGURG for a
// handler of its own, which the outlet leaves it as it leaves every signal:
// only the writer waits on the terminal, and no end waits for it past its
// bound.
TEST(Outlet, NoEndWaitsOnAStandardErrorOfAnotherUserThatTakesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the game as another user";
  // What is asked is whether an end waits for good, not how long the stall
  // is: a short one.
  static constexpr auto kStall = std::chrono::milliseconds(100);
  const ChildEnd cases[] = {
      {"the stop",
       [] {
         LetTheWriterGo();
         con::detail::StopOutlet();
       },
       0},
      {"abort on a library's thread", [] { std::thread([] { std::abort(); }).join(); }, -1, SIGABRT},
      {"abort on the game's thread", [] { std::abort(); }, -1, SIGABRT},
  };
  static std::atomic<int> urgent{0};
  // The ends run side by side, each on a terminal of its own.
  struct Run {
    std::string where;
    const ChildEnd* end;
    bool device;
    std::unique_ptr<OutletChild> child;
  };
  std::vector<Run> runs;
  for (const bool urgentTheirs : {false, true}) {
    for (const bool device : {false, true}) {
      for (const ChildEnd& c : cases) {
        const std::string where = std::string(c.name) + (device ? ", on a terminal device" : ", on a pipe") +
                                  (urgentTheirs ? ", SIGURG the program's own" : "");
        auto child = std::make_unique<OutletChild>(
            [&](OutletChild& self) {
              self.FillTerminal();
              self.Tell();
              self.AwaitWord();
              if (::setgroups(0, nullptr) != 0 || ::setuid(65534) != 0) return 95;
              const int reopened = ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (reopened >= 0 || errno != EACCES) return 96;
              const auto theirs = [](int) { urgent.fetch_add(1); };
              if (urgentTheirs) {
                struct sigaction handled {};
                handled.sa_handler = theirs;
                handled.sa_flags = SA_RESTART;
                ::sigaction(SIGURG, &handled, nullptr);
              }
              con::testing::SetOutletTimes({kStall, std::chrono::seconds(1)});
              con::detail::StartOutlet();
              struct sigaction now {};
              ::sigaction(SIGURG, nullptr, &now);
              if (urgentTheirs && now.sa_handler != static_cast<void (*)(int)>(theirs)) return 97;
              // Every line waits for the end, which writes them all at once.
              HoldTheWriter();
              for (int i = 0; i < 100; ++i)
                con::detail::Say("vorlanis: a line nobody reads " + std::to_string(i) + std::string(300, '.'));
              c.end();
              return 0;
            },
            "", device ? Over::Device : Over::Pipe);
        runs.push_back({where, &c, device, std::move(child)});
      }
    }
  }
  for (Run& run : runs) {
    ASSERT_TRUE(run.child->Told()) << run.where;
    run.child->TakeFromTerminal(run.device ? 300 : PIPE_BUF);
    run.child->Word();
  }
  std::vector<OutletChild*> children;
  for (Run& run : runs) children.push_back(run.child.get());
  // Two stalls for each end, and a patience far past them for a busy
  // machine: only a wait on the terminal passes it.
  const std::vector<int64_t> endsSeen = EndsSeen(children);
  for (size_t r = 0; r < runs.size(); ++r) {
    const Run& run = runs[r];
    if (endsSeen[r] < 0) {
      ADD_FAILURE() << run.where << ": the end waited on the terminal";
      continue;
    }
    const int status = run.child->Status();
    EXPECT_TRUE(EndedAs(status, run.end->code, run.end->signal)) << run.where << ": " << status;
  }
}

// A line of the game's, as a test of a terminal device reads it back.
std::string ScrolledLine(int i) { return "vorlanis: a line that scrolls " + std::to_string(i); }

// Returns once the thread `thread` of this process sleeps, in a wait of
// the system's.
void AwaitAsleep(pid_t thread) {
  const std::string stat = "/proc/self/task/" + std::to_string(thread) + "/stat";
  NapWhile([&] {
    const std::string text = testing_support::ReadWholeFile(stat);
    const size_t at = text.rfind(") ");
    return at == std::string::npos || text[at + 2] != 'S';
  });
}

// A terminal another user started the game on, stopped by a Ctrl-S as lines
// wait for it: the writer waits on the description it shares with that
// user's shell, and still every end comes once its stall has passed, with
// the code of its own, before anyone types Ctrl-Q, whichever end it was: the
// stop, an exit, an abort on a library's thread, a line said after the
// stop, a fault on the writer's own thread. The lines said before the
// Ctrl-S are there, once each, and nothing after them. So too where the
// process can have no timer (its signals' queue, which the user's other
// processes share, used up) and where a library has its own SIGURG handler,
// which restarts what it interrupts: the end's bound borrows no signal. And where a
// Ctrl-Q is typed as an exit's last words wait for the writer, every line
// comes, none twice. The ends run side by side, each on a terminal of its
// own.
TEST(Outlet, NoEndWaitsOnATerminalStoppedAsTheWriterWrites) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the game as another user";
  static constexpr auto kStall = std::chrono::seconds(1);
  constexpr int kSaid = 20;
  struct End {
    const char* name;
    std::function<void(OutletChild&)> end;  // once kSaid lines have scrolled
    int code = -1;   // the exit code, or
    int signal = 0;  // the signal that ends it
    bool ctrlQ = false;  // a Ctrl-Q comes once the last words wait for the writer
    // Stopped by the game itself rather than by a Ctrl-S, and taking again
    // only for the writer's next poll of it, stopped as the poll returns.
    bool stoppedAfterThePoll = false;
  };
  const auto pending = [] {
    for (int i = kSaid; i < 2 * kSaid; ++i) con::detail::Say(ScrolledLine(i));
  };
  // The pending lines said, once the writer has taken the wake they gave it
  // and waits on the stopped terminal: the outlet.
  const auto writerWaitsOnPending = [&pending]() -> const con::detail::Outlet& {
    pending();
    const con::detail::Outlet& o = *con::detail::theOutlet.load();
    NapWhile([&] {
      int held = 0;
      return ::ioctl(o.wakeWriterOut, FIONREAD, &held) == 0 && held > 0;
    });
    AwaitAsleep(o.writerThread.load());
    return o;
  };
  const End ends[] = {
      {"the stop",
       [&](OutletChild&) {
         pending();
         con::detail::StopOutlet();
         std::exit(0);
       },
       0},
      {"exit()",
       [&](OutletChild&) {
         pending();
         std::exit(0);
       },
       0},
      {"abort on a library's thread",
       [&](OutletChild&) {
         pending();
         std::thread([] { std::abort(); }).join();
       },
       -1, SIGABRT},
      {"a line said after the stop",
       [&](OutletChild&) {
         con::detail::StopOutlet();
         con::detail::Say("vorlanis: said after the stop");
         std::exit(0);
       },
       0},
      {"a fault on the writer's own thread",
       [&](OutletChild&) {
         const con::detail::Outlet& o = writerWaitsOnPending();
         ::syscall(SYS_tgkill, ::getpid(), o.writerThread.load(), SIGABRT);
         for (;;) ::pause();
       },
       -1, SIGABRT},
      {"a fault on the writer's own thread, the terminal stopped between its poll and its write",
       [&](OutletChild&) {
         const con::detail::Outlet& o = writerWaitsOnPending();
         stopsAfterThePoll.store(o.terminal);
         ::syscall(SYS_tgkill, ::getpid(), o.writerThread.load(), SIGABRT);
         for (;;) ::pause();
       },
       -1, SIGABRT, false, true},
      // The writer is held by no write of its own past the stop's bound: it
      // has answered the stop (where the process can have a timer: without
      // one, the write holds the writer alone).
      {"the stop, the terminal stopped between the writer's poll and its write",
       [&](OutletChild&) {
         const con::detail::Outlet& o = *con::detail::theOutlet.load();
         stopsAfterThePoll.store(o.terminal);
         pending();
         NapWhile([&] { return stopsAfterThePoll.load() >= 0; });
         con::detail::StopOutlet();
         timer_t timer;
         const bool timers = ::timer_create(CLOCK_MONOTONIC, nullptr, &timer) == 0;
         std::exit(o.writerAnswered.load() >= o.stopAsk.load() || !timers ? 0 : 1);
       },
       0, 0, false, true},
      {"exit(), a Ctrl-Q as the last words wait",
       [&](OutletChild& c) {
         pending();
         std::thread([&c] {
           // The exit's stall is longer than the test waits.
           const con::detail::Outlet& o = *con::detail::theOutlet.load();
           NapWhile([&] { return o.lastWordsBy.load() == 0 || o.asks.load() == 0; });
           c.Tell();
         }).detach();
         std::exit(0);
       },
       0, 0, true},
  };
  enum class Signals { AsFound, NoTimers, UrgentRestarted };
  const std::pair<Signals, const char*> signalCases[] = {
      {Signals::AsFound, ""},
      {Signals::NoTimers, ", no timer to be had"},
      {Signals::UrgentRestarted, ", SIGURG a library's own, restarting"},
  };
  struct Run {
    std::string name;
    const End* end;
    std::unique_ptr<OutletChild> child;
  };
  static std::atomic<int> urgent{0};
  std::vector<Run> runs;
  for (const auto& [signalsOf, signalsName] : signalCases) {
    const Signals signals = signalsOf;
    for (const End& e : ends) {
      Run run{std::string(e.name) + signalsName, &e, nullptr};
      run.child = std::make_unique<OutletChild>(
          [&e, signals](OutletChild& c) {
            AtItsDefault(SIGABRT);
            if (const int failed = OnATerminalNotItsOwn()) return failed;
            const int terminal = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
            if (signals == Signals::NoTimers) {
              const rlimit none{0, 0};
              if (::setrlimit(RLIMIT_SIGPENDING, &none) != 0) return 92;
              timer_t timer;
              if (::timer_create(CLOCK_MONOTONIC, nullptr, &timer) == 0) return 91;
            }
            con::testing::SetOutletTimes({e.ctrlQ ? 2 * testing_support::kHangBound : kStall, std::chrono::seconds(1)});
            con::detail::StartOutlet();
            const con::detail::Outlet& o = *con::detail::theOutlet.load();
            if (o.terminalKind != con::detail::Terminal::SharedDevice) return 94;
            if (signals == Signals::UrgentRestarted) {
              struct sigaction handled {};
              handled.sa_handler = [](int) { urgent.fetch_add(1); };
              handled.sa_flags = SA_RESTART;
              ::sigaction(SIGURG, &handled, nullptr);
            }
            for (int i = 0; i < kSaid; ++i) con::detail::Say(ScrolledLine(i));
            NapWhile([&] { return o.head.load() != o.tail.load(); });
            c.Tell();
            c.AwaitWord();
            if (e.stoppedAfterThePoll) ::tcflow(terminal, TCOOFF);
            // Once the terminal has taken the Ctrl-S.
            NapWhile([&] {
              pollfd p{terminal, POLLOUT, 0};
              return ::poll(&p, 1, 0) == 1;
            });
            e.end(c);
            return 0;
          },
          "", Over::Device);
      runs.push_back(std::move(run));
    }
  }
  for (Run& run : runs) {
    if (!run.child->Told()) {
      ADD_FAILURE() << run.name << ": the lines never scrolled; the child ended with " << run.child->Exit();
      run.child.reset();
      continue;
    }
    if (!run.end->stoppedAfterThePoll) run.child->Type("\x13");
    run.child->Word();
  }
  for (Run& run : runs) {
    if (run.end->ctrlQ && run.child) {
      ASSERT_TRUE(run.child->Told()) << run.name;
      run.child->Type("\x11");
    }
  }
  std::string said, all;
  for (int i = 0; i < kSaid; ++i) said += ScrolledLine(i) + "\r\n";
  for (int i = 0; i < 2 * kSaid; ++i) all += ScrolledLine(i) + "\r\n";
  runs.erase(std::remove_if(runs.begin(), runs.end(), [](const Run& run) { return !run.child; }), runs.end());
  std::vector<OutletChild*> children;
  for (Run& run : runs) children.push_back(run.child.get());
  const std::vector<int64_t> endsSeen = EndsSeen(children);
  // Every end that waits is let go (a Ctrl-Q, or for a terminal the game
  // stopped itself, its own start) before any terminal is read to its
  // hangup: each child holds the others' terminals too.
  for (size_t r = 0; r < runs.size(); ++r) {
    if (endsSeen[r] >= 0) continue;
    runs[r].child->Type("\x11");
    ::tcflow(runs[r].child->SharedTerminal(), TCOON);
  }
  for (size_t r = 0; r < runs.size(); ++r) {
    Run& run = runs[r];
    OutletChild& child = *run.child;
    const bool ended = endsSeen[r] >= 0;
    EXPECT_TRUE(ended) << run.name << ": the end waited on the stopped terminal until its Ctrl-Q";
    const int status = child.Status();
    EXPECT_TRUE(EndedAs(status, run.end->code, run.end->signal)) << run.name << ": " << status;
    ASSERT_TRUE(child.ReadToHangup()) << run.name;
    EXPECT_EQ(child.Terminal(), run.end->ctrlQ ? all : said) << run.name;
  }
}

// A SIGURG sent from outside (kill -URG, a socket's urgent data) while the
// game plays on a terminal another user started it on, which the outlet
// writes on the description it shares with that user's shell, is ignored
// as the system ignores it: a read it comes to goes on.
TEST(Outlet, ASigurgFromOutsideInterruptsNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the game as another user";
  OutletChild child(
      [](OutletChild&) {
        if (const int failed = OnATerminalNotItsOwn()) return failed;
        con::detail::StartOutlet();
        if (con::detail::theOutlet.load()->terminalKind != con::detail::Terminal::SharedDevice) return 94;
        struct sigaction now {};
        ::sigaction(SIGURG, nullptr, &now);
        if ((now.sa_flags & SA_SIGINFO) != 0 || now.sa_handler != SIG_DFL) return 1;
        int script[2];
        if (::pipe(script) != 0) return 90;
        std::atomic<pid_t> reader{0};
        std::atomic<ssize_t> got{0};
        std::thread read([&] {
          reader.store(static_cast<pid_t>(::syscall(SYS_gettid)));
          char c;
          got.store(::read(script[0], &c, 1));
        });
        NapWhile([&] { return reader.load() == 0; });
        // Once the thread waits in its read.
        AwaitAsleep(reader.load());
        ::syscall(SYS_tgkill, ::getpid(), reader.load(), SIGURG);
        (void)!::write(script[1], "s", 1);
        read.join();
        return got.load() == 1 ? 0 : 2;
      },
      "", Over::Device);
  EXPECT_EQ(child.Exit(), 0) << "1: SIGURG is handled; 2: the read was interrupted";
}

// Fifty ends, each with a Ctrl-S typed at a moment of its own while the
// game's lines scroll on a terminal another user started it on: every end
// comes without the terminal's Ctrl-Q, with
// the code of its own, and the lines said before the Ctrl-S are there in
// their order. The stop's time is its own clock's, for the figures. The
// ends run side by side, kSideBySide at a time, each on a terminal of its
// own, their Ctrl-S typed one after another.
TEST(Outlet, FiftyEndsWithACtrlSTypedWhileLinesScrollWaitOnNoTerminal) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the game as another user";
  constexpr size_t kEnds = 50;
  static constexpr auto kStall = std::chrono::milliseconds(100);
  constexpr int kLines = 1000;
  static_assert(kLines <= static_cast<int>(con::detail::kOutletWaitingLines), "every line must find room");
  std::mt19937 random(5);
  int waitedForCtrlQ = 0, pastTwoStalls = 0;
  int64_t longestMs = 0;
  for (size_t first = 0; first < kEnds && waitedForCtrlQ == 0; first += kSideBySide) {
    std::vector<std::unique_ptr<OutletChild>> group;
    for (size_t round = first; round < std::min(first + kSideBySide, kEnds); ++round) {
      group.push_back(std::make_unique<OutletChild>(
          [&](OutletChild& c) {
            if (const int failed = OnATerminalNotItsOwn()) return 200 + failed;
            con::testing::SetOutletTimes({kStall, std::chrono::seconds(1)});
            con::detail::StartOutlet();
            const con::detail::Outlet& o = *con::detail::theOutlet.load();
            if (o.terminalKind != con::detail::Terminal::SharedDevice) return 294;
            for (int i = 0; i < kLines; ++i) con::detail::Say(ScrolledLine(i));
            c.Tell();
            c.AwaitWord();
            const auto begun = std::chrono::steady_clock::now();
            con::detail::StopOutlet();
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun).count();
            // The stop's time in hundredths of a second, as the exit code.
            std::exit(static_cast<int>(std::min<int64_t>(ms / 10, 199)));
          },
          "", Over::Device));
    }
    const auto where = [first](size_t i) { return "end " + std::to_string(first + i); };
    for (size_t i = 0; i < group.size(); ++i) {
      ASSERT_TRUE(group[i]->Told()) << where(i);
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40'000)(random)));
      group[i]->Type("\x13");
      group[i]->Word();
    }
    std::vector<OutletChild*> children;
    for (const auto& child : group) children.push_back(child.get());
    // Patience far past any end's, so that only an end that waits for
    // the Ctrl-Q, never a busy machine, is counted.
    const std::vector<int64_t> endsSeen = EndsSeen(children);
    for (size_t i = 0; i < group.size(); ++i) {
      OutletChild& child = *group[i];
      if (endsSeen[i] < 0) {
        // One group is enough: the rest would each wait as long.
        ++waitedForCtrlQ;
        child.Type("\x11");
        child.Exit();
        continue;
      }
      const int code = child.Exit();
      ASSERT_TRUE(code >= 0 && code < 200) << where(i) << ": " << code;
      longestMs = std::max<int64_t>(longestMs, code * 10);
      pastTwoStalls += code * 10 > 2 * kStall.count();
      ASSERT_TRUE(child.ReadToHangup()) << where(i);
      const std::vector<std::string> lines = LinesOf(child.Terminal());
      for (size_t l = 0; l < lines.size(); ++l) {
        const std::string line = ScrolledLine(static_cast<int>(l)) + "\r";
        // The last may be cut where the terminal stopped.
        const bool whole = lines[l] == line || (l + 1 == lines.size() && line.rfind(lines[l], 0) == 0);
        if (!whole) {
          ADD_FAILURE() << where(i) << ": line " << l << " is " << lines[l];
          break;
        }
      }
    }
  }
  EXPECT_EQ(waitedForCtrlQ, 0) << "of " << kEnds << " ends, waited on the stopped terminal until its Ctrl-Q";
  std::printf("%d of %zu ends waited for the Ctrl-Q; %d stops took more than two stalls; the longest took %lld ms\n",
              waitedForCtrlQ, kEnds, pastTwoStalls, static_cast<long long>(longestMs));
  std::fflush(stdout);
}

// The child's side: a stop that gives up, after a short stall, on a full
// terminal and the line it held.
void StopThatGivesUp(OutletChild& c) {
  c.FillTerminal();
  con::testing::SetOutletTimes({std::chrono::milliseconds(100), std::chrono::seconds(1)});
  con::detail::StartOutlet();
  con::detail::Say("vorlanis: given up at the stop");
  con::detail::StopOutlet();
}

// A stop that gave up on a terminal that took nothing drops what it held,
// counted: once the terminal takes again, the count comes, then a line said
// after the stop, and the given-up line never comes after it. (On a machine
// so busy that the writer had not yet run when the stop's wait ended, the
// line it still held comes in the count's place, and still first.)
TEST(Outlet, ALineGivenUpAtTheStopIsNeverSaidAfterLaterOnes) {
  OutletChild child([](OutletChild& c) -> int {
    StopThatGivesUp(c);
    con::testing::SetOutletTimes(kTestsTimes);
    c.Tell();
    c.AwaitWord();
    con::detail::Say("vorlanis: said after the stop");
    std::exit(0);
  });
  ASSERT_TRUE(child.Told());
  child.EmptyTerminal();
  child.Word();
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);
  const std::string& said = child.Terminal();
  EXPECT_TRUE(said == "vorlanis: 1 line for the standard error dropped\nvorlanis: said after the stop\n" ||
              said == "vorlanis: given up at the stop\nvorlanis: said after the stop\n")
      << said;
}

// A line said as the stop waits on a terminal that takes nothing is not the
// stop's to give up: it waits for the stop's end, and then a stall of its
// own, and comes, after the count of the line the stop gave up, once the
// terminal takes again.
TEST(Outlet, ALineSaidAsTheStopGivesUpWaitsAStallOfItsOwn) {
  OutletChild child([](OutletChild& c) -> int {
    c.FillTerminal();
    con::testing::SetOutletTimes({std::chrono::milliseconds(500), std::chrono::seconds(1)});
    con::detail::StartOutlet();
    con::detail::Say("vorlanis: given up at the stop");
    std::thread late([] {
      // Once the stop has asked: a stall long past the stop's.
      NapWhile([&] { return con::detail::theOutlet.load()->asks.load() == 0; });
      con::testing::SetOutletTimes(kTestsTimes);
      con::detail::Say("vorlanis: said as the stop waits");
    });
    con::detail::StopOutlet();
    c.Tell();
    late.join();
    std::exit(0);
  });
  ASSERT_TRUE(child.Told());
  child.EmptyTerminal();
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);
  EXPECT_EQ(child.Terminal(), "vorlanis: 1 line for the standard error dropped\nvorlanis: said as the stop waits\n");
}

// Once the stop has given up on a terminal that takes nothing, the exit
// waits on it no longer, however long the stall is by then: every end
// shares the first one's bound. The later stall is long enough that half of
// it leaves a busy machine's slowest exit far behind.
TEST(Outlet, AnExitAfterAStopThatGaveUpWaitsNoLonger) {
  static constexpr auto kLaterStall = std::chrono::seconds(20);
  OutletChild child([](OutletChild& c) -> int {
    StopThatGivesUp(c);
    con::testing::SetOutletTimes({kLaterStall, std::chrono::seconds(1)});
    c.Tell();
    std::exit(5);
  });
  ASSERT_TRUE(child.Told());
  const auto stopped = std::chrono::steady_clock::now();
  EXPECT_EQ(child.Exit(), 5);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stopped);
  EXPECT_LT(took, kLaterStall / 2) << "the exit waited " << took.count() << " ms on the terminal";
}

// The outlet's locks a thread of the game's takes: the ring's, to put a line
// in it, and the marks', to mark a new file.
enum class Lock { Ring, Marks };

// A library's numbered line, as the tests of a signal on a thread that holds
// a lock write it.
std::string HeldLine(int i) { return "a library's line " + std::to_string(i); }

// How an end comes to a thread that holds one of the outlet's locks: a
// signal sent to it (SIGTERM), or its own abort(), with glibc's record of
// the lock's owner as it keeps it, or saying nothing (as for a lock it
// elides, on a processor with transactional memory).
enum class Come { Sent, Aborted, AbortedUnrecorded };

// The child's side: an end to the game's thread as it holds one of the
// outlet's locks (saying the game's line, or marking a new file), once the
// reader has read a library's line and waits for the lock, and `more`
// lines of the library's written after it.
void SignalHoldingALock(Lock which, int more, Come how = Come::Sent) {
  static int after = 0;
  static Come end = Come::Sent;
  after = more;
  end = how;
  AtItsDefault(SIGTERM);
  AtItsDefault(SIGABRT);
  con::detail::StartOutlet();
  con::detail::Outlet& o = *con::detail::theOutlet.load();
  NapWhile([&] { return o.readerThread.load() == 0; });
  readerAsking.store(o.readerThread.load());
  watchedTaker.store(static_cast<pid_t>(::syscall(SYS_gettid)));
  onTaken = [] {
    WriteAsALibrary(HeldLine(0) + "\n");
    NapWhile([&] { return !readerAsked.load(); });
    for (int i = 1; i <= after; ++i) WriteAsALibrary(HeldLine(i) + "\n");
    if (end != Come::Sent) {
      con::detail::Outlet& o = *con::detail::theOutlet.load();
      if (end == Come::AbortedUnrecorded) watchedLock.load()->__data.__owner = 0;
      o.pipeInOwn = false;
      // The ring's next line end takes a node of its own.
      while (watchedLock.load() == o.m.native_handle() && o.lineEnds.end()._M_cur != o.lineEnds.end()._M_last - 1)
        o.lineEnds.push_back(0);
      abortsInItsHold = true;
      return;
    }
    ::syscall(SYS_tgkill, ::getpid(), ::syscall(SYS_gettid), SIGTERM);
  };
  watchedLock.store(which == Lock::Ring ? o.m.native_handle() : o.marksLock.native_handle());
  if (which == Lock::Ring) con::detail::Say("vorlanis: the game's line");
  else con::detail::OutletNewFile();
  for (;;) ::pause();
}

// The line the reader waited with for the lock the game's thread held as a
// signal came to it comes whole in the last words, its newline with it.
TEST(Outlet, ALineCutShortByASignalKeepsItsNewline) {
  OutletChild child(
      [](OutletChild&) {
        con::testing::SetOutletTimes({std::chrono::milliseconds(200), std::chrono::seconds(1)});
        SignalHoldingALock(Lock::Ring, 0);
        return 0;
      },
      testing_support::OwnFile("terminal.txt"));
  const int status = child.Status();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Terminal(), "vorlanis: the game's line\n" + HeldLine(0) + "\n");
}

// A signal that ends the process, come to a thread of the game's as it holds
// one of the outlet's locks, waits for the lock to be let go: the reader,
// which waits for it with a library's line, passes that on, and the lines
// written after it, every one, and the end comes long before its stall.
// An abort() of the thread's own there, which no hold keeps out, lets go of
// the lock as its last words begin, with the same end, by the thread's own
// record of what it holds, whatever glibc's says.
TEST(Outlet, ASignalToAThreadHoldingTheOutletsLockLosesNoLine) {
  static constexpr auto kStall = std::chrono::seconds(20);
  constexpr int kMore = 20;
  const std::pair<Lock, const char*> locks[] = {{Lock::Ring, "saying a line"}, {Lock::Marks, "marking a new file"}};
  for (const Come how : {Come::Sent, Come::Aborted, Come::AbortedUnrecorded}) {
    for (const auto& [which, lockName] : locks) {
      const std::string name = std::string(lockName) + (how == Come::Sent      ? ", a SIGTERM sent"
                                                        : how == Come::Aborted ? ", its own abort()"
                                                                               : ", its own abort(), glibc's record of "
                                                                                 "the lock's owner saying nothing");
      SharedMemory<std::atomic<int64_t>> signalledMs;
      OutletChild child([&, which = which](OutletChild&) {
        con::testing::SetOutletTimes({kStall, std::chrono::seconds(1)});
        (*signalledMs).store(MonotonicMs());
        SignalHoldingALock(which, kMore, how);
        return 0;
      });
      ASSERT_TRUE(child.Read()) << name;
      const int64_t tookMs = MonotonicMs() - (*signalledMs).load();
      const int status = child.Status();
      const int signal = how == Come::Sent ? SIGTERM : SIGABRT;
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << name << ": " << status;
      // The game's line is put once the signal waits, and before the
      // abort, which comes as its line end takes a node.
      std::string expected = which == Lock::Ring ? "vorlanis: the game's line\n" : "";
      for (int i = 0; i <= kMore; ++i) expected += HeldLine(i) + "\n";
      EXPECT_EQ(child.Terminal(), expected) << name;
      EXPECT_LT(tookMs, std::chrono::milliseconds(kStall).count() / 2) << name << ": the end waited for the lock";
    }
  }
}

// A fault of the reader's own, in the midst of a step (here as it takes the
// ring's lock to pass a library's line on), ends the process at once, with
// last words: what was said before comes, and the line it had is counted.
TEST(Outlet, AFaultOfTheReadersOwnSaysTheLastWords) {
  const bool kSanitizerEndsFaults = ::dlsym(RTLD_DEFAULT, "__sanitizer_set_report_fd") != nullptr;
  OutletChild child([](OutletChild&) {
    AtItsDefault(SIGSEGV);
    con::testing::SetOutletTimes({std::chrono::seconds(5), std::chrono::seconds(1)});
    con::detail::StartOutlet();
    con::detail::Outlet& o = *con::detail::theOutlet.load();
    con::detail::Say("vorlanis: the game's line");
    NapWhile([&o] { return o.readerThread.load() == 0 || o.head.load() < o.tail.load(); });
    watchedTaker.store(o.readerThread.load());
    onTaken = [] { *static_cast<volatile int*>(nullptr) = 1; };
    watchedLock.store(o.m.native_handle());
    WriteAsALibrary(HeldLine(0) + "\n");
    for (;;) ::pause();
    return 0;
  });
  ASSERT_TRUE(child.Read());
  const int status = child.Status();
  // A fault the sanitizer takes ends as the sanitizer ends it.
  if (!kSanitizerEndsFaults) {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
  }
  EXPECT_EQ(child.Terminal().rfind("vorlanis: the game's line\nvorlanis: 1 line for the standard error dropped\n", 0), 0u)
      << child.Terminal();
}

// The end waits for the terminal (here one that takes nothing) for the
// stall by the clock, however long each of its naps takes on a busy
// machine.
TEST(Outlet, TheEndsWaitIsTheStallHoweverLongItsNapsTake) {
  OutletChild child([](OutletChild& c) {
    AtItsDefault(SIGTERM);
    c.FillTerminal();
    con::testing::SetOutletTimes({std::chrono::milliseconds(300), std::chrono::seconds(1)});
    con::detail::StartOutlet();
    con::detail::Say("vorlanis: a line for a terminal that takes nothing");
    const timespec none{0, 0};
    ::nanosleep(&none, nullptr);
    napsStretched.store(true);
    ::raise(SIGTERM);
    return 0;
  });
  const int status = child.Status();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "the end took its naps for the stall: " << status;
}

// After the stop, a line of the game's and a library's write to 2 never wait
// for good on a terminal that takes nothing; the description the terminal
// shares with whoever started the game keeps its flags.
TEST(Outlet, AfterTheStopNoWriteWaitsOnATerminalThatTakesNothing) {
  OutletChild child([](OutletChild& c) {
    const int shared = ::dup(2);
    c.FillTerminal();
    con::testing::SetOutletTimes({std::chrono::milliseconds(1), std::chrono::seconds(1)});
    con::detail::StartOutlet();
    con::detail::StopOutlet();
    con::detail::Say("vorlanis: said after the stop");
    std::fputs("a library's line after the stop\n", stderr);
    c.Tell();
    return (::fcntl(shared, F_GETFL) & O_NONBLOCK) == 0 ? 0 : 1;
  });
  EXPECT_TRUE(child.Told()) << "a write after the stop waited on the terminal";
  EXPECT_EQ(child.Exit(), 0) << "the shared description was made not to block";
}

// Two lines said side by side after the stop, on a terminal that has
// stopped taking, share one stall: the second, said well into the first's
// wait, waits only for what is left of it, until the terminal has taken
// nothing for the stall, and not for a stall of its own.
TEST(Outlet, LinesSaidSideBySideAfterTheStopShareOneStall) {
  static constexpr auto kStall = std::chrono::milliseconds(2000);
  // How long the first line has waited when the second is said.
  constexpr auto kLater = kStall * 3 / 5;
  SharedMemory<std::atomic<int64_t>> secondWaitedMs;
  OutletChild child([&](OutletChild& c) {
    con::testing::SetOutletTimes({kStall, std::chrono::seconds(1)});
    con::detail::StartOutlet();
    con::detail::StopOutlet();
    c.FillTerminal();
    std::atomic<pid_t> firstBy{0};
    std::thread first([&firstBy] {
      firstBy.store(static_cast<pid_t>(::syscall(SYS_gettid)));
      con::detail::Say("vorlanis: the first line");
    });
    NapWhile([&] { return firstBy.load() == 0; });
    AwaitAsleep(firstBy.load());
    std::this_thread::sleep_for(kLater);
    const int64_t begun = MonotonicMs();
    con::detail::Say("vorlanis: the second line");
    (*secondWaitedMs).store(MonotonicMs() - begun);
    first.join();
    return 0;
  });
  EXPECT_EQ(child.Exit(), 0);
  // What was left of the stall, and half as much again as the first had
  // waited for a busy machine: a stall of the second's own would be more.
  const int64_t waited = (*secondWaitedMs).load();
  EXPECT_LT(waited, std::chrono::milliseconds(kStall - kLater / 2).count())
      << "the second line waited " << waited << " ms, a stall of its own";
}

// Calls itself for good: the stack overflows, a SIGSEGV with no room left on
// the stack for a handler.
volatile bool goOn = true;
int WithoutEnd(int depth) {
  volatile char room[1024];
  room[0] = static_cast<char>(depth);
  return goOn ? WithoutEnd(depth + 1) + room[0] : 0;
}

// Every way the process ends: the game's line waiting for the terminal, and
// what the runtime writes last, reach it in that order, on a pipe held full
// until the end as on a file; and the process ends as it would have without
// the outlet. The writer is held until the end begins, so that the end
// must wait for it to pass the line on.
TEST(Outlet, TheLastWordsArriveWhateverWayTheProcessEnds) {
  // A sanitizer (whose runtime the test program may be linked with though
  // its own code is not instrumented) takes the faults it watches itself,
  // and ends with its code.
  const bool kSanitizerEndsFaults = ::dlsym(RTLD_DEFAULT, "__sanitizer_set_report_fd") != nullptr;
  struct Way {
    std::string name;
    std::function<void()> end;
    std::string reason;  // what the runtime says last
    int code = -1;       // the exit code, or
    int signal = 0;      // the signal that ends it
  };
  std::vector<Way> ways = {
      {"a return",
       [] {
         LetTheWriterGo();
         con::detail::StopOutlet();
       },
       "", 0},
      {"exit() from another thread", [] { std::thread([] { std::exit(3); }).join(); }, "", 3},
      {"quick_exit()", [] { std::quick_exit(4); }, "", 4},
      {"abort", [] { std::abort(); }, "", -1, SIGABRT},
      {"a failed assertion", [] { __assert_fail("rule holds", "rules.cpp", 7, "Check"); },
       "rules.cpp:7: Check: Assertion `rule holds' failed.", -1, SIGABRT},
      // Its message, written on 2 just before the abort, is left in the
      // outlet's pipe until the end begins: the end waits for the reader.
      {"a failed assertion, the reader held",
       [] {
         HoldTheReader();
         __assert_fail("rule holds", "rules.cpp", 7, "Check");
       },
       "rules.cpp:7: Check: Assertion `rule holds' failed.", -1, SIGABRT},
      {"an exception nobody catches",
       [] { std::thread([] { throw std::runtime_error("the reason"); }).join(); },
       "terminate called after throwing an instance of 'std::runtime_error'\n  what():  the reason", -1, SIGABRT},
      {"SIGSEGV", [] { ::raise(SIGSEGV); }, "", -1, SIGSEGV},
      {"a stack overflow", [] { std::printf("%d", WithoutEnd(0)); }, "", -1, SIGSEGV},
      {"a stack overflow on a thread of the game's",
       [] {
         std::thread([] {
           con::detail::UseOwnSignalStack();
           std::printf("%d", WithoutEnd(0));
         }).join();
       },
       "", -1, SIGSEGV},
      {"SIGBUS", [] { ::raise(SIGBUS); }, "", -1, SIGBUS},
      {"SIGFPE", [] { ::raise(SIGFPE); }, "", -1, SIGFPE},
      {"SIGILL", [] { ::raise(SIGILL); }, "", -1, SIGILL},
  };
  // Every other signal whose default ends the process, sent to the process
  // as by kill(1) or the terminal, in a process that has the outlet but no
  // window: any of its threads may take it.
  for (const int sig : SignalsThatEndTheProcess()) {
    if (IsFault(sig)) continue;
    const auto sent = [sig] {
      ::kill(::getpid(), sig);
      for (;;) ::pause();
    };
    ways.push_back({SignalName(sig), sent, "", -1, sig});
  }
  // The ends side by side, kSideBySide at a time, each in a child of its
  // own.
  struct Run {
    std::string where;
    const Way* way;
    bool onFile;
    std::unique_ptr<OutletChild> child;
  };
  std::vector<std::pair<const Way*, bool>> rows;
  for (const Way& way : ways)
    for (const bool onFile : {false, true}) rows.push_back({&way, onFile});
  for (size_t first = 0; first < rows.size(); first += kSideBySide) {
    std::vector<Run> runs;
    for (size_t r = first; r < std::min(first + kSideBySide, rows.size()); ++r) {
      const Way& way = *rows[r].first;
      const bool onFile = rows[r].second;
      const std::string where = way.name + (onFile ? ", on a file" : ", on a pipe");
      auto child = std::make_unique<OutletChild>(
          [&](OutletChild& c) {
            if (way.signal != 0) AtItsDefault(way.signal);
            if (!onFile) c.FillTerminal();
            con::testing::SetOutletTimes(kTestsTimes);
            con::detail::StartOutlet();
            HoldTheWriter();
            con::detail::Say("vorlanis: the last line before the end");
            if (!onFile) {
              c.Tell();
              c.AwaitWord();
            }
            way.end();
            return 0;
          },
          onFile ? testing_support::OwnFile("terminal " + std::to_string(r) + ".txt") : "");
      runs.push_back({where, &way, onFile, std::move(child)});
    }
    // The pipes are read as their children end, the files once they have.
    // Each end is told to come once all are ready, and its pipe read at
    // once: an end waits on its full pipe no longer than the reading takes.
    std::vector<std::pair<OutletChild*, int>> piped;
    for (Run& run : runs) {
      if (run.onFile) continue;
      ASSERT_TRUE(run.child->Told()) << run.where;
      piped.push_back({run.child.get(), -1});
    }
    for (const auto& [child, other] : piped) child->Word();
    ASSERT_TRUE(OutletChild::ReadUntilEnded(piped, 65536));
    for (Run& run : runs) {
      const Way& way = *run.way;
      const std::string& where = run.where;
      const int status = run.child->Status();
      if (run.onFile) {
        ASSERT_TRUE(run.child->Read()) << where;
      }
      const bool faultTaken =
          kSanitizerEndsFaults && (way.signal == SIGSEGV || way.signal == SIGBUS || way.signal == SIGFPE);
      // A fault the sanitizer takes ends as the sanitizer ends it.
      if (!faultTaken) {
        EXPECT_TRUE(EndedAs(status, way.code, way.signal)) << where << ": " << status;
      }
      const std::string said = run.child->Terminal();
      EXPECT_EQ(said.rfind("vorlanis: the last line before the end\n", 0), 0u) << where << ":\n" << said;
      if (!way.reason.empty()) {
        EXPECT_NE(said.find(way.reason), std::string::npos) << where << ":\n" << said;
      }
    }
  }
}

// A signal ignored at the outlet's start, or handled by someone else, stays
// as it was: the outlet takes only those at their default.
TEST(Outlet, ASignalIgnoredOrHandledAtTheStartStaysSo) {
  static std::atomic<int> handled{0};
  struct Case {
    const char* name;
    int sig;
    void (*handler)(int);
  };
  const Case cases[] = {
      {"SIGUSR1 ignored", SIGUSR1, SIG_IGN},
      {"SIGTERM handled", SIGTERM, [](int) { handled.fetch_add(1); }},
      {"SIGPIPE ignored", SIGPIPE, SIG_IGN},
  };
  for (const Case& c : cases) {
    OutletChild child([&](OutletChild&) {
      AtItsDefault(c.sig);
      ::signal(c.sig, c.handler);
      con::detail::StartOutlet();
      struct sigaction now {};
      ::sigaction(c.sig, nullptr, &now);
      const bool kept = (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == c.handler;
      ::raise(c.sig);
      const bool theirs = c.handler == SIG_IGN || handled.load() == 1;
      con::detail::StopOutlet();
      return kept && theirs ? 0 : 1;
    });
    EXPECT_EQ(child.Exit(), 0) << c.name;
  }
}

using testing_support::kLibraryLineBytes;
using testing_support::kLibraryThreads;
using testing_support::LibraryCounts;
using testing_support::LibraryLinesAmiss;
using testing_support::StartLibraryThreads;
static_assert(kLibraryLineBytes + 1 <= con::detail::kOutletLineBytes, "each library line must be whole");

// An ordinary quit (the front end's return, the program's exit with its
// code) while four library threads write 2, each line a raw write(2) and no
// signal blocked: some of their writes wait in the outlet's pipe as the stop
// comes, on a terminal paused by Ctrl-S until the stop has read what the
// pipe held, on one read at once, on a pipe held full until then. None of
// them ends the game (a SIGPIPE would: the outlet hooks it as an ending
// signal): the program ends with its own code, in fifty closes of each, and
// every line written whole is on the terminal, once. The closes run side
// by side, kSideBySide at a time, each on a terminal of its own.
TEST(Outlet, LibrariesWritingAtTheCloseLeaveTheQuitItsCode) {
  constexpr size_t kCloses = 50;
  constexpr int kLines = 50;
  static_assert(kLibraryThreads * kLines < static_cast<int>(con::detail::kOutletRememberedLines) &&
                    kLibraryThreads * kLines < static_cast<int>(con::detail::kOutletWaitingLines),
                "every library line must be remembered and find room");
  static_assert(kLibraryThreads * kLines * kLibraryLineBytes > 2 * kPipeBytes, "the lines must fill the outlet's pipe");
  enum class Terminal { Paused, ReadAtOnce, PipeHeldFull };
  const std::pair<Terminal, const char*> terminals[] = {{Terminal::Paused, "a terminal paused"},
                                                        {Terminal::ReadAtOnce, "a terminal read at once"},
                                                        {Terminal::PipeHeldFull, "a pipe held full"}};
  struct Close {
    std::string where;
    std::unique_ptr<SharedMemory<LibraryCounts>> counts;
    std::unique_ptr<OutletChild> child;
  };
  for (const auto& [terminalOf, name] : terminals) {
    // clang before 16 lets no lambda name a structured binding, as C++20 allows.
    const Terminal terminal = terminalOf;
    const bool device = terminal != Terminal::PipeHeldFull;
    int signalled = 0;
    for (size_t first = 0; first < kCloses; first += kSideBySide) {
      std::vector<Close> closes;
      for (size_t close = first; close < std::min(first + kSideBySide, kCloses); ++close) {
        Close c{std::string(name) + ", close " + std::to_string(close), std::make_unique<SharedMemory<LibraryCounts>>(),
                nullptr};
        LibraryCounts& counts = **c.counts;
        c.child = std::make_unique<OutletChild>(
            [&](OutletChild& self) -> int {
              if (!device) self.FillTerminal();
              const int terminalFd = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
              con::testing::SetOutletTimes(kTestsTimes);
              std::exit(con::RunProgram([&] {
                con::detail::Say("vorlanis: the game's last line");
                self.Tell();
                self.AwaitWord();
                // A Ctrl-S taken while the outlet writes may eat a newline it
                // wrote (the terminal's own race): the close comes once the
                // terminal polls stopped.
                if (terminal == Terminal::Paused) {
                  NapWhile([&] {
                    pollfd p{terminalFd, POLLOUT, 0};
                    return ::poll(&p, 1, 0) == 1;
                  });
                  // The Ctrl-Q waits for this: typed soon after the Ctrl-S,
                  // on a busy machine it could come before this thread ever
                  // saw the terminal stopped.
                  self.Tell();
                }
                StartLibraryThreads(counts, kLines);
                // The terminal takes again once the stop has read what the
                // pipe held: the libraries' later writes wait there. The
                // exit waits for the word, where the stop had nothing to
                // wait for.
                if (terminal != Terminal::ReadAtOnce) {
                  static std::atomic<bool> told{false};
                  std::atexit([] { NapWhile([] { return !told.load(); }); });
                  std::thread([&self] {
                    con::detail::Outlet& o = *con::detail::theOutlet.load();
                    NapWhile([&o] { return o.readerAnswered.load() == 0; });
                    self.Tell();
                    told.store(true);
                  }).detach();
                }
                return 0;
              }));
            },
            "", device ? Over::Device : Over::Pipe);
        closes.push_back(std::move(c));
      }
      for (Close& c : closes) {
        ASSERT_TRUE(c.child->Told()) << c.where;
        if (terminal == Terminal::Paused) c.child->Type("\x13");
        c.child->Word();
      }
      if (terminal != Terminal::ReadAtOnce) {
        for (Close& c : closes) {
          if (terminal == Terminal::Paused) {
            ASSERT_TRUE(c.child->Told()) << c.where << ": the terminal never stopped";
          }
          ASSERT_TRUE(c.child->Told()) << c.where << ": the stop never read the pipe";
        }
        if (terminal == Terminal::Paused)
          for (Close& c : closes) c.child->Type("\x11");
      }
      std::vector<std::pair<OutletChild*, int>> reading;
      for (Close& c : closes) reading.push_back({c.child.get(), -1});
      const bool read = OutletChild::ReadUntilEnded(reading, 65536);
      for (Close& c : closes) {
        OutletChild& child = *c.child;
        ASSERT_TRUE(read && (!device || child.ReadToHangup())) << c.where;
        const int status = child.Status();
        signalled += WIFSIGNALED(status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << c.where << ": "
            << (WIFSIGNALED(status) ? "ended by " + SignalName(WTERMSIG(status)) : "status " + std::to_string(status));
        EXPECT_EQ(
            child.Terminal().rfind(device ? "vorlanis: the game's last line\r\n" : "vorlanis: the game's last line\n", 0),
            0u)
            << c.where;
        EXPECT_EQ(LibraryLinesAmiss(child.Terminal(), **c.counts), "") << c.where;
      }
    }
    std::printf("%s: %d of %zu closes ended by a signal\n", name, signalled, kCloses);
    std::fflush(stdout);
  }
}

// A library writes 2 after the stop, or a copy of 2 it kept from before (a
// stream of its own on it): the write finds the outlet's pipe with its
// reader (no SIGPIPE ends the game), which passes the line on, however late
// the exit comes after a stop that passed everything on.
TEST(Outlet, ALineWrittenOn2OrAnOldCopyOfItAfterTheStopComesAtTheExit) {
  static constexpr auto kStall = std::chrono::milliseconds(200);
  struct Case {
    const char* name;
    bool onACopy;  // else on 2
    bool late;     // the line and the exit once the stop's stall and its grace have passed
  };
  const Case cases[] = {{"on a copy of 2", true, false},
                        {"on 2", false, false},
                        {"on a copy of 2, the exit late", true, true},
                        {"on 2, the exit late", false, true}};
  for (const Case& c : cases) {
    OutletChild child([&c](OutletChild&) -> int {
      con::testing::SetOutletTimes({kStall, std::chrono::seconds(1)});
      con::detail::StartOutlet();
      const int copy = ::dup(2);
      con::detail::Say("vorlanis: said before the stop");
      const int64_t stopped = MonotonicMs();
      con::detail::StopOutlet();
      if (c.late) NapWhile([stopped] { return MonotonicMs() <= stopped + 2 * kStall.count(); });
      const std::string line = "a library's line after the stop\n";
      if (::write(c.onACopy ? copy : 2, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::exit(1);
      std::exit(0);
    });
    ASSERT_TRUE(child.Read()) << c.name;
    const int status = child.Status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << c.name << ": "
        << (WIFSIGNALED(status) ? "ended by " + SignalName(WTERMSIG(status)) : "status " + std::to_string(status));
    EXPECT_EQ(child.Terminal(), "vorlanis: said before the stop\na library's line after the stop\n") << c.name;
  }
}

// Lines of a library's that no other line of these tests holds, on `fd`
// until `bytes` are written or a write fails.
void FloodOn(int fd, size_t bytes) {
  const std::string line = std::string(999, 'f') + "\n";
  for (size_t done = 0; done < bytes;) {
    const ssize_t w = ::write(fd, line.data(), line.size());
    if (w <= 0 && errno != EINTR) return;
    if (w > 0) done += static_cast<size_t>(w);
  }
}

// Whatever writes on 2, or on a copy of it, as the game quits and after: a
// library's destructor, which runs after the outlet's own handler at the
// exit, writing 200 KiB on its copy of 2 made in play or on 2 itself; a
// thread that floods its copy through the end; a process the game started
// that keeps the old 2 and floods it. On a terminal that takes nothing (the
// game's own terminal stopped by Ctrl-S, another user's stopped the same
// way, whose description the game shares with that user's shell, a pipe
// held full), the quit ends with its own code within two stalls: nothing
// waits for good on the outlet's pipe or on the terminal, and nothing ends
// the game by a SIGPIPE. The quits on one kind of terminal run side by side
// (each flood takes two cores as it ends: no more of them at once).
TEST(Outlet, NothingWrittenOn2OrACopyOfItHoldsTheEnd) {
  // Long enough that a loaded machine's lag at the end stays inside the
  // second stall.
  static constexpr auto kStall = std::chrono::seconds(1);
  constexpr size_t kFlood = 200 * 1024;
  constexpr int kCode = 7;
  // The library's copy of 2, made in play.
  static int copy = -1;
  struct Writer {
    const char* name;
    void (*beforeStart)();  // a destructor of the library's, which runs after the outlet's handler
    void (*inPlay)();
    void (*atTheQuit)();
  };
  const Writer writers[] = {
      {"a destructor writing on its copy of 2", [] { std::atexit([] { FloodOn(copy, kFlood); }); },
       [] { copy = ::dup(2); }, [] {}},
      {"a destructor writing on 2", [] { std::atexit([] { FloodOn(2, kFlood); }); }, [] {}, [] {}},
      {"a thread flooding its copy of 2", [] {}, [] { copy = ::dup(2); },
       [] {
         std::thread([] {
           for (;;) FloodOn(copy, kFlood);
         }).detach();
       }},
      {"a process the game started flooding the old 2", [] {}, [] {},
       [] {
         if (::fork() == 0) {
           ::dup2(2, 1);
           ::execl("/usr/bin/yes", "yes", static_cast<char*>(nullptr));
           ::_exit(127);
         }
       }},
  };
  enum class Terminal { OwnStopped, AnotherUsersStopped, PipeHeldFull };
  const std::pair<Terminal, const char*> terminals[] = {
      {Terminal::OwnStopped, "the game's own terminal stopped by Ctrl-S"},
      {Terminal::AnotherUsersStopped, "another user's terminal stopped by Ctrl-S"},
      {Terminal::PipeHeldFull, "a pipe held full"},
  };
  struct Run {
    std::string name;
    bool device;
    std::unique_ptr<SharedMemory<std::atomic<int64_t>>> quitAtMs;
    // When the exit's handlers, the library's destructor among them, were
    // done, by the child's clock: a sanitizer's look for leaks after them
    // is no wait on the pipe or the terminal.
    std::unique_ptr<SharedMemory<std::atomic<int64_t>>> handlersDoneMs;
    std::unique_ptr<OutletChild> child;
  };
  static std::atomic<int64_t>* handlersDone = nullptr;
  for (const auto& [terminalOf, terminalName] : terminals) {
    const Terminal terminal = terminalOf;
    if (terminal == Terminal::AnotherUsersStopped && ::geteuid() != 0) continue;
    std::vector<Run> runs;
    for (const Writer& w : writers) {
      const bool device = terminal != Terminal::PipeHeldFull;
      Run run{std::string(w.name) + ", " + terminalName, device, std::make_unique<SharedMemory<std::atomic<int64_t>>>(),
              std::make_unique<SharedMemory<std::atomic<int64_t>>>(), nullptr};
      std::atomic<int64_t>& quitAt = **run.quitAtMs;
      std::atomic<int64_t>& done = **run.handlersDoneMs;
      run.child = std::make_unique<OutletChild>(
          [&w, &quitAt, &done, terminal, device](OutletChild& c) -> int {
            AtItsDefault(SIGPIPE);
            // The first handler registered runs last.
            handlersDone = &done;
            std::atexit([] { handlersDone->store(MonotonicMs()); });
            if (terminal == Terminal::AnotherUsersStopped)
              if (const int failed = OnATerminalNotItsOwn()) return failed;
            if (!device) c.FillTerminal();
            const int terminalFd = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
            w.beforeStart();
            con::testing::SetOutletTimes({kStall, std::chrono::seconds(1)});
            std::exit(con::RunProgram([&] {
              w.inPlay();
              con::detail::Say("vorlanis: the game's last line");
              c.Tell();
              c.AwaitWord();
              // Once the terminal has taken the Ctrl-S.
              if (device)
                NapWhile([&] {
                  pollfd p{terminalFd, POLLOUT, 0};
                  return ::poll(&p, 1, 0) == 1;
                });
              quitAt.store(MonotonicMs());
              w.atTheQuit();
              return kCode;
            }));
          },
          "", device ? Over::Device : Over::Pipe);
      runs.push_back(std::move(run));
    }
    for (Run& run : runs) {
      ASSERT_TRUE(run.child->Told()) << run.name;
      if (run.device) run.child->Type("\x13");
      run.child->Word();
    }
    std::vector<OutletChild*> children;
    for (Run& run : runs) children.push_back(run.child.get());
    const std::vector<int64_t> endsSeen = EndsSeen(children);
    for (size_t r = 0; r < runs.size(); ++r) {
      Run& run = runs[r];
      OutletChild& child = *run.child;
      const int64_t endedMs = endsSeen[r];
      if (endedMs < 0) {
        ADD_FAILURE() << run.name << ": the end waited for good";
        if (run.device) child.Type("\x11");
        continue;
      }
      const int status = child.Status();
      EXPECT_TRUE(EndedAs(status, kCode, 0))
          << run.name << ": "
          << (WIFSIGNALED(status) ? "ended by " + SignalName(WTERMSIG(status)) : "status " + std::to_string(status));
      const int64_t handled = (**run.handlersDoneMs).load();
      const int64_t took = (handled > 0 ? handled : endedMs) - (**run.quitAtMs).load();
      EXPECT_LE(took, std::chrono::milliseconds(2 * kStall).count())
          << run.name << ": the end came " << took << " ms after the quit";
    }
  }
}

// When a child's quit came, and when the exit's handlers were done, by the
// clock the test and its children share.
struct EndTimes {
  std::atomic<int64_t> quitMs{0}, handlersDoneMs{0};
};

// A library's numbered line of 900 bytes, its newline among them.
std::string NumberedLine(int i) {
  const std::string head = "a numbered line " + std::to_string(i) + " ";
  return head + std::string(899 - head.size(), '.') + "\n";
}

// The game as another user on a terminal (its 2 the description it shares
// with that user's shell, as under su or sudo), a library writing on 2
// without pause as the quit comes, the terminal taking all it is given: the
// process ends long before the stall, however short the library's line (on
// a terminal device each newline is a piece of its own) and however many
// threads write it: the end waits for what the pipe held as it asked, no
// more. Where the terminal takes a few bytes at a time with a thousand lines
// waiting, on another user's terminal or the game's own, it ends within the
// stall and its grace: what is left then is dropped, not waited for. Where
// it takes 100 bytes a millisecond (a serial console, a thin link) as a
// library's 500 lines of 900 bytes wait, on either, on the game's own pipe
// or another user's, or on a socket, every line is at the terminal or
// counted: the count is said within the grace. The quits run
// side by side, each on a terminal of its own; each end is timed to its
// last exit handler, a sanitizer's look for leaks after them aside.
TEST(Outlet, AnEndIsBoundedInTotalWhateverTheTerminalTakes) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the game as another user";
  constexpr int kWaiting = 1000;
  static_assert(kWaiting <= static_cast<int>(con::detail::kOutletWaitingLines), "every line must find room");
  constexpr int kNumbered = 500;
  static_assert(kNumbered <= static_cast<int>(con::detail::kOutletWaitingLines) &&
                    kNumbered <= static_cast<int>(con::detail::kOutletRememberedLines),
                "every numbered line must be remembered and find room");
  // How the terminal takes what it is given.
  enum class Takes { All, AFewBytes, AHundredBytesAMillisecond };
  struct Row {
    const char* name;
    const char* line;  // written by each library thread without pause
    int threads;
    Takes takes;  // where it takes less than all, lines wait for it
    bool own;     // the game's own terminal, rather than another user's
    Over over = Over::Device;
  };
  const Row rows[] = {
      {"a 12-byte line", "vorlanis: l\n", 1, Takes::All, false},
      {"an empty line", "\n", 1, Takes::All, false},
      {"a one-byte line", "l\n", 1, Takes::All, false},
      {"a 12-byte line from 16 threads", "vorlanis: l\n", 16, Takes::All, false},
      {"lines waiting, the terminal taking a few bytes at a time", "", 0, Takes::AFewBytes, false},
      {"lines waiting, the game's own terminal taking a few bytes at a time", "", 0, Takes::AFewBytes, true},
      {"a library's lines waiting, the terminal taking 100 bytes a millisecond", "", 0,
       Takes::AHundredBytesAMillisecond, false},
      {"a library's lines waiting, the game's own terminal taking 100 bytes a millisecond", "", 0,
       Takes::AHundredBytesAMillisecond, true},
      {"a library's lines waiting, the game's own pipe taking 100 bytes a millisecond", "", 0,
       Takes::AHundredBytesAMillisecond, true, Over::Pipe},
      {"a library's lines waiting, another user's pipe taking 100 bytes a millisecond", "", 0,
       Takes::AHundredBytesAMillisecond, false, Over::Pipe},
      {"a library's lines waiting, a socket taking 100 bytes a millisecond", "", 0, Takes::AHundredBytesAMillisecond,
       true, Over::Socket},
  };
  struct Run {
    const Row* row;
    std::unique_ptr<SharedMemory<EndTimes>> times;
    std::unique_ptr<OutletChild> child;
  };
  static EndTimes* times = nullptr;
  // Long where the end is to come long before it; the test's length where
  // the end is to come with it. Where the terminal takes 100 bytes a
  // millisecond the count's grace, a tenth of the stall, is the verdict's
  // margin for a busy machine: a terminal device frees its room a few
  // kilobytes at a time, by a kernel worker the machine may wake late.
  const auto stallOf = [](Takes takes) {
    return takes == Takes::AHundredBytesAMillisecond ? std::chrono::milliseconds(3000)
           : takes == Takes::AFewBytes               ? std::chrono::milliseconds(1000)
                                                     : std::chrono::milliseconds(4000);
  };
  // The terminals that take all first, then those that take slowly, side
  // by side.
  for (const bool slowly : {false, true}) {
    std::vector<Run> runs;
    // Three quits of each row read 100 bytes a millisecond on a terminal
    // device, where the count's loss was a matter of where the writer
    // stood at the bound.
    std::vector<const Row*> quits;
    for (const Row& row : rows)
      for (int copy = 0; copy < (row.takes == Takes::AHundredBytesAMillisecond && row.over == Over::Device ? 3 : 1);
           ++copy)
        quits.push_back(&row);
    for (const Row* const quit : quits) {
      const Row& row = *quit;
      if ((row.takes != Takes::All) != slowly) continue;
      const std::chrono::milliseconds stall = stallOf(row.takes);
      Run run{&row, std::make_unique<SharedMemory<EndTimes>>(), nullptr};
      EndTimes& at = **run.times;
      run.child = std::make_unique<OutletChild>(
          [&row, &at, stall](OutletChild& c) -> int {
            // The first handler registered runs last.
            times = &at;
            std::atexit([] { times->handlersDoneMs.store(MonotonicMs()); });
            if (!row.own)
              if (const int failed = OnATerminalNotItsOwn()) return failed;
            con::testing::SetOutletTimes({stall, std::chrono::seconds(1)});
            std::exit(con::RunProgram([&] {
              for (int t = 0; t < row.threads; ++t)
                std::thread([line = std::string_view(row.line)] {
                  for (;;) WriteAsALibrary(line);
                }).detach();
              if (row.takes == Takes::AFewBytes)
                for (int i = 0; i < kWaiting; ++i)
                  con::detail::Say("vorlanis: a line waiting " + std::to_string(i) + std::string(80, '.'));
              if (row.takes == Takes::AHundredBytesAMillisecond)
                for (int i = 0; i < kNumbered; ++i) WriteAsALibrary(NumberedLine(i));
              c.Tell();
              c.AwaitWord();
              at.quitMs.store(MonotonicMs());
              return 0;
            }));
          },
          "", row.over);
      runs.push_back(std::move(run));
    }
    std::vector<OutletChild*> children;
    std::vector<std::pair<OutletChild*, int>> reading;
    std::vector<size_t> steps;
    for (Run& run : runs) {
      ASSERT_TRUE(run.child->Told()) << run.row->name << ": " << run.child->Exit();
      children.push_back(run.child.get());
      reading.push_back({run.child.get(), -1});
      steps.push_back(run.row->takes == Takes::All ? 65536 : run.row->takes == Takes::AFewBytes ? 4 : 100);
    }
    for (Run& run : runs) run.child->Word();
    std::vector<int64_t> endsSeen;
    std::thread watch([&] { endsSeen = EndsSeen(children); });
    OutletChild::ReadUntilEnded(reading, 65536,
                                slowly ? std::chrono::microseconds(1000) : std::chrono::microseconds(0), steps);
    watch.join();
    std::map<Takes, int64_t> longestMs;
    for (size_t r = 0; r < runs.size(); ++r) {
      const Run& run = runs[r];
      const EndTimes& at = **run.times;
      const int64_t done = at.handlersDoneMs.load();
      const int64_t tookMs = endsSeen[r] < 0 ? -1 : (done > 0 ? done : endsSeen[r]) - at.quitMs.load();
      const Takes takes = run.row->takes;
      const int64_t boundMs = (slowly ? 2 * stallOf(takes) : stallOf(takes) / 2).count();
      longestMs[takes] = std::max(longestMs[takes], tookMs);
      EXPECT_TRUE(tookMs >= 0 && tookMs <= boundMs)
          << run.row->name << ": the end came " << tookMs << " ms after the quit";
      EXPECT_EQ(run.child->Exit(), 0) << run.row->name;
      if (takes != Takes::AHundredBytesAMillisecond) continue;
      ASSERT_TRUE(run.child->ReadToHangup()) << run.row->name;
      std::map<int, int> arrived;
      static const std::regex numbered("a numbered line ([0-9]+) \\.+\r?");
      std::smatch m;
      for (const std::string& l : LinesOf(run.child->Terminal()))
        if (std::regex_match(l, m, numbered)) ++arrived[std::stoi(m[1])];
      const uint64_t counted = DroppedSaid(run.child->Terminal());
      // The line cut as the end gave up may be cut just before its newline,
      // and read whole.
      EXPECT_TRUE(arrived.size() + counted >= kNumbered && arrived.size() + counted <= kNumbered + 1)
          << run.row->name << ": " << arrived.size() << " lines came and " << counted
          << " were counted; the terminal ended:\n"
          << run.child->Terminal().substr(run.child->Terminal().size() -
                                          std::min<size_t>(run.child->Terminal().size(), 300));
      EXPECT_TRUE(std::all_of(arrived.begin(), arrived.end(), [](const auto& a) { return a.second == 1; }))
          << run.row->name << ": a line came twice";
    }
    for (const auto& [takes, ms] : longestMs)
      std::printf("%s: the longest end came %lld ms after its quit\n",
                  takes == Takes::All         ? "a library writing without pause"
                  : takes == Takes::AFewBytes ? "a terminal taking a few bytes at a time"
                                              : "a terminal taking 100 bytes a millisecond",
                  static_cast<long long>(ms));
    std::fflush(stdout);
  }
}

// A fault on one of the outlet's threads or on the game's, while a library
// writes numbered lines on 2 without pause, past those remembered and
// waiting: every line it wrote whole reaches the terminal or is counted in
// the lines that say how many were dropped, and none comes twice. On the
// writer's own thread, the one that writes the terminal, what it held is
// counted, and a line it had begun there, cut short by a full terminal or
// by the fault itself, keeps its newline, so that the count stands on a line
// of its own. So too a signal that ends the process sent to the writer or
// the reader, which ends it as one sent to any other thread. On a pipe the
// game opens anew, and on a terminal device, the game's own or another
// user's whose description it shares with that user's shell. The faults run
// side by side, each on a terminal of its own.
TEST(Outlet, AFaultOnAnyThreadLeavesNoLineUncounted) {
  constexpr uint64_t kBefore = 3000;
  static_assert(kBefore > con::detail::kOutletRememberedLines + con::detail::kOutletWaitingLines,
                "lines must be dropped as well as waiting when the fault comes");
  struct Where {
    const char* name;
    pid_t (*thread)();
    bool outlets;  // one of the outlet's threads
    int signal = SIGABRT;  // sent to it: a fault, or a signal that ends the process
  };
  const auto writer = [] { return con::detail::theOutlet.load()->writerThread.load(); };
  const auto reader = [] { return con::detail::theOutlet.load()->readerThread.load(); };
  const Where wheres[] = {
      {"the writer", writer, true},
      {"the reader", reader, true},
      {"the game's thread", [] { return static_cast<pid_t>(::syscall(SYS_gettid)); }, false},
      // As a watchdog or a crash reporter sends them (tgkill, pthread_kill).
      {"the writer, a SIGTERM sent to it", writer, true, SIGTERM},
      {"the reader, a SIGTERM sent to it", reader, true, SIGTERM},
      {"the writer, a SIGINT sent to it", writer, true, SIGINT},
      {"the reader, a SIGHUP sent to it", reader, true, SIGHUP},
      {"the writer, a SIGQUIT sent to it", writer, true, SIGQUIT},
  };
#if defined(__SANITIZE_THREAD__)
  // ThreadSanitizer takes a fault sent to a thread where it comes, in the
  // midst of its own record of the thread's atomics, which the last words
  // then wait for: the outlet's threads, busy with atomics, are left out.
  constexpr bool kToTheOutletsThreads = false;
#else
  constexpr bool kToTheOutletsThreads = true;
#endif
  // A line cut short as the process ended reads as no other.
  const auto flowing = [](uint64_t i) { return "a flowing line " + std::to_string(i) + " ends"; };
  struct Terminal {
    const char* name;
    Over over;
    bool another;  // another user's, its description shared
    // Read only once the fault is sent, so that the writer has stopped
    // where the terminal took no more of a line (or, on the shared
    // description, asleep in the midst of writing it): it is the writer's
    // alone to finish or cut.
    bool full;
  };
  // The full ones first: the others are read from the start.
  const Terminal terminals[] = {
      {"on a terminal full as the fault comes", Over::Device, false, true},
      {"on another user's terminal full as the fault comes", Over::Device, true, true},
      {"on a pipe", Over::Pipe, false, false},
      {"on another user's terminal", Over::Device, true, false},
  };
  struct Run {
    std::string name;
    int signal;
    std::unique_ptr<SharedMemory<std::atomic<uint64_t>>> written;
    std::unique_ptr<OutletChild> child;
  };
  std::vector<Run> runs;
  for (const Terminal& t : terminals) {
    if (t.another && ::geteuid() != 0) continue;
    for (const Where& w : wheres) {
      if ((w.outlets && !kToTheOutletsThreads) || (t.full && &w != &wheres[0])) continue;
      Run run{std::string(w.name) + ", " + t.name, w.signal, std::make_unique<SharedMemory<std::atomic<uint64_t>>>(),
              nullptr};
      std::atomic<uint64_t>& written = **run.written;
      run.child = std::make_unique<OutletChild>(
          [&w, &t, &written, flowing](OutletChild& child) -> int {
            AtItsDefault(w.signal);
            if (const int failed = t.another ? OnATerminalNotItsOwn() : 0) return failed;
            con::testing::SetOutletTimes(kTestsTimes);
            con::detail::StartOutlet();
            std::thread([&written, flowing] {
              for (uint64_t i = 0;; written.store(++i)) WriteAsALibrary(flowing(i) + "\n");
            }).detach();
            NapWhile([&] { return written.load() < kBefore; });
            // Once the outlet's threads have named themselves.
            pid_t thread = 0;
            NapWhile([&] { return (thread = w.thread()) == 0; });
            if (t.full) {
              // The writer has lines for the terminal and has passed on
              // none over a few naps of its own.
              const con::detail::Outlet& o = *con::detail::theOutlet.load();
              for (int still = 0; still < 3;) {
                const uint64_t head = o.head.load();
                std::this_thread::sleep_for(std::chrono::milliseconds(kLongestNapMs));
                still = o.head.load() == head && head < o.tail.load() ? still + 1 : 0;
              }
            }
            ::syscall(SYS_tgkill, ::getpid(), thread, w.signal);
            if (t.full) child.Tell();
            for (;;) ::pause();
          },
          "", t.over);
      if (t.full) {
        ASSERT_TRUE(run.child->Told()) << run.name;
      }
      runs.push_back(std::move(run));
    }
  }
  std::vector<std::pair<OutletChild*, int>> reading;
  for (Run& run : runs) reading.push_back({run.child.get(), -1});
  ASSERT_TRUE(OutletChild::ReadUntilEnded(reading, 65536));
  for (Run& run : runs) {
    OutletChild& child = *run.child;
    const int status = child.Status();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == run.signal) << run.name << ": " << status;
    ASSERT_TRUE(child.SharedTerminal() < 0 || child.ReadToHangup()) << run.name;
    std::map<uint64_t, int> arrived;
    static const std::regex line("a flowing line ([0-9]+) ends\r?");
    std::smatch m;
    for (const std::string& l : LinesOf(child.Terminal()))
      if (std::regex_match(l, m, line)) ++arrived[std::stoull(m[1])];
    const uint64_t twice = static_cast<uint64_t>(
        std::count_if(arrived.begin(), arrived.end(), [](const auto& a) { return a.second > 1; }));
    const uint64_t came = arrived.size(), counted = DroppedSaid(child.Terminal()), whole = (**run.written).load();
    EXPECT_EQ(twice, 0u) << run.name;
    // The line it was writing as the process ended may have come whole
    // though its write never returned.
    EXPECT_TRUE(came + counted >= whole && came + counted <= whole + 1)
        << run.name << ": " << whole << " lines written whole, " << came << " came and " << counted
        << " were counted; the terminal ended:\n"
        << child.Terminal().substr(child.Terminal().size() - std::min<size_t>(child.Terminal().size(), 300));
  }
}

// Whether the thread `thread` of this process sleeps in a write.
bool AsleepInAWrite(pid_t thread) {
  const std::string task = "/proc/self/task/" + std::to_string(thread);
  const std::string stat = testing_support::ReadWholeFile(task + "/stat");
  const size_t at = stat.rfind(") ");
  return at != std::string::npos && stat[at + 2] == 'S' &&
         testing_support::ReadWholeFile(task + "/syscall").rfind(std::to_string(SYS_write) + " ", 0) == 0;
}

// After the writer's own last words, which fill the outlet's pipe so that
// nothing written on 2 from then on goes uncounted, a library's write on 2,
// or on a copy of it, waits to the process's end: it never fails for the
// outlet, which leaves the description they share as it was, so that a
// library that drops a line its write finds no room for, as the C
// library's streams do, loses none uncounted. The terminal takes nothing
// until the library has written.
TEST(Outlet, AfterTheWritersLastWordsALibrarysWriteOn2Waits) {
  for (const bool onACopy : {false, true}) {
    const std::string name = onACopy ? "on a copy of 2" : "on 2";
    SharedMemory<std::atomic<int>> refused;
    OutletChild child([&](OutletChild& c) -> int {
      AtItsDefault(SIGABRT);
      c.FillTerminal();
      con::testing::SetOutletTimes(kTestsTimes);
      con::detail::StartOutlet();
      const con::detail::Outlet& o = *con::detail::theOutlet.load();
      const int fd = onACopy ? ::dup(2) : 2;
      con::detail::Say("vorlanis: the game's line");
      std::atomic<pid_t> library{0};
      std::atomic<bool> returned{false};
      std::thread([&] {
        library.store(static_cast<pid_t>(::syscall(SYS_gettid)));
        // Once the words have filled the pipe.
        NapWhile([&o, size = ::fcntl(o.pipeOut, F_GETPIPE_SZ)] {
          int held = 0;
          return !o.readerStill.load() || ::ioctl(o.pipeOut, FIONREAD, &held) != 0 || held < size;
        });
        const std::string line = "a library's line after the words\n";
        ssize_t w = 0;
        while ((w = ::write(fd, line.data(), line.size())) < 0 && errno == EINTR) {
        }
        if (w < 0) (*refused).fetch_add(1);
        returned.store(true);
      }).detach();
      NapWhile([&] { return library.load() == 0 || o.writerThread.load() == 0; });
      ::syscall(SYS_tgkill, ::getpid(), o.writerThread.load(), SIGABRT);
      NapWhile([&] { return !returned.load() && !AsleepInAWrite(library.load()); });
      c.Tell();
      for (;;) ::pause();
    });
    ASSERT_TRUE(child.Told()) << name;
    ASSERT_TRUE(child.Read()) << name;
    const int status = child.Status();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << name << ": " << status;
    EXPECT_EQ((*refused).load(), 0) << name << ": the library's write was refused";
    EXPECT_EQ(child.Terminal(), "vorlanis: 1 line for the standard error dropped\n") << name;
  }
}

// An end waits for nothing it does not need: where 2 is a socket (a service
// manager's journal) or a file, or a pipe or a socket a library keeps a copy
// of, the quit and its exit end as soon as the writer has passed on what the
// outlet held, long before any part of the stall or of the pipe's quiet,
// which is for a pipe that was speaking as 2 left it; timed to the exit's
// last handler, a sanitizer's look for leaks after them aside.
TEST(Outlet, AnEndWaitsForNothingItDoesNotNeed) {
  static constexpr auto kStall = std::chrono::seconds(20);
  static constexpr auto kQuiet = std::chrono::seconds(10);
  struct Row {
    const char* name;
    Over over;
    bool onFile;
    bool copyKept;
  };
  const Row rows[] = {
      {"a socket", Over::Socket, false, false},
      {"a socket, a copy of 2 kept", Over::Socket, false, true},
      {"a file, a copy of 2 kept", Over::Pipe, true, true},
      {"a pipe, a copy of 2 kept", Over::Pipe, false, true},
  };
  static EndTimes* times = nullptr;
  for (const Row& row : rows) {
    SharedMemory<EndTimes> shared;
    EndTimes& at = *shared;
    OutletChild child(
        [&row, &at](OutletChild&) -> int {
          times = &at;
          std::atexit([] { times->handlersDoneMs.store(MonotonicMs()); });
          con::testing::SetOutletTimes({kStall, std::chrono::seconds(1), kQuiet});
          std::exit(con::RunProgram([&] {
            if (row.copyKept) (void)::dup(2);
            con::detail::Say("vorlanis: the game's last line");
            at.quitMs.store(MonotonicMs());
            return 0;
          }));
        },
        row.onFile ? testing_support::OwnFile("terminal.txt") : "", row.over);
    ASSERT_EQ(child.Exit(), 0) << row.name;
    ASSERT_TRUE(child.Read()) << row.name;
    EXPECT_EQ(child.Terminal(), "vorlanis: the game's last line\n") << row.name;
    const int64_t tookMs = at.handlersDoneMs.load() - at.quitMs.load();
    // The quiet would be ten seconds and the stall twenty: three leave a
    // busy machine's slowest end far behind.
    EXPECT_LT(tookMs, 3000) << row.name << ": the end came " << tookMs << " ms after the quit";
  }
}

// A terminal that has gone is no signal that ends the game: at the stop, nor
// in the last words of an exit, on the game's thread or a library's, or of
// an abort, whose writes there fail (the writer held, so that they have lines
// to write): the end is the game's own, never a SIGPIPE.
TEST(Outlet, ATerminalThatHasGoneEndsNothing) {
  const ChildEnd ends[] = {
      {"the stop",
       [] {
         LetTheWriterGo();
         con::detail::StopOutlet();
         std::_Exit(0);
       },
       0},
      {"exit()", [] { std::exit(5); }, 5},
      {"exit() on a library's thread", [] { std::thread([] { std::exit(6); }).join(); }, 6},
      {"abort", [] { std::abort(); }, -1, SIGABRT},
  };
  for (const ChildEnd& e : ends) {
    OutletChild child([&](OutletChild& c) {
      AtItsDefault(SIGPIPE);
      AtItsDefault(SIGABRT);
      c.AwaitWord();
      con::detail::StartOutlet();
      HoldTheWriter();
      for (int i = 0; i < 10; ++i) con::detail::Say("vorlanis: nobody reads line " + std::to_string(i));
      e.end();
      return 0;
    });
    child.CloseTerminal();
    child.Word();
    const int status = child.Status();
    const std::string how =
        WIFSIGNALED(status) ? "ended by " + SignalName(WTERMSIG(status)) : "status " + std::to_string(status);
    EXPECT_TRUE(EndedAs(status, e.code, e.signal)) << e.name << ": " << how;
  }
}

// The outlet's own threads block every signal of the outlet's list, so that
// one sent to the process is taken by another thread; a fault stays theirs,
// so that one of their own says the last words. A row for each signal that
// ends the process.
TEST(Outlet, ItsThreadsLeaveTheEndingSignalsToOthers) {
  const std::string masks = testing_support::OwnFile("masks.txt");
  OutletChild child([&](OutletChild&) {
    // What the threads block is theirs alone, not the starter's.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    con::detail::StartOutlet();
    const con::detail::Outlet& o = *con::detail::theOutlet.load();
    // Each thread names itself once its mask is set.
    NapWhile([&] { return o.readerThread.load() == 0 || o.writerThread.load() == 0; });
    std::ofstream out(masks);
    for (const pid_t thread : {o.readerThread.load(), o.writerThread.load()}) {
      std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
      for (std::string line; std::getline(status, line);)
        if (line.rfind("SigBlk:", 0) == 0) out << line.substr(7) << "\n";
    }
    out.close();
    con::detail::StopOutlet();
    return 0;
  });
  ASSERT_EQ(child.Exit(), 0);
  std::vector<uint64_t> blocked;
  std::istringstream in(testing_support::ReadWholeFile(masks));
  for (std::string hex; in >> hex;) blocked.push_back(std::stoull(hex, nullptr, 16));
  ASSERT_EQ(blocked.size(), 2u) << "the reader's and the writer's masks";
  for (const int sig : SignalsThatEndTheProcess()) {
    for (size_t t = 0; t < blocked.size(); ++t) {
      const bool isBlocked = (blocked[t] >> (sig - 1) & 1) != 0;
      EXPECT_EQ(isBlocked, !IsFault(sig)) << SignalName(sig) << " on the " << (t == 0 ? "reader" : "writer");
    }
  }
}

// The last words of an exit() on a library's thread, a quick_exit() or an
// exception nobody catches are said whole though a SIGTERM comes to the
// thread that says them: every line waiting for a full terminal, in order,
// then the end, the first's or the signal's.
TEST(Outlet, TheLastWordsAreSaidWholeThoughASignalComesDuringThem) {
  constexpr size_t kLines = 1000;
  static_assert(kLines <= con::detail::kOutletWaitingLines, "every line must find room among kOutletWaitingLines");
  // Each end's code or signal is the first end's.
  const ChildEnd ends[] = {
      {"exit() on a library's thread", [] { std::thread([] { std::exit(7); }).join(); }, 7},
      {"quick_exit() on a library's thread", [] { std::thread([] { std::quick_exit(8); }).join(); }, 8},
      {"an exception nobody catches", [] { std::thread([] { throw std::runtime_error("the reason"); }).join(); },
       -1, SIGABRT},
  };
  std::string expected;
  for (size_t i = 0; i < kLines; ++i) expected += "waiting line " + std::to_string(i) + "\n";
  for (const ChildEnd& e : ends) {
    OutletChild child([&](OutletChild& c) {
      AtItsDefault(SIGTERM);
      c.FillTerminal();
      con::testing::SetOutletTimes(kTestsTimes);
      con::detail::StartOutlet();
      HoldTheWriter();
      for (size_t i = 0; i < kLines; ++i) con::detail::Say("waiting line " + std::to_string(i));
      // Once the words have begun, on a terminal that takes nothing until
      // the test reads, a SIGTERM to the thread that says them.
      std::thread([&c] {
        const con::detail::Outlet& o = *con::detail::theOutlet.load();
        pid_t saying = 0;
        NapWhile([&] { return (saying = o.lastWordsBy.load()) == 0; });
        ::syscall(SYS_tgkill, ::getpid(), saying, SIGTERM);
        c.Tell();
      }).detach();
      e.end();
      return 0;
    });
    ASSERT_TRUE(child.Told()) << e.name;
    ASSERT_TRUE(child.Read()) << e.name;
    const int status = child.Status();
    const bool firstEnd = EndedAs(status, e.code, e.signal);
    const bool signalled = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    EXPECT_TRUE(firstEnd || signalled) << e.name << ": " << status;
    EXPECT_EQ(child.Terminal().rfind(expected, 0), 0u)
        << e.name << ": " << LinesOf(child.Terminal()).size() << " lines; the terminal ended:\n"
        << child.Terminal().substr(child.Terminal().size() - std::min<size_t>(300, child.Terminal().size()));
  }
}

// A library that writes to 2 as fast as it can while the game ends waits in
// the outlet's pipe until the lines pending for a full terminal are said:
// all of them come first, at every signal that ends the process, at the
// stop and at the program's return. The library writes until they have
// reached the terminal, which is all the question needs. The ends run side
// by side, each on a terminal of its own.
TEST(Outlet, ThePendingLinesComeBeforeALibrarysLaterOnes) {
  constexpr size_t kLines = 1000;
  static_assert(kLines < con::detail::kOutletWaitingLines, "every line, and the library's, must find room");
  struct End {
    std::string name;
    int signal;  // sent to the process; 0 for the stop, -1 for the program's return
  };
  std::vector<End> ends = {{"the stop", 0}, {"the program's return", -1}};
  for (const int sig : SignalsThatEndTheProcess()) ends.push_back({SignalName(sig), sig});
  // Long enough that the terminal takes them in many writes, each a chance
  // for the library's line to come first.
  const auto pending = [](size_t i) { return "pending line " + std::to_string(i) + " " + std::string(150, '.'); };
  std::string expected;
  for (size_t i = 0; i < kLines; ++i) expected += pending(i) + "\n";
  struct Run {
    const End* end;
    std::unique_ptr<OutletChild> child;
  };
  for (size_t first = 0; first < ends.size(); first += kSideBySide) {
    std::vector<Run> runs;
    for (size_t k = first; k < std::min(first + kSideBySide, ends.size()); ++k) {
      const End& e = ends[k];
      runs.push_back({&e, std::make_unique<OutletChild>([&](OutletChild& c) {
          if (e.signal > 0) AtItsDefault(e.signal);
          c.FillTerminal();
          con::testing::SetOutletTimes(kTestsTimes);
          const auto game = [&] {
            for (size_t i = 0; i < kLines; ++i) con::detail::Say(pending(i));
            c.Tell();
            c.AwaitWord();
            // Every signal is the game's thread's to take.
            std::thread([&o = *con::detail::theOutlet.load(), said = con::detail::theOutlet.load()->tail.load()] {
              sigset_t all;
              sigfillset(&all);
              ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
              while (o.head.load() < said) WriteAsALibrary("a library's flood\n");
            }).detach();
            if (e.signal > 0) {
              ::kill(::getpid(), e.signal);
              for (;;) ::pause();
            }
            return 0;
          };
          if (e.signal < 0) return con::RunProgram(game);
          con::detail::StartOutlet();
          game();
          con::detail::StopOutlet();
          return 0;
        })});
    }
    // The floods begin once all are ready, and the terminals are read at
    // once: each floods no longer than the reading takes.
    std::vector<std::pair<OutletChild*, int>> reading;
    for (Run& run : runs) {
      ASSERT_TRUE(run.child->Told()) << run.end->name;
      reading.push_back({run.child.get(), -1});
    }
    for (const auto& [child, other] : reading) child->Word();
    ASSERT_TRUE(OutletChild::ReadUntilEnded(reading, 65536));
    for (Run& run : runs) {
      run.child->Status();
      EXPECT_EQ(run.child->Terminal().rfind(expected, 0), 0u)
          << run.end->name << ": the terminal began:\n" << run.child->Terminal().substr(0, 300);
    }
  }
}

// A library writes a line on 2 as the stop comes, which a busy machine keeps
// in the outlet's pipe past the stop (its reader held as it takes the line),
// and another line once the stop has given up: the line the outlet held
// comes first, for 2 stays the outlet's pipe.
TEST(Outlet, ALibrarysLineTheOutletHeldAtTheStopComesBeforeItsLaterOnes) {
  constexpr std::string_view kBefore = "a library's line before the stop\n";
  constexpr std::string_view kAfter = "a library's line after the stop\n";
  OutletChild child([&](OutletChild& c) -> int {
    con::testing::SetOutletTimes({std::chrono::milliseconds(100), std::chrono::seconds(1)});
    con::detail::StartOutlet();
    con::detail::Outlet& o = *con::detail::theOutlet.load();
    // The reader waits at the line's start until the later line is written.
    o.marksLock.lock();
    WriteAsALibrary(kBefore);
    con::detail::StopOutlet();
    WriteAsALibrary(kAfter);
    o.marksLock.unlock();
    c.Tell();
    c.AwaitWord();
    std::exit(0);
  });
  ASSERT_TRUE(child.Told());
  ASSERT_TRUE(child.Read([&](const std::string& got) {
    return got.find(kBefore) != std::string::npos && got.find(kAfter) != std::string::npos;
  }));
  child.Word();
  EXPECT_EQ(child.Exit(), 0);
  EXPECT_EQ(child.Terminal(), std::string(kBefore) + std::string(kAfter));
}

// After the stop, or as the exit goes on past the outlet's last words, a
// library writes 2 until the write is refused, as a stream without a buffer
// does, more than the terminal holds, and the game then says a line: the
// game's line begins a line of its own, on a pipe and on a terminal device,
// and never runs on at the end of the library's. After the stop 2 is still
// the outlet's pipe, and the writer cuts the library's line into lines of
// its own; past the last words the terminal takes only part of it.
TEST(Outlet, ALineSaidLateNeverRunsOnAtTheEndOfALibrarysCutLine) {
  static constexpr std::string_view kLate = "vorlanis: said late";
  static OutletChild* saying = nullptr;
  // Run as the library's and the game's last lines.
  static constexpr void (*cutThenSay)() = [] {
    const std::string line(4 * kPipeBytes, 'p');
    for (size_t at = 0; at < line.size();) {
      const ssize_t w = ::write(2, line.data() + at, line.size() - at);
      if (w <= 0) break;
      at += static_cast<size_t>(w);
    }
    saying->Tell();
    con::detail::Say(std::string(kLate));
  };
  struct Case {
    const char* name;
    Over over;
    bool atTheExit;  // else after the stop
  };
  const Case cases[] = {{"after the stop, on a pipe", Over::Pipe, false},
                        {"after the stop, on a terminal device", Over::Device, false},
                        {"as the exit goes on, on a pipe", Over::Pipe, true},
                        {"as the exit goes on, on a terminal device", Over::Device, true}};
  for (const Case& c : cases) {
    OutletChild child(
        [&](OutletChild& self) -> int {
          saying = &self;
          con::testing::SetOutletTimes(kTestsTimes);
          // Before the outlet's own: it comes after its last words.
          if (c.atTheExit) std::atexit(cutThenSay);
          con::detail::StartOutlet();
          if (!c.atTheExit) {
            con::detail::StopOutlet();
            cutThenSay();
          }
          std::exit(0);
        },
        "", c.over);
    ASSERT_TRUE(child.Told()) << c.name;
    ASSERT_TRUE(child.ReadUntilEnded(65536, -1) && (c.over != Over::Device || child.ReadToHangup())) << c.name;
    EXPECT_EQ(child.Exit(), 0) << c.name;
    const std::string& got = child.Terminal();
    const size_t at = got.find(kLate);
    ASSERT_NE(at, std::string::npos) << c.name;
    EXPECT_TRUE(at == 0 || got[at - 1] == '\n')
        << c.name << ": the line ran on at the end of "
        << got.substr(at - std::min<size_t>(at, 40), std::min<size_t>(at, 40));
  }
}

// Another program writing the same terminal as the game (the shell, a job
// started beside it) loses nothing to the game, and finds the terminal's
// description as it was, however the game ended. The game runs as another
// user, who cannot open the terminal anew: it writes on the description it
// shares with the other program, and never changes it; or the terminal is
// the game's controlling one, which it opens anew by /dev/tty. The terminal
// is full at the start and read a little at a time (16 bytes a read).
TEST(Outlet, AProgramWritingTheSameTerminalLosesNothingAndFindsItAsItWas) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the game as another user";
  constexpr int kSiblingLines = 2000;
  std::vector<std::string> siblingLines;
  for (int i = 0; i < kSiblingLines; ++i) siblingLines.push_back("the other program's line " + std::to_string(i) + "\n");
  struct End {
    const char* name;
    std::function<void()> end;
    bool killedDuringTheWords = false;
  };
  const End ends[] = {
      {"a return", [] { con::detail::StopOutlet(); }},
      {"exit()", [] { std::exit(0); }},
      {"abort", [] { std::abort(); }},
      {"a SIGTERM during the words of an exit()",
       [] {
         std::thread([] {
           const con::detail::Outlet& o = *con::detail::theOutlet.load();
           pid_t saying = 0;
           NapWhile([&] { return (saying = o.lastWordsBy.load()) == 0; });
           ::syscall(SYS_tgkill, ::getpid(), saying, SIGTERM);
         }).detach();
         std::exit(0);
       }},
      {"a SIGKILL during the words of an exit()", [] { std::exit(0); }, true},
  };
  for (const bool controlling : {false, true}) {
    for (const End& e : ends) {
      const std::string where =
          std::string(e.name) + (controlling ? ", on the game's controlling terminal" : ", on a terminal not its own");
      // Where 2 is not the game's controlling terminal, the game has one all
      // the same, wherever the tests run (under a terminal or none): a
      // pseudo-terminal of its own, where none of its lines may go.
      int other[2] = {-1, -1};  // its controlling terminal's master and slave
      if (!controlling) {
        other[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_TRUE(other[0] >= 0 && ::grantpt(other[0]) == 0 && ::unlockpt(other[0]) == 0);
        other[1] = ::open(::ptsname(other[0]), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(other[1], 0);
      }
      OutletChild child(
          [&](OutletChild& c) {
            AtItsDefault(SIGTERM);
            if (::setsid() < 0 || ::ioctl(controlling ? 2 : other[1], TIOCSCTTY, 0) != 0) return 93;
            c.FillTerminal();
            if (::setgroups(0, nullptr) != 0 || ::setuid(65534) != 0) return 95;
            const int reopened = ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (reopened >= 0 || errno != EACCES) return 96;
            // The game's own stall: the other program's lines, not the
            // game's, are what is held to the terminal read a byte at a
            // time, and a stall long enough for a hang would be most of the
            // test.
            con::testing::SetOutletTimes(con::detail::kOutletTimes);
            con::detail::StartOutlet();
            const con::detail::Outlet& o = *con::detail::theOutlet.load();
            if (controlling && o.terminalKind != con::detail::Terminal::Own) return 94;
            for (int i = 0; i < 1000; ++i) con::detail::Say("the game's line " + std::to_string(i));
            c.Tell();
            c.AwaitWord();
            if (e.killedDuringTheWords) {
              std::thread([&c, &o] {
                NapWhile([&] { return o.lastWordsBy.load() == 0; });
                c.Tell();
              }).detach();
            }
            e.end();
            return 0;
          },
          "", Over::Device);
      // What reaches the game's controlling terminal, read as it comes
      // (where 2 is not that terminal) until it hangs up, once the child
      // has ended and the test lets go of it.
      std::string reached;
      std::thread readTheOther;
      if (!controlling) {
        readTheOther = std::thread([&reached, master = other[0]] {
          char buf[4096];
          for (ssize_t n; (n = ::read(master, buf, sizeof buf)) != 0;) {
            if (n > 0) reached.append(buf, static_cast<size_t>(n));
            else if (errno != EINTR) break;
          }
        });
      }
      const int shared = child.SharedTerminal();
      const int flagsBefore = ::fcntl(shared, F_GETFL);
      if (!child.Told()) {
        ADD_FAILURE() << where << ": the game did not start, " << child.Exit();
        if (readTheOther.joinable()) {
          ::close(other[1]);
          readTheOther.join();
          ::close(other[0]);
        }
        continue;
      }
      // The other program, on the very description the game's 2 shares;
      // the test knows its end by its end of a pipe.
      int ends[2];
      ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
      const pid_t sibling = ::fork();
      ASSERT_GE(sibling, 0);
      if (sibling == 0) {
        ::dup2(shared, 2);
        int lost = 0;
        for (const std::string& line : siblingLines)
          lost += ::write(2, line.data(), line.size()) != static_cast<ssize_t>(line.size());
        ::_exit(std::min(lost, 255));
      }
      ::close(ends[1]);
      child.Word();
      if (e.killedDuringTheWords) {
        EXPECT_TRUE(child.Told()) << where;
        ::kill(child.Pid(), SIGKILL);
      }
      EXPECT_TRUE(child.ReadUntilEnded(16, ends[0])) << where;
      ::close(ends[0]);
      int siblingStatus = 0;
      ::waitpid(sibling, &siblingStatus, 0);
      child.Status();
      EXPECT_TRUE(WIFEXITED(siblingStatus) && WEXITSTATUS(siblingStatus) == 0)
          << where << ": the other program's writes that failed: " << WEXITSTATUS(siblingStatus);
      size_t at = 0;
      int arrived = 0;
      for (const std::string& line : siblingLines) {
        const size_t found = child.Terminal().find(line.substr(0, line.size() - 1) + "\r\n", at);
        if (found == std::string::npos) continue;
        at = found;
        ++arrived;
      }
      EXPECT_EQ(arrived, kSiblingLines) << where;
      EXPECT_EQ(::fcntl(shared, F_GETFL), flagsBefore) << where;
      if (!controlling) {
        ::close(other[1]);
        readTheOther.join();
        ::close(other[0]);
        const auto gameLines = [](const std::string& text) {
          size_t n = 0;
          for (size_t at = 0; (at = text.find("the game's line ", at)) != std::string::npos; ++at) ++n;
          return n;
        };
        EXPECT_EQ(gameLines(reached), 0u) << where << ": " << gameLines(reached)
                                          << " of the game's lines reached its controlling terminal, and "
                                          << gameLines(child.Terminal()) << " the terminal on its 2";
      }
    }
  }
}

}  // namespace
