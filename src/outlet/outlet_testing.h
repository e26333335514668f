#pragma once
// The hooks the tests hold the outlet by. In the outlet's testing library,
// which only the test program and the benchmarks link.
#include "outlet/outlet.h"

namespace con::testing {

// The outlet's times from now on.
void SetOutletTimes(detail::OutletTimes times);
// How many threads have called UseOwnSignalStack, ever.
int SignalStacksSetUp();

}  // namespace con::testing
