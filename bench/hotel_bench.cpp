// A stay of 300,000,000 hit points in the cheapest room is worked out at
// once: the window must not wait on it.
#include <benchmark/benchmark.h>

#include "town/hotel.h"

static void BM_HotelLongStay(benchmark::State& state) {
  for (auto _ : state) {
    const game::HotelWeeks w = game::HotelWeeksOf(0, 300000000, 3000000000000.0, 2);
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_HotelLongStay)->Unit(benchmark::kMicrosecond);
