// The outlet's writes to the real standard error. Only the drain's, while
// the game runs, wait on it without bound, and they wait in its poll, which
// hears the stop (a write of the drain's that the terminal holds returns
// after a tenth of the stall, and the drain goes back to that poll); every
// other wait on it lasts until it has taken nothing for the stall. But for
// one race on the shell's description: where someone else has kWriteBound
// or the writing thread can have no timer, a write the terminal stops
// taking between the look for room and the write waits as long as the
// terminal holds it, whichever thread's it is. All but the opening are safe
// in a signal handler, and none changes a description another process
// shares.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "outlet/outlet_internal.h"

namespace con::detail {
namespace {

// The longest start of `bytes` that a terminal device with room takes whole
// in one write, where the shell's description would wait for the rest. The
// line discipline puts a run of plain bytes in the buffer in one go, as
// much as the room it found: up to kDeviceRoom of them. A control byte (a
// newline made two bytes, a tab made spaces) goes in on its own, after the
// room is looked at again; so does each byte where the terminal makes
// lower-case letters capitals.
size_t DevicePiece(int fd, const char* bytes, size_t n) {
  termios modes {};
  if (::tcgetattr(fd, &modes) == 0 && (modes.c_oflag & OPOST) != 0 && (modes.c_oflag & OLCUC) != 0) return 1;
  const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20; };
  if (control(bytes[0])) return 1;
  const char* const end = bytes + std::min(n, kDeviceRoom);
  return static_cast<size_t>(std::find_if(bytes, end, control) - bytes);
}

// Whether the outlet took kWriteBound (TakeTheWriteBound).
std::atomic<bool> writesBounded{false};

// A write on the shell's description that waits `ms` at most: a timer of
// the writing thread's own, armed just before it, sends it kWriteBound,
// whose handler does nothing and restarts nothing, so that a write the
// terminal stopped taking between the look and the write (a Ctrl-S, another
// program that took the room) returns what it wrote, or fails with EINTR.
// The signal is let through for the write alone, whoever blocked it. Where
// the outlet could not take the signal, or no timer can be had, the write
// is as the terminal makes it.
ssize_t BoundedWrite(int fd, const char* bytes, size_t n, int64_t ms) {
  int timer = -1;
  sigevent ev{};
  ev.sigev_notify = SIGEV_THREAD_ID;
  ev.sigev_signo = kWriteBound;
  ev._sigev_un._tid = ThisThread();
  if (!writesBounded.load() || ::syscall(SYS_timer_create, CLOCK_MONOTONIC, &ev, &timer) != 0)
    return ::write(fd, bytes, n);
  sigset_t bound, before;
  sigemptyset(&bound);
  sigaddset(&bound, kWriteBound);
  ::pthread_sigmask(SIG_UNBLOCK, &bound, &before);
  itimerspec when{};
  when.it_value.tv_sec = static_cast<time_t>(ms / 1000);
  when.it_value.tv_nsec = static_cast<long>(ms % 1000) * 1'000'000;
  ::syscall(SYS_timer_settime, timer, 0, &when, nullptr);
  const ssize_t w = ::write(fd, bytes, n);
  const int error = errno;
  // Deleted, the timer sends nothing more; one it sent already has come,
  // the signal being let through until now.
  ::syscall(SYS_timer_delete, timer);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return w;
}

}  // namespace

void TakeTheWriteBound() {
  struct sigaction now {};
  if (::sigaction(kWriteBound, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) != 0 ||
      (now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN))
    return;
  struct sigaction cut {};
  cut.sa_handler = [](int) {};
  // No SA_RESTART: the write it comes to returns.
  cut.sa_flags = 0;
  sigemptyset(&cut.sa_mask);
  if (::sigaction(kWriteBound, &cut, nullptr) == 0) writesBounded.store(true);
}

int OwnTerminal(Terminal& kind) {
  kind = Terminal::Own;
  struct stat st {};
  if (::fstat(2, &st) != 0) return -1;
  constexpr int kOwn = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
    // O_NONBLOCK on the description 2 shares with the shell that started
    // the game would change it for the shell too: this one is the outlet's.
    const int fd = ::open("/proc/self/fd/2", kOwn);
    if (fd >= 3) return fd;
    if (fd >= 0) ::close(fd);
  }
  if (S_ISCHR(st.st_mode)) {
    // Another user's terminal cannot be opened anew by its path; the
    // game's controlling terminal, whoever owns it, can by /dev/tty, where
    // it is the one on 2.
    const int fd = ::open("/dev/tty", kOwn);
    unsigned int device = 0;
    if (fd >= 3 && ::ioctl(fd, TIOCGDEV, &device) == 0 && device == st.st_rdev) return fd;
    if (fd >= 0) ::close(fd);
  }
  kind = S_ISSOCK(st.st_mode) ? Terminal::Socket : S_ISCHR(st.st_mode) ? Terminal::SharedDevice : Terminal::Shared;
  return ::fcntl(2, F_DUPFD_CLOEXEC, 3);
}

