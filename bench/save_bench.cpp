// The save: save and quit with a roster of 20 as the player meets it, the
// writer alone, and the loading of a crafted file whose values all lie near
// a half (each must be shown to come back from any key the next save draws).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/random.h"
#include "game/save_file.h"
#include "tour.h"

// Save and quit from the town (9) and from the camp (6, Y): the processor
// time of the key, each run a process of its own from the same save; only
// that key is timed.
static void BM_SaveAndQuit(benchmark::State& state) {
  const char* name = state.range(0) == 0 ? "town save" : "camp save";
  const tour::Tour* found = nullptr;
  for (const tour::Tour& t : tour::kTours)
    if (std::string(t.name) == name) found = &t;
  if (!found || !game::test::HeadlessGame::Available()) {
    state.SkipWithError("build/game/ holds no game data");
    return;
  }
  state.SetLabel(name);
  const std::vector<std::string> screens = tour::ScreensOf(found->script);
  for (auto _ : state) {
    double cpu = 0;
    for (const tour::KeyTime& k : tour::KeyTimes(tour::RunOnce(*found, {})))
      if (screens[k.line] == "save and quit") cpu = std::max(cpu, k.cpuMs);
    state.SetIterationTime(cpu / 1000);
  }
}
BENCHMARK(BM_SaveAndQuit)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The writer alone: the roster of 20 packed, scrambled, written, synced,
// checked and renamed into place.
static void BM_SaveGameRosterOf20(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("vorlanis_save_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / game::kSaveFileName).string();
  auto g = tour::RosterGame(0, 0);
  for (auto _ : state) game::SaveGame(*g, path);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveGameRosterOf20)->Unit(benchmark::kMillisecond);

// A file whose free member values and whole shop stock hold fractions near a
// half, loaded through every check.
static void BM_LoadCraftedSave(benchmark::State& state) {
  auto g = tour::RosterGame(0, 0);
  for (int s = 0; s < 20; ++s)
    for (int c = game::MemberStats::KnownSpells; c <= game::MemberStats::MagePointsMax + 7; ++c)
      g->MemberStats(s, c) = static_cast<float>((s * 44 + c) % 900) + 0.45f;
  for (int i = 0; i < 2000; ++i) g->ShopStock[i] = static_cast<float>(i % 5000) + 0.45f;
  con::SetRndState(4242);
  const std::vector<std::string> lines = game::SaveScramble(*g, game::PackSaveValues(*g));
  for (auto _ : state) {
    auto back = std::make_unique<game::Game>();
    game::LineReader in(lines);
    if (game::LoadSaveFile(*back, in) != 0) {
      state.SkipWithError("the crafted file does not load");
      return;
    }
  }
}
BENCHMARK(BM_LoadCraftedSave)->Unit(benchmark::kMillisecond);
