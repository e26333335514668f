// The window's synthesizer: a piece that plays again goes on from its end
// into its beginning with no gap beyond its own rests; one without the mark
// plays once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "console/midi_synth.h"
#include "console/music_render.h"
#include "console/short_piece.h"

namespace {

// The frames where the sound rises loud out of a tenth of a second without
// anything as loud (the echo of the note before stays under it).
std::vector<int> SynthOnsets(const std::vector<int16_t>& stereo) {
  std::vector<int> onsets;
  int lastAbove = -con::kMusicRate;
  for (int f = 0; f < static_cast<int>(stereo.size() / 2); ++f) {
    const int a = std::abs(stereo[2 * static_cast<size_t>(f)]);
    if (a > 1000 && f - lastAbove > con::kMusicRate / 10) onsets.push_back(f);
    if (a > 1000) lastAbove = f;
  }
  return onsets;
}

TEST(MidiSynth, APieceThatPlaysAgainStartsAgainAtItsEndAndOneWithoutTheMarkPlaysOnce) {
  const std::string font = con::detail::SoundFontPath();
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  std::unique_ptr<con::detail::MidiSynth> synth = con::detail::MidiSynth::Load(font, con::kMusicRate);
  ASSERT_TRUE(synth);
  for (bool again : {true, false}) {
    SCOPED_TRACE(again ? "plays again" : "once");
    const std::string piece = console_test::HalfSecondPiece(again);
    EXPECT_EQ(con::detail::PlaysAgain(piece), again);
    synth->Play(piece, con::detail::PlaysAgain(piece));
    std::vector<int16_t> stereo(static_cast<size_t>(con::kMusicRate) * 3 * 2, 0);
    synth->MixInto(stereo.data(), con::kMusicRate * 3, 2);
    const std::vector<int> onsets = SynthOnsets(stereo);
    if (!again) {
      EXPECT_EQ(onsets.size(), 1u);
      EXPECT_FALSE(synth->Playing());
      continue;
    }
    EXPECT_TRUE(synth->Playing());
    ASSERT_EQ(onsets.size(), 6u);
    // Each pass starts half a second after the one before, give or take the
    // synthesizer's own steps of a few milliseconds.
    for (size_t i = 1; i < onsets.size(); ++i)
      EXPECT_NEAR(onsets[i] - onsets[i - 1], con::kMusicRate / 2, con::kMusicRate / 200) << i;
  }
}

// Reading the sound font leaves no helper thread of FluidSynth's behind to
// spin or wait: the thread that loads reads alone.
TEST(MidiSynth, LoadingTheSoundFontLeavesNoHelperThreads) {
  const std::string font = con::detail::SoundFontPath();
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
  };
  const auto before = threads();
  bool loaded = false;
  std::thread loader([&] { loaded = con::detail::MidiSynth::Load(font, con::kMusicRate) != nullptr; });
  loader.join();
  EXPECT_TRUE(loaded);
  EXPECT_EQ(threads(), before);
}

}  // namespace
