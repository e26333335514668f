// A program's run (program/program.h) as the C library and the system see
// it: each test runs it in a fresh copy of the test program, started under
// the limits it is about.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>

#include <cstddef>
#include <thread>

#include "common/child_program.h"
#include "program/program.h"

namespace {

// The stack a thread runs on, as the C library made it.
size_t StackOf(pthread_t thread) {
  pthread_attr_t attributes;
  size_t bytes = 0;
  if (::pthread_getattr_np(thread, &attributes) != 0) return 0;
  ::pthread_attr_getstacksize(&attributes, &bytes);
  ::pthread_attr_destroy(&attributes);
  return bytes;
}

// Under a stack limit far below the 8 MB that Linux sets by default (a
// shell's `ulimit -s 64`), the program's run goes on a thread of 8 MB, and
// so does every thread started from it, a library's or the game's, which
// the C library would give what the limit says. A fresh copy of the test
// program runs it, its limit set before it starts, as the C library reads
// it then for the threads' stacks.
TEST(ProgramRun, UnderASmallStackLimitTheRunAndTheThreadsItStartsHaveEightMegabytes) {
  constexpr size_t kEnough = size_t{8} << 20;
  if (testing_support::CopysPart() != nullptr) {
    size_t run = 0, started = 0;
    con::RunProgram([&] {
      run = StackOf(::pthread_self());
      std::thread([&] { started = StackOf(::pthread_self()); }).join();
      return 0;
    });
    testing_support::EndCopy(10 + (run >= kEnough ? 1 : 0) + (started >= kEnough ? 2 : 0));
  }
  testing_support::CopyStart start{"small stack", {}};
  start.stackBytes = 64 * 1024;
  const testing_support::CopyEnd end = testing_support::RunFreshCopy(start);
  ASSERT_TRUE(WIFEXITED(end.status)) << end.status << "\n" << end.said;
  const int code = WEXITSTATUS(end.status) - 10;
  EXPECT_TRUE(code & 1) << "the run had less than 8 MB of stack";
  EXPECT_TRUE(code & 2) << "a thread the run started had less than 8 MB of stack";
}

}  // namespace
