/*
 * Runs the current test again in a new process of the same executable, and lets such a process
 * play the game in a window while the test watches. The test's side prepares environment and
 * arguments, forks, executes and waits; the copy knows itself by an environment variable that also
 * holds its part. For the window game the part is the number of an inherited socket: the copy
 * sends its findings there, shuts its sending side and waits for one byte before going on to its
 * end.
 */
#include "common/child_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/test_folder.h"
#include "frontend/front_ends.h"
#include "program/program.h"

namespace testing_support {

namespace {

// Set in a copy to its part.
const char kCopyPart[] = "VORLANIS_TEST_COPY";

// The name of an environment entry "NAME=value", with its "=".
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=') + 1); }

// Entries given by the caller displace inherited ones of the same name, so no name stands twice:
// with "A=1" given, an inherited "A=0" is dropped.
std::vector<std::string> CopysEnvironment(const CopyStart& start) {
  std::vector<std::string> given = start.environment;
  given.push_back(std::string(kCopyPart) + "=" + start.part);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // An inherited GoogleTest setting, such as a shard or a report file, could keep the copy from
    // running its one test or overwrite the report.
    bool replaced = entry.compare(0, 6, "GTEST_") == 0;
    for (const std::string& g : given) replaced = replaced || NameOf(entry) == NameOf(g);
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), given.begin(), given.end());
  return env;
}

// Makes descriptor `fd` of a copy, between its fork and its start, what
// `stream` asks: only calls that are safe there.
void Direct(int fd, CopyStream stream, int quiet, int kept) {
  switch (stream) {
    case CopyStream::Quiet: ::dup2(quiet, fd); break;
    case CopyStream::Inherited: break;
    case CopyStream::Closed: ::close(fd); break;
    case CopyStream::Kept: ::dup2(kept, fd); break;
  }
}

}  // namespace

CopyEnd RunFreshCopy(const CopyStart& start, const std::function<void()>& meanwhile) {
  CopyEnd end;
  // A test that does not look for its part first would start copies of
  // copies without end.
  if (CopysPart() != nullptr) {
    ADD_FAILURE() << "a copy of the test program started another: the test does not take its part";
    return end;
  }
  // All strings are built before the fork, because the child of a threaded process must not
  // allocate: another thread may have held the allocator's lock. envp points into env, which must
  // not change from here on.
  std::vector<std::string> env = CopysEnvironment(start);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
  char program[] = "vorlanis_tests";
  char* argv[] = {program, filter.data(), nullptr};
  // Tests may start copies from several threads at once.
  static std::atomic<int> copies{0};
  const std::string keptFile = OwnFile("copy-" + std::to_string(++copies) + ".said");
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const int kept = ::open(keptFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // If either file failed to open, pid stays -1 and the failure is reported below.
  if (quiet >= 0 && kept >= 0) end.pid = ::fork();
  if (end.pid == 0) {
    // A test program ended by its watchdog takes the copy with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Direct(1, start.output, quiet, kept);
    Direct(2, start.error, quiet, kept);
    // Clears close-on-exec in the child alone, so copies started from other threads do not inherit
    // the descriptor.
    if (start.handed >= 0) ::fcntl(start.handed, F_SETFD, 0);
    if (start.stackBytes > 0) {
      const rlimit stack{start.stackBytes, start.stackBytes};
      ::setrlimit(RLIMIT_STACK, &stack);
    }
    ::execve("/proc/self/exe", argv, envp.data());
    ::_exit(127);
  }
  // Saved before the closes, which may overwrite errno.
  const int failure = errno;
  // The test must give up its own hold on the handed socket end, or its reads would never see the
  // end of the stream if the copy died.
  for (const int fd : {quiet, kept, start.handed})
    if (fd >= 0) ::close(fd);
  if (end.pid < 0) {
    ADD_FAILURE() << "no copy of the test program started: " << std::strerror(failure);
    return end;
  }
  // Runs before the wait, since the copy may itself be waiting for what this sends.
  if (meanwhile) meanwhile();
  while (::waitpid(end.pid, &end.status, 0) < 0) {
    if (errno != EINTR) {
      end.status = -1;
      break;
    }
  }
  end.said = ReadWholeFile(keptFile);
  return end;
}

const char* CopysPart() { return std::getenv(kCopyPart); }

void EndCopy(int code) {
  // _Exit flushes no streams, so it is done by hand.
  std::fflush(nullptr);
  LeaveOwnFolder();
  std::_Exit(code);
}

int RunInWindow(const std::function<int()>& game) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  return con::RunWindow(1, argv, game);
}

void ChildSide(const std::function<int(std::string&)>& game) {
  const char* part = CopysPart();
  if (part == nullptr) return;
  // The part is the number of the copy's end of its link to the test.
  const int link = std::atoi(part);
  const int rc = con::RunProgram([&] {
    std::string found;
    const int windowRc = RunInWindow([&] { return game(found); });
    found += "; the window returned " + std::to_string(windowRc);
    // The shutdown ends the test's reading loop; the copy then blocks until the test's byte
    // arrives.
    char word = 0;
    if (::send(link, found.data(), found.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(found.size()) ||
        ::shutdown(link, SHUT_WR) != 0 || ::recv(link, &word, 1, 0) != 1)
      std::_Exit(98);
    return windowRc;
  });
  EndCopy(rc);
}

ChildRun RunProgramInChild(const std::function<void()>& between, bool standardErrorClosed) {
  int link[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0) return {};
  ChildRun run;
  CopyStart start;
  // A descriptor keeps its number through fork and exec, so the number alone is enough for the
  // copy to find its end.
  start.part = std::to_string(link[1]);
  start.error = standardErrorClosed ? CopyStream::Closed : CopyStream::Inherited;
  start.handed = link[1];
  const CopyEnd end = RunFreshCopy(start, [&] {
    char buf[256];
    for (ssize_t n; (n = ::recv(link[0], buf, sizeof buf, 0)) != 0;)
      if (n > 0) run.found.append(buf, static_cast<size_t>(n));
      else if (errno != EINTR) break;
    between();
    ::send(link[0], "", 1, MSG_NOSIGNAL);
  });
  ::close(link[0]);
  // A copy killed by a signal has no exit code and leaves run.exit at -1.
  if (WIFEXITED(end.status)) run.exit = WEXITSTATUS(end.status);
  return run;
}

}  // namespace testing_support
