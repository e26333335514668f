#pragma once
// Runtime errors and the end of the program.
//
// An error number travels as a RuntimeError to the handler of the nearest
// routine that installs one (a try/catch around that routine's body). The
// numbers are the platform's: 5 invalid call, 6 overflow, 7 out of memory,
// 9 subscript out of range, 11 division by zero, 13 type mismatch,
// 52 bad file number or mode, 54 input past end of file, 55 file already
// open, 60/72 disk not ready, 63 file not found, 64 file exists, 67 disk
// full, 73 write-protected, 75 path/file access error.
#include <exception>
#include <string>

namespace con {

struct RuntimeError : std::exception {
  int number;
  // Where a handler wants to show which step failed (the main handler's
  // "locating" number); 0 when nobody set it.
  int locator;
  explicit RuntimeError(int n, int where = 0) : number(n), locator(where) {
    text = "runtime error " + std::to_string(n);
  }
  const char* what() const noexcept override { return text.c_str(); }

 private:
  std::string text;
};

// Thrown by the orderly end of the program (QuitProgram, closing the window,
// the break key); unwinds to main, which returns exitCode.
struct ProgramEnd {
  int exitCode = 0;
  bool byBreak = false;  // the break key ended it, not the game
};

namespace err {
inline constexpr int IllegalCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileNumber = 52;
inline constexpr int InputPastEnd = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DiskNotReady = 60;
inline constexpr int FileNotFound = 63;
inline constexpr int FileExists = 64;
inline constexpr int DiskFull = 67;
inline constexpr int DiskNotReady2 = 72;
inline constexpr int WriteProtected = 73;
inline constexpr int PathAccess = 75;
}  // namespace err

}  // namespace con
