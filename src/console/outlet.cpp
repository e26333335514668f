// The outlet: a pipe on 2 that never blocks its writers, a reader that takes
// the libraries' lines out of it as they come, and a drain, the one thread
// that waits on the real standard error.
#include "console/outlet.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif

#include "console/frontend.h"

namespace con {
namespace detail {
namespace {

// What the outlet writes into the pipe among the libraries' bytes: control
// bytes that no line of text holds (in UTF-8 and CP932 a byte under 0x20 is
// always a character of its own).
constexpr char kQuietBegins = '\x0e';
constexpr char kQuietEnds = '\x0f';
constexpr char kNewFile = '\x1c';

// Lines waiting for the terminal; past them a line is dropped and counted.
constexpr size_t kWaitingLines = 1024;
// Distinct library lines remembered for one file; past them a line not yet
// said is dropped and counted.
constexpr size_t kRememberedLines = 1024;
// A library's line is cut into lines of this length at most: one that never
// ends costs the reader no more than this.
constexpr size_t kLineBytes = 1024;
// The stop waits on a drain that moves; one that has written nothing for this
// long is waiting on a terminal that takes nothing.
constexpr auto kDrainStall = std::chrono::seconds(1);

// Which of the libraries' lines are said: none in a quiet section, each once
// a file.
class LibraryLines {
 public:
  enum class Verdict { Say, Swallow, Drop };
  Verdict Judge(const std::string& line, bool quiet) {
    if (quiet || said_.count(line) != 0) return Verdict::Swallow;
    if (said_.size() >= kRememberedLines) return Verdict::Drop;
    said_.insert(line);
    return Verdict::Say;
  }
  void NewFile() { said_.clear(); }

 private:
  std::unordered_set<std::string> said_;
};

struct Outlet {
  // The lines for the terminal. Held only to queue or take lines, never while
  // writing.
  std::mutex m;
  std::condition_variable wake;     // the drain's: a line, a drop or the end
  std::condition_variable drained;  // the stop's: the drain has ended
  std::deque<std::string> waiting;
  uint64_t dropped = 0;
  bool open = false;   // the game's lines go to the drain
  bool ended = false;  // the reader has passed on all it will
  bool drainDone = false;
  std::atomic<uint64_t> written{0};  // bytes on the terminal, which the stop watches

  // What goes into the pipe by the outlet's own end (the marks), and the
  // quiet sections as their owners see them.
  std::mutex marks;
  int pipeIn = -1;
  int sections = 0;
  uint64_t marksWritten = 0;
  bool newFileLost = false;

  // The reader's alone.
  int pipeOut = -1;
  uint64_t marksRead = 0;
  int quiet = 0;
  LibraryLines piped;
  std::string partial;
  bool partialQuiet = false;  // some of the partial line came in a quiet section

