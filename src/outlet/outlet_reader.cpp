// The outlet's reader: it takes the libraries' lines out of the pipe on 2 as
// they come, into the ring while the game runs, and passes on itself what
// reaches the pipe from the stop on, to the process's end.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>

#include "outlet/outlet_internal.h"

namespace con::detail {
namespace {

// A mark that found the pipe full is lost. So at each line, once every mark
// written has been read, the file is taken as the render thread sees it now.
void Reconcile(Outlet& o) {
  std::lock_guard<std::mutex> lock(o.marks.m);
  if (o.readerOwn.marksRead < o.marks.written) return;
  if (o.marks.newFileLost) o.readerOwn.piped.NewFile();
  o.marks.newFileLost = false;
}

void PassLine(Outlet& o) {
  o.readerOwn.partialLine.store(OutletReader::Line::Ended);
  Reconcile(o);
  const std::string line(o.readerOwn.partial, o.readerOwn.partialBytes.load());
  const LibraryLines::Verdict verdict = o.readerOwn.piped.Judge(line);
  if (verdict == LibraryLines::Verdict::Swallow) {
    o.readerOwn.partialLine.store(OutletReader::Line::Passed);
  } else {
    {
      std::lock_guard<std::mutex> lock(o.locked.m);
      if (verdict == LibraryLines::Verdict::Say) Put(o, line);
      else o.lockFree.dropped.fetch_add(1);
      o.readerOwn.partialLine.store(OutletReader::Line::Passed);
    }
    o.locked.wake.notify_all();
  }
  o.readerOwn.partialBytes.store(0);
  o.readerOwn.partialLine.store(OutletReader::Line::Open);
}

void Feed(Outlet& o, const char* bytes, size_t n) {
  const char* const end = bytes + n;
  for (const char* p = bytes; p != end;) {
    if (*p == kNewFile) {
      ++o.readerOwn.marksRead;
      o.readerOwn.piped.NewFile();
      ++p;
      continue;
    }
    if (*p == '\n') {
      PassLine(o);
      ++p;
      continue;
    }
    size_t have = o.readerOwn.partialBytes.load();
    if (have == kOutletLineBytes) {
      PassLine(o);
      have = 0;
    }
    if (have == 0) Reconcile(o);
    // The bytes up to the line's end or its bound at once: the length is
    // stored after them, for the last words.
    const size_t room = std::min(static_cast<size_t>(end - p), kOutletLineBytes - have);
    const char* const stop = std::find_if(p, p + room, [](char c) { return c == '\n' || c == kNewFile; });
    std::copy(p, stop, o.readerOwn.partial + have);
    o.readerOwn.partialBytes.store(have + static_cast<size_t>(stop - p));
    p = stop;
  }
}

// At the stop, once the reader has put its last line in the ring: until the
// drain has said the ring's lines, a library writing meanwhile waits in the
// pipe, and its lines follow them.
void AwaitPassingOn(Outlet& o) {
  std::unique_lock<std::mutex> lock(o.locked.m);
  o.locked.readerAtStop = true;
  o.locked.wake.notify_all();
  o.locked.wake.wait(lock, [&o] { return o.locked.passingOn; });
}

// Bytes of the pipe's once the ring is done with: passed on to the terminal
// as they come, the outlet's marks left out; what a terminal that takes
// nothing would not take goes, counted by its lines.
void PassOn(Outlet& o, char* bytes, size_t n) {
  n = static_cast<size_t>(std::remove(bytes, bytes + n, kNewFile) - bytes);
  const size_t left = WriteAll(o, bytes, n);
  if (left == 0) return;
  const auto lines = std::count(bytes + n - left, bytes + n, '\n');
  o.lockFree.dropped.fetch_add(std::max<uint64_t>(1, static_cast<uint64_t>(lines)));
}

}  // namespace

void ReadPipe(Outlet& o) {
  LeaveEndingSignalsToOtherThreads();
  UseOwnSignalStack();
  o.lockFree.readerThread.store(ThisThread());
  char buf[4096];
  // While the game runs, the pipe's lines go into the ring, and at the stop
  // what it holds then, until it is found empty (for the stall at most,
  // where a library floods it). From then on (once the drain has said the
  // ring's lines), and after an exit's last words, the reader passes what
  // comes on itself: whoever keeps a copy of the old 2 (a library's stream
  // of its own, a process the game started), and on the shell's description
  // 2 itself, writes there to the process's end, and no such write waits
  // for good. Only once every writer of the pipe is gone does it end.
  bool passing = false, stopSeen = false;
  for (;;) {
    pollfd fds[2] = {{o.readerOwn.pipeOut, POLLIN, 0}, {o.fixed.stopOut, POLLIN, 0}};
    const int r = ::poll(fds, passing ? 1 : 2, -1);
    if (r < 0 && errno != EINTR) break;
    if (r > 0 && fds[1].revents != 0) stopSeen = true;
    BeginStep(o, o.lockFree.readerBusy, &o.lockFree.readerLetGo);
    if (!passing && o.lockFree.readerLetGo.load()) {
      // The last words said the line it had begun.
      passing = true;
      o.readerOwn.partialLine.store(OutletReader::Line::Passed);
      o.readerOwn.partialBytes.store(0);
    }
    const ssize_t n = ::read(o.readerOwn.pipeOut, buf, sizeof buf);
    const int error = errno;
    if (n > 0 && passing) {
      o.lockFree.pipeSpokeMs.store(NowMs());
      PassOn(o, buf, static_cast<size_t>(n));
    }
    else if (n > 0) Feed(o, buf, static_cast<size_t>(n));
    o.lockFree.readerBusy.store(false);
    if (!passing && stopSeen &&
        ((n < 0 && error == EAGAIN) || NowMs() - o.lockFree.endBeganMs.load() >= StallMs())) {
      if (o.readerOwn.partialBytes.load() > 0) PassLine(o);
      AwaitPassingOn(o);
      passing = true;
      continue;
    }
    if (n > 0 || (n < 0 && (error == EINTR || error == EAGAIN))) continue;
    break;
  }
  BeginStep(o, o.lockFree.readerBusy);
  if (!passing && o.readerOwn.partialBytes.load() > 0) PassLine(o);
  {
    std::lock_guard<std::mutex> lock(o.locked.m);
    o.lockFree.readerEnded.store(true);
  }
  o.lockFree.readerBusy.store(false);
  o.locked.wake.notify_all();
}

}  // namespace con::detail
