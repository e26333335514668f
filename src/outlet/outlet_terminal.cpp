// The writer, the one thread of the game's that writes the real standard
// error, and its writes. While the game runs it waits on the terminal as
// long as it takes nothing; once an end waits for it, until the end's
// bound, when it gives up on what it holds and counts it. None of its
// writes changes a description another process shares, and each but the
// opening is safe in a signal handler.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>
#include <utility>

#include "outlet/outlet_internal.h"

namespace con::detail {
namespace {

// Whether the terminal is the shell's description of a pipe or a terminal
// device, whose writes wait while it takes nothing.
bool Shared(const Outlet& o) {
  return o.terminalKind == Terminal::Shared || o.terminalKind == Terminal::SharedDevice;
}

// One write on the shell's description, cut at `untilMs` by the writer's
// timer, whose signal interrupts it (and again every few milliseconds after,
// for one that came just before the write began).
ssize_t CutWrite(const Outlet& o, const char* bytes, size_t n, int64_t untilMs) {
  if (NowMs() >= untilMs) {
    errno = EINTR;
    return -1;
  }
  const itimerspec at{{0, 5'000'000},
                      {static_cast<time_t>(untilMs / 1000), static_cast<long>(untilMs % 1000 * 1'000'000)}};
  ::timer_settime(o.cutTimer, TIMER_ABSTIME, &at, nullptr);
  sigset_t cut;
  sigemptyset(&cut);
  sigaddset(&cut, o.cutSignal);
  ::pthread_sigmask(SIG_UNBLOCK, &cut, nullptr);
  const ssize_t w = ::write(o.terminal, bytes, n);
  const int saved = errno;
  ::pthread_sigmask(SIG_BLOCK, &cut, nullptr);
  const itimerspec off{};
  ::timer_settime(o.cutTimer, 0, &off, nullptr);
  errno = saved;
  return w;
}

// One write, until `untilMs` at most: the bytes the terminal took, 0 where
// it takes none now, -1 where it has gone (its reader gone, its disk full).
// The outlet's own description and a socket never wait, and a file not for
// long; the shell's description of a pipe or a terminal device waits where
// the terminal has no room, so it is written once poll has said it has
// (Room), and a write the terminal stops taking meanwhile (a Ctrl-S typed
// then) is cut at `untilMs` (without a timer, where the process may have no
// more, it holds the writer alone). PIPE_BUF bytes at most, which a pipe
// takes whole, among another program's writes on it.
ssize_t WriteOnce(const Outlet& o, const char* bytes, size_t n, int64_t untilMs) {
  n = std::min<size_t>(n, PIPE_BUF);
  const ssize_t w = o.terminalKind == Terminal::Socket ? ::send(o.terminal, bytes, n, MSG_DONTWAIT | MSG_NOSIGNAL)
                    : Shared(o) && o.cutTimerMade   ? CutWrite(o, bytes, n, untilMs)
                                                    : ::write(o.terminal, bytes, n);
  if (w > 0) return w;
  return w < 0 && (errno == EAGAIN || errno == EINTR) ? 0 : -1;
}

// What fills the pipe at the writer's thread's last words: the outlet's
// marks, which no line holds.
constexpr auto kFilling = [] {
  std::array<char, PIPE_BUF> bytes{};
  bytes.fill(kNewFile);
  return bytes;
}();

// Whether the terminal has room, waiting `ms` at most for it: one that has
// gone says so too, and its write fails.
bool Room(const Outlet& o, int64_t ms) {
  pollfd p{o.terminal, POLLOUT, 0};
  return ::poll(&p, 1, static_cast<int>(std::clamp<int64_t>(ms, 0, INT_MAX))) == 1;
}

uint64_t LinesBetween(const Outlet& o, uint64_t from, uint64_t to) {
  uint64_t n = 0;
  for (; from < to; ++from) n += o.ring[from % o.ringSize] == '\n';
  return n;
}

// The count of the lines dropped so far, said once the ring has been passed
// on to `at`; with one waiting still unsaid, the two as one.
void CountAt(Outlet& o, uint64_t at) {
  if (o.countDone > 0) return;
  o.countSays += o.dropped.exchange(0);
  o.countAt = o.countBytes > 0 ? std::min(o.countAt, at) : at;
  if (o.countSays > 0) o.countBytes = DroppedLine(o.countSays, o.countLine);
}

// The next bytes for the terminal, in their order: the newline of a line
// given up, the ring up to where the count is due, the count.
std::string_view NextPiece(const Outlet& o) {
  if (o.newlineOwed) return "\n";
  const uint64_t head = o.head.load();
  if (o.countBytes > 0 && head >= o.countAt) return {o.countLine + o.countDone, o.countBytes - o.countDone};
  const uint64_t end = o.countBytes > 0 ? o.countAt : o.tail.load();
  if (head >= end) return {};
  // A line at a time, a newline before it with it (a line said late, Say):
  // a signal on the writer's thread cuts one line at most.
  const char* const from = o.ring + head % o.ringSize;
  const char* const to = from + std::min<uint64_t>(end - head, o.ring + o.ringSize - from);
  return {from, static_cast<size_t>(std::min(std::find(from + 1, to, '\n') + 1, to) - from)};
}

// One write of NextPiece's, until `untilMs` at most, and its record.
ssize_t WriteNext(Outlet& o, int64_t untilMs) {
  const std::string_view piece = NextPiece(o);
  const ssize_t w = WriteOnce(o, piece.data(), piece.size(), untilMs);
  const size_t n = static_cast<size_t>(std::max<ssize_t>(w, 0));
  if (o.newlineOwed) {
    o.newlineOwed = n == 0;
  } else if (o.countBytes > 0 && o.head.load() >= o.countAt) {
    o.countDone += n;
    if (o.countDone == o.countBytes) o.countSays = o.countBytes = o.countDone = 0;
  } else if (n > 0) {
    o.head.fetch_add(n);
    o.lineBegun = piece[n - 1] != '\n';
  }
  return w;
}

// What the writer holds for the terminal, gone: that the ring holds, the
// line begun there among it (cut short, it keeps its newline), the count not
// yet begun. How many lines.
uint64_t DropAll(Outlet& o) {
  const uint64_t tail = o.tail.load();
  uint64_t lost = LinesBetween(o, o.head.load(), tail);
  o.head.store(tail);
  o.newlineOwed |= std::exchange(o.lineBegun, false);
  if (o.countDone == 0) {
    lost += o.countSays;
    o.countSays = o.countBytes = 0;
  }
  return lost;
}

void Answer(Outlet& o, uint64_t asked) {
  o.writerAnswered.store(asked);
  // The asks made since set their bounds again as they wait.
  if (o.asks.load() == asked) o.giveUpAtMs.store(INT64_MAX);
}

// Once the ring is passed on as far as the reader's answer left it, and the
// count of the lines dropped until then is said: the ends that asked until
// then have what they asked.
void AnswerWhatIsPassedOn(Outlet& o) {
  const uint64_t asked = o.readerAnswered.load();
  if (asked <= o.writerAnswered.load() || o.head.load() < o.readerMark.load()) return;
  if (o.countAsk < asked) {
    // An end says the last count at once.
    o.countAsk = asked;
    CountAt(o, o.head.load());
  }
  if (o.countBytes > 0 && o.countAt <= o.head.load()) return;
  Answer(o, asked);
}

// At an end's bound: what the writer holds goes, counted in one line that
// the writer says as the terminal takes it, the ends that asked until now
// answered once it is said, or, where the terminal has taken too little of
// it by the count's grace, without it (CountGraceEnds).
void GiveUp(Outlet& o) {
  o.dropped.fetch_add(DropAll(o));
  CountAt(o, o.head.load());
}

// The count's grace over: one the terminal has taken none of waits for the
// next, and the ends given up on have their answer.
void CountGraceEnds(Outlet& o, uint64_t givenUp) {
  if (o.countBytes > 0 && o.countDone == 0) {
    o.dropped.fetch_add(o.countSays);
    o.countSays = o.countBytes = 0;
  }
  Answer(o, givenUp);
}

}  // namespace

void WriteTerminal(Outlet& o) {
  // SIGPIPE among them: a terminal whose reader has gone makes a write fail
  // here, and the signal it sends ends nothing.
  LeaveEndingSignalsToOtherThreads();
  UseOwnSignalStack();
  o.writerThread.store(ThisThread());
  int64_t lastCountMs = NowMs() - DroppedEveryMs();
  const bool shared = Shared(o);
  if (o.cutSignal != 0) {
    sigevent cut{};
    cut.sigev_notify = SIGEV_THREAD_ID;
    cut.sigev_signo = o.cutSignal;
    cut.sigev_value.sival_ptr = &o;
    cut._sigev_un._tid = ThisThread();
    o.cutTimerMade = ::timer_create(CLOCK_MONOTONIC, &cut, &o.cutTimer) == 0;
  }
  bool room = false;  // the shell's description polled writable
  // The last ask given up on, and when the count's grace for it ends; when
  // the terminal last took a byte.
  uint64_t givenUp = 0;
  int64_t graceEndsMs = 0, tookMs = 0;
  for (;;) {
    if (o.quit.load()) return;
    AnswerWhatIsPassedOn(o);
    const int64_t now = NowMs();
    const bool counting = givenUp > o.writerAnswered.load();
    if (counting && ((o.countBytes == 0 && !o.newlineOwed) || now >= graceEndsMs)) {
      CountGraceEnds(o, givenUp);
      continue;
    }
    if (o.countBytes == 0 && o.dropped.load() > 0 && now - lastCountMs >= DroppedEveryMs()) {
      CountAt(o, o.tail.load());
      lastCountMs = now;
    }
    const bool asked = o.asks.load() > o.writerAnswered.load();
    const int64_t giveUpAt = o.giveUpAtMs.load();
    if (asked && now >= giveUpAt && givenUp < o.asks.load()) {
      GiveUp(o);
      givenUp = o.asks.load();
      // A terminal that took nothing for the whole stall is given no grace.
      graceEndsMs = tookMs > giveUpAt - StallMs() ? giveUpAt + StallMs() / kCountGraceParts : now;
      continue;
    }
    const std::string_view piece = NextPiece(o);
    int64_t waitMs = counting ? graceEndsMs - now : asked ? std::max<int64_t>(giveUpAt - now, 0) : -1;
    pollfd fds[2] = {{o.wakeWriterOut, POLLIN, 0}, {o.terminal, POLLOUT, 0}};
    nfds_t watched = 1;
    if (!piece.empty()) {
      // A write that the terminal stops taking is cut where the ends'
      // wait for it is to end, or a stall on.
      const int64_t until = counting ? graceEndsMs : asked ? giveUpAt : now + StallMs();
      const ssize_t w = room || !shared ? WriteNext(o, until) : 0;
      room = false;
      if (w > 0) {
        tookMs = now;
        continue;
      }
      if (w < 0) {
        // Nobody to tell: what the terminal would have had goes.
        DropAll(o);
        continue;
      }
      watched = 2;
    } else {
      if (o.countBytes == 0 && o.dropped.load() > 0) {
        const int64_t countIn = std::max<int64_t>(lastCountMs + DroppedEveryMs() - now, 0);
        waitMs = waitMs < 0 ? countIn : std::min(waitMs, countIn);
      }
      o.writerAsleep.store(true);
      if (!NextPiece(o).empty()) {
        o.writerAsleep.store(false);
        continue;
      }
    }
    WaitForWork(o, fds, watched, waitMs);
    room = watched == 2 && fds[1].revents != 0;
    o.writerAsleep.store(false);
    Drain(o.wakeWriterOut);
  }
}

void WriterLastWords(Outlet& o) {
  const int64_t bound = EndsBoundMs(o);
  // From now on a line put is counted, and the reader holds still. Set
  // under the ring's lock, which the writer never holds, so that no line is
  // put half.
  const bool locked = [&o, bound] {
    while (!o.m.try_lock())
      if (NowMs() >= bound) return false;
      else Pause();
    return true;
  }();
  o.writerGone.store(true);
  if (locked) o.m.unlock();
  Wake(o.wakeReaderIn);
  while (!o.readerStill.load() && NowMs() < bound) Pause();
  // The pipe is filled to its last byte by the outlet's own bytes, which
  // never wait, so that a library's next write on 2 waits to the process's
  // end (2's description, whoever shares it, is left as it was), and what
  // it holds is counted where it lies. (Without a description of the
  // outlet's own, the last page a library wrote may still take a line.)
  for (size_t n = kFilling.size(); n > 0;)
    if (IntoPipe(o, kFilling.data(), n) <= 0) n /= 2;
  char bytes[4096];
  uint64_t lost = 0;
  bool begun = o.partialBytes > 0;
  if (::tee(o.pipeOut, o.scratchIn, SIZE_MAX, SPLICE_F_NONBLOCK) > 0)
    for (ssize_t n; (n = ::read(o.scratchOut, bytes, sizeof bytes)) > 0;)
      lost += LinesIn({bytes, static_cast<size_t>(n)}, begun);
  lost += (begun ? 1 : 0) + DropAll(o) + o.dropped.exchange(0);
  // The count begun first, or the newline of the line cut short, then the
  // new count, each write once the terminal has room and cut at the end's
  // bound; on the shell's description, none where the writer has no timer.
  if (Shared(o) && !o.cutTimerMade) return;
  while ((o.countBytes > 0 || o.newlineOwed) && Room(o, bound - NowMs()) && WriteNext(o, bound) > 0) {
  }
  for (size_t done = 0, n = lost > 0 ? DroppedLine(lost, bytes) : 0; done < n && Room(o, bound - NowMs());) {
    const ssize_t w = WriteOnce(o, bytes + done, n - done, bound);
    if (w <= 0) break;
    done += static_cast<size_t>(w);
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
