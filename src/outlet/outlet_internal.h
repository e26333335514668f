#pragma once
// The outlet's parts (outlet.h): the state its threads share, the
// terminal's own writes (outlet_terminal.cpp) and the last words
// (outlet_end.cpp), which use only what a signal handler may. Internal to
// outlet/.
#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>

#include "outlet/outlet.h"

namespace con::detail {

// Room kept in the ring for the line that says how many were dropped.
inline constexpr size_t kDroppedLineRoom = 128;

// What a terminal device that polls writable always has room for: a
// pseudo-terminal's room is counted in buffers of 256 bytes, and poll says
// it is writable with one of them free; a serial line or the console says
// so only with more room. The most the outlet writes there at once on the
// shell's description (Terminal::SharedDevice).
inline constexpr size_t kDeviceRoom = 256;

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

// How the outlet's writes reach the terminal without waiting on it.
enum class Terminal {
  Own,     // a description of the outlet's own that never waits
  Socket,  // a socket, sent to without waiting
  // The shell's description of a file, which never waits for long.
  File,
  // The shell's description of a pipe, which waits: written once poll says
  // it has room, PIPE_BUF bytes at most, which a pipe with room takes
  // whole, and by the shell's writer alone (OutletWriter).
  Shared,
  // The shell's description of a terminal device, which waits: written
  // once poll says it has room, in pieces that a terminal with room takes
  // whole (kDeviceRoom), and by the shell's writer alone (OutletWriter).
  SharedDevice,
};

// Whether the terminal's description is the standard error again once the
// ring's lines are said: only where its writes never wait on anyone (a
// reader that stopped, a terminal stopped by Ctrl-S). Otherwise 2 stays the
// outlet's pipe to the process's end, and the reader passes on what
// reaches it.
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

// The outlet's state, one part for each owner, so that what a thread may
// touch, and how, is told by the part it reaches into.

// Made by the start before the threads begin and never changed after: read
// by any thread, the last words among them.
struct OutletFixed {
  // The lines for the terminal: a ring of bytes, which the drain (or the
  // last words, once the drain is held) takes from `head` to `tail`.
  char* ring = nullptr;
  size_t ringSize = 0;
  // The real standard error: a description of the outlet's own whose writes
  // never wait, or where none can be had, the shell's, written only as far
  // as poll says it takes without waiting (see OwnTerminal and WriteOnce).
  int terminal = -1;
  Terminal terminalKind = Terminal::Own;
  // The stop's pipe, written to once, at the stop.
  int stopIn = -1, stopOut = -1;
};

// What `m` guards: held by those who put lines in the ring, by the drain
// between its writes and by the stop; the last words never take it.
struct OutletLocked {
  std::mutex m;
  std::condition_variable wake;  // the drain's: a line, a drop or the end
  std::deque<uint64_t> lineEnds;  // where each waiting line ends
  uint64_t droppedLineEnd = 0;    // where the last count said ends
  uint64_t droppedLineSays = 0;   // the count it says
  // The stop's steps: it has begun (the drain then writes until the
  // terminal has taken nothing for the stall); the reader has put in the
  // ring what the pipe held then (until it found it empty, or for the stall
  // at most) and puts nothing more there; the drain has said what the ring
  // held (or given up) and ended; the reader may pass what reaches the pipe
  // on to the terminal itself.
  bool stopping = false;
  bool readerAtStop = false;
  bool drainDone = false;
  bool passingOn = false;
};

// What any thread touches without a lock, a signal handler's last words
// among them: lock-free atomics alone.
struct OutletLockFree {
  // The ring's ends: `tail` moves under OutletLocked::m; `head` as the
  // drain writes (or drops what a terminal gone would not take), as the stop
  // drops what a terminal given up on would not take (DropWhatIsLeft), or as
  // the last words write.
  std::atomic<uint64_t> head{0}, tail{0};
  std::atomic<uint64_t> dropped{0};
  std::atomic<bool> open{false};         // the game's lines go into the ring
  // Set under OutletLocked::m: the reader has passed on all it will, every
  // writer of the pipe gone.
  std::atomic<bool> readerEnded{false};
  // Whether the terminal has taken nothing for the stall since it was last
  // given up on, after which no write waits on it again until it takes
  // something.
  std::atomic<bool> stalled{false};
  // When the reader last passed on bytes of the pipe's, once passing on.
  std::atomic<int64_t> pipeSpokeMs{0};
  // Since when the terminal has taken nothing, by the clock (NowMs), as the
  // writes found it; 0 while it takes.
  std::atomic<int64_t> silentSinceMs{0};
  // When the end began: the stop, or the last words where no stop came
  // before them; 0 before. The stall runs from then at the earliest.
  std::atomic<int64_t> endBeganMs{0};

