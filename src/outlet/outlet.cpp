// The outlet: a pipe on 2, a reader that takes the libraries' lines out of it
// as they come, a ring of the lines for the terminal, and a drain, the one
// thread that waits on the real standard error while the game runs.
#include "outlet/outlet.h"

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

#include "outlet/outlet_internal.h"

namespace con {
namespace detail {

std::atomic<Outlet*> theOutlet{nullptr};

namespace {

// Room for every waiting line at its longest, and for a count of the dropped
// ones besides: the lines' number is the bound, never the bytes.
constexpr size_t kRingBytes = kOutletWaitingLines * (kOutletLineBytes + 1) + 2 * kDroppedLineRoom;

void CopyIn(Outlet& o, uint64_t at, const char* bytes, size_t n) {
  for (size_t done = 0; done < n;) {
    const size_t pos = static_cast<size_t>((at + done) % o.fixed.ringSize);
    const size_t part = std::min(n - done, o.fixed.ringSize - pos);
    std::copy_n(bytes + done, part, o.fixed.ring + pos);
    done += part;
  }
}

// Under the lock: the count of the lines dropped so far, after the lines the ring
// holds; it always has room.
void PutDroppedLine(Outlet& o) {
  char line[kDroppedLineRoom];
  o.locked.droppedLineSays = o.lockFree.dropped.exchange(0);
  const size_t n = DroppedLine(o.locked.droppedLineSays, line);
  const uint64_t tail = o.lockFree.tail.load();
  CopyIn(o, tail, line, n);
  o.lockFree.tail.store(tail + n);
  o.locked.droppedLineEnd = tail + n;
}

// Under the lock, at a stop that gave up on the terminal: what it would not take
// goes, counted (the count it was to say among it), rather than after the
// lines said later.
void DropWhatIsLeft(Outlet& o) {
  const uint64_t head = o.lockFree.head.load();
  for (const uint64_t end : o.locked.lineEnds)
    if (end > head) o.lockFree.dropped.fetch_add(1);
  if (o.locked.droppedLineEnd > head) o.lockFree.dropped.fetch_add(o.locked.droppedLineSays);
  o.locked.lineEnds.clear();
  o.lockFree.head.store(o.lockFree.tail.load());
}

// What the ring holds now, from its head, for the drain: each write is a
// step of the drain's, and the head moves past what the terminal took
// before the last words may look.
class RingLines final : public Writing {
 public:
  explicit RingLines(Outlet& o) : o_(o), end_(o.lockFree.tail.load()) {}
  std::string_view Left() override {
    BeginStep(o_, o_.lockFree.drainBusy);
    const uint64_t h = o_.lockFree.head.load();
    if (h >= end_) {
      o_.lockFree.drainBusy.store(false);
      return {};
    }
    const size_t at = static_cast<size_t>(h % o_.fixed.ringSize);
    return {o_.fixed.ring + at, static_cast<size_t>(std::min<uint64_t>(end_ - h, o_.fixed.ringSize - at))};
  }
  void Took(size_t n) override {
    o_.lockFree.head.fetch_add(n);
    o_.lockFree.drainBusy.store(false);
  }

