// The outlet's last words: whatever way the process ends, what the outlet
// holds reaches the real standard error before the end, by what a signal
// handler may do (atomics, read, write, poll, dup2, clock_gettime, nanosleep,
// sigaction, raise), and the end then happens as it would have without the
// outlet.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <new>
#include <utility>

#include "outlet/outlet_internal.h"

namespace con::detail {
namespace {

// The faults are hooked whoever handles them: a sanitizer's handler that had
// them takes them again after the last words.
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The other signals whose default action ends the process. Each is hooked
// only where it is at its default: one ignored, or handled by someone else,
// stays theirs.
constexpr int kEndingSignals[] = {SIGQUIT, SIGHUP,  SIGTERM, SIGINT,  SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                                  SIGXCPU, SIGXFSZ, SIGSYS,  SIGTRAP, SIGPIPE, SIGIO,   SIGPWR,  SIGSTKFLT};
// Of those, the ones sent to the process as a whole (by kill, a timer, the
// terminal), which the kernel may hand to any thread that does not block them.
constexpr int kSentSignals[] = {SIGQUIT, SIGHUP,  SIGTERM, SIGINT,  SIGUSR1, SIGUSR2, SIGALRM,
                                SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,  SIGPWR};

// The real-time signals: each ends the process by default, and is sent to
// the process as a whole.
template <typename Each>
void ForEachRealTimeSignal(Each each) {
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);
}
// Each signal whose default ends the process: the named ones and the
// real-time ones.
template <typename Each>
void ForEachEndingSignal(Each each) {
  for (int sig : kEndingSignals) each(sig);
  ForEachRealTimeSignal(each);
}
// The window's, while SDL has them (LendQuitSignals).
constexpr int kQuitSignals[] = {SIGINT, SIGTERM};
struct sigaction previousActions[NSIG];
struct sigaction ownAction;
bool lent[NSIG];
std::terminate_handler previousTerminate = nullptr;
// A stack that has overflowed has no room for the handler: it runs on a
// stack of its own, which each of the game's threads has.
constexpr size_t kSignalStackBytes = 64 * 1024;

void OnEndingSignal(int sig, siginfo_t*, void*) {
  const int saved = errno;
  SayLastWords();
  // The end that would have come: the default action (or a sanitizer's
  // handler) takes the signal again as this handler returns.
  ::sigaction(sig, &previousActions[sig], nullptr);
  ::raise(sig);
  errno = saved;
}

bool IsOwnAction(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == OnEndingSignal;
}

bool IsDefault(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

// "terminate called after throwing ..." is written on the real standard
// error, after what the outlet held.
void OnTerminate() {
  SayLastWords();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void OnExit() { SayLastWords(); }

// Naps until `done` holds, for `ms` at most by the clock, however long a busy
// machine makes each nap.
template <typename Done>
void AwaitUpTo(int64_t ms, Done done) {
  const int64_t until = NowMs() + ms;
  while (!done() && NowMs() < until) Pause();
}

// What the pipe still holds, as it is but for the outlet's marks: as much as
// the ring holds at most, so that a library that floods on never keeps the
// end from coming.
void PassOnThePipe(Outlet& o, bool& alive) {
  char buf[4096];
  for (size_t taken = 0; taken < o.fixed.ringSize; taken += sizeof buf) {
    const ssize_t n = ::read(o.readerOwn.pipeOut, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    const size_t kept = static_cast<size_t>(std::remove(buf, buf + n, '\x1c') - buf);
    if (alive) alive = WriteAll(o, buf, kept);
  }
}

// How many threads have seen to their signal stack, ever: the tests' count.
std::atomic<int> signalStacksSetUp{0};

// A thread's stack for the last words, from the thread's start to its end.
class SignalStack {
 public:
  SignalStack() {
    signalStacksSetUp.fetch_add(1);
    // One a sanitizer's runtime gave the thread already serves as well.
    stack_t current{};
    if (::sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
    memory_ = new (std::nothrow) char[kSignalStackBytes];
    if (memory_ == nullptr) return;
    stack_t own{};
    own.ss_sp = memory_;
    own.ss_size = kSignalStackBytes;
    if (::sigaltstack(&own, nullptr) == 0) return;
    delete[] memory_;
    memory_ = nullptr;
  }
  ~SignalStack() {
    if (memory_ == nullptr) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    ::sigaltstack(&off, nullptr);
    delete[] memory_;
  }
  SignalStack(const SignalStack&) = delete;
  SignalStack& operator=(const SignalStack&) = delete;

 private:
  char* memory_ = nullptr;
};

}  // namespace

void HoldStill() {
  for (;;) ::pause();
}

void SayLastWords() {
  Outlet* const o = theOutlet.load();
  if (o == nullptr) return;
  const pid_t me = ThisThread();
  pid_t none = 0;
  if (!o->lockFree.lastWordsBy.compare_exchange_strong(none, me)) {
    // Said, or being said: by this thread (a fault inside them) nothing more;
    // by another, which this thread's end would cut short, a while to end.
    if (none == me) return;
    AwaitUpTo(StallMs(), [o] { return o->lockFree.lastWordsSaid.load(); });
    return;
  }
  // A terminal whose reader has gone fails the writes rather than end the
  // process by another signal than its own.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  o->lockFree.open.store(false);
  o->lockFree.dying.store(true);
  // The reader and the drain hold still at their next step; a thread that
  // does not come there within the stall is waited on no longer.
  AwaitUpTo(StallMs(), [o, me] {
    const bool readerStill = !o->lockFree.readerBusy.load() || o->lockFree.readerThread.load() == me;
    const bool drainStill = !o->lockFree.drainBusy.load() || o->lockFree.drainThread.load() == me;
    return readerStill && drainStill;
  });
  // What anyone writes from now on goes straight to the terminal.
  ::dup2(o->fixed.terminal, 2);
  bool alive = true;
  const uint64_t tail = o->lockFree.tail.load();
  for (uint64_t h = o->lockFree.head.load(); alive && h < tail;) {
    const size_t at = static_cast<size_t>(h % o->fixed.ringSize);
    const size_t n = static_cast<size_t>(std::min<uint64_t>(tail - h, o->fixed.ringSize - at));
    alive = WriteAll(*o, o->fixed.ring + at, n);
    h += n;
  }
  o->lockFree.head.store(tail);
  if (const uint64_t n = o->lockFree.dropped.exchange(0); n > 0 && alive) {
    char line[kDroppedLineRoom];
    alive = WriteAll(*o, line, DroppedLine(n, line));
  }
  if (!o->lockFree.readerEnded.load()) {
    // The reader's line not yet in the ring, with the newline it had seen
    // (or the outlet's, at the bound) where it had ended; then the rest of
    // it and whatever came after ("Assertion ... failed", a sanitizer's
    // words) from the pipe.
    const OutletReader::Line line = o->readerOwn.partialLine.load();
    const size_t bytes = o->readerOwn.partialBytes.load();
    if (line != OutletReader::Line::Passed && alive) alive = WriteAll(*o, o->readerOwn.partial, bytes);
    if (line == OutletReader::Line::Ended && alive) alive = WriteAll(*o, "\n", 1);
    PassOnThePipe(*o, alive);
  }
  o->lockFree.lastWordsSaid.store(true);
}

void UseOwnSignalStack() { thread_local SignalStack stack; }

int SignalStacksSetUp() { return signalStacksSetUp.load(); }

void LeaveSentSignalsToOtherThreads() {
  sigset_t sent;
  sigemptyset(&sent);
  for (int sig : kSentSignals) sigaddset(&sent, sig);
  ForEachRealTimeSignal([&sent](int sig) { sigaddset(&sent, sig); });
  pthread_sigmask(SIG_BLOCK, &sent, nullptr);
}

void HookTheEnds() {
  UseOwnSignalStack();
  ownAction.sa_sigaction = OnEndingSignal;
  ownAction.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // A second end that comes while the last words are said waits for them.
  sigemptyset(&ownAction.sa_mask);
  ForEachEndingSignal([](int sig) { sigaddset(&ownAction.sa_mask, sig); });
  for (int sig : kFaults) ::sigaction(sig, &ownAction, &previousActions[sig]);
  ForEachEndingSignal([](int sig) {
    struct sigaction now {};
    if (::sigaction(sig, nullptr, &now) != 0 || !IsDefault(now)) return;
    previousActions[sig] = now;
    ::sigaction(sig, &ownAction, nullptr);
  });
  previousTerminate = std::set_terminate(OnTerminate);
  std::atexit(OnExit);
  std::at_quick_exit(OnExit);
}

void LendQuitSignals() {
  for (int sig : kQuitSignals) {
    struct sigaction now {};
    if (::sigaction(sig, nullptr, &now) != 0 || !IsOwnAction(now)) continue;
    ::sigaction(sig, &previousActions[sig], nullptr);
    lent[sig] = true;
  }
}

void TakeBackQuitSignals() {
  for (int sig : kQuitSignals) {
    struct sigaction now {};
    if (std::exchange(lent[sig], false) && ::sigaction(sig, nullptr, &now) == 0 && IsDefault(now))
      ::sigaction(sig, &ownAction, nullptr);
  }
}

}  // namespace con::detail
