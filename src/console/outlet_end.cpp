// The outlet's last words: whatever way the process ends, what the outlet
// holds reaches the real standard error before the end, by what a signal
// handler may do (atomics, read, write, poll, dup2, nanosleep, sigaction,
// raise), and the end then happens as it would have without the outlet.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>

#include "console/outlet_internal.h"

namespace con::detail {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousActions[NSIG];
std::terminate_handler previousTerminate = nullptr;
// A stack that has overflowed has no room for the handler: it runs on a
// stack of its own, on the thread that hooked the ends (the game's).
constexpr size_t kSignalStackBytes = 64 * 1024;
alignas(16) char signalStack[kSignalStackBytes];

void OnFatalSignal(int sig, siginfo_t*, void*) {
  const int saved = errno;
  SayLastWords();
  // The end that would have come: the default action (or a sanitizer's
  // handler) takes the signal again as this handler returns.
  ::sigaction(sig, &previousActions[sig], nullptr);
  ::raise(sig);
  errno = saved;
}

// "terminate called after throwing ..." is written on the real standard
// error, after what the outlet held.
void OnTerminate() {
  SayLastWords();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void OnExit() { SayLastWords(); }

// What the pipe still holds, as it is but for the outlet's marks: as much as
// the ring holds at most, so that a library that floods on never keeps the
// end from coming.
void PassOnThePipe(const Outlet& o, int stallMs, bool& alive) {
  char buf[4096];
  for (size_t taken = 0; taken < o.ringSize; taken += sizeof buf) {
    const ssize_t n = ::read(o.pipeOut, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    const size_t kept = static_cast<size_t>(std::remove(buf, buf + n, '\x1c') - buf);
    if (alive) alive = WriteAll(o, buf, kept, stallMs);
  }
}

}  // namespace

void HoldStill() {
  for (;;) ::pause();
}

void SayLastWords() {
  Outlet* const o = theOutlet.load();
  if (o == nullptr) return;
  const pid_t me = ThisThread();
  const int stallMs = static_cast<int>(o->times.stall.count());
  pid_t none = 0;
  if (!o->lastWordsBy.compare_exchange_strong(none, me)) {
    // Said, or being said: by this thread (a fault inside them) nothing more;
    // by another, which this thread's end would cut short, a while to end.
    if (none == me) return;
    for (int i = 0; i < stallMs && !o->lastWordsSaid.load(); ++i) Pause();
    return;
  }
  // A terminal whose reader has gone fails the writes rather than end the
  // process by another signal than its own.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  o->open.store(false);
  o->dying.store(true);
  // The reader and the drain hold still at their next step; a thread that
  // does not come there within the stall is waited on no longer.
  for (int i = 0; i < stallMs; ++i) {
    const bool readerStill = !o->readerBusy.load() || o->readerThread.load() == me;
    const bool drainStill = !o->drainBusy.load() || o->drainThread.load() == me;
    if (readerStill && drainStill) break;
    Pause();
  }
  // What anyone writes from now on goes straight to the terminal.
  ::dup2(o->terminal, 2);
  bool alive = true;
  const uint64_t tail = o->tail.load();
  for (uint64_t h = o->head.load(); alive && h < tail;) {
    const size_t at = static_cast<size_t>(h % o->ringSize);
    const size_t n = static_cast<size_t>(std::min<uint64_t>(tail - h, o->ringSize - at));
    alive = WriteAll(*o, o->ring + at, n, stallMs);
    h += n;
  }
  o->head.store(tail);
  if (const uint64_t n = o->dropped.exchange(0); n > 0 && alive) {
    char line[kDroppedLineRoom];
    alive = WriteAll(*o, line, DroppedLine(n, line), stallMs);
  }
  if (!o->readerEnded.load()) {
    // The reader's unended line, then the rest of it and whatever came after
    // ("Assertion ... failed", a sanitizer's words) from the pipe.
    if (alive) alive = WriteAll(*o, o->partial.data(), o->partial.size(), stallMs);
    PassOnThePipe(*o, stallMs, alive);
  }
  o->lastWordsSaid.store(true);
}

void HookTheEnds() {
  // One a sanitizer's runtime gave the thread already serves as well.
  stack_t current {};
  if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    stack_t own {};
    own.ss_sp = signalStack;
    own.ss_size = sizeof signalStack;
    ::sigaltstack(&own, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int sig : kFatalSignals) ::sigaction(sig, &action, &previousActions[sig]);
  previousTerminate = std::set_terminate(OnTerminate);
  std::atexit(OnExit);
}

}  // namespace con::detail
