// What a scene change costs the game's own thread in the window: an "OPEN"
// and a "PLAY" of each scene's music, first visits and later ones (the
// render thread reads and loads the rest, so this stays far below a
// frame); how soon the new piece reaches the sound device; and what an
// idle window costs the processor with music and without; what the
// synthesizer costs at the sequencer's bounds; and what a player's WAVE
// costs the render thread, whatever its file's cut.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "frontend/front_ends.h"
#include "sound/midi_synth.h"
#include "sound/mixer.h"
#include "sound/sound_testing.h"
#include "sound/music_render.h"
#include "sound/render_ring.h"
#include "sound/sampled_files.h"
#include "sound/sampled_piece.h"
#include "music/music_files.h"
#include "music/sequencer.h"
#include "music/song.h"
#include "cpu_clock.h"

namespace {

// The benchmarks' program plays sound as the window's does: the libraries'
// logs are silenced before its first synthesizer, before main.
[[maybe_unused]] const bool kLibraryLogsSilenced = (con::detail::SilenceLibraryLogs(), true);

const char* const kScenes[] = {"CITY", "GUILD", "PUB", "SHOP", "CASTLE", "GOD",
                               "HOTEL", "DUNGEO", "CAMP", "ENCOUN", "FIGHT", "BOX"};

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

// How soon a scene's music reaches the sound device after its "PLAY", on
// SDL's dummy driver, which takes a block of 2,048 frames every 46 ms as a
// device does: the device's blocks that pass before the first that holds
// the new piece ("blocks", at most 1 when the music follows the scene
// within one of them), and the milliseconds. Every scene, one after
// another, each while the one before still sounds; the first waits for
// the sound font.
static void BM_SceneMusicReachesTheDevice(benchmark::State& state) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  con::detail::Mixer mixer;
  const std::string game = std::string(VORLANIS_BUILD_DIR) + "/game/";
  mixer.Preload();
  // The sound font loaded and a piece sounding, as in a game under way.
  mixer.Command("OPEN " + game + "M-CITY.MID ALIAS WARM");
  mixer.Command("PLAY WARM");
  while (con::testing::MixerHeardFrames(mixer) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  double mostBlocks = 0, mostMs = 0;
  size_t scene = 0;
  for (auto _ : state) {
    const std::string file = game + "M-" + kScenes[scene++ % std::size(kScenes)] + ".MID";
    mixer.Command("OPEN " + file + " ALIAS A" + std::to_string(scene));
    const int64_t passes = mixer.Passes();
    const auto t0 = std::chrono::steady_clock::now();
    mixer.Command("PLAY A" + std::to_string(scene));
    while (con::testing::MixerHeardFrames(mixer) == 0) std::this_thread::yield();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // The block that took it was counted once it had mixed.
    const double blocks = static_cast<double>(mixer.Passes() - passes);
    state.SetIterationTime(ms / 1000);
    mostBlocks = std::max(mostBlocks, blocks);
    mostMs = std::max(mostMs, ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  state.counters["blocks_most"] = mostBlocks;
  state.counters["ms_most"] = mostMs;
  mixer.Shutdown();
}
BENCHMARK(BM_SceneMusicReachesTheDevice)->UseManualTime()->Iterations(24)->Unit(benchmark::kMillisecond);

// What an idle window costs the processor, in hundredths of a core
// ("core_percent"), over ten seconds of the town's menu waiting for a key:
// without music (0), and with the town's MIDI piece playing (1). The whole
// program counts: the game's thread, the render thread, the sound device's.
static void BM_IdleWindow(benchmark::State& state) {
  namespace fs = std::filesystem;
  const bool music = state.range(0) != 0;
  const fs::path home = fs::current_path();
  const fs::path folder = fs::temp_directory_path() / ("vorlanis-idle-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::copy_file(fs::path(VORLANIS_BUILD_DIR) / "game" / "M-CITY.MID", folder / "M-CITY.MID",
                fs::copy_options::overwrite_existing);
  fs::current_path(folder);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  double percent = 0;
  con::RunWindow(1, argv, [&] {
    if (music) {
      con::ExpectMidiMusic();
      con::SendMusicCommand("OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1");
      con::SendMusicCommand("PLAY MIDI1");
    }
    // Past the sound font's load and the first runs of rendering.
    con::Wait(300);
    for (auto _ : state) {
      const double c0 = ProcessCpuSeconds();
      const auto t0 = std::chrono::steady_clock::now();
      con::Wait(1000);
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      percent = 100 * (ProcessCpuSeconds() - c0) / wall;
      state.SetIterationTime(wall);
    }
    return 0;
  });
  state.counters["core_percent"] = percent;
  fs::current_path(home);
  fs::remove_all(folder);
}
BENCHMARK(BM_IdleWindow)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The synthesizer's worst cost: every voice it sounds held (a sustained
// organ chord on the fifteen melodic channels, notes enough for
// con::detail::kMostVoices), while the piece asks for more events a
// second than the sequencer lets through (bends and notes struck again, each
// note taking the place of an old voice), so that it sends its most,
// music::kMostEventsASecond. The processor time of the rendering, in the
// render thread's blocks, over ten seconds of music, as the fraction of one
// core that real-time rendering at the device's rate takes
// ("core_fraction"), and the fewest voices that sounded at a block's end
// once the chord was struck ("voices_least").
static void BM_SynthesizerAtItsBounds(benchmark::State& state) {
  using music::Event;
  const std::string font = con::detail::SoundFontPath();
  if (!std::filesystem::exists(font)) {
    state.SkipWithError("no sound font (timgm6mb-soundfont)");
    return;
  }
  constexpr int kMelodic = 15, kNotes = 18;  // 270 notes: every voice, and more
  // Three events a tick, on each channel in turn: 14,400 asked a second,
  // and enough of them for the ten seconds at the 5,000 let through.
  constexpr uint32_t kTicksASecond = 4800, kLength = 20000, kSeconds = 10;
  music::Song song;
  song.tracks.push_back({{{0, Event::Kind::Tempo, 0, 1000000 * 480 / kTicksASecond, 0}}, 0});
  for (uint8_t ch = 0; ch < 16; ++ch) {
    if (ch == 9) continue;
    music::Track t;
    t.events.push_back({0, Event::Kind::Program, ch, 19, 0});
    for (uint32_t k = 0; k < kNotes; ++k) t.events.push_back({0, Event::Kind::NoteOn, ch, 40 + k, 100});
    const uint32_t mine = ch < 9 ? ch : ch - 1u;
    for (uint32_t tick = 1 + mine; tick < kLength; tick += kMelodic) {
      const uint32_t key = 40 + tick % kNotes;
      t.events.push_back({tick, Event::Kind::PitchBend, ch, 8192 + (tick % 64) * 64, 0});
      t.events.push_back({tick, Event::Kind::NoteOff, ch, key, 0});
      t.events.push_back({tick, Event::Kind::NoteOn, ch, key, 100});
    }
    t.end = kLength;
    song.tracks.push_back(std::move(t));
  }
  const std::shared_ptr<const music::Song> piece = music::CheckMidi(music::WriteSmf(song)).song;
  std::string why;
  std::unique_ptr<con::detail::MidiSynth> synth = con::detail::MidiSynth::Load(font, con::kMusicRate, why);
  if (!piece || !synth) {
    state.SkipWithError(("the piece or the synthesizer: " + why).c_str());
    return;
  }
  const int block = static_cast<int>(con::detail::RenderRing::kRenderFrames);
  std::vector<int16_t> out(2 * static_cast<size_t>(block));
  double fraction = 0;
  int least = con::detail::kMostVoices;
  for (auto _ : state) {
    synth->Play(piece, false);
    // The chord struck and every voice taken before the count begins.
    for (int f = 0; f < con::kMusicRate / 10; f += block) synth->MixInto(out.data(), block, 2);
    least = std::min(least, synth->SoundingVoices());
    const double c0 = ThreadCpuSeconds();
    int frames = 0;
    for (; frames < con::kMusicRate * static_cast<int>(kSeconds); frames += block) {
      synth->MixInto(out.data(), block, 2);
      least = std::min(least, synth->SoundingVoices());
    }
    const double cpu = ThreadCpuSeconds() - c0;
    fraction = std::max(fraction, cpu * con::kMusicRate / frames);
    state.SetIterationTime(cpu);
  }
  state.counters["core_fraction"] = fraction;
  state.counters["voices_least"] = least;
}
BENCHMARK(BM_SynthesizerAtItsBounds)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

// What a player's WAVE at 192,000 Hz, one channel, costs the render thread:
// ten seconds of music from a piece of 200,000 frames (a pass a second),
// rendered in the thread's blocks at the device's rate, as the fraction of
// one core it takes ("core_fraction") and the reads of its file a second of
// music ("reads_a_second"). Its sound sets the cost, not how its file is
// cut: 16-bit PCM (0), IMA ADPCM in blocks of one frame each (1), GSM 6.10
// (2), which libsndfile opens anew for each pass. As many runs of ten
// seconds as the minimum time asks: the tests' brief run takes one.
static void BM_SampledPieceAt192kHz(benchmark::State& state) {
  namespace fs = std::filesystem;
  constexpr uint32_t kRate = 192000, kFrames = 200000;
  constexpr int kSeconds = 10;
  std::vector<int16_t> samples(kFrames);
  uint32_t seed = 7;
  for (int16_t& s : samples) {
    seed = seed * 1103515245u + 12345u;
    s = static_cast<int16_t>(static_cast<int16_t>(seed >> 16) / 4);  // noise at a quarter of full scale
  }
  std::string file;
  switch (state.range(0)) {
    case 0: {
      std::string data;
      for (int16_t s : samples) data += console_test::LittleEndian(static_cast<uint16_t>(s), 2);
      file = console_test::PcmWave(1, kRate, 16, data);
      break;
    }
    case 1: file = console_test::OneFrameImaWave(1, kRate, samples); break;
    default: {
      // Blocks of 65 bytes of 320 frames; any bits are a GSM 6.10 frame.
      std::string data;
      for (uint32_t i = 0; i < kFrames / 320 * 65; ++i) data += static_cast<char>(samples[i] >> 4);
      file = console_test::WaveInBlocks(0x31, 1, kRate, 65, 320, 0, data);
      break;
    }
  }
  const fs::path path = fs::temp_directory_path() / ("vorlanis-wave-bench-" + std::to_string(::getpid()) + ".wav");
  std::ofstream(path, std::ios::binary) << file;
  std::string why;
  std::unique_ptr<con::detail::SampledPiece> piece =
      con::detail::SampledPiece::Open(path.string(), con::kMusicRate, 2, why);
  if (!piece) {
    fs::remove(path);
    state.SkipWithError(("the piece: " + why).c_str());
    return;
  }
  const int block = static_cast<int>(con::detail::RenderRing::kRenderFrames);
  std::vector<int16_t> out(2 * static_cast<size_t>(block));
  double fraction = 0, reads = 0;
  for (auto _ : state) {
    const double c0 = ThreadCpuSeconds();
    const uint64_t reads0 = piece->Reads();
    int frames = 0;
    for (; frames < con::kMusicRate * kSeconds; frames += block) {
      std::fill(out.begin(), out.end(), 0);
      piece->MixInto(out.data(), block);
    }
    const double cpu = ThreadCpuSeconds() - c0;
    fraction = std::max(fraction, cpu * con::kMusicRate / frames);
    reads = std::max(reads, static_cast<double>(piece->Reads() - reads0) * con::kMusicRate / frames);
    state.SetIterationTime(cpu);
  }
  fs::remove(path);
  if (piece->Failed()) state.SkipWithError(("the piece failed: " + piece->Why()).c_str());
  state.counters["core_fraction"] = fraction;
  state.counters["reads_a_second"] = reads;
}
BENCHMARK(BM_SampledPieceAt192kHz)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kSecond);
