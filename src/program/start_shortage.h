#pragma once
// A program's start: up to the moment its front end hands the run over to
// the game's main routine. What the system refuses the game before then
// (descriptors, memory, a thread) keeps it from starting, and RunProgram
// (program.h) says which in one line; from then on, the game cannot go on.
// A stack limit below the game's needs is no such refusal: the game goes
// round it. RunProgram's and the front ends'.
#include <exception>
#include <functional>
#include <string>

namespace con::detail {

// A front end calls it as it hands the run over to the game's main routine.
void GameBegins();

// The line for an exception that ended the run, when it is a refusal of the
// system (a con::ShortOf, a std::bad_alloc, a std::system_error): at the
// start, the shortage named ("vorlanis: the game cannot start: too many open
// files"); later, the system's own words. "" for any other exception.
std::string RefusalLine(const std::exception& e);

// Returns run()'s result, or throws what it threw. Under a stack limit
// below the 8 MB that Linux sets by default (a shell's `ulimit -s 64`), run
// goes on a thread of its own with 8 MB of stack, which the limit does not
// bound, and so does every thread started from then on; else it runs here.
// The game reads a save through 64 KB of stack and goes past 100 KB in its
// deepest screens: under a smaller limit it would end by a fault, saying
// nothing. RunProgram runs the outlet's start and the front end in it, so
// that the outlet's start gives that thread its stack for the last words.
int RunOnEnoughStack(const std::function<int()>& run);

}  // namespace con::detail
