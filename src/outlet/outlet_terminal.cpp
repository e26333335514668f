// The outlet's writes to the real standard error: none of them ever waits on
// it, and all but the opening are safe in a signal handler (fcntl among
// them).
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "outlet/outlet_internal.h"

namespace con::detail {

int OwnTerminal(Terminal& kind) {
  kind = Terminal::Shared;
  struct stat st {};
  if (::fstat(2, &st) != 0) return -1;
  if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
    // O_NONBLOCK on the description 2 shares with the shell that started
    // the game would change it for the shell too: this one is the outlet's.
    const int fd = ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 3) {
      kind = Terminal::Own;
      return fd;
    }
    if (fd >= 0) ::close(fd);
  }
  if (S_ISCHR(st.st_mode)) kind = Terminal::SharedDevice;
  if (S_ISSOCK(st.st_mode)) kind = Terminal::Socket;
  return ::fcntl(2, F_DUPFD_CLOEXEC, 3);
}

ssize_t WriteOnce(const Outlet& o, const char* bytes, size_t n) {
  n = std::min<size_t>(n, PIPE_BUF);
  if (o.fixed.terminalKind == Terminal::Socket) return ::send(o.fixed.terminal, bytes, n, MSG_DONTWAIT | MSG_NOSIGNAL);
  if (o.fixed.terminalKind == Terminal::Shared) {
    // The shell's description waits where the terminal is full. A pipe that
    // polls writable has a page free, which takes PIPE_BUF bytes whole; a
    // terminal stopped by Ctrl-S never polls writable. One whose reader has
    // gone polls as an error, and the write fails at once.
    pollfd p{o.fixed.terminal, POLLOUT, 0};
    const int r = ::poll(&p, 1, 0);
    if (r == 0) errno = EAGAIN;
    if (r <= 0) return -1;
  }
  if (o.fixed.terminalKind == Terminal::SharedDevice) {
    // A terminal polls writable with any room at all, and a write larger
    // than its room waits for the rest: the shell's description is made not
    // to wait for this one write and put back at once. The shell waits for
    // the game meanwhile, and finds it as it was.
    const int flags = ::fcntl(o.fixed.terminal, F_GETFL);
    if (flags < 0) return -1;
    if ((flags & O_NONBLOCK) == 0 && ::fcntl(o.fixed.terminal, F_SETFL, flags | O_NONBLOCK) != 0) return -1;
    const ssize_t w = ::write(o.fixed.terminal, bytes, n);
    const int error = errno;
    if ((flags & O_NONBLOCK) == 0) ::fcntl(o.fixed.terminal, F_SETFL, flags);
    errno = error;
    return w;
  }
  return ::write(o.fixed.terminal, bytes, n);
}

bool WriteAll(Outlet& o, const char* bytes, size_t n) {
  int64_t tookLast = NowMs();
  for (size_t at = 0; at < n;) {
    const ssize_t w = WriteOnce(o, bytes + at, n - at);
    if (w > 0) {
      at += static_cast<size_t>(w);
      tookLast = NowMs();
      o.lockFree.stalled.store(false);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w == 0 || errno != EAGAIN) return false;
    const int64_t left = o.lockFree.stalled.load() ? 0 : tookLast + StallMs() - NowMs();
    if (left <= 0) {
      o.lockFree.stalled.store(true);
      return false;
    }
    pollfd p{o.fixed.terminal, POLLOUT, 0};
    const int r = ::poll(&p, 1, static_cast<int>(left));
    if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
  }
  return true;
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
