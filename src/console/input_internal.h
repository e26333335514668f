#pragma once
// What the typed line takes from the key buffer (a front end's half is
// front_end_input.h). Internal to console/.

namespace con::detail {

// One entry from the key buffer for the typed line (a byte, a kKey code, or
// -1 when empty), after a message check.
int NextKey();
// The typed line's idle step: one hundredth of a second, or in the window
// all the time until a key comes (WaitForInput).
void IdleStep();

}  // namespace con::detail
