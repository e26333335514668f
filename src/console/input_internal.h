#pragma once
// The console's input as it stands, the key buffer's room, and what the
// typed line takes from the buffer (a front end's half is
// front_end_input.h). Internal to console/.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

namespace con::detail {

// The keys, the click event, the break key and the window's close, as the
// front end handed them in and the game has taken them (input.cpp; the
// tests read it through console_testing.h).
struct InputState {
  // Bytes 0..255 and the non-character kKey codes, in the order typed.
  std::deque<int> keys;
  // The game has read the buffer empty since the last event it was handed.
  bool readEmpty = false;
  // A wait or DoEvents came after that empty read.
  bool waitedSinceEmptyRead = false;
  // The picture's version at that empty read: a game that drew since then has
  // moved on from the read (a drain of typed-ahead keys, a poll between
  // repeated steps) and is not waiting for input.
  uint64_t emptyReadVersion = 0;
  // DoEvents calls since the last keyboard read.
  int eventsWithoutRead = 0;
  // A key or click was taken since the last wait, the picture then at this version.
  bool taken = false;
  uint64_t takenVersion = 0;

  std::function<void(int, int)> clickHandler;
  bool clickOn = false;
  bool clickPending = false;
  int clickX = 0, clickY = 0;

  bool breakPending = false;
  bool inBreak = false;
  bool closed = false;
  // Tests' seam: beeps so far, which only the tests read.
  int beeps = 0;
};
// The one input of the console.
InputState& TheInput();

// The key buffer's room in bytes: a key that finds too little of it left is
// dropped with a beep.
inline constexpr size_t kKeyBufferBytes = 256;

// One entry from the key buffer for the typed line (a byte, a kKey code, or
// -1 when empty), after a message check.
int NextKey();
// The typed line's idle step: one hundredth of a second, or in the window
// all the time until a key comes (WaitForInput).
void IdleStep();

}  // namespace con::detail
