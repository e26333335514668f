#pragma once
// What the tests read of the console's input. No program calls any of it.
#include <cstddef>

namespace con::detail {

// The keys in the buffer, whether the click event is on, the beeps so far.
size_t KeysWaiting();
bool ClickEventOn();
int BeepCount();

}  // namespace con::detail
