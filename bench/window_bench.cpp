// What the window costs beside the game: a facility's first visit in a fresh
// game (the glyphs of its text not yet made when the game starts), taking
// the text font into memory before the first frame, and loading the sound
// font, which the window does on a thread of its own.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sound/midi_synth.h"
#include "console/front_end_screen.h"
#include "frontend/sdl_screen_internal.h"
#include "cpu_clock.h"
#include "tour.h"

// The town tour in a fresh process each time, as a new game starts: its
// slowest first key of a facility (the pub, the shop, the hotel, the temple,
// the castle, the guild), from the key handed over to the new screen
// waiting for input. The glyphs are made beside the game from its start.
static void BM_FacilityFirstVisitWithColdGlyphs(benchmark::State& state) {
  const tour::Tour* town = nullptr;
  for (const tour::Tour& t : tour::kTours)
    if (std::string(t.name) == "town") town = &t;
  if (!town || !game::test::HeadlessGame::Available()) {
    state.SkipWithError("build/game/ holds no game data");
    return;
  }
  const std::vector<std::string> screens = tour::ScreensOf(town->script);
  const std::set<std::string> facilities = {"pub", "shop", "hotel", "temple", "castle", "guild"};
  for (auto _ : state) {
    double worst = 0;
    std::set<std::string> seen;
    for (const tour::KeyTime& k : tour::KeyTimes(tour::RunOnce(*town, {}))) {
      const std::string& screen = screens[k.line];
      if (facilities.count(screen) && seen.insert(screen).second) worst = std::max(worst, k.ms);
    }
    state.SetIterationTime(worst / 1000);
  }
}
BENCHMARK(BM_FacilityFirstVisitWithColdGlyphs)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Taking the text font's file (8 MB) into memory, as the window does before
// its first frame, in a fresh process each time as at the game's start:
// memory new to the process costs as much as a copy into it.
static void BM_TextFontMap(benchmark::State& state) {
  std::string path;
  try {
    path = con::detail::FindFontFile();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (auto _ : state) {
    int fd[2];
    if (pipe(fd) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(fd[0]);
      double ms = -1;
      const auto start = std::chrono::steady_clock::now();
      try {
        benchmark::DoNotOptimize(con::detail::MapFontFile(path).data.get());
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      } catch (const std::exception&) {
      }
      const ssize_t written = write(fd[1], &ms, sizeof ms);
      _exit(written == sizeof ms ? 0 : 1);
    }
    close(fd[1]);
    double ms = -1;
    const ssize_t got = read(fd[0], &ms, sizeof ms);
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != sizeof ms || ms < 0) {
      state.SkipWithError("the text font was not mapped");
      return;
    }
    state.SetIterationTime(ms / 1000);
  }
}
BENCHMARK(BM_TextFontMap)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reading the sound font into a synthesizer, as the window's render thread
// does: the time it takes, and the processor time of the whole program
// meanwhile and the quiet moments after it (FluidSynth's helper threads
// included) as "cpu_ms".
static void BM_SoundFontLoad(benchmark::State& state) {
  const std::string font = con::detail::SoundFontPath();
  if (!std::filesystem::exists(font)) {
    state.SkipWithError("no sound font (timgm6mb-soundfont)");
    return;
  }
  double cpu = 0;
  for (auto _ : state) {
    const double c0 = ProcessCpuSeconds();
    std::string why;
    std::unique_ptr<con::detail::MidiSynth> synth = con::detail::MidiSynth::Load(font, 44100, why);
    // Threads that spin on after the work show in the processor time of the
    // moments after it.
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cpu += ProcessCpuSeconds() - c0;
    state.ResumeTiming();
    if (!synth) {
      state.SkipWithError("the sound font does not load");
      return;
    }
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SoundFontLoad)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
