#pragma once
// The key buffer's room, and what the typed line takes from the buffer (a
// front end's half is front_end_input.h). Internal to console/.
#include <cstddef>

namespace con::detail {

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
