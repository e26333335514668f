/*
 * Reads and sets the console's own internal state directly, keeping none here.
 */
#include "console/console_testing.h"

#include "console/input_internal.h"
#include "console/safe_file_internal.h"

namespace con::testing {

size_t KeysWaiting() { return detail::TheInput().keys.size(); }
bool ClickEventOn() { return detail::TheInput().clickOn; }
int BeepCount() { return detail::TheInput().beeps; }

// Replaces all three values, so nothing of an earlier failure carries over.
void FailWritesAfter(long bytes, int error, int times) { detail::writeFailure = {bytes, error, times}; }

}  // namespace con::testing
