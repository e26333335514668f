// The largest fill at start-up draws 3,996,999 numbers; it must stay far
// below a frame's worth of waiting.
#include <benchmark/benchmark.h>

#include "runtime/random.h"

static void BM_StartUpFill(benchmark::State& state) {
  for (auto _ : state) {
    con::SetRndState(con::kRndInitialState);
    float sum = 0;
    for (int i = 0; i < 3996999; ++i) sum += con::Rnd();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 3996999LL);
}
BENCHMARK(BM_StartUpFill)->Unit(benchmark::kMillisecond);
