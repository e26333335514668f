#pragma once
// What the tests read of the console's input, and the failure they put into
// its whole-file writes. In the console's testing library, which only the
// test program and the benchmarks link.
#include <cstddef>

#include "runtime/errors.h"

namespace con::testing {

// The keys in the buffer, whether the click event is on, the beeps so far.
size_t KeysWaiting();
bool ClickEventOn();
int BeepCount();

// Make the next writes of ReplaceFileSafely (safe_file.h) fail with `error`
// once this many bytes have been written, `times` writes over (every write
// when negative); a negative `bytes` switches the failure off.
void FailWritesAfter(long bytes, int error = err::DiskFull, int times = -1);

}  // namespace con::testing
