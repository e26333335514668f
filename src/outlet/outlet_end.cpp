// The outlet's last words: whatever way the process ends, the writer passes
// on what the outlet holds before the end, which waits for it by what a
// signal handler may do (atomics, read, write, send, poll, ioctl, dup2, tee,
// vmsplice, syscall for the thread's number and tgkill, clock_gettime,
// nanosleep, timer_settime, sigaction, pthread_sigmask, raise), and the end
// then happens as it would have without the outlet. Two calls POSIX does not
// list as safe there: the unlock of the outlet's lock the thread holds, and
// the writer's last words' try_lock of the ring's, each in glibc an atomic
// and at most a futex call, on a lock no handler on the thread can have left
// half taken (a thread of the game's holds back every signal while it takes
// and holds one; the writer never takes the ring's lock but there).
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <ucontext.h>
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

// The window's, while SDL has them (LendQuitSignals).
constexpr int kQuitSignals[] = {SIGINT, SIGTERM};
struct sigaction previousActions[NSIG];
struct sigaction ownAction;
bool lent[NSIG];
std::terminate_handler previousTerminate = nullptr;
// A stack that has overflowed has no room for the handler: it runs on a
// stack of its own, which each of the game's threads has.
constexpr size_t kSignalStackBytes = 64 * 1024;

// An outlet thread's mask as it waits for work (the ending signals held,
// every fault let in), and whether it waits now.
thread_local sigset_t waitingMask;
thread_local volatile sig_atomic_t waitingForWork = 0;

void OnEndingSignal(int sig, siginfo_t* info, void* context) {
  const int saved = errno;
  // A fault sent from outside (kill, tgkill) to one of the outlet's
  // threads, which leave only the ending signals to others: one sent to
  // the process is the game's first thread's to take; one sent to the
  // thread comes again as it next waits for work, held till then, never
  // between a step and its record, which its last words would then count
  // twice or lose. A fault of the thread's own ends it at once.
  const Outlet* const o = theOutlet.load();
  // The writer's timer: a write cut, nothing more.
  if (info->si_code == SI_TIMER && o != nullptr && sig == o->cutSignal && info->si_value.sival_ptr == o) return;
  const pid_t me = ThisThread();
  if (info->si_code <= 0 && o != nullptr && (me == o->readerThread.load() || me == o->writerThread.load())) {
    if (info->si_code == SI_USER && ::syscall(SYS_tgkill, ::getpid(), ::getpid(), sig) == 0) {
      errno = saved;
      return;
    }
    if (waitingForWork == 0) {
      sigaddset(&static_cast<ucontext_t*>(context)->uc_sigmask, sig);
      ::syscall(SYS_tgkill, ::getpid(), me, sig);
      errno = saved;
      return;
    }
  }
  SayLastWords();
  // The end that would have come: the default action (or a sanitizer's
  // handler) takes the signal again as this handler returns, held before
  // or not.
  ::sigaction(sig, &previousActions[sig], nullptr);
  ::raise(sig);
  sigdelset(&static_cast<ucontext_t*>(context)->uc_sigmask, sig);
  errno = saved;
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

bool PipeHolds(const Outlet& o) {
  int held = 0;
  return ::ioctl(o.pipeOut, FIONREAD, &held) == 0 && held > 0;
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
  LetGoOfHeldLock();
  const pid_t me = ThisThread();
  pid_t none = 0;
  if (!o->lastWordsBy.compare_exchange_strong(none, me)) {
    // Said, or being said: by this thread (a fault inside them) nothing more;
    // by another, which this thread's end would cut short, a while to end.
    for (const int64_t until = StallFromNowMs(); none != me && !o->lastWordsSaid.load() && NowMs() < until;) Pause();
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return;
  }
  o->open.store(false);
  if (me == o->writerThread.load()) {
    // Nobody else may write the terminal: what is left is counted.
    WriterLastWords(*o);
  } else {
    const int64_t bound = EndsBoundMs(*o);
    AwaitPassedOn(*o, bound);
    // Only now does 2 go to the terminal: a library writing meanwhile
    // waited in the pipe. What anyone writes on 2 from here on goes to the
    // terminal without the outlet ("terminate called after ..."), after
    // what reached the pipe before, which the writer passes on too. The
    // outlet's own description never waits; the shell's waits as any write
    // there does, so where an exit goes on (its later handlers, the
    // libraries' destructors, the streams' flush), 2 stays the pipe for it.
    if (!exiting || BackOn2(o->terminalKind)) {
      const int64_t leftAt = NowMs();
      ::dup2(o->terminal, 2);
      // A write begun on the pipe before ends there, and the reader may
      // have read it as a pass ended: until a pass leaves the pipe and the
      // ring empty and the count said, and, where the pipe was speaking as
      // 2 left it, until the quiet after that.
      const int64_t quiet = outletQuietMs.load();
      const auto quietAt = [o, quiet, leftAt] { return std::min(o->pipeSpokeMs.load(), leftAt) + quiet; };
      pollfd pipe{o->pipeOut, POLLIN, 0};
      do {
        AwaitPassedOn(*o, bound);
        ::poll(&pipe, 1, static_cast<int>(std::max<int64_t>(std::min(quietAt(), bound) - NowMs(), 1)));
      } while ((PipeHolds(*o) || o->head.load() < o->tail.load() || o->dropped.load() > 0 || NowMs() < quietAt()) &&
               NowMs() < bound);
    }
  }
  o->lastWordsSaid.store(true);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void UseOwnSignalStack() { thread_local SignalStack stack; }

void LeaveEndingSignalsToOtherThreads() {
  const sigset_t ending = EndingSignals();
  ::pthread_sigmask(SIG_BLOCK, &ending, &waitingMask);
  sigorset(&waitingMask, &waitingMask, &ending);
  for (const int sig : kFaults) sigdelset(&waitingMask, sig);
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  ForEachEndingSignal([&set](int sig) { sigaddset(&set, sig); });
  return set;
}

int WaitForWork(const Outlet& o, pollfd* fds, nfds_t n, int64_t ms) {
  const timespec most{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000 * 1'000'000)};
  // The ending signals sent to this thread, which it holds back, watched
  // too: each goes on to the game's first thread, whose end it then is.
  pollfd watched[3];
  std::copy_n(fds, n, watched);
  watched[n] = {o.sentToIt, POLLIN, 0};
  waitingForWork = 1;
  const int ready = ::ppoll(watched, n + 1, ms < 0 ? nullptr : &most, &waitingMask);
  waitingForWork = 0;
  std::copy_n(watched, n, fds);
  for (signalfd_siginfo sent{}; ::read(o.sentToIt, &sent, sizeof sent) == sizeof sent;)
    ::syscall(SYS_tgkill, ::getpid(), ::getpid(), static_cast<int>(sent.ssi_signo));
  return ready;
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
    if (::sigaction(sig, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) == 0 || now.sa_sigaction != OnEndingSignal)
      continue;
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
