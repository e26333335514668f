#pragma once
// The headless runner's script: one command a line.
//
//   type TEXT      the characters of TEXT as typed keys (UTF-8 here, CP932 in
//                  the key buffer), each its own event
//   key NAME       one key: Enter, Esc, Tab, Up, Down, Left, Right, Backspace,
//                  Delete, Insert, Home, End, PageUp, PageDown, Ctrl+C, or a
//                  byte 0..255 (names in any case)
//   click X Y      a left click at client pixel (X, Y)
//   wait N         N hundredths of game time pass before the next command
//   shot FILE.png  the window's picture as a PNG
//   grid FILE.txt  the text grid as 24 lines of UTF-8
//   pause shot FILE.png, pause grid FILE.txt
//                  the same, taken as the game's next pause begins (a wait
//                  that no input ends: a message shown for a while) instead
//                  of at a wait for input
//   close          close the window
//
// A line whose first non-blank character is "#" is a comment, as is a blank
// line; "type #1" types "#1". TEXT is everything after the one blank that
// follows "type". Relative file names are taken from the folder the runner
// was started in (before --dir).
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace con::detail {

struct ScriptCommand {
  enum class Kind { Type, Key, Click, Wait, Shot, Grid, Close } kind = Kind::Close;
  int line = 0;
  std::vector<std::string> chars;  // Type: the CP932 bytes of each character
  int key = 0;                     // Key: a byte, a kKey code, or kBreakKey
  int x = 0, y = 0;                // Click
  int hundredths = 0;              // Wait
  std::string path;                // Shot, Grid (absolute)
  bool atPause = false;            // Shot, Grid: at the next pause
};

// The Key value of Ctrl+C.
inline constexpr int kBreakKey = 0x200;

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parse a whole script; relative paths are joined to baseDir. Throws
// ScriptError naming the line of the first fault.
std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& baseDir);

}  // namespace con::detail
