/*
 * Writes and reads the outlet's own variables directly; the three times are stored one by one, not
 * as a set.
 */
#include "outlet/outlet_testing.h"

#include "outlet/outlet_internal.h"

namespace con::testing {

void SetOutletTimes(detail::OutletTimes times) {
  detail::outletStallMs.store(times.stall.count());
  detail::outletDroppedEveryMs.store(times.droppedEvery.count());
  detail::outletQuietMs.store(times.quiet.count());
}

int SignalStacksSetUp() { return detail::signalStacksSetUp.load(); }

}  // namespace con::testing
