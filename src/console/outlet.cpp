// The outlet: a pipe on 2, a reader that takes the libraries' lines out of it
// as they come, a ring of the lines for the terminal, and a drain, the one
// thread that waits on the real standard error.
#include "console/outlet.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif

#include "console/outlet_internal.h"
#include "console/start_shortage.h"
#include "runtime/shortage.h"

namespace con {
namespace detail {

std::atomic<Outlet*> theOutlet{nullptr};

namespace {

// What the outlet writes into the pipe among the libraries' bytes: a control
// byte that no line of text holds (in UTF-8 and CP932 a byte under 0x20 is
// always a character of its own).
constexpr char kNewFile = '\x1c';

// Room for every waiting line at its longest, and for a count of the dropped
// ones besides: the lines' number is the bound, never the bytes.
constexpr size_t kRingBytes = kOutletWaitingLines * (kOutletLineBytes + 1) + 2 * kDroppedLineRoom;

// The outlet's times (the tests' seam may change them as it runs), and the
// tests' held drain.
std::atomic<int64_t> stallMs{kOutletTimes.stall.count()};
std::atomic<int64_t> droppedEveryMs{kOutletTimes.droppedEvery.count()};
bool nextDrainHeld = false;

void CopyIn(Outlet& o, uint64_t at, const char* bytes, size_t n) {
  for (size_t done = 0; done < n;) {
    const size_t pos = static_cast<size_t>((at + done) % o.ringSize);
    const size_t part = std::min(n - done, o.ringSize - pos);
    std::copy_n(bytes + done, part, o.ring + pos);
    done += part;
  }
}

// Under o.m. The text, cut into lines of kOutletLineBytes at most, each put
// in the ring or dropped and counted.
void Put(Outlet& o, std::string_view text) {
  const uint64_t head = o.head.load();
  while (!o.lineEnds.empty() && o.lineEnds.front() <= head) o.lineEnds.pop_front();
  do {
    const std::string_view line = text.substr(0, kOutletLineBytes);
    text.remove_prefix(line.size());
    const uint64_t tail = o.tail.load();
    if (o.lineEnds.size() >= kOutletWaitingLines || tail - head + line.size() + 1 > o.ringSize - kDroppedLineRoom) {
      o.dropped.fetch_add(1);
      continue;
    }
    CopyIn(o, tail, line.data(), line.size());
    CopyIn(o, tail + line.size(), "\n", 1);
    o.tail.store(tail + line.size() + 1);
    o.lineEnds.push_back(tail + line.size() + 1);
  } while (!text.empty());
}

// Under o.m: the count of the lines dropped so far, after the lines the ring
// holds; it always has room.
void PutDroppedLine(Outlet& o) {
  char line[kDroppedLineRoom];
  o.droppedLineSays = o.dropped.exchange(0);
  const size_t n = DroppedLine(o.droppedLineSays, line);
  const uint64_t tail = o.tail.load();
  CopyIn(o, tail, line, n);
  o.tail.store(tail + n);
  o.droppedLineEnd = tail + n;
}

// Under o.m, at a stop that gave up on the terminal: what it would not take
// goes, counted (the count it was to say among it), rather than after the
// lines said later.
void DropWhatIsLeft(Outlet& o) {
  const uint64_t head = o.head.load();
  for (const uint64_t end : o.lineEnds)
    if (end > head) o.dropped.fetch_add(1);
  if (o.droppedLineEnd > head) o.dropped.fetch_add(o.droppedLineSays);
  o.lineEnds.clear();
  o.head.store(o.tail.load());
}

// A mark that found the pipe full is lost. So at each line, once every mark
// written has been read, the file is taken as the render thread sees it now.
void Reconcile(Outlet& o) {
  std::lock_guard<std::mutex> lock(o.marks);
  if (o.marksRead < o.marksWritten) return;
  if (o.newFileLost) o.piped.NewFile();
  o.newFileLost = false;
}

void PassLine(Outlet& o) {
  o.partialLine.store(Outlet::Line::Ended);
  Reconcile(o);
  const std::string line(o.partial, o.partialBytes.load());
  const LibraryLines::Verdict verdict = o.piped.Judge(line);
  if (verdict == LibraryLines::Verdict::Swallow) {
    o.partialLine.store(Outlet::Line::Passed);
  } else {
    {
      std::lock_guard<std::mutex> lock(o.m);
      if (verdict == LibraryLines::Verdict::Say) Put(o, line);
      else o.dropped.fetch_add(1);
      o.partialLine.store(Outlet::Line::Passed);
    }
    o.wake.notify_all();
  }
  o.partialBytes.store(0);
  o.partialLine.store(Outlet::Line::Open);
}

void Feed(Outlet& o, const char* bytes, size_t n) {
  const char* const end = bytes + n;
  for (const char* p = bytes; p != end;) {
    if (*p == kNewFile) {
      ++o.marksRead;
      o.piped.NewFile();
      ++p;
      continue;
    }
    if (*p == '\n') {
      PassLine(o);
      ++p;
      continue;
    }
    size_t have = o.partialBytes.load();
    if (have == kOutletLineBytes) {
      PassLine(o);
      have = 0;
    }
    if (have == 0) Reconcile(o);
    // The bytes up to the line's end or its bound at once: the length is
    // stored after them, for the last words.
    const size_t room = std::min(static_cast<size_t>(end - p), kOutletLineBytes - have);
    const char* const stop = std::find_if(p, p + room, [](char c) { return c == '\n' || c == kNewFile; });
    std::copy(p, stop, o.partial + have);
    o.partialBytes.store(have + static_cast<size_t>(stop - p));
    p = stop;
  }
}

// One step of the reader's or the drain's, between which the last words may
// hold the thread still.
void BeginStep(Outlet& o, std::atomic<bool>& busy) {
  busy.store(true);
  if (!o.dying.load()) return;
  busy.store(false);
  HoldStill();
}

void ReadPipe(Outlet& o) {
  LeaveSentSignalsToOtherThreads();
  UseOwnSignalStack();
  o.readerThread.store(ThisThread());
  char buf[4096];
  bool stopping = false;
  for (;;) {
    BeginStep(o, o.readerBusy);
    const ssize_t n = ::read(o.pipeOut, buf, sizeof buf);
    const int error = errno;
    if (n > 0) Feed(o, buf, static_cast<size_t>(n));
    o.readerBusy.store(false);
    if (n > 0 || (n < 0 && error == EINTR)) continue;
    if (n == 0 || error != EAGAIN || stopping) break;
    pollfd fds[2] = {{o.pipeOut, POLLIN, 0}, {o.stopOut, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
    // What the pipe holds at the stop was written before it: read to the end.
    if (fds[1].revents != 0) stopping = true;
  }
  BeginStep(o, o.readerBusy);
  if (o.partialBytes.load() > 0) PassLine(o);
  {
    std::lock_guard<std::mutex> lock(o.m);
    o.readerEnded.store(true);
  }
  o.readerBusy.store(false);
  o.wake.notify_all();
}

enum class Written { All, Gone, Stalled };

// Writes what the ring holds now. While the game runs it waits on the
// terminal as long as it takes; from the stop on, until the terminal has
// taken nothing for the stall.
Written WriteRing(Outlet& o, bool stopping) {
  const uint64_t end = o.tail.load();
  int64_t tookLast = NowMs();
  for (;;) {
    BeginStep(o, o.drainBusy);
    const uint64_t h = o.head.load();
    if (h >= end) {
      o.drainBusy.store(false);
      return Written::All;
    }
    const size_t at = static_cast<size_t>(h % o.ringSize);
    const ssize_t w = WriteOnce(o, o.ring + at, static_cast<size_t>(std::min<uint64_t>(end - h, o.ringSize - at)));
    const int error = errno;
    if (w > 0) o.head.store(h + static_cast<uint64_t>(w));
    o.drainBusy.store(false);
    if (w > 0) tookLast = NowMs();
    if (w > 0 || (w < 0 && error == EINTR)) continue;
    if (w == 0 || error != EAGAIN) return Written::Gone;
    const int64_t left = tookLast + StallMs() - NowMs();
    if (stopping && left <= 0) {
      o.stalled.store(true);
      return Written::Stalled;
    }
    pollfd fds[2] = {{o.terminal, POLLOUT, 0}, {o.stopOut, POLLIN, 0}};
    const int r = ::poll(fds, stopping ? 1 : 2, stopping ? static_cast<int>(left) : -1);
    if (r > 0 && (fds[0].revents & (POLLERR | POLLNVAL)) != 0) return Written::Gone;
    if (r > 0 && !stopping && fds[1].revents != 0) {
      stopping = true;
      tookLast = NowMs();
    }
  }
}

void Drain(Outlet& o) {
  // A terminal whose reader has gone makes a write fail here, and never sends
  // the signal that would end the game.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  LeaveSentSignalsToOtherThreads();
  UseOwnSignalStack();
  o.drainThread.store(ThisThread());
  using Clock = std::chrono::steady_clock;
  const auto every = [] { return std::chrono::milliseconds(DroppedEveryMs()); };
  Clock::time_point lastCount = Clock::now() - every();
  std::unique_lock<std::mutex> lock(o.m);
  for (;;) {
    if (o.drainHeld && !o.stopping) {
      o.wake.wait(lock);
      continue;
    }
    const bool ended = o.readerEnded.load();
    if (o.dropped.load() > 0 && o.droppedLineEnd <= o.head.load() &&
        (ended || Clock::now() - lastCount >= every())) {
      PutDroppedLine(o);
      lastCount = Clock::now();
    }
    if (o.head.load() != o.tail.load()) {
      const bool stopping = o.stopping;
      lock.unlock();
      const Written w = WriteRing(o, stopping);
      lock.lock();
      if (w == Written::Stalled) break;
      // Nobody to tell: what the terminal would have had goes.
      if (w == Written::Gone) o.head.store(o.tail.load());
      continue;
    }
    if (ended && o.dropped.load() == 0) break;
    if (ended) continue;
    if (o.dropped.load() > 0) o.wake.wait_until(lock, lastCount + every());
    else o.wake.wait(lock);
  }
  o.drainDone = true;
  lock.unlock();
  o.wake.notify_all();
}

// Under o.marks.
bool Mark(Outlet& o, char mark) {
  if (o.marksIn < 0 || ::write(o.marksIn, &mark, 1) != 1) return false;
  ++o.marksWritten;
  return true;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer's report ends the process before the drain could pass it on
// (or, going on, would be judged a library's line): each runtime
// (AddressSanitizer's or ThreadSanitizer's, and UndefinedBehaviorSanitizer's,
// which keeps its own) writes straight to the real standard error, each by a
// descriptor of its own.
void SendSanitizerReportsTo(int terminal) {
  auto own = [terminal] {
    return reinterpret_cast<void*>(static_cast<intptr_t>(::fcntl(terminal, F_DUPFD_CLOEXEC, 3)));
  };
  __sanitizer_set_report_fd(own());
  if (void* ubsan = ::dlopen("libubsan.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
    if (auto set = reinterpret_cast<void (*)(void*)>(::dlsym(ubsan, "__sanitizer_set_report_fd"))) set(own());
    ::dlclose(ubsan);
  }
}
#else
void SendSanitizerReportsTo(int) {}
#endif

void CloseAll(std::initializer_list<int> fds) {
  for (int fd : fds)
    if (fd >= 0) ::close(fd);
}

}  // namespace

void SetOutletTimes(OutletTimes times) {
  stallMs.store(times.stall.count());
  droppedEveryMs.store(times.droppedEvery.count());
}

int64_t StallMs() { return stallMs.load(); }
int64_t DroppedEveryMs() { return droppedEveryMs.load(); }

void HoldOutletDrain() { nextDrainHeld = true; }

void StartOutlet() {
  static bool tried = false;
  if (std::exchange(tried, true)) return;
  auto* o = new Outlet;
  o->drainHeld = nextDrainHeld;
  o->terminal = OwnTerminal(o->terminalKind);
  int lines[2], stop[2];
  if (o->terminal < 0 || ::pipe2(lines, O_CLOEXEC) != 0) {
    CloseAll({o->terminal});
    delete o;
    return;
  }
  if (::pipe2(stop, O_CLOEXEC | O_NONBLOCK) != 0) {
    CloseAll({lines[0], lines[1], o->terminal});
    delete o;
    return;
  }
  // Only the reader's end never waits: a library's write to 2 waits for the
  // reader, which never waits on the terminal, so that no line is lost
  // uncounted to a full pipe. The outlet's own marks never wait, on a
  // description of their own.
  ::fcntl(lines[0], F_SETFL, O_NONBLOCK);
  o->pipeOut = lines[0];
  o->stopIn = stop[1];
  o->stopOut = stop[0];
  o->marksIn = ::open(("/proc/self/fd/" + std::to_string(lines[1])).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  o->ringSize = kRingBytes;
  o->ring = new char[kRingBytes];
  try {
    o->reader = std::thread(ReadPipe, std::ref(*o));
    o->drain = std::thread(Drain, std::ref(*o));
  } catch (const std::system_error&) {
    // No thread to be had: every line goes straight to the terminal.
    if (o->reader.joinable()) {
      CloseAll({lines[1], o->marksIn});
      (void)!::write(o->stopIn, "", 1);
      o->reader.join();
    } else {
      CloseAll({lines[1], o->marksIn});
    }
    CloseAll({o->pipeOut, o->stopIn, o->stopOut, o->terminal});
    delete[] o->ring;
    delete o;
    return;
  }
  o->started = true;
  theOutlet.store(o);
  SendSanitizerReportsTo(2);
  HookTheEnds();
  std::fflush(stderr);
  o->open.store(true);
  ::dup2(lines[1], 2);
  ::close(lines[1]);
}

void StopOutlet() {
  Outlet* const op = theOutlet.load();
  if (op == nullptr || !op->open.exchange(false)) return;
  Outlet& o = *op;
  ::dup2(o.terminal, 2);
  {
    std::lock_guard<std::mutex> lock(o.marks);
    CloseAll({o.marksIn});
    o.marksIn = -1;
  }
  (void)!::write(o.stopIn, "", 1);
  {
    std::unique_lock<std::mutex> lock(o.m);
    o.stopping = true;
    o.wake.notify_all();
    o.wake.wait(lock, [&] { return o.drainDone; });
  }
  o.reader.join();
  o.drain.join();
  {
    std::lock_guard<std::mutex> lock(o.m);
    DropWhatIsLeft(o);
  }
  // The terminal stays: the game's later lines are written there.
  CloseAll({o.pipeOut, o.stopIn, o.stopOut});
  // A write that failed on the full pipe left the standard streams failed.
  std::clearerr(stderr);
  std::cerr.clear();
}

void Say(std::string_view line) {
  if (Outlet* const o = theOutlet.load()) {
    if (o->open.load()) {
      bool put = false;
      {
        std::lock_guard<std::mutex> lock(o->m);
        if (o->open.load()) {
          Put(*o, line);
          put = true;
        }
      }
      if (put) {
        o->wake.notify_all();
        return;
      }
    }
    std::string text(line);
    text += '\n';
    WriteAll(*o, text.data(), text.size());
    return;
  }
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void OutletNewFile() {
  Outlet* const o = theOutlet.load();
  if (o == nullptr) return;
  std::lock_guard<std::mutex> marks(o->marks);
  // Without the pipe a library's lines go straight to the terminal, unjudged.
  if (o->open.load() && !Mark(*o, kNewFile)) o->newFileLost = true;
}

}  // namespace detail

void OpenStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: this one.
    const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

int RunProgram(const std::function<int()>& frontEnd) {
  OpenStandardDescriptors();
  ShareOneArenaUnderALimit();
  int rc = 1;
  try {
    detail::StartOutlet();
    rc = frontEnd();
  } catch (const std::exception& e) {
    // The system refused the game something it cannot go without: a
    // descriptor, memory, a thread.
    const std::string line = detail::RefusalLine(e);
    if (line.empty()) throw;
    detail::Say(line);
  }
  detail::StopOutlet();
  return rc;
}

}  // namespace con
