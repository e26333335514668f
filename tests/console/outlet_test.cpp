// The outlet through real pipes: each test runs the game's side in a child
// process whose standard error is a pipe the test reads as a terminal (or,
// for a while, does not), so the test program's own standard error is never
// moved.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/hang_watch.h"
#include "console/outlet.h"

namespace {

// The game's side, in a child process of its own.
class OutletChild {
 public:
  // Only a hang takes the tests' bound: a child that has not done what it
  // was to do by then waits on a write, and is a failure.
  explicit OutletChild(const std::function<int(OutletChild&)>& body)
      : deadline_(std::chrono::steady_clock::now() + testing_support::kHangBound) {
    // The words between the two sides go by a socket, which fails to send
    // to a side that has gone rather than raise a signal.
    int terminal[2], link[2];
    if (::pipe2(terminal, O_CLOEXEC) != 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0)
      std::abort();
    pid_ = ::fork();
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
      ::dup2(terminal[1], 2);
      ::close(terminal[0]);
      ::close(link[0]);
      link_ = link[1];
      int code = 99;
      try {
        code = body(*this);
      } catch (...) {
      }
      std::_Exit(code);
    }
    ::close(terminal[1]);
    ::close(link[1]);
    terminal_ = terminal[0];
    link_ = link[0];
  }
  ~OutletChild() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {terminal_, link_})
      if (fd >= 0) ::close(fd);
  }
  OutletChild(const OutletChild&) = delete;
  OutletChild& operator=(const OutletChild&) = delete;

  // The child's side: tells the test it got here, then waits for its word.
  void Tell() {
    if (!Send()) std::_Exit(98);
  }
  void AwaitWord() {
    char c;
    if (::recv(link_, &c, 1, 0) != 1) std::_Exit(97);
  }

  // The test's side, each within the bound. Whether the child has told.
  bool Told() {
    char c;
    return Readable(link_) && ::recv(link_, &c, 1, 0) == 1;
  }
  void Word() {
    if (!Send()) ADD_FAILURE() << "the child is gone";
  }
  // Reads the terminal until `enough` holds of what it has taken, or to its
  // end; false when the bound comes first.
  bool Read(const std::function<bool(const std::string&)>& enough = {}) {
    char buf[65536];
    while (!(enough && enough(text_))) {
      if (!Readable(terminal_)) return false;
      const ssize_t n = ::read(terminal_, buf, sizeof buf);
      if (n == 0) return !enough;
      if (n > 0) text_.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  const std::string& Terminal() const { return text_; }
  // The terminal goes away, as a pager that was quit.
  void CloseTerminal() {
    ::close(terminal_);
    terminal_ = -1;
  }
  // The child's exit code; -1 when it has not ended within the bound, or a
  // signal ended it.
  int Exit() {
    std::future<int> status = std::async(std::launch::async, [pid = pid_] {
      int s = 0;
      return ::waitpid(pid, &s, 0) == pid ? s : -1;
    });
    const bool ended = status.wait_until(deadline_) == std::future_status::ready;
    if (!ended) ::kill(pid_, SIGKILL);
    const int s = status.get();
    reaped_ = true;
    return ended && s != -1 && WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  }

 private:
  bool Send() {
    const char c = 'w';
    return ::send(link_, &c, 1, MSG_NOSIGNAL) == 1;
  }
  bool Readable(int fd) const {
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fd, POLLIN, 0};
      const int r = ::poll(&p, 1, static_cast<int>(left.count()));
      if (r > 0) return true;
      if (r == 0) return false;
    }
  }

  std::chrono::steady_clock::time_point deadline_;
  pid_t pid_ = -1;
  bool reaped_ = false;
  int terminal_ = -1;
  int link_ = -1;  // this side's end of the socket
  std::string text_;
};

// A library's write to 2 that waits for room rather than lose its line, so
// that what the test counts is what the outlet did with the line.
void WriteAsALibrary(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const ssize_t w = ::write(2, text.data() + at, text.size() - at);
    if (w > 0) {
      at += static_cast<size_t>(w);
    } else if (errno == EAGAIN) {
      pollfd p{2, POLLOUT, 0};
      ::poll(&p, 1, -1);
    } else if (errno != EINTR) {
      return;
    }
  }
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t TimesSaid(const std::string& text, const std::string& line) {
  size_t n = 0;
  for (const std::string& l : LinesOf(text)) n += l == line;
  return n;
}

