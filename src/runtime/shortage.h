#pragma once
// What the system has run short of, told where a step fails for it. A
// library short of descriptors or memory often says only that it failed, or
// that what it looked for is not there: iconv finds no converter, SDL no
// display, the font no file. Each such step asks here before it says its own
// failure, so that the shortage is named and the absence is said only where
// there is one.
#include <cstddef>
#include <exception>
#include <optional>

namespace con {

enum class Shortage {
  Files,    // no descriptor left under the process's limit (or the system's)
  Memory,   // no room left in the address space, or no memory
  Threads,  // the system starts no more threads, memory aside
};

// A step that failed for want of what it names.
class ShortOf : public std::exception {
 public:
  explicit ShortOf(Shortage shortage) : shortage_(shortage) {}
  Shortage shortage() const { return shortage_; }
  // "too many open files", "out of memory", "too many threads".
  const char* what() const noexcept override;

 private:
  Shortage shortage_;
};

// After a step failed, with `error` the errno it left (0 where the step keeps
// its own): throws ShortOf when it failed for want of descriptors or memory,
// told by the errno where it is one of theirs, else by a probe of what is
// left now. Returns where there is no shortage: the failure is the step's own.
void ThrowIfShort(int error);

// Throws ShortOf(Memory) unless `bytes` more of address space can be had now
// (the probe keeps none of it).
void NeedRoom(size_t bytes);

// Under a limit on the address space, has malloc serve every thread from one
// arena. Left to itself it gives each thread an arena of its own, 64 MB of
// address space reserved for each, and those reservations take the room the
// game then needs for what it keeps. Called before any thread starts.
void ShareOneArenaUnderALimit();

// The shortage an exception stands for: a ShortOf's, a std::bad_alloc's, or
// a std::system_error's by its code (a thread refused for want of room for
// its stack is memory's). None for any other exception.
std::optional<Shortage> ShortageBehind(const std::exception& e);

}  // namespace con
