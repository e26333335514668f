#pragma once
// Library threads that write the standard error as a game ends, a write(2)
// for each line, no signal blocked, and the check that every line they
// wrote whole reached the terminal, once. Their counts live where the test
// reads them once the game's process has ended (memory both share).
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>

namespace testing_support {

inline constexpr int kLibraryThreads = 4;
// What each thread has written whole, in lines.
struct LibraryCounts {
  std::atomic<int> written[kLibraryThreads];
};
static_assert(std::atomic<int>::is_always_lock_free, "the counts are shared between processes");

// The characters of the thread `thread`'s lines, which no other line of a
// test that writes them holds (the game's own are lower-case letters).
inline constexpr std::string_view kLibraryAlphabets[kLibraryThreads] = {"ABCDEFGH", "IJKLMNOP", "QRSTUVWX",
                                                                         "01234567"};
inline constexpr size_t kLibraryLineBytes = 900;
static_assert(kLibraryLineBytes + 1 <= PIPE_BUF, "a pipe takes each line whole");

// Line `i` of the thread `thread` (without its newline): its number in the
// thread's characters, then the first of them to its length, so that each
// line is new to the outlet, and each byte of it tells whose it is.
inline std::string LibraryLine(int thread, int i) {
  const std::string_view digits = kLibraryAlphabets[thread];
  std::string line(kLibraryLineBytes, digits[0]);
  for (size_t d = 0; d < 4; ++d, i /= 8) line[3 - d] = digits[static_cast<size_t>(i % 8)];
  return line;
}

// A library's write of `text` to 2 that waits for room rather than lose its
// line (after the outlet's last words, 2 may be its description of the
// terminal, which never waits): whether it was all written.
inline bool WriteAsALibrary(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const ssize_t w = ::write(2, text.data() + at, text.size() - at);
    if (w > 0) {
      at += static_cast<size_t>(w);
    } else if (errno == EAGAIN) {
      pollfd p{2, POLLOUT, 0};
      ::poll(&p, 1, -1);
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

// Starts the threads, each of which writes `lines` lines on 2 as a library
// does, a write(2) each (which a pipe takes whole), without blocking any
// signal, and counts those written whole in `counts`.
inline void StartLibraryThreads(LibraryCounts& counts, int lines) {
  for (int t = 0; t < kLibraryThreads; ++t) {
    std::thread([&counts, t, lines] {
      for (int i = 0; i < lines; ++i) {
        if (!WriteAsALibrary(LibraryLine(t, i) + "\n")) return;
        counts.written[t].store(i + 1);
      }
    }).detach();
  }
}

// Each line the threads wrote whole is on the terminal, once; what is
// missing or doubled, in words ("" where nothing is). Once 2 is the
// terminal again, a library's later lines go straight there, on the
// outlet's description, which never waits: a line may be written in parts,
// with the outlet's (what its pipe still held) between them, and theirs
// between the outlet's. So each thread's bytes are counted: those of its
// lines written whole, and at most one line more, the one it was writing as
// the process ended. (Lines that the outlet's pipe took in parts, and so
// cut into others, might be judged a line said already: each is less than
// a pipe takes whole, PIPE_BUF.)
inline std::string LibraryLinesAmiss(const std::string& terminal, const LibraryCounts& counts) {
  // Whose each character is, and each thread's bytes, in one pass.
  std::array<int, 256> whose;
  whose.fill(-1);
  for (int t = 0; t < kLibraryThreads; ++t)
    for (const char c : kLibraryAlphabets[t]) whose[static_cast<unsigned char>(c)] = t;
  std::array<size_t, kLibraryThreads> came{};
  for (const char c : terminal)
    if (const int t = whose[static_cast<unsigned char>(c)]; t >= 0) ++came[static_cast<size_t>(t)];
  std::string amiss;
  for (int t = 0; t < kLibraryThreads; ++t) {
    const size_t bytes = came[static_cast<size_t>(t)];
    const size_t whole = static_cast<size_t>(counts.written[t].load()) * kLibraryLineBytes;
    if (bytes < whole || bytes > whole + kLibraryLineBytes)
      amiss += "thread " + std::to_string(t) + " wrote " + std::to_string(whole) + " bytes whole, and " +
               std::to_string(bytes) + " came; ";
  }
  return amiss;
}

}  // namespace testing_support
