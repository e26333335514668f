/*
 * Each draw steps the one shared 32-bit state, so an extra or missing call shifts the numbers that
 * follow.
 */
#include "runtime/random.h"

namespace con {

namespace {
uint32_t gState = kRndInitialState;
}

uint32_t RndBits() {
  for (;;) {
    gState = gState * 0x7AB34155u + 0x4C19ABE3u;  // modulo 2^32 by unsigned wrap
    uint32_t bits = gState >> 9;                  // bits 9 to 31
    // Zero bits step the state again, so one call may use several steps.
    if (bits != 0) return bits;
  }
}

long double Rnd() { return static_cast<long double>(RndBits()) / 8388608.0L; }

void Randomize(uint32_t n) { gState ^= n; }

uint32_t RndState() { return gState; }

void SetRndState(uint32_t state) { gState = state; }

}  // namespace con
