// The outlet's writes to the real standard error. Only the drain's, while
// the game runs, wait on it without bound, and they wait for what hears the
// stop; every other wait on it lasts until it has taken nothing for the
// stall. On the shell's description, a write the terminal stops taking
// between the look for room and the write waits inside the terminal: there
// the shell's writer alone writes, and nobody waits for it past the stall.
// All but the opening are safe in a signal handler, and none changes a
// description another process shares.
#include <fcntl.h>
#include <poll.h>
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
#include <utility>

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

// Whether the shell's writer has written piece `n`: waits for it until
// `untilMs` by the clock, or with `untilStop`, until the stop's pipe speaks.
bool AwaitWritten(const Outlet& o, uint32_t n, int64_t untilMs, bool untilStop) {
  const OutletWriter& w = o.writer;
  for (;;) {
    if (w.written.load() == n) return true;
    const int64_t left = untilMs - NowMs();
    if (!untilStop && left <= 0) return false;
    pollfd fds[2] = {{w.doneOut, POLLIN, 0}, {o.fixed.stopOut, POLLIN, 0}};
    const int r = ::poll(fds, untilStop ? 2 : 1, untilStop ? -1 : static_cast<int>(left));
    if (w.written.load() == n) return true;
    if (untilStop && r > 0 && fds[1].revents != 0) return false;
    char done[64];
    while (::read(w.doneOut, done, sizeof done) > 0) {
    }
  }
}

// A write on the shell's description, by the shell's writer: the asker
// waits for it as WriteOnce says.
ssize_t HandToTheWriter(Outlet& o, const char* bytes, size_t n, int64_t waitMs, bool untilStop) {
  OutletWriter& w = o.writer;
  const int64_t until = NowMs() + waitMs;
  for (bool none = false; !w.taken.compare_exchange_strong(none, true); none = false) {
    if (untilStop || NowMs() >= until) {
      errno = EAGAIN;
      return -1;
    }
    Pause();
  }
  struct Give {
    std::atomic<bool>& taken;
    ~Give() { taken.store(false); }
  } give{w.taken};
  // A piece left behind is still the writer's until the terminal takes it.
  const uint32_t last = w.asked.load();
  if (!AwaitWritten(o, last, until, untilStop)) {
    errno = EINTR;
    return -1;
  }
  // Written once the terminal took again, it was these same bytes where
  // they are asked for again: it is not written twice.
  if (std::exchange(w.leftBehind, 0) == last && last != 0 && w.wrote > 0 && static_cast<size_t>(w.wrote) <= n &&
      std::memcmp(bytes, w.piece, static_cast<size_t>(w.wrote)) == 0)
    return w.wrote;
  std::memcpy(w.piece, bytes, n);
  w.bytes = n;
  w.asked.store(last + 1);
  (void)!::write(w.askIn, "", 1);
  if (!AwaitWritten(o, last + 1, until, untilStop)) {
    w.leftBehind = last + 1;
    errno = EINTR;
    return -1;
  }
  errno = w.error;
  return w.wrote;
}

}  // namespace

void WriteForTheShell(Outlet& o) {
  LeaveEndingSignalsToOtherThreads();
  UseOwnSignalStack();
  OutletWriter& w = o.writer;
  for (uint32_t done = 0;;) {
    char ask;
    const ssize_t r = ::read(w.askOut, &ask, 1);
    if (r < 0 && errno == EINTR) continue;
    // Nobody can ask any more: the start could not have the other threads.
    if (r <= 0) return;
    const uint32_t n = w.asked.load();
    if (n == done) continue;
    ssize_t wrote = 0;
    do {
      wrote = ::write(o.fixed.terminal, w.piece, w.bytes);
    } while (wrote < 0 && errno == EINTR);
    w.error = errno;
    w.wrote = wrote;
    done = n;
    w.written.store(n);
    (void)!::write(w.doneIn, "", 1);
  }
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
  kind = S_ISSOCK(st.st_mode)   ? Terminal::Socket
         : S_ISCHR(st.st_mode)  ? Terminal::SharedDevice
         : S_ISFIFO(st.st_mode) ? Terminal::Shared
                                : Terminal::File;
  return ::fcntl(2, F_DUPFD_CLOEXEC, 3);
}

ssize_t WriteOnce(Outlet& o, const char* bytes, size_t n, int64_t waitMs, bool untilStop) {
  const int fd = o.fixed.terminal;
  n = std::min<size_t>(n, PIPE_BUF);
  switch (o.fixed.terminalKind) {
    case Terminal::Own:
    case Terminal::File:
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
  // waits inside the terminal, on the shell's writer's thread alone.
  pollfd p{fd, POLLOUT, 0};
  const int r = ::poll(&p, 1, 0);
  if (r == 0) errno = EAGAIN;
  if (r <= 0) return -1;
  if (o.fixed.terminalKind == Terminal::SharedDevice && (p.revents & POLLOUT) != 0) n = DevicePiece(fd, bytes, n);
  return HandToTheWriter(o, bytes, n, waitMs, untilStop);
}

Written WriteAll(Outlet& o, Writing& what, bool untilStop) {
  // The stall runs from when the terminal stopped taking, whoever's write
  // found it so (or, where it takes, from now), and from the end's start at
  // the earliest: writers one after another, or side by side, share it.
  const auto stallEndsMs = [&o] {
    const int64_t silent = o.lockFree.silentSinceMs.load();
    return std::max(silent != 0 ? silent : NowMs(), o.lockFree.endBeganMs.load()) + StallMs();
  };
  for (;;) {
    const std::string_view left = what.Left();
    if (left.empty()) return Written::All;
    // A write held by the terminal waits until the stop, and from then on
    // what is left of the stall.
    const int64_t triedMs = NowMs();
    const ssize_t w = WriteOnce(o, left.data(), left.size(), stallEndsMs() - triedMs, untilStop);
    const int error = errno;
    what.Took(w > 0 ? static_cast<size_t>(w) : 0);
    if (w > 0) {
      o.lockFree.silentSinceMs.store(0);
      o.lockFree.stalled.store(false);
      continue;
    }
    // Held by the terminal past the wait, the write took nothing now: the
    // stall goes on as for a terminal without room.
    if (w == 0 || (error != EAGAIN && error != EINTR)) return Written::Gone;
    int64_t taking = 0;
    o.lockFree.silentSinceMs.compare_exchange_strong(taking, triedMs);
    int64_t wait = -1;
    if (!untilStop) {
      wait = o.lockFree.stalled.load() ? 0 : stallEndsMs() - NowMs();
      if (wait <= 0) {
        o.lockFree.stalled.store(true);
        return Written::Stalled;
      }
    }
    pollfd fds[2] = {{o.fixed.terminal, POLLOUT, 0}, {o.fixed.stopOut, POLLIN, 0}};
    const int r = ::poll(fds, untilStop ? 2 : 1, static_cast<int>(wait));
    if (r > 0 && (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return Written::Gone;
    if (r > 0 && untilStop && fds[1].revents != 0) untilStop = false;
  }
}

size_t WriteAll(Outlet& o, const char* bytes, size_t n) {
  class Bytes final : public Writing {
   public:
    explicit Bytes(std::string_view left) : left_(left) {}
    std::string_view Left() override { return left_; }
    void Took(size_t n) override { left_.remove_prefix(n); }

   private:
    std::string_view left_;
  } bytesLeft({bytes, n});
  WriteAll(o, bytesLeft);
  return bytesLeft.Left().size();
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