  // The last words: once set, the reader and the drain hold still at their
  // next step, and whoever says them takes what is left.
  std::atomic<bool> dying{false};
  std::atomic<bool> readerBusy{false}, drainBusy{false};
  std::atomic<pid_t> readerThread{0}, drainThread{0};
  std::atomic<pid_t> lastWordsBy{0};
  std::atomic<bool> lastWordsSaid{false};
  // After an exit's last words, while the exit goes on (its later handlers,
  // the libraries' destructors, the flush of the streams), the reader no
  // longer holds still: it passes on what reaches the pipe, so that no
  // write there waits for good.
  std::atomic<bool> readerLetGo{false};
};

// The marks written into the pipe by the outlet's own end, which never
// wait: a mark that finds the pipe full is lost. All under its own `m`.
struct OutletMarks {
  std::mutex m;
  int in = -1;
  uint64_t written = 0;
  bool newFileLost = false;
};

// The reader thread's, but for two others: the start sets `pipeOut` before
// the reader runs (and nobody closes it once the outlet has started, so that
// a write to the pipe never finds it without a reader); the last words read
// `pipeOut` (once the reader holds still or has ended) and the line below
// (once it holds still), or both once the stall has passed without its
// holding still, while it may still be at work (the line's length and state
// are atomics for that).
struct OutletReader {
  int pipeOut = -1;
  uint64_t marksRead = 0;
  LibraryLines piped;
  // The line not yet passed on, where the last words may read it whatever
  // the reader was doing: its bytes (up to `partialBytes`), and whether it
  // has ended (its newline, or the outlet's at the bound, still owed) or has
  // been put in the ring (or swallowed, or counted).
  enum class Line { Open, Ended, Passed };
  char partial[kOutletLineBytes] = {};
  std::atomic<size_t> partialBytes{0};
  std::atomic<Line> partialLine{Line::Open};
};

// The last words read and write these from a signal handler.
static_assert(std::atomic<uint64_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<pid_t>::is_always_lock_free && std::atomic<size_t>::is_always_lock_free &&
              std::atomic<OutletReader::Line>::is_always_lock_free);

// The one thread that writes on the shell's description (Terminal::Shared
// and SharedDevice), a piece at a time, for whoever asks: a write there
// that the terminal stops taking between the look for room and the write
// (a Ctrl-S typed then, another program writing the same terminal) waits
// inside the terminal, and so only this thread ever waits there; whoever
// asked waits for it no longer than the stall, and the end leaves it
// behind. Asked and answered by a byte on a pipe each, so that the last
// words may ask it from a signal handler.
struct OutletWriter {
  int askIn = -1, askOut = -1;    // a byte for each piece asked for
  int doneIn = -1, doneOut = -1;  // a byte for each piece written
  // The pieces asked for and written, counted.
  std::atomic<uint32_t> asked{0}, written{0};
  // Someone has the piece: one asks at a time.
  std::atomic<bool> taken{false};
  char piece[PIPE_BUF] = {};
  size_t bytes = 0;
  ssize_t wrote = 0;
  int error = 0;
  // The piece whose asker stopped waiting for it, which the writer may
  // still write once the terminal takes again; 0 when none.
  uint32_t leftBehind = 0;
};

struct Outlet {
  OutletFixed fixed;
  OutletLocked locked;
  OutletLockFree lockFree;
  OutletMarks marks;
  OutletReader readerOwn;
  OutletWriter writer;
  // The start's and the stop's, both on the game's thread. The reader and
  // the shell's writer (where there is one) go on to the process's end.
  std::thread reader, drain, shellWriter;
};

// The one outlet, made at the start and never destroyed (a thread held still
// at the process's end still holds it); null before the start.
extern std::atomic<Outlet*> theOutlet;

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
// Under OutletLocked::m: the text, cut into lines of kOutletLineBytes at
// most, each put in the ring or dropped and counted (outlet.cpp).
void Put(Outlet& o, std::string_view text);
// One step of the reader's or the drain's, between which the last words may
// hold the thread still (until `letGo` holds, where it is named).
void BeginStep(Outlet& o, std::atomic<bool>& busy, const std::atomic<bool>* letGo = nullptr);
// The reader's loop (outlet_reader.cpp), to the process's end or until every
// writer of the pipe is gone.
void ReadPipe(Outlet& o);
// The shell's writer's loop (OutletWriter), to the process's end.
void WriteForTheShell(Outlet& o);
// One write that never waits: save on the shell's description, where the
// shell's writer writes it and its asker waits `waitMs` at most (or, with
// `untilStop`, until the stop's pipe speaks) for a write that the terminal
// stopped taking between the look and the write. What was written, or -1
// with errno (EAGAIN where the terminal takes nothing now, EINTR where the
// wait for the shell's writer ended first).
ssize_t WriteOnce(Outlet& o, const char* bytes, size_t n, int64_t waitMs, bool untilStop = false);

enum class Written { All, Gone, Stalled };
// What a write loop writes, a piece at a time.
class Writing {
 public:
  // What is left to write; empty once all is written.
  virtual std::string_view Left() = 0;
  // What the last write took of it: `n` bytes, or none.
  virtual void Took(size_t n) = 0;

