// The outlet: a pipe on 2, a reader that takes the libraries' lines out of it
// as they come, a ring of the lines for the terminal, and the ends' wait for
// the writer (outlet_terminal.cpp) to pass them on.
#include "outlet/outlet.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// Room for every waiting line at its longest: the lines' number is the
// bound, never the bytes.
constexpr size_t kRingBytes = kOutletWaitingLines * (kOutletLineBytes + 1);

void CopyIn(Outlet& o, uint64_t at, const char* bytes, size_t n) {
  for (size_t done = 0; done < n;) {
    const size_t pos = static_cast<size_t>((at + done) % o.ringSize);
    const size_t part = std::min(n - done, o.ringSize - pos);
    std::copy_n(bytes + done, part, o.ring + pos);
    done += part;
  }
}

// The outlet's lock the calling thread holds, if any: recorded once it is
// taken and cleared before it is let go, so that last words said on the
// thread let go of it (LetGoOfHeldLock).
thread_local std::mutex* lockHeld = nullptr;

// One of the outlet's locks, held and recorded. A thread of the game's
// (`signalsWait`) holds back every signal meanwhile (one sent then waits
// for the lock to be let go), so that no last words on the thread wait on
// the reader, which waits for the lock; the reader holds back none, so that
// a fault of its own there says its last words.
class HeldLock {
 public:
  HeldLock(std::mutex& m, bool signalsWait) : m_(m), signalsWait_(signalsWait) {
    sigset_t every;
    sigfillset(&every);
    if (signalsWait_) ::pthread_sigmask(SIG_BLOCK, &every, &before_);
    m_.lock();
    lockHeld = &m_;
  }
  ~HeldLock() {
    lockHeld = nullptr;
    m_.unlock();
    if (signalsWait_) ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  std::mutex& m_;
  const bool signalsWait_;
  sigset_t before_;
};

void WakeWriter(Outlet& o) {
  if (o.writerAsleep.exchange(false)) Wake(o.wakeWriterIn);
}

// A mark that found the pipe full is lost. So at each line, once every mark
// written has been read, the file is taken as the render thread sees it now.
void Reconcile(Outlet& o) {
  const HeldLock held(o.marksLock, false);
  if (o.marksRead < o.marksWritten) return;
  if (o.newFileLost) o.piped.NewFile();
  o.newFileLost = false;
}

// The reader's line, judged, and passed on or dropped; its own until then,
// for the last words of a fault of the reader's own to count.
void PassLine(Outlet& o) {
  Reconcile(o);
  const std::string line(o.partial, o.partialBytes);
  switch (o.piped.Judge(line)) {
    case LibraryLines::Verdict::Swallow:
      break;
    case LibraryLines::Verdict::Drop:
      o.dropped.fetch_add(1);
      break;
    case LibraryLines::Verdict::Say: {
      const HeldLock held(o.m, false);
      Put(o, line);
      break;
    }
  }
  o.partialBytes = 0;
  WakeWriter(o);
}

// A read of the pipe (as much as it holds at most), fed line by line.
ssize_t ReadAndFeed(Outlet& o, size_t most) {
  char chunk[65536];
  const ssize_t n = ::read(o.pipeOut, chunk, std::min(most, sizeof chunk));
  if (n <= 0) return n;
  o.pipeSpokeMs.store(NowMs());
  const char* const end = chunk + n;
  for (const char* p = chunk; p != end;) {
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
    if (o.partialBytes == kOutletLineBytes) PassLine(o);
    if (o.partialBytes == 0) Reconcile(o);
    const size_t room = std::min(static_cast<size_t>(end - p), kOutletLineBytes - o.partialBytes);
    const char* const stop = std::find_if(p, p + room, [](char c) { return c == '\n' || c == kNewFile; });
    o.partialBytes = static_cast<size_t>(std::copy(p, stop, o.partial + o.partialBytes) - o.partial);
    p = stop;
  }
  return n;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer's report ends the process before the writer could pass it on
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

}  // namespace

void LetGoOfHeldLock() {
  if (std::mutex* const held = std::exchange(lockHeld, nullptr)) held->unlock();
}

void Put(Outlet& o, std::string_view text) {
  const uint64_t head = o.head.load();
  while (!o.lineEnds.empty() && o.lineEnds.front() <= head) o.lineEnds.pop_front();
  do {
    const std::string_view line = text.substr(0, kOutletLineBytes);
    text.remove_prefix(line.size());
    const uint64_t tail = o.tail.load();
    if (o.writerGone.load() || o.lineEnds.size() >= kOutletWaitingLines ||
        tail - head + line.size() + 1 > o.ringSize) {
      o.dropped.fetch_add(1);
      continue;
    }
    CopyIn(o, tail, line.data(), line.size());
    CopyIn(o, tail + line.size(), "\n", 1);
    o.tail.store(tail + line.size() + 1);
    o.lineEnds.push_back(tail + line.size() + 1);
  } while (!text.empty());
}

uint64_t LinesIn(std::string_view bytes, bool& begun) {
  uint64_t n = 0;
  for (const char c : bytes) {
    if (c == kNewFile) continue;
    n += c == '\n' ? 1 : 0;
    begun = c != '\n';
  }
  return n;
}

void AnswerAsk(Outlet& o, bool count, uint64_t asked) {
  bool begun = o.partialBytes > 0;
  // As much as the pipe holds now, and no more: a library that floods on
  // never keeps an end waiting.
  int held = 0;
  if (::ioctl(o.pipeOut, FIONREAD, &held) != 0) held = 0;
  char bytes[4096];
  for (size_t taken = 0; taken < static_cast<size_t>(held);) {
    const size_t most = static_cast<size_t>(held) - taken;
    const ssize_t n = count ? ::read(o.pipeOut, bytes, std::min(sizeof bytes, most)) : ReadAndFeed(o, most);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    taken += static_cast<size_t>(n);
    if (count) o.dropped.fetch_add(LinesIn({bytes, static_cast<size_t>(n)}, begun));
  }
  if (count) {
    o.dropped.fetch_add(begun ? 1 : 0);
    o.partialBytes = 0;
  } else if (o.partialBytes > 0) {
    PassLine(o);
  }
  o.readerMark.store(o.tail.load());
  o.readerAnswered.store(asked);
  Wake(o.wakeWriterIn);
}

void ReadPipe(Outlet& o) {
  LeaveEndingSignalsToOtherThreads();
  UseOwnSignalStack();
  o.readerThread.store(ThisThread());
  // The pipe never finds its end: the outlet's marks keep it open.
  for (;;) {
    pollfd fds[2] = {{o.pipeOut, POLLIN, 0}, {o.wakeReaderOut, POLLIN, 0}};
    if (WaitForWork(o, fds, 2, -1) < 0 && errno != EINTR) Pause();
    if (o.quit.load()) return;
    if (o.writerGone.load()) {
      o.readerStill.store(true);
      for (;;) Pause();
    }
    Drain(o.wakeReaderOut);
    if (o.asks.load() > o.readerAnswered.load()) {
      AnswerAsk(o, false, o.asks.load());
      continue;
    }
    ReadAndFeed(o, SIZE_MAX);
  }
}

void Wake(int fd) { (void)!::write(fd, "", 1); }

void Drain(int fd) {
  char bytes[64];
  while (::read(fd, bytes, sizeof bytes) > 0) {
  }
}

ssize_t IntoPipe(const Outlet& o, const char* bytes, size_t n) {
  if (o.pipeInOwn) return ::write(o.pipeIn, bytes, n);
  iovec what{const_cast<char*>(bytes), n};
  return ::vmsplice(o.pipeIn, &what, 1, SPLICE_F_NONBLOCK);
}

void AwaitPassedOn(Outlet& o, int64_t boundMs, std::atomic<uint64_t>* asked) {
  const auto bound = [&o, boundMs] {
    for (int64_t at = o.giveUpAtMs.load(); boundMs < at && !o.giveUpAtMs.compare_exchange_weak(at, boundMs);) {
    }
  };
  bound();
  // The reader's own last words answer for it, nobody else reading the pipe,
  // before they ask: the writer never takes the line it counts.
  uint64_t ask = o.asks.load() + 1;
  if (ThisThread() == o.readerThread.load()) AnswerAsk(o, true, ask);
  ask = o.asks.fetch_add(1) + 1;
  if (asked != nullptr) asked->store(ask);
  Wake(o.wakeReaderIn);
  Wake(o.wakeWriterIn);
  const int64_t until = boundMs + StallMs() / kCountGraceParts;
  while (o.writerAnswered.load() < ask && NowMs() < until) {
    // Set again each time: the writer's answer to the asks before clears it.
    bound();
    Pause();
  }
}

int64_t EndsBoundMs(Outlet& o) {
  int64_t none = 0;
  const int64_t bound = StallFromNowMs();
  return o.endsBoundMs.compare_exchange_strong(none, bound) ? bound : none;
}

std::atomic<int64_t> outletStallMs{kOutletTimes.stall.count()};
std::atomic<int64_t> outletDroppedEveryMs{kOutletTimes.droppedEvery.count()};
std::atomic<int64_t> outletQuietMs{kOutletTimes.quiet.count()};

int64_t StallMs() { return outletStallMs.load(); }
// The millisecond begun counts for nothing, so that no end gives up before
// the stall.
int64_t StallFromNowMs() { return NowMs() + StallMs() + 1; }
int64_t DroppedEveryMs() { return outletDroppedEveryMs.load(); }

void StartOutlet() {
  static bool tried = false;
  if (std::exchange(tried, true)) return;
  auto* o = new Outlet;
  o->terminal = OwnTerminal(o->terminalKind);
  int lines[2] = {-1, -1}, reader[2] = {-1, -1}, writer[2] = {-1, -1}, scratch[2] = {-1, -1};
  const auto giveUp = [&] {
    for (const int fd :
         {lines[0], lines[1], reader[0], reader[1], writer[0], writer[1], scratch[0], scratch[1], o->terminal,
          o->sentToIt})
      if (fd >= 0) ::close(fd);
    delete[] o->ring;
    delete o;
  };
  // A library's write to 2 waits for the reader, which never waits on the
  // terminal, so that no line is lost uncounted to a full pipe; the
  // reader's reads and the outlet's own bytes never wait, by descriptions
  // of their own, which 2 and its copies never share.
  if (o->terminal < 0 || ::pipe2(lines, O_CLOEXEC) != 0 || ::pipe2(reader, O_CLOEXEC | O_NONBLOCK) != 0 ||
      ::pipe2(writer, O_CLOEXEC | O_NONBLOCK) != 0 || ::pipe2(scratch, O_CLOEXEC | O_NONBLOCK) != 0) {
    giveUp();
    return;
  }
  ::fcntl(lines[0], F_SETFL, O_NONBLOCK);
  o->pipeOut = lines[0];
  o->pipeIn = ::open(("/proc/self/fd/" + std::to_string(lines[1])).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  o->pipeInOwn = o->pipeIn >= 0;
  if (!o->pipeInOwn) o->pipeIn = lines[1];
  o->wakeReaderIn = reader[1];
  o->wakeReaderOut = reader[0];
  o->wakeWriterIn = writer[1];
  o->wakeWriterOut = writer[0];
  o->scratchIn = scratch[1];
  o->scratchOut = scratch[0];
  if (o->terminalKind == Terminal::Shared || o->terminalKind == Terminal::SharedDevice) {
    struct sigaction now {};
    for (int sig = SIGRTMAX; sig >= SIGRTMIN && o->cutSignal == 0; --sig)
      if (::sigaction(sig, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_DFL)
        o->cutSignal = sig;
  }
  sigset_t sent = EndingSignals();
  sigdelset(&sent, SIGPIPE);
  if (o->cutSignal != 0) sigdelset(&sent, o->cutSignal);
  o->sentToIt = ::signalfd(-1, &sent, SFD_NONBLOCK | SFD_CLOEXEC);
  o->ringSize = kRingBytes;
  o->ring = new char[kRingBytes];
  try {
    o->reader = std::thread(ReadPipe, std::ref(*o));
    o->writer = std::thread(WriteTerminal, std::ref(*o));
  } catch (const std::system_error&) {
    // No thread to be had: every line goes straight to the terminal.
    o->quit.store(true);
    Wake(o->wakeReaderIn);
    if (o->reader.joinable()) o->reader.join();
    giveUp();
    return;
  }
  // Both go on to the process's end: no one waits for them.
  o->reader.detach();
  o->writer.detach();
  theOutlet.store(o);
  SendSanitizerReportsTo(2);
  HookTheEnds();
  std::fflush(stderr);
  o->open.store(true);
  ::dup2(lines[1], 2);
  if (o->pipeInOwn) ::close(lines[1]);
}

void StopOutlet() {
  Outlet* const op = theOutlet.load();
  if (op == nullptr || !op->open.load()) return;
  Outlet& o = *op;
  o.stopAsk.store(UINT64_MAX);
  o.open.store(false);
  const int64_t bound = EndsBoundMs(o);
  AwaitPassedOn(o, bound, &o.stopAsk);
  // Passed on within the bound: what a library writes from now on, which 2,
  // still the pipe, holds for the writer, has a stall of its own at the exit.
  if (NowMs() < bound) o.endsBoundMs.store(0);
  // A write that failed on the full pipe left the standard streams failed.
  std::clearerr(stderr);
  std::cerr.clear();
}

void Say(std::string_view line) {
  Outlet* const o = theOutlet.load();
  if (o == nullptr) {
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    return;
  }
  // A line said after the stop waits first for the writer's answer to the
  // stop, whose give-up is the stop's own; it waits a stall from its saying,
  // or less where a line said before it, which gives it up with its own, is
  // still waiting.
  const int64_t bound = StallFromNowMs();
  bool late = false;
  for (;; Pause()) {
    const HeldLock held(o->m, true);
    late = !o->open.load();
    if (!late || o->writerAnswered.load() >= o->stopAsk.load() || NowMs() >= bound) {
      // From the last words on, which give 2 back to the outlet's own
      // description of the terminal, a library writes it itself, and a line
      // of its that the terminal, full, took only part of would have this
      // one run on at its end: this one begins with a newline, which the
      // writer writes with it.
      if (o->terminalKind == Terminal::Own && o->lastWordsBy.load() != 0) Put(*o, std::string(1, '\n').append(line));
      else Put(*o, line);
      break;
    }
  }
  WakeWriter(*o);
  if (late) AwaitPassedOn(*o, bound);
}

void OutletNewFile() {
  Outlet* const o = theOutlet.load();
  if (o == nullptr) return;
  const HeldLock held(o->marksLock, true);
  if (IntoPipe(*o, &kNewFile, 1) == 1) ++o->marksWritten;
  else o->newFileLost = true;
}

}  // namespace detail

}  // namespace con