  // The starting and stopping thread's.
  bool started = false;
  int terminal = -1;  // the real standard error
  int stopIn = -1, stopOut = -1;
  std::thread reader, drain;
};

Outlet& State() {
  // Never destroyed: a drain left waiting on the terminal at the exit uses it
  // to the end.
  static Outlet* const outlet = new Outlet;
  return *outlet;
}

void WriteStraight(std::string line) {
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// Under o.m.
void Queue(Outlet& o, std::string&& line) {
  if (o.waiting.size() < kWaitingLines) o.waiting.push_back(std::move(line));
  else ++o.dropped;
}

// A mark that found the pipe full is lost. So at each line, once every mark
// written has been read, the quiet sections and the file are taken as their
// owners see them now: a lost mark never leaves the outlet quiet.
void Reconcile(Outlet& o) {
  std::lock_guard<std::mutex> lock(o.marks);
  if (o.marksRead < o.marksWritten) return;
  o.quiet = o.sections;
  if (o.newFileLost) o.piped.NewFile();
  o.newFileLost = false;
}

void PassLine(Outlet& o) {
  Reconcile(o);
  const LibraryLines::Verdict verdict = o.piped.Judge(o.partial, o.partialQuiet || o.quiet > 0);
  if (verdict != LibraryLines::Verdict::Swallow) {
    {
      std::lock_guard<std::mutex> lock(o.m);
      if (verdict == LibraryLines::Verdict::Say) Queue(o, std::move(o.partial));
      else ++o.dropped;
    }
    o.wake.notify_one();
  }
  o.partial.clear();
  o.partialQuiet = false;
}

void Feed(Outlet& o, const char* bytes, size_t n) {
  for (const char* p = bytes; p != bytes + n; ++p) {
    switch (*p) {
      case kQuietBegins:
        ++o.marksRead;
        ++o.quiet;
        if (!o.partial.empty()) o.partialQuiet = true;
        break;
      case kQuietEnds:
        ++o.marksRead;
        if (o.quiet > 0) --o.quiet;
        break;
      case kNewFile:
        ++o.marksRead;
        o.piped.NewFile();
        break;
      case '\n':
        PassLine(o);
        break;
      default:
        if (o.partial.empty()) Reconcile(o);
        o.partial += *p;
        if (o.quiet > 0) o.partialQuiet = true;
        if (o.partial.size() >= kLineBytes) PassLine(o);
    }
  }
}

void ReadPipe(Outlet& o) {
  char buf[4096];
  bool stopping = false;
  for (;;) {
    const ssize_t n = ::read(o.pipeOut, buf, sizeof buf);
    if (n > 0) {
      Feed(o, buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN || stopping) break;
    pollfd fds[2] = {{o.pipeOut, POLLIN, 0}, {o.stopOut, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
    // What the pipe holds at the stop was written before it: read to the end.
    if (fds[1].revents != 0) stopping = true;
  }
  if (!o.partial.empty()) PassLine(o);
  {
    std::lock_guard<std::mutex> lock(o.m);
    o.ended = true;
  }
  o.wake.notify_one();
}

void WriteTerminal(Outlet& o, const std::string& text) {
  // Pieces of a pipe's atomic size, so that the stop sees a terminal that
  // reads slowly move.
  for (size_t at = 0; at < text.size();) {
    const ssize_t w = ::write(o.terminal, text.data() + at, std::min<size_t>(text.size() - at, PIPE_BUF));
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN) {
      // A terminal another program made not to block: this thread may wait.
      pollfd p{o.terminal, POLLOUT, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    if (w <= 0) return;  // a terminal gone: nobody to tell
    at += static_cast<size_t>(w);
    o.written.fetch_add(static_cast<uint64_t>(w), std::memory_order_relaxed);
  }
}

std::string DroppedLine(uint64_t n) {
  return "vorlanis: " + std::to_string(n) + (n == 1 ? " line" : " lines") + " for the standard error dropped\n";
}

void Drain(Outlet& o) {
  // A terminal whose reader has gone makes a write fail here, and never sends
  // the signal that would end the game.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  std::deque<std::string> lines;
  std::string text;
  for (;;) {
    uint64_t dropped = 0;
    {
      std::unique_lock<std::mutex> lock(o.m);
      o.wake.wait(lock, [&] { return !o.waiting.empty() || o.dropped > 0 || o.ended; });
      if (o.waiting.empty() && o.dropped == 0) break;
      lines.swap(o.waiting);
      dropped = std::exchange(o.dropped, 0);
    }
    text.clear();
    for (const std::string& line : lines) text.append(line).push_back('\n');
    lines.clear();
    // Lines are dropped when the queue is full: after those it held.
    if (dropped > 0) text += DroppedLine(dropped);
    WriteTerminal(o, text);
  }
  {
    std::lock_guard<std::mutex> lock(o.m);
    o.drainDone = true;
  }
  o.drained.notify_all();
}

// Under o.marks.
bool Mark(Outlet& o, char mark) {
  if (o.pipeIn < 0) return true;
  if (::write(o.pipeIn, &mark, 1) != 1) return false;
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

}  // namespace

void StartOutlet() {
  Outlet& o = State();
  if (o.started) return;
  const int terminal = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (terminal < 0) return;
  int lines[2], stop[2];
  if (::pipe2(lines, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(terminal);
    return;
  }
  if (::pipe2(stop, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(lines[0]);
    ::close(lines[1]);
    ::close(terminal);
    return;
  }
  o.started = true;
  o.terminal = terminal;
  o.pipeOut = lines[0];
  o.stopOut = stop[0];
  o.stopIn = stop[1];
  {
    std::lock_guard<std::mutex> lock(o.marks);
    o.pipeIn = lines[1];
  }
  SendSanitizerReportsTo(terminal);
  o.reader = std::thread(ReadPipe, std::ref(o));
  o.drain = std::thread(Drain, std::ref(o));
  // The pipe's write end is a file description of its own, not blocking:
  // the terminal's, now on `terminal` alone, keeps its flags.
  std::fflush(stderr);
  ::dup2(lines[1], 2);
  std::lock_guard<std::mutex> lock(o.m);
  o.open = true;
}

void StopOutlet() {
  Outlet& o = State();
  {
    std::lock_guard<std::mutex> lock(o.m);
    if (!o.open) return;
    o.open = false;
  }
  ::dup2(o.terminal, 2);
  {
    std::lock_guard<std::mutex> lock(o.marks);
    ::close(o.pipeIn);
    o.pipeIn = -1;
  }
  const char stop = 0;
  if (::write(o.stopIn, &stop, 1) != 1) {
    // Only this one byte is ever written there: it cannot be full.
  }
  bool done = false;
  {
    std::unique_lock<std::mutex> lock(o.m);
    for (;;) {
      const uint64_t before = o.written.load(std::memory_order_relaxed);
      if (o.drained.wait_for(lock, kDrainStall, [&] { return o.drainDone; })) break;
      if (o.written.load(std::memory_order_relaxed) == before) break;
    }
    done = o.drainDone;
  }
  if (!done) {
    o.reader.detach();
    o.drain.detach();
    return;
  }
  o.reader.join();
  o.drain.join();
  for (int fd : {o.pipeOut, o.stopIn, o.stopOut, o.terminal}) ::close(fd);
  // A write that failed on the full pipe left the standard streams failed.
  std::clearerr(stderr);
  std::cerr.clear();
}

void Say(std::string_view line) {
  Outlet& o = State();
  std::string text(line);
  bool queued = false;
  {
    std::lock_guard<std::mutex> lock(o.m);
    if (o.open) {
      Queue(o, std::move(text));
      queued = true;
    }
  }
  if (queued) o.wake.notify_one();
  else WriteStraight(std::move(text));
}

void OutletNewFile() {
  Outlet& o = State();
  std::lock_guard<std::mutex> marks(o.marks);
  // Without the pipe a library's lines go straight to the terminal, unjudged.
  if (o.pipeIn >= 0 && !Mark(o, kNewFile)) o.newFileLost = true;
}

OutletQuiet::OutletQuiet() {
  Outlet& o = State();
  std::lock_guard<std::mutex> marks(o.marks);
  ++o.sections;
  Mark(o, kQuietBegins);
}

OutletQuiet::~OutletQuiet() {
  Outlet& o = State();
  std::lock_guard<std::mutex> marks(o.marks);
  --o.sections;
  Mark(o, kQuietEnds);
}

}  // namespace detail

int RunProgram(const std::function<int()>& frontEnd) {
  detail::StartOutlet();
  const int rc = frontEnd();
  detail::StopOutlet();
  return rc;
}

}  // namespace con
