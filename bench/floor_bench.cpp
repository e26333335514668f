// Building floors: all 30,000 floors of the first labyrinth, and one floor at a time.
#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/random.h"
#include "game/game.h"
#include "game/random_table.h"
#include "labyrinth/floor_build.h"
#include "labyrinth/visited_map.h"

namespace {

std::unique_ptr<game::Game> FirstLabyrinth() {
  auto g = std::make_unique<game::Game>();
  con::SetRndState(con::kRndInitialState);
  game::FillRandomTable(*g);
  return g;
}

void Build(game::Game& g, int floor) {
  game::FloorBuild b;
  b.BuildFloor = floor;
  b.FloorSlot = game::FloorSlotOf(floor);
  game::BuildFloorLayout(g, b);
  benchmark::DoNotOptimize(g.FloorMap);
}

// Every floor once per iteration; the per-floor time is reported as "per_floor".
void BM_AllFloors(benchmark::State& state) {
  auto g = FirstLabyrinth();
  for (auto _ : state)
    for (int floor = 1; floor <= game::kLastFloor; ++floor) Build(*g, floor);
  state.counters["per_floor"] = benchmark::Counter(static_cast<double>(state.iterations()) * game::kLastFloor,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AllFloors)->Unit(benchmark::kMillisecond);

void BM_OneFloor(benchmark::State& state) {
  auto g = FirstLabyrinth();
  const int floor = static_cast<int>(state.range(0));
  for (auto _ : state) Build(*g, floor);
}
BENCHMARK(BM_OneFloor)->Arg(1)->Arg(100)->Arg(29999)->Unit(benchmark::kMicrosecond);

}  // namespace