 protected:
  ~Writing() = default;
};
// The one loop by which the outlet writes on the terminal. Where it takes
// nothing for now, waits on it until it has taken nothing for the stall (no
// wait where it was given up on already, until it takes something again);
// with `untilStop`, without bound until the stop's pipe speaks, and the
// stall from then on. A write the terminal holds (WriteOnce) waits what is
// left of the stall, or with `untilStop`, until the stop.
Written WriteAll(Outlet& o, Writing& what, bool untilStop = false);
// The bytes, all of them: how many were not written.
size_t WriteAll(Outlet& o, const char* bytes, size_t n);
// "vorlanis: N lines for the standard error dropped\n" into `out` (at least
// kDroppedLineRoom bytes); its length.
size_t DroppedLine(uint64_t n, char* out);
// Tests' seam: the outlet's times in milliseconds, kOutletTimes's unless the
// tests (outlet_testing.h) have set others since.
extern std::atomic<int64_t> outletStallMs, outletDroppedEveryMs;
int64_t StallMs();
// How long the pipe says nothing at the stop before every write begun on it
// is taken for ended (kPipeQuietParts).
int64_t PipeQuietMs();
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
// where the terminal is the shell's description, which would wait, and the
// reader passes on what reaches the pipe from then on.
void SayLastWords(bool exiting = false);
// The hooks by which every way out says them: exit, quick_exit,
// std::terminate and the signals that end the process.
void HookTheEnds();
// Called by the outlet's own threads: kEndingSignals and the real-time
// ones are taken on another thread, so that none lands between a step of
// theirs and its record (a chunk written but not yet marked, bytes read but
// not yet kept), which the last words would then say twice or lose.
void LeaveEndingSignalsToOtherThreads();
// Holds the calling thread of the outlet for the last words: for good, or
// until `letGo` holds.
void HoldStill(const std::atomic<bool>* letGo = nullptr);
// Tests' seam: how many threads have seen to a signal stack of their own
// (UseOwnSignalStack), ever, the tests' count (outlet_testing.h).
extern std::atomic<int> signalStacksSetUp;

}  // namespace con::detail
