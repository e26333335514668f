// The outlet's last words: whatever way the process ends, what the outlet
// holds reaches the real standard error before the end, by what a signal
// handler may do (atomics, read, write, poll, tcgetattr, dup2,
// clock_gettime, nanosleep, sigaction, pthread_sigmask, raise), and the end
// then happens as it would have without the outlet.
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

// kEndingSignals and the real-time signals, as a set.
sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  ForEachEndingSignal([&set](int sig) { sigaddset(&set, sig); });
  return set;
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

void OnExit() { SayLastWords(true); }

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
    if (alive) alive = WriteAll(o, buf, kept) == 0;
  }
}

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

std::atomic<int> signalStacksSetUp{0};

void HoldStill(const std::atomic<bool>* letGo) {
  while (letGo == nullptr || !letGo->load()) Pause();
}

void SayLastWords(bool exiting) {
  Outlet* const o = theOutlet.load();
  if (o == nullptr) return;
  // Nothing that ends the process cuts them short on this thread, whatever
  // the first end was, from before they are claimed: a second end waits for
  // them (one on another thread up to the stall, below). SIGPIPE stays
  // blocked after them: a terminal whose reader has gone fails the writes
  // rather than end the process by another signal than its own.
  const sigset_t ending = EndingSignals();
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &ending, &before);
  sigaddset(&before, SIGPIPE);
  const pid_t me = ThisThread();
  pid_t none = 0;
  if (!o->lockFree.lastWordsBy.compare_exchange_strong(none, me)) {
    // Said, or being said: by this thread (a fault inside them) nothing more;
    // by another, which this thread's end would cut short, a while to end.
    if (none != me) AwaitUpTo(StallMs(), [o] { return o->lockFree.lastWordsSaid.load(); });
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return;
  }
  o->lockFree.open.store(false);
  o->lockFree.dying.store(true);
  int64_t notBegun = 0;
  o->lockFree.endBeganMs.compare_exchange_strong(notBegun, NowMs());
  // The stop's pipe wakes the reader from its wait on the pipe, and the
  // drain from its wait for the shell's writer, so that each comes to hold
  // still at once.
  (void)!::write(o->fixed.stopIn, "", 1);
  // The reader and the drain hold still at their next step; a thread that
  // does not come there within the stall is waited on no longer.
  AwaitUpTo(StallMs(), [o, me] {
    const bool readerStill = !o->lockFree.readerBusy.load() || o->lockFree.readerThread.load() == me;
    const bool drainStill = !o->lockFree.drainBusy.load() || o->lockFree.drainThread.load() == me;
    return readerStill && drainStill;
  });
  bool alive = true;
  const uint64_t tail = o->lockFree.tail.load();
  for (uint64_t h = o->lockFree.head.load(); alive && h < tail;) {
    const size_t at = static_cast<size_t>(h % o->fixed.ringSize);
    const size_t n = static_cast<size_t>(std::min<uint64_t>(tail - h, o->fixed.ringSize - at));
    alive = WriteAll(*o, o->fixed.ring + at, n) == 0;
    h += n;
  }
  o->lockFree.head.store(tail);
  if (const uint64_t n = o->lockFree.dropped.exchange(0); n > 0 && alive) {
    char line[kDroppedLineRoom];
    alive = WriteAll(*o, line, DroppedLine(n, line)) == 0;
  }
  const bool readerEnded = o->lockFree.readerEnded.load();
  if (!readerEnded) {
    // The reader's line not yet in the ring, with the newline it had seen
    // (or the outlet's, at the bound) where it had ended.
    const OutletReader::Line line = o->readerOwn.partialLine.load();
    const size_t bytes = o->readerOwn.partialBytes.load();
    if (line != OutletReader::Line::Passed && alive) alive = WriteAll(*o, o->readerOwn.partial, bytes) == 0;
    if (line == OutletReader::Line::Ended && alive) alive = WriteAll(*o, "\n", 1) == 0;
  }
  // Only now does 2 go to the terminal: a library writing meanwhile waited
  // in the pipe. What the pipe still holds follows ("Assertion ... failed";
  // what was written there once the drain had said the ring's lines).
  // What anyone writes on 2 from here on goes to the terminal without the
  // outlet, by its description of it: its own never waits, and loses what
  // a terminal that takes nothing has no room for; the shell's waits as any
  // write there does. So where an exit goes on, the libraries' destructors
  // and the streams' flush among it, such a description stays off 2
  // (BackOn2): 2 stays the pipe, and the reader, let go, passes on what
  // reaches it.
  if (!exiting || BackOn2(o->fixed.terminalKind)) ::dup2(o->fixed.terminal, 2);
  PassOnThePipe(*o, alive);
  o->lockFree.lastWordsSaid.store(true);
  if (exiting) o->lockFree.readerLetGo.store(true);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void UseOwnSignalStack() { thread_local SignalStack stack; }


void LeaveEndingSignalsToOtherThreads() {
  const sigset_t ending = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
}

void HookTheEnds() {
  UseOwnSignalStack();
  ownAction.sa_sigaction = OnEndingSignal;
  ownAction.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // A second signal that comes before the last words block the ending
  // signals themselves waits as well.
  ownAction.sa_mask = EndingSignals();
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
