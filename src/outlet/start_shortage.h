#pragma once
// A program's start: up to the moment its front end hands the run over to
// the game's main routine. What the system refuses the game before then
// (descriptors, memory, a thread) keeps it from starting, and RunProgram
// (outlet.h) says which in one line; from then on, the game cannot go on.
// The outlet's and the front ends'.
#include <exception>
#include <string>

namespace con::detail {

// A front end calls it as it hands the run over to the game's main routine.
void GameBegins();

// The line for an exception that ended the run, when it is a refusal of the
// system (a con::ShortOf, a std::bad_alloc, a std::system_error): at the
// start, the shortage named ("vorlanis: the game cannot start: too many open
// files"); later, the system's own words. "" for any other exception.
std::string RefusalLine(const std::exception& e);

}  // namespace con::detail
