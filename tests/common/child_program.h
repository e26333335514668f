#pragma once
// The game played in the window by a fresh copy of the test program, as the
// program itself plays it (its outlet between the game and the standard
// error), for a test that must see what the program does at its very end
// or with a standard error of its own.
#include <functional>
#include <string>

namespace testing_support {

// Runs `game` in the window under SDL's offscreen video driver and its
// dummy sound driver: no display and no sound device needed.
int RunInWindow(const std::function<int()>& game);

// What the game in a child process (RunProgramInChild) found, and how the
// child ended: its exit code, or -1.
struct ChildRun {
  std::string found;
  int exit = -1;
};

// The child's side of RunProgramInChild, called at the start of the test: in
// the copy, runs `game` in the window as the program runs it, through
// con::RunProgram (whose outlet stands between the game and the standard
// error), and ends the copy without returning; in the test itself, returns
// at once. `game` writes what it finds into its argument as it goes; the
// copy hands that back once its window has closed, and then waits for the
// test's word before its outlet stops and passes on what it holds.
void ChildSide(const std::function<int(std::string&)>& game);

// Starts a fresh copy of this program that runs only the running test, with
// this process's standard error (or none, with `standardErrorClosed`), and
// plays its ChildSide; `between` runs once the copy has handed back what it
// found, before the copy's outlet stops. A copy, not a fork that plays on:
// the game starts threads, and a child of a process with threads (this one
// has the watchdog's) may do nothing of the kind, under the sanitizers least
// of all, until it runs a program anew.
ChildRun RunProgramInChild(const std::function<void()>& between, bool standardErrorClosed = false);

}  // namespace testing_support
