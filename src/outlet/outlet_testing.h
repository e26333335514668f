#pragma once
// The hooks the tests hold the outlet by. No program calls any of it.
#include "outlet/outlet.h"

namespace con::detail {

// The outlet's times from now on.
void SetOutletTimes(OutletTimes times);
// How many threads have called UseOwnSignalStack, ever.
int SignalStacksSetUp();

}  // namespace con::detail
