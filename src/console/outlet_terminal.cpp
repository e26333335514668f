// The outlet's writes to the real standard error: none of them ever waits on
// it for good, and all but the opening are safe in a signal handler.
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

#include "console/outlet_internal.h"

namespace con::detail {

int OwnTerminal(bool& isSocket) {
  isSocket = false;
  struct stat st {};
  if (::fstat(2, &st) != 0) return -1;
  if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
    // O_NONBLOCK on the description 2 shares with the shell that started
    // the game would change it for the shell too: this one is the outlet's.
    const int fd = ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 3) return fd;
    if (fd >= 0) ::close(fd);
  }
  isSocket = S_ISSOCK(st.st_mode);
  return ::fcntl(2, F_DUPFD_CLOEXEC, 3);
}

ssize_t WriteOnce(const Outlet& o, const char* bytes, size_t n) {
  n = std::min<size_t>(n, PIPE_BUF);
  if (o.terminalIsSocket) return ::send(o.terminal, bytes, n, MSG_DONTWAIT | MSG_NOSIGNAL);
  return ::write(o.terminal, bytes, n);
}

bool WriteAll(const Outlet& o, const char* bytes, size_t n, int stallMs) {
  for (size_t at = 0; at < n;) {
    const ssize_t w = WriteOnce(o, bytes + at, n - at);
    if (w > 0) {
      at += static_cast<size_t>(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w == 0 || errno != EAGAIN) return false;
    pollfd p{o.terminal, POLLOUT, 0};
    const int r = ::poll(&p, 1, stallMs);
    if (r == 0 || (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)) return false;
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

void Pause() {
  const timespec ms{0, 1'000'000};
  ::nanosleep(&ms, nullptr);
}

pid_t ThisThread() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

}  // namespace con::detail