ssize_t WriteOnce(const Outlet& o, const char* bytes, size_t n, int64_t waitMs) {
  const int fd = o.fixed.terminal;
  n = std::min<size_t>(n, PIPE_BUF);
  switch (o.fixed.terminalKind) {
    case Terminal::Own:
      return ::write(fd, bytes, n);
    case Terminal::Socket:
      return ::send(fd, bytes, n, MSG_DONTWAIT | MSG_NOSIGNAL);
    case Terminal::Shared:
    case Terminal::SharedDevice:
      break;
  }
  // The shell's description waits where the terminal is full: it is
  // written only once poll says it has room, and no more than the room
  // takes whole. A pipe that polls writable has a page free, which takes
  // PIPE_BUF bytes whole; a terminal stopped by Ctrl-S never polls
  // writable. One whose reader has gone polls as an error, and the write
  // fails at once. The room found may be gone by the write (a Ctrl-S typed
  // meanwhile, another program writing the same terminal): the write then
  // waits `waitMs` at most, as far as BoundedWrite can bound it.
  pollfd p{fd, POLLOUT, 0};
  const int r = ::poll(&p, 1, 0);
  if (r == 0) errno = EAGAIN;
  if (r <= 0) return -1;
  if (o.fixed.terminalKind == Terminal::SharedDevice && (p.revents & POLLOUT) != 0) n = DevicePiece(fd, bytes, n);
  return BoundedWrite(fd, bytes, n, std::max<int64_t>(waitMs, 1));
}

Written WriteAll(Outlet& o, Writing& what, bool untilStop) {
  int64_t tookLast = NowMs();
  for (;;) {
    const std::string_view left = what.Left();
    if (left.empty()) return Written::All;
    // Until the stop, a write held by the terminal goes back to the poll
    // below, which hears the stop, after a tenth of the stall; from then
    // on, it waits what is left of the stall.
    const int64_t waitMs = untilStop ? StallMs() / 10 : tookLast + StallMs() - NowMs();
    const ssize_t w = WriteOnce(o, left.data(), left.size(), waitMs);
    const int error = errno;
    what.Took(w > 0 ? static_cast<size_t>(w) : 0);
    if (w > 0) {
      tookLast = NowMs();
      o.lockFree.stalled.store(false);
      continue;
    }
    // Cut short (by the write's bound or another signal), the write took
    // nothing now: the stall goes on as for a terminal without room.
    if (w == 0 || (error != EAGAIN && error != EINTR)) return Written::Gone;
    int64_t wait = -1;
    if (!untilStop) {
      wait = o.lockFree.stalled.load() ? 0 : tookLast + StallMs() - NowMs();
      if (wait <= 0) {
        o.lockFree.stalled.store(true);
        return Written::Stalled;
      }
    }
    pollfd fds[2] = {{o.fixed.terminal, POLLOUT, 0}, {o.fixed.stopOut, POLLIN, 0}};
    const int r = ::poll(fds, untilStop ? 2 : 1, static_cast<int>(wait));
    if (r > 0 && (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return Written::Gone;
    if (r > 0 && untilStop && fds[1].revents != 0) {
      untilStop = false;
      tookLast = NowMs();
    }
  }
}

bool WriteAll(Outlet& o, const char* bytes, size_t n) {
  class Bytes final : public Writing {
   public:
    explicit Bytes(std::string_view left) : left_(left) {}
    std::string_view Left() override { return left_; }
    void Took(size_t n) override { left_.remove_prefix(n); }

   private:
    std::string_view left_;
  } bytesLeft({bytes, n});
  return WriteAll(o, bytesLeft) == Written::All;
}

size_t DroppedLine(uint64_t n, char* out) {
  char digits[24];
  size_t d = 0;
  do {
    digits[d++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  const bool one = d == 1 && digits[0] == '1';
  size_t at = 0;
  auto put = [&](const char* s) {
    const size_t len = std::strlen(s);
    std::memcpy(out + at, s, len);
    at += len;
  };
  put("vorlanis: ");
  while (d > 0) out[at++] = digits[--d];
  put(one ? " line" : " lines");
  put(" for the standard error dropped\n");
  return at;
}

int64_t NowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void Pause() {
  const timespec ms{0, 1'000'000};
  ::nanosleep(&ms, nullptr);
}

pid_t ThisThread() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

}  // namespace con::detail
