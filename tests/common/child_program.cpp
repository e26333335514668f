#include "common/child_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/test_folder.h"
#include "outlet/outlet.h"
#include "frontend/front_ends.h"

namespace testing_support {

namespace {

// Set in a copy of this program started to play the running test's game:
// the number of its end of the link to the test.
const char kChildLink[] = "VORLANIS_TEST_CHILD_LINK";

}  // namespace

int RunInWindow(const std::function<int()>& game) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  return con::RunWindow(1, argv, game);
}

void ChildSide(const std::function<int(std::string&)>& game) {
  const char* linkName = std::getenv(kChildLink);
  if (linkName == nullptr) return;
  const int link = std::atoi(linkName);
  const int rc = con::RunProgram([&] {
    std::string found;
    const int windowRc = RunInWindow([&] { return game(found); });
    found += "; the window returned " + std::to_string(windowRc);
    char word = 0;
    if (::send(link, found.data(), found.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(found.size()) ||
        ::shutdown(link, SHUT_WR) != 0 || ::recv(link, &word, 1, 0) != 1)
      std::_Exit(98);
    return windowRc;
  });
  testing_support::LeaveOwnFolder();
  std::_Exit(rc);
}

ChildRun RunProgramInChild(const std::function<void()>& between, bool standardErrorClosed) {
  int link[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0) return {};
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "GTEST_", 6) != 0) env.emplace_back(*e);
  env.push_back(std::string(kChildLink) + "=" + std::to_string(link[1]));
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
  char program[] = "vorlanis_tests";
  char* argv[] = {program, filter.data(), nullptr};
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    // A test program ended by its watchdog takes the copy with it. Only
    // calls that are safe between a fork and the start of a program.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::fcntl(link[1], F_SETFD, 0);
    // The copy's own report of its test is not the test's.
    if (quiet >= 0) ::dup2(quiet, 1);
    if (standardErrorClosed) ::close(2);
    ::execve("/proc/self/exe", argv, envp.data());
    ::_exit(127);
  }
  if (quiet >= 0) ::close(quiet);
  ::close(link[1]);
  ChildRun run;
  char buf[256];
  for (ssize_t n; (n = ::recv(link[0], buf, sizeof buf, 0)) != 0;)
    if (n > 0) run.found.append(buf, static_cast<size_t>(n));
    else if (errno != EINTR) break;
  between();
  ::send(link[0], "", 1, MSG_NOSIGNAL);
  ::close(link[0]);
  int status = 0;
  if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exit = WEXITSTATUS(status);
  return run;
}

}  // namespace testing_support
