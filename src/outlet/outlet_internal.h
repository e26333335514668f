#pragma once
// The outlet's parts (outlet.h) and the state its two threads share: the
// pipe on 2, the reader, the ring and the ends' wait for the writer
// (outlet.cpp); the writer, the one thread of the game's that writes the
// terminal, and its
// own thread's last words (outlet_terminal.cpp); and the last words on every
// way out (outlet_end.cpp), which use only what a signal handler may.
// Internal to outlet/.
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/types.h>
#include <time.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>

#include "outlet/outlet.h"

namespace con::detail {

// Room kept for the line that says how many were dropped.
inline constexpr size_t kDroppedLineRoom = 128;

// The signals whose default action ends the process, in two parts. The
// faults are hooked whoever handles them: a sanitizer's handler that had
// them takes them again after the last words.
inline constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The others, each hooked only where it is at its default (one ignored, or
// handled by someone else, stays theirs), and blocked by the outlet's own
// threads and by the last words; the real-time ones are among them
// (ForEachEndingSignal).
inline constexpr int kEndingSignals[] = {SIGQUIT, SIGHUP,  SIGTERM, SIGINT,  SIGUSR1, SIGUSR2,
                                         SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS,
                                         SIGTRAP, SIGPIPE, SIGIO,   SIGPWR,  SIGSTKFLT};
// Each of kEndingSignals, then each real-time signal (whose bounds the C
// library knows only as the program runs).
template <typename Each>
void ForEachEndingSignal(Each each) {
  for (int sig : kEndingSignals) each(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);
}

// The outlet's lock that the calling thread holds, as the thread recorded
// it, let go: the first step of last words said on it there, for an end no
// hold keeps out (abort, std::terminate, a fault of its own), so that the
// reader, which waits for it, passes on what it holds (outlet.cpp).
void LetGoOfHeldLock();

// How the writer reaches the terminal.
enum class Terminal {
  Own,     // a description of the outlet's own that never waits
  Socket,  // a socket, sent to without waiting
  // The shell's description of a file, which never waits for long.
  File,
  // The shell's description of a pipe or of a terminal device, which waits
  // while the terminal takes nothing, and holds the writer alone.
  Shared,
  SharedDevice,
};

// Whether the terminal's description is the standard error again once the
// last words are said, where an exit goes on after them: only where its
// writes never wait on anyone (a reader that stopped, a terminal stopped by
// Ctrl-S). Otherwise 2 stays the outlet's pipe to the process's end.
constexpr bool BackOn2(Terminal kind) { return kind == Terminal::Own || kind == Terminal::File; }

// Which of the libraries' lines are said: each once a file.
class LibraryLines {
 public:
  enum class Verdict { Say, Swallow, Drop };
  Verdict Judge(const std::string& line) {
    if (said_.count(line) != 0) return Verdict::Swallow;
    if (said_.size() >= kOutletRememberedLines) return Verdict::Drop;
    said_.insert(line);
    return Verdict::Say;
  }
  void NewFile() { said_.clear(); }

 private:
  std::unordered_set<std::string> said_;
};

// What the outlet writes into the pipe among the libraries' bytes: a control
// byte that no line of text holds (in UTF-8 and CP932 a byte under 0x20 is
// always a character of its own).
inline constexpr char kNewFile = '\x1c';

struct Outlet {
  // Made by the start and never changed after.
  char* ring = nullptr;  // the lines for the terminal, from `head` to `tail`
  size_t ringSize = 0;
  // The real standard error: a description of the outlet's own whose writes
  // never wait, or where none can be had, the shell's (see Terminal).
  int terminal = -1;
  Terminal terminalKind = Terminal::Own;
  // The pipe on 2: the reader's end, and the writing end by a description
  // of the outlet's own whose writes never wait (2's wait for the reader),
  // or where none can be opened (there is no /proc), 2's (IntoPipe).
  int pipeOut = -1, pipeIn = -1;
  bool pipeInOwn = false;
  // A pipe of the writer's own, where its thread's last words look at what
  // the pipe on 2 holds without taking it.
  int scratchIn = -1, scratchOut = -1;
  // Where the terminal is the shell's description, which waits: the signal
  // of the writer's timer that cuts a write the terminal stops taking (the
  // last real-time one, where it is at its default at the start, so that the
  // outlet takes it), 0 for none; the timer, once the writer has made it.
  int cutSignal = 0;
  timer_t cutTimer{};
  bool cutTimerMade = false;
  // The ending signals sent to one of the outlet's threads, which leave them
  // to others (WaitForWork), but SIGPIPE, which the writer's own writes
  // raise, and the cut's.
  int sentToIt = -1;
  // A byte on each wakes the reader, or the writer.
  int wakeReaderIn = -1, wakeReaderOut = -1, wakeWriterIn = -1, wakeWriterOut = -1;

  // Held by those who put lines in the ring (Put); the writer and the last
  // words never wait for it (the writer's own take it only where it is free).
  std::mutex m;
  std::deque<uint64_t> lineEnds;  // where each waiting line ends

  // Lock-free, for any thread, the last words among them. `tail` moves
  // under `m`, `head` by the writer alone.
  std::atomic<uint64_t> head{0}, tail{0};
  std::atomic<uint64_t> dropped{0};
  std::atomic<bool> open{false};        // the game's lines wait for no one
  // The stop's ask (AwaitPassedOn), UINT64_MAX while it is to come: the
  // lines said after the stop wait for the writer's answer to it.
  std::atomic<uint64_t> stopAsk{0};
  std::atomic<int64_t> pipeSpokeMs{0};  // the reader's last read from the pipe, by the clock
  // The writer's thread's last words: a line put is counted, and the reader
  // holds still for them (readerStill) to the process's end.
  std::atomic<bool> writerGone{false}, readerStill{false};
  std::atomic<bool> writerAsleep{false};
  std::atomic<bool> quit{false};  // the start could not have both threads
  std::atomic<pid_t> readerThread{0}, writerThread{0}, lastWordsBy{0};
  std::atomic<bool> lastWordsSaid{false};
  // The ends' asks (AwaitPassedOn): how many were made; the last the reader
  // has answered, having put in the ring what the pipe held then, and where
  // the ring ended after it; the last the writer has answered, having passed
  // the ring on to there, or given up.
  std::atomic<uint64_t> asks{0}, readerAnswered{0}, readerMark{0}, writerAnswered{0};
  // When the writer gives up on what it holds (the earliest of the asks'
  // bounds), and the bound of the ends, set by the first.
  std::atomic<int64_t> giveUpAtMs{INT64_MAX}, endsBoundMs{0};

  // The marks put in the pipe by OutletNewFile: a mark that finds the pipe
  // full is lost.
  std::mutex marksLock;
  uint64_t marksWritten = 0;
  bool newFileLost = false;

  // The reader's own (its thread's last words, and the writer's once the
  // reader holds still, read them): its line not yet passed on.
  uint64_t marksRead = 0;
  LibraryLines piped;
  char partial[kOutletLineBytes] = {};
  size_t partialBytes = 0;

  // The writer's own (its thread's last words read them): the count line it
  // is to say once `head` reaches `countAt`, and its bytes said so far; a
  // line begun at the terminal, and one given up there, owed its newline.
  uint64_t countSays = 0, countAt = 0, countAsk = 0;
  char countLine[kDroppedLineRoom] = {};
  size_t countBytes = 0, countDone = 0;
  bool lineBegun = false, newlineOwed = false;

  std::thread reader, writer;
};

// The last words read and write these from a signal handler.
static_assert(std::atomic<uint64_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<pid_t>::is_always_lock_free && std::atomic<int64_t>::is_always_lock_free);

// The one outlet, made at the start and never destroyed (its threads go on
// to the process's end); null before the start.
extern std::atomic<Outlet*> theOutlet;

// Under Outlet::m: the text, cut into lines of kOutletLineBytes at most, each
// put in the ring or dropped and counted (outlet.cpp).
void Put(Outlet& o, std::string_view text);
// What the pipe holds, up to what it held as this is called, into the ring
// (or counted, with `count`, by the lines), with the reader's line; then the
// asks up to `asked` answered, as far as the ring ends. The reader's, or its
// thread's last words'.
void AnswerAsk(Outlet& o, bool count, uint64_t asked);
// The lines `bytes` end, the outlet's marks left out; `begun` is whether a
// line is open before them, and after.
uint64_t LinesIn(std::string_view bytes, bool& begun);
// The reader's loop and the writer's, to the process's end (or, where the
// start could not have both, until `quit`).
void ReadPipe(Outlet& o);
void WriteTerminal(Outlet& o);
// A byte on a wake pipe, which never waits; every byte it holds, read.
void Wake(int fd);
void Drain(int fd);
// `n` bytes into the pipe on 2, which never wait there: by the outlet's own
// description, or by vmsplice, which waits on no description's flags (the
// bytes are then the pipe's as they are: `bytes` must never change). -1
// where it has no room for them.
ssize_t IntoPipe(const Outlet& o, const char* bytes, size_t n);
// Asks the reader and the writer to pass on what the ring and the pipe hold
// now, the ask's number stored in `ask` where one is given, and waits for
// them until `boundMs` (and the count's grace after it) by the clock. Safe
// in a signal handler.
void AwaitPassedOn(Outlet& o, int64_t boundMs, std::atomic<uint64_t>* ask = nullptr);
// The bound of the ends: the first one's start and the stall.
int64_t EndsBoundMs(Outlet& o);
// The writer's thread's last words: what it holds, and what the pipe holds,
// counted in one line where the terminal has room for it, and the pipe left
// full, so that no line is written there uncounted.
void WriterLastWords(Outlet& o);

// The terminal's side (outlet_terminal.cpp), each safe in a signal handler
// but OwnTerminal.
// A description of the standard error on 2 whose writes never wait, the
// shell's left as it was: a pipe or a device opened anew, or the
// controlling terminal opened by /dev/tty where 2 is that terminal; a
// socket, sent to with MSG_DONTWAIT. Where none can be opened (the pipe or
// the device is another user's, or there is no /proc), or for a file,
// which never waits for long, the shell's itself, never changed (see
// Terminal).
int OwnTerminal(Terminal& kind);
// "vorlanis: N lines for the standard error dropped\n" into `out` (at least
// kDroppedLineRoom bytes); its length.
size_t DroppedLine(uint64_t n, char* out);
// Tests' seam: the outlet's times in milliseconds, kOutletTimes's unless the
// tests (outlet_testing.h) have set others since.
extern std::atomic<int64_t> outletStallMs, outletDroppedEveryMs, outletQuietMs;
int64_t StallMs();
// When a stall begun now ends, by the clock.
int64_t StallFromNowMs();
int64_t DroppedEveryMs();
// The monotonic clock in milliseconds.
int64_t NowMs();
// Spends about a millisecond.
void Pause();
pid_t ThisThread();

// The last words (outlet_end.cpp): what the outlet holds reaches the
// terminal, the ring's lines before 2 is put back on it. Once a process; a
// second caller waits for the first up to the stall. Safe in a signal
// handler. An exit goes on after them (`exiting`): 2 then stays the pipe
// where the terminal is the shell's description, which would wait.
void SayLastWords(bool exiting = false);
// The hooks by which every way out says them: exit, quick_exit,
// std::terminate and the signals that end the process.
void HookTheEnds();
// Called by the outlet's own threads: kEndingSignals and the real-time
// ones are taken on another thread, and a fault sent to one of them from
// outside comes as it waits for work (WaitForWork), held till then, so that
// none lands between a step of theirs and its record (bytes written but
// not yet marked, read but not yet kept), which the last words would then
// count twice or lose. A fault of their own ends them at once.
void LeaveEndingSignalsToOtherThreads();
// poll() by an outlet thread as it waits for work (two descriptors at
// most), which passes an ending signal sent to the thread on to the game's
// first thread.
int WaitForWork(const Outlet& o, pollfd* fds, nfds_t n, int64_t ms);
// kEndingSignals and the real-time signals, as a set.
sigset_t EndingSignals();
// Tests' seam: how many threads have seen to a signal stack of their own
// (UseOwnSignalStack), ever, the tests' count (outlet_testing.h).
extern std::atomic<int> signalStacksSetUp;

}  // namespace con::detail