// The lines the outlet said it dropped, in all.
uint64_t DroppedSaid(const std::string& text) {
  static const std::regex dropped("vorlanis: ([0-9]+) lines? for the standard error dropped");
  uint64_t n = 0;
  std::smatch m;
  for (const std::string& l : LinesOf(text))
    if (std::regex_match(l, m, dropped)) n += std::stoull(m[1]);
  return n;
}

// A terminal that takes nothing while the game and a library each say
// 100,000 lines: no write waits on it, and once it reads again every line is
// there or counted in the line that says how many were dropped.
TEST(Outlet, AStandardErrorThatTakesNothingNeverHoldsAWrite) {
  constexpr int kFlood = 100'000;
  OutletChild child([&](OutletChild& c) {
    con::detail::StartOutlet();
    std::thread library([&] {
      for (int i = 0; i < kFlood; ++i) {
        const std::string line = "library line " + std::to_string(i) + "\n";
        if (::write(2, line.data(), line.size()) < 0) {
          // Lost, as a library's line is when the pipe is full.
        }
      }
    });
    for (int i = 0; i < kFlood; ++i) con::detail::Say("game line " + std::to_string(i));
    library.join();
    c.Tell();
    c.AwaitWord();
    con::detail::StopOutlet();
    return 0;
  });
  ASSERT_TRUE(child.Told()) << "a write waited on the standard error nobody read";
  ASSERT_TRUE(child.Read([](const std::string& t) { return DroppedSaid(t) > 0; }))
      << "no line said what was dropped; the terminal had:\n"
      << child.Terminal().substr(0, 2000);
  child.Word();
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);

  static const std::regex whole("(game|library) line [0-9]+|vorlanis: [0-9]+ lines? for the standard error dropped");
  uint64_t said = 0, gameSaid = 0;
  for (const std::string& line : LinesOf(child.Terminal())) {
    EXPECT_TRUE(std::regex_match(line, whole)) << line;
    said += line.rfind("vorlanis: ", 0) != 0;
    gameSaid += line.rfind("game line ", 0) == 0;
  }
  EXPECT_LT(gameSaid, static_cast<uint64_t>(kFlood)) << "what waits for the terminal is bounded";
  const uint64_t dropped = DroppedSaid(child.Terminal());
  // Each game line is said or counted; a library's line may also have found
  // the pipe full, which nobody can count.
  EXPECT_GE(said + dropped, static_cast<uint64_t>(kFlood)) << said << " said, " << dropped << " dropped";
  EXPECT_LE(said + dropped, static_cast<uint64_t>(2 * kFlood)) << said << " said, " << dropped << " dropped";
}

// A library that says the same lines over and over, as a decoder does of each
// damaged frame, is heard once a file.
TEST(Outlet, ALibraryLineIsSaidOnceAFile) {
  OutletChild child([](OutletChild&) {
    con::detail::StartOutlet();
    for (int file = 0; file < 2; ++file) {
      if (file > 0) con::detail::OutletNewFile();
      for (int i = 0; i < 1000; ++i) WriteAsALibrary(i % 2 ? "decoder: bad frame\n" : "decoder: lost sync\n");
    }
    con::detail::StopOutlet();
    return 0;
  });
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);
  EXPECT_EQ(TimesSaid(child.Terminal(), "decoder: bad frame"), 2u) << child.Terminal();
  EXPECT_EQ(TimesSaid(child.Terminal(), "decoder: lost sync"), 2u) << child.Terminal();
}

// A library that says ever new lines is remembered only so far: past that,
// its new lines are dropped and counted, though the terminal takes them all.
TEST(Outlet, ALibrarysNewLinesAreRememberedOnlySoFar) {
  constexpr int kLines = 1500;
  OutletChild child([](OutletChild& c) {
    con::detail::StartOutlet();
    for (int i = 0; i < kLines; ++i) {
      c.AwaitWord();
      WriteAsALibrary("new line " + std::to_string(i) + "\n");
    }
    con::detail::StopOutlet();
    return 0;
  });
  // One line at a time, each said or counted before the next, so that none
  // waits for the terminal.
  for (int i = 0; i < kLines; ++i) {
    const size_t from = child.Terminal().size();
    const std::string line = "new line " + std::to_string(i) + "\n";
    child.Word();
    ASSERT_TRUE(child.Read([&](const std::string& t) {
      return t.find(line, from) != std::string::npos || t.find(" dropped\n", from) != std::string::npos;
    })) << "line " << i << " was neither said nor counted";
  }
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);
  uint64_t said = 0;
  for (const std::string& line : LinesOf(child.Terminal())) said += line.rfind("new line ", 0) == 0;
  EXPECT_LT(said, static_cast<uint64_t>(kLines));
  EXPECT_EQ(said + DroppedSaid(child.Terminal()), static_cast<uint64_t>(kLines));
}

