// The README tells players the music's bounds in figures; each figure is
// built here from the constant the game holds it by and looked for in the
// README's music section, in its words. A constant changed without the
// README, or the README without the constant, fails here and names the
// figure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/document_text.h"
#include "music/music_files.h"
#include "music/sequencer.h"
#include "music/song.h"
#include "sound/midi_synth.h"

namespace {

using testing_support::Grouped;

std::string Figure(double n) { return Grouped(static_cast<uint64_t>(n)); }
std::string MiB(uint64_t bytes) { return Grouped(bytes >> 20) + " MiB"; }

TEST(ReadmeNumbers, TheMusicSectionSaysEachBoundAsTheCodeHoldsIt) {
  const std::string music = testing_support::DocumentSection("README.md", "## Music");
  ASSERT_FALSE(music.empty()) << "README.md has no \"## Music\" section";
  ASSERT_EQ(music::kMostSmfBytes % (1 << 20), 0u);
  ASSERT_EQ(music::kMostSampledBytes % (1 << 20), 0u);
  const std::string said[] = {
      "a MIDI file up to " + MiB(music::kMostSmfBytes) + ",",
      "of at most " + Grouped(music::kMostTracks) + " tracks",
      "sending at most " + Grouped(music::kMostEvents) + " events a pass",
      "and " + Grouped(music::kMostAtOnce) + " at one moment",
      "at most " + Figure(music::kMostEventsASecond) + " events a second",
      "at most " + Grouped(con::detail::kMostVoices) + " voices at once",
      "file, up to " + MiB(music::kMostSampledBytes) + " (",
      "must say " + Grouped(music::kFewestChannels) + " to " + Grouped(music::kMostChannels) + " channels",
      // One range stands for both formats while their rates agree; when
      // they part, the README must say each.
      Figure(music::kSlowestWaveRate) + " to " + Figure(music::kFastestWaveRate) + " Hz",
      Figure(music::kSlowestAiffRate) + " to " + Figure(music::kFastestAiffRate) + " Hz",
  };
  for (const std::string& phrase : said)
    EXPECT_TRUE(music.find(phrase) != std::string::npos) << "README.md's music section lacks \"" << phrase << '"';
}

}  // namespace
