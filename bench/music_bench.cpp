// What a scene change costs the game's own thread in the window: an "OPEN"
// and a "PLAY" of each scene's music, first visits and later ones. The
// synthesizer and its sound font load beside the game, so this stays far
// below a frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/frontend.h"

namespace {

const char* const kScenes[] = {"CITY", "GUILD", "PUB", "SHOP", "CASTLE", "GOD",
                               "HOTEL", "DUNGEO", "CAMP", "ENCOUN", "FIGHT", "BOX"};

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace

static void BM_SceneMusicOpenAndPlay(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path home = fs::current_path();
  const fs::path folder = fs::temp_directory_path() / ("vorlanis-music-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const char* s : kScenes) {
    const std::string name = std::string("M-") + s + ".MID";
    fs::copy_file(fs::path(VORLANIS_BUILD_DIR) / "game" / name, folder / name, fs::copy_options::overwrite_existing);
  }
  fs::current_path(folder);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  con::RunWindow(1, argv, [&] {
    size_t scene = 0;
    for (auto _ : state) {
      const std::string file = std::string("M-") + kScenes[scene++ % std::size(kScenes)] + ".MID";
      const double t0 = ThreadCpuSeconds();
      con::SendMusicCommand("OPEN SEQUENCER!" + file + " ALIAS MIDI1");
      con::SendMusicCommand("PLAY MIDI1");
      state.SetIterationTime(ThreadCpuSeconds() - t0);
      con::Wait(2);
      con::SendMusicCommand("CLOSE MIDI1");
    }
    return 0;
  });
  fs::current_path(home);
  fs::remove_all(folder);
}
// Two visits to every scene, the first ones included.
BENCHMARK(BM_SceneMusicOpenAndPlay)->UseManualTime()->Iterations(24)->Unit(benchmark::kMillisecond);