// What a library says inside a quiet section is swallowed, with a line
// written partly inside; what it says before and after is heard.
TEST(Outlet, AQuietSectionSwallowsWhatALibrarySaysInIt) {
  OutletChild child([](OutletChild&) {
    con::detail::StartOutlet();
    WriteAsALibrary("before, written\n");
    WriteAsALibrary("begun before, ");
    {
      con::detail::OutletQuiet quiet;
      WriteAsALibrary("ended inside\n");
      WriteAsALibrary("inside, written\n");
      WriteAsALibrary("begun inside, ");
    }
    WriteAsALibrary("ended after\n");
    WriteAsALibrary("after, written\n");
    con::detail::StopOutlet();
    return 0;
  });
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);
  EXPECT_EQ(child.Terminal(), "before, written\nafter, written\n");
}

// Sections that begin and end while a library floods the pipe lose some of
// their marks to a full pipe; the outlet is not left quiet for good.
TEST(Outlet, AQuietSectionThatEndsOnAFullPipeEnds) {
  OutletChild child([](OutletChild&) {
    con::detail::StartOutlet();
    std::atomic<bool> flooding{true};
    std::vector<std::thread> library;
    for (int t = 0; t < 3; ++t)
      library.emplace_back([&] {
        std::string lines;
        while (lines.size() + 6 <= 4096) lines += "flood\n";
        while (flooding.load())
          if (::write(2, lines.data(), lines.size()) < 0) {
            // The pipe is full: lost.
          }
      });
    for (int i = 0; i < 2000; ++i) con::detail::OutletQuiet quiet;
    flooding = false;
    for (std::thread& t : library) t.join();
    WriteAsALibrary("heard after the sections\n");
    con::detail::StopOutlet();
    return 0;
  });
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);
  EXPECT_EQ(TimesSaid(child.Terminal(), "heard after the sections"), 1u) << child.Terminal().substr(0, 2000);
  EXPECT_LE(TimesSaid(child.Terminal(), "flood"), 1u) << "a library's line once a file";
}

// The game's lines, said while the terminal takes nothing, come out whole and
// in their order once it reads; after the stop, 2 is the terminal again.
TEST(Outlet, TheGamesLinesKeepTheirOrderAndText) {
  std::vector<std::string> lines;
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    lines.push_back("vorlanis: 行 " + std::to_string(i) + "\t" + std::string(400 + i % 7, "abc"[i % 3]));
    expected += lines.back() + "\n";
  }
  ASSERT_GT(expected.size(), 4u * 65536) << "more than a pipe holds";
  OutletChild child([&](OutletChild& c) {
    con::detail::StartOutlet();
    for (const std::string& line : lines) con::detail::Say(line);
    c.Tell();
    c.AwaitWord();
    con::detail::StopOutlet();
    WriteAsALibrary("written after the stop\n");
    return 0;
  });
  expected += "written after the stop\n";
  ASSERT_TRUE(child.Told()) << "a line waited on the standard error nobody read";
  child.Word();
  ASSERT_TRUE(child.Read());
  EXPECT_EQ(child.Exit(), 0);
  EXPECT_TRUE(child.Terminal() == expected) << "the terminal had:\n" << child.Terminal().substr(0, 3000);
}

// The end of the game never waits on a terminal that takes nothing, with
// more lines for it than it can hold.
TEST(Outlet, TheStopNeverWaitsOnATerminalThatTakesNothing) {
  OutletChild child([](OutletChild&) {
    con::detail::StartOutlet();
    for (int i = 0; i < 1000; ++i) con::detail::Say("vorlanis: line " + std::to_string(i) + std::string(400, '.'));
    con::detail::StopOutlet();
    return 0;
  });
  EXPECT_EQ(child.Exit(), 0) << "the child had not ended";
}

// A terminal that has gone is no signal that ends the game.
TEST(Outlet, ATerminalThatHasGoneEndsNothing) {
  OutletChild child([](OutletChild& c) {
    c.AwaitWord();
    con::detail::StartOutlet();
    for (int i = 0; i < 10; ++i) con::detail::Say("vorlanis: nobody reads line " + std::to_string(i));
    con::detail::StopOutlet();
    return 0;
  });
  child.CloseTerminal();
  child.Word();
  EXPECT_EQ(child.Exit(), 0);
}

}  // namespace
