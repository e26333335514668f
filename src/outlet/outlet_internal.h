#pragma once
// The outlet's parts (outlet.h): the state its threads share, the
// terminal's own writes (outlet_terminal.cpp) and the last words
// (outlet_end.cpp), which use only what a signal handler may. Internal to
// outlet/.
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

#include "outlet/outlet.h"

namespace con::detail {

// Room kept in the ring for the line that says how many were dropped.
inline constexpr size_t kDroppedLineRoom = 128;

// How the outlet's writes reach the terminal without waiting on it.
enum class Terminal {
  Own,     // a description of the outlet's own that never waits
  Socket,  // a socket, sent to without waiting
  Shared,  // the shell's, written only where poll says a write takes it whole
  SharedDevice,  // the shell's of a terminal device, made not to wait for each write
};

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
  // as it takes without waiting (see OwnTerminal).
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
  bool stopping = false;
  bool drainDone = false;
  bool drainHeld = false;  // the tests': the drain writes nothing before the stop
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
  std::atomic<bool> readerEnded{false};  // set under OutletLocked::m: the reader has passed on all it will
  // Whether the terminal has taken nothing for the stall since it was last
  // given up on, after which no write waits on it again until it takes
  // something.
  std::atomic<bool> stalled{false};

  // The last words: once set, the reader and the drain hold still at their
  // next step, and whoever says them takes what is left.
  std::atomic<bool> dying{false};
  std::atomic<bool> readerBusy{false}, drainBusy{false};
  std::atomic<pid_t> readerThread{0}, drainThread{0};
  std::atomic<pid_t> lastWordsBy{0};
  std::atomic<bool> lastWordsSaid{false};
};

// The marks written into the pipe by the outlet's own end, which never
// wait: a mark that finds the pipe full is lost. All under its own `m`.
struct OutletMarks {
  std::mutex m;
  int in = -1;
  uint64_t written = 0;
  bool newFileLost = false;
};

// The reader thread's, but for three others: the start sets `pipeOut`
// before the reader runs, and the stop closes it once the reader has ended;
// the last words read `pipeOut` and the line below once the reader holds
// still, or once the stall has passed without its holding still, while it
// may still be at work (the line's length and state are atomics for that).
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

struct Outlet {
  OutletFixed fixed;
  OutletLocked locked;
  OutletLockFree lockFree;
  OutletMarks marks;
  OutletReader readerOwn;
  // The start's and the stop's, both on the game's thread.
  std::thread reader, drain;
};

// The one outlet, made at the start and never destroyed (a thread held still
// at the process's end still holds it); null before the start.
extern std::atomic<Outlet*> theOutlet;

// The terminal's side (outlet_terminal.cpp), each safe in a signal handler
// but OwnTerminal.
// A description of the standard error on 2 that writes without waiting, the
// parent's left as it was: a pipe or a device opened anew, a socket written
// with MSG_DONTWAIT. Where the pipe or the device cannot be opened anew (it
// is another user's, or there is no /proc), or for a file, which never waits
// for long, the shell's, each write made once poll says it takes it.
int OwnTerminal(Terminal& kind);
// One write of at most PIPE_BUF bytes that never waits: what was written, or
// -1 with errno (EAGAIN where the terminal takes nothing now).
ssize_t WriteOnce(const Outlet& o, const char* bytes, size_t n);
// Writes it all unless the terminal takes nothing for the stall (or at once,
// when it has been given up on already), or is gone: whether it was all
// written.
bool WriteAll(Outlet& o, const char* bytes, size_t n);
// "vorlanis: N lines for the standard error dropped\n" into `out` (at least
// kDroppedLineRoom bytes); its length.
size_t DroppedLine(uint64_t n, char* out);
// The outlet's times in milliseconds, as the tests' seam last set them.
int64_t StallMs();
int64_t DroppedEveryMs();
// The monotonic clock in milliseconds.
int64_t NowMs();
// Spends about a millisecond.
void Pause();
pid_t ThisThread();

// The last words (outlet_end.cpp): what the outlet holds reaches the
// terminal, which is put back on 2. Once a process; a second caller waits
// for the first up to the stall. Safe in a signal handler.
void SayLastWords();
// The hooks by which every way out says them: exit, quick_exit,
// std::terminate and the signals that end the process.
void HookTheEnds();
// Called by the outlet's own threads: a signal sent to the process is taken
// on another thread, so that none lands between a step of theirs and its
// record (a chunk written but not yet marked, bytes read but not yet kept),
// which the last words would then say twice or lose.
void LeaveSentSignalsToOtherThreads();
// Holds the calling thread of the outlet for good, for the last words.
[[noreturn]] void HoldStill();

}  // namespace con::detail
