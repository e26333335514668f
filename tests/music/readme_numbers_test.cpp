// The README tells players the music's bounds in figures; each figure is
// built here from the constant the game holds it by and looked for in the
// README's music section, in its words. A constant changed without the
// README, or the README without the constant, fails here and names the
// figure.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "music/music_files.h"
#include "music/sequencer.h"
#include "music/song.h"
#include "sound/midi_synth.h"

namespace {

// The README's section under `heading`, its runs of spaces and line breaks
// made single spaces, as a sentence reads across its lines.
std::string Section(const std::string& heading) {
  std::ifstream in(std::filesystem::path(VORLANIS_SOURCE_DIR) / "README.md", std::ios::binary);
  std::string line, text;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inside = line == heading;
    if (!inside) continue;
    std::istringstream words(line);
    std::string word;
    while (words >> word) text += word + ' ';
  }
  return text;
}

// 131072 as "131,072", the README's way of writing a number.
std::string Grouped(uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

std::string Figure(double n) { return Grouped(static_cast<uint64_t>(n)); }
std::string MiB(uint64_t bytes) { return Grouped(bytes >> 20) + " MiB"; }

TEST(ReadmeNumbers, TheMusicSectionSaysEachBoundAsTheCodeHoldsIt) {
  const std::string music = Section("## Music");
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