 private:
  Outlet& o_;
  const uint64_t end_;
};

void Drain(Outlet& o) {
  // SIGPIPE among them: a terminal whose reader has gone makes a write fail
  // here, and the signal it sends ends nothing.
  LeaveEndingSignalsToOtherThreads();
  UseOwnSignalStack();
  o.lockFree.drainThread.store(ThisThread());
  using Clock = std::chrono::steady_clock;
  const auto every = [] { return std::chrono::milliseconds(DroppedEveryMs()); };
  Clock::time_point lastCount = Clock::now() - every();
  std::unique_lock<std::mutex> lock(o.locked.m);
  for (;;) {
    // The reader puts nothing more in the ring.
    const bool ended = o.locked.readerAtStop || o.lockFree.readerEnded.load();
    if (o.lockFree.dropped.load() > 0 && o.locked.droppedLineEnd <= o.lockFree.head.load() &&
        (ended || Clock::now() - lastCount >= every())) {
      PutDroppedLine(o);
      lastCount = Clock::now();
    }
    if (o.lockFree.head.load() != o.lockFree.tail.load()) {
      const bool stopping = o.locked.stopping;
      lock.unlock();
      // While the game runs, the drain waits on the terminal as long as it
      // takes; from the stop on, until it has taken nothing for the stall.
      RingLines lines(o);
      const Written w = WriteAll(o, lines, !stopping);
      lock.lock();
      if (w == Written::Stalled) break;
      // Nobody to tell: what the terminal would have had goes.
      if (w == Written::Gone) o.lockFree.head.store(o.lockFree.tail.load());
      continue;
    }
    if (ended && o.lockFree.dropped.load() == 0) break;
    if (ended) continue;
    if (o.lockFree.dropped.load() > 0) o.locked.wake.wait_until(lock, lastCount + every());
    else o.locked.wake.wait(lock);
  }
  o.locked.drainDone = true;
  lock.unlock();
  o.locked.wake.notify_all();
}

// Under the marks' lock.
bool Mark(Outlet& o, char mark) {
  if (o.marks.in < 0 || ::write(o.marks.in, &mark, 1) != 1) return false;
  ++o.marks.written;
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

void Put(Outlet& o, std::string_view text) {
  const uint64_t head = o.lockFree.head.load();
  while (!o.locked.lineEnds.empty() && o.locked.lineEnds.front() <= head) o.locked.lineEnds.pop_front();
  do {
    const std::string_view line = text.substr(0, kOutletLineBytes);
    text.remove_prefix(line.size());
    const uint64_t tail = o.lockFree.tail.load();
    if (o.locked.lineEnds.size() >= kOutletWaitingLines ||
        tail - head + line.size() + 1 > o.fixed.ringSize - kDroppedLineRoom) {
      o.lockFree.dropped.fetch_add(1);
      continue;
    }
    CopyIn(o, tail, line.data(), line.size());
    CopyIn(o, tail + line.size(), "\n", 1);
    o.lockFree.tail.store(tail + line.size() + 1);
    o.locked.lineEnds.push_back(tail + line.size() + 1);
  } while (!text.empty());
}

// One step of the reader's or the drain's, between which the last words may
// hold the thread still (until `letGo` holds, where it is named).
void BeginStep(Outlet& o, std::atomic<bool>& busy, const std::atomic<bool>* letGo) {
  busy.store(true);
  if (!o.lockFree.dying.load()) return;
  busy.store(false);
  HoldStill(letGo);
  busy.store(true);
}

std::atomic<int64_t> outletStallMs{kOutletTimes.stall.count()};
std::atomic<int64_t> outletDroppedEveryMs{kOutletTimes.droppedEvery.count()};

int64_t StallMs() { return outletStallMs.load(); }
int64_t PipeQuietMs() { return StallMs() / kPipeQuietParts; }
int64_t DroppedEveryMs() { return outletDroppedEveryMs.load(); }

void StartOutlet() {
  static bool tried = false;
  if (std::exchange(tried, true)) return;
  auto* o = new Outlet;
  o->fixed.terminal = OwnTerminal(o->fixed.terminalKind);
  const bool shared = o->fixed.terminalKind == Terminal::Shared || o->fixed.terminalKind == Terminal::SharedDevice;
  int lines[2] = {-1, -1}, stop[2] = {-1, -1}, ask[2] = {-1, -1}, done[2] = {-1, -1};
  const auto giveUp = [&] {
    CloseAll({lines[0], lines[1], stop[0], stop[1], ask[0], ask[1], done[0], done[1], o->fixed.terminal});
    delete o;
  };
  // Only the reader's end of the lines' pipe never waits: a library's write
  // to 2 waits for the reader, which never waits on the terminal, so that no
  // line is lost uncounted to a full pipe. The outlet's own marks never
  // wait, on a description of their own. The shell's writer waits for its
  // asks alone.
  if (o->fixed.terminal < 0 || ::pipe2(lines, O_CLOEXEC) != 0 || ::pipe2(stop, O_CLOEXEC | O_NONBLOCK) != 0 ||
      (shared && (::pipe2(ask, O_CLOEXEC) != 0 || ::pipe2(done, O_CLOEXEC | O_NONBLOCK) != 0))) {
    giveUp();
    return;
  }
  ::fcntl(lines[0], F_SETFL, O_NONBLOCK);
  if (shared) ::fcntl(ask[1], F_SETFL, O_NONBLOCK);
  o->readerOwn.pipeOut = lines[0];
  o->fixed.stopIn = stop[1];
  o->fixed.stopOut = stop[0];
  o->writer.askIn = ask[1];
  o->writer.askOut = ask[0];
  o->writer.doneIn = done[1];
  o->writer.doneOut = done[0];
  o->marks.in = ::open(("/proc/self/fd/" + std::to_string(lines[1])).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  o->fixed.ringSize = kRingBytes;
  o->fixed.ring = new char[kRingBytes];
  try {
    if (shared) o->shellWriter = std::thread(WriteForTheShell, std::ref(*o));
    o->reader = std::thread(ReadPipe, std::ref(*o));
    o->drain = std::thread(Drain, std::ref(*o));
  } catch (const std::system_error&) {
    // No thread to be had: every line goes straight to the terminal. Those
    // that started end as nobody can write to them any more.
    CloseAll({o->marks.in, ask[1]});
    ::close(std::exchange(lines[1], -1));
    ask[1] = -1;
    if (o->reader.joinable()) {
      {
        std::lock_guard<std::mutex> lock(o->locked.m);
        o->locked.passingOn = true;
      }
      (void)!::write(o->fixed.stopIn, "", 1);
      o->locked.wake.notify_all();
      o->reader.join();
    }
    if (o->shellWriter.joinable()) o->shellWriter.join();
    delete[] o->fixed.ring;
    giveUp();
    return;
  }
  // The reader and the shell's writer go on to the process's end: no one
  // waits for them.
  o->reader.detach();
  if (o->shellWriter.joinable()) o->shellWriter.detach();
  theOutlet.store(o);
  SendSanitizerReportsTo(2);
  HookTheEnds();
  std::fflush(stderr);
  o->lockFree.open.store(true);
  ::dup2(lines[1], 2);
  ::close(lines[1]);
}

void StopOutlet() {
  Outlet* const op = theOutlet.load();
  if (op == nullptr || !op->lockFree.open.exchange(false)) return;
  Outlet& o = *op;
  {
    std::lock_guard<std::mutex> lock(o.marks.m);
    CloseAll({o.marks.in});
    o.marks.in = -1;
  }
  // The ring's lines first, until the terminal has taken nothing for the
  // stall; a library writing meanwhile waits in the pipe.
  o.lockFree.endBeganMs.store(NowMs());
  {
    std::lock_guard<std::mutex> lock(o.locked.m);
    o.locked.stopping = true;
  }
  (void)!::write(o.fixed.stopIn, "", 1);
  o.locked.wake.notify_all();
  {
    std::unique_lock<std::mutex> lock(o.locked.m);
    o.locked.wake.wait(lock, [&] { return o.locked.drainDone; });
    // Given up on, the terminal loses what it would not take, counted.
    DropWhatIsLeft(o);
  }
  o.drain.join();
  // Then what the pipe holds follows, passed on by the reader. A
  // description of the terminal that never waits is the standard error
  // again; the shell's of a pipe, a terminal device or a socket, which
  // would, never (BackOn2).
  if (BackOn2(o.fixed.terminalKind)) ::dup2(o.fixed.terminal, 2);
  // Every write begun on the pipe before ends, its bytes passed on, before
  // the stop returns: the pipe has found its end (nobody writes on it any
  // more), or has said nothing for a part of the stall (where someone keeps
  // a copy of the old 2), or the stall is over.
  {
    std::unique_lock<std::mutex> lock(o.locked.m);
    o.lockFree.pipeSpokeMs.store(NowMs());
    o.locked.passingOn = true;
    o.locked.wake.notify_all();
    const int64_t until = o.lockFree.endBeganMs.load() + StallMs();
    for (;;) {
      const int64_t now = NowMs(), quietAt = o.lockFree.pipeSpokeMs.load() + PipeQuietMs();
      if (o.lockFree.readerEnded.load() || now >= quietAt || now >= until) break;
      o.locked.wake.wait_for(lock, std::chrono::milliseconds(std::min(quietAt, until) - now));
    }
  }
  // The terminal stays: the game's later lines are written there. So does
  // the pipe, with its reader, to the process's end: a write to it never
  // waits for good, nor ends the game by a SIGPIPE.
  // A write that failed on the full pipe left the standard streams failed.
  std::clearerr(stderr);
  std::cerr.clear();
}

void Say(std::string_view line) {
  if (Outlet* const o = theOutlet.load()) {
    if (o->lockFree.open.load()) {
      bool put = false;
      {
        std::lock_guard<std::mutex> lock(o->locked.m);
        if (o->lockFree.open.load()) {
          Put(*o, line);
          put = true;
        }
      }
      if (put) {
        o->locked.wake.notify_all();
        return;
      }
    }
    std::string text(line);
    text += '\n';
    (void)WriteAll(*o, text.data(), text.size());
    return;
  }
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void OutletNewFile() {
  Outlet* const o = theOutlet.load();
  if (o == nullptr) return;
  std::lock_guard<std::mutex> marks(o->marks.m);
  // Without the pipe a library's lines go straight to the terminal, unjudged.
  if (o->lockFree.open.load() && !Mark(*o, kNewFile)) o->marks.newFileLost = true;
}

}  // namespace detail

}  // namespace con
