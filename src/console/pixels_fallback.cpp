// Until the screen lands: a black picture, so the window has something to
// show. The screen's own Pixels() replaces this one at link time.
#include "console/console.h"

namespace con {
[[gnu::weak]] const uint8_t* Pixels() {
  static const uint8_t black[kWidth * kHeight] = {};
  return black;
}
}  // namespace con
