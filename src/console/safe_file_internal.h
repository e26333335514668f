#pragma once
// The failure the tests put into the whole-file writes (console_testing.h).
// Internal to console/.
#include "runtime/errors.h"

namespace con::detail {

// Tests' seam: past `after` bytes of a write of ReplaceFileSafely, the write
// fails with `error` as a full or read-only disk would, `times` writes over
// (every write when negative); nothing fails while `after` is negative, as
// in the game.
struct WriteFailure {
  long after = -1;
  int error = err::DiskFull;
  int times = -1;
};
extern WriteFailure writeFailure;

}  // namespace con::detail
