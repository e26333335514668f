// The shipped music as the player hears it: each scene rendered through the
// window's own music path neither clips nor fades into the background.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/music_render.h"
#include "game/headless_run.h"

namespace music {
namespace {

class MusicLevels : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicLevels, PeaksBelowMinusOneDbfsAndStaysAudible) {
  const char* font = std::getenv("SDL_SOUNDFONTS");
  // An empty SDL_SOUNDFONTS counts as unset, and a set one is taken whole as a single path.
  const std::string fontPath = font && *font ? font : "/usr/share/sounds/sf2/TimGM6mb.sf2";
  if (!std::filesystem::exists(fontPath)) GTEST_SKIP() << "no sound font at " << fontPath << " (timgm6mb-soundfont)";
  const std::string file = (game::test::GameFolder() / (std::string("M-") + GetParam() + ".MID")).string();
  std::vector<int16_t> stereo;
  std::string error;
  ASSERT_TRUE(con::RenderMusic(file, stereo, error)) << error;
  // With no samples the mean square below would be 0/0.
  ASSERT_FALSE(stereo.empty());
  int peak = 0;
  double sum = 0;
  for (int16_t s : stereo) {
    // As an int, -32768 has the magnitude 32768, which an int16_t cannot hold.
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    sum += static_cast<double>(s) * s;
  }
  const double peakDb = 20 * std::log10(peak / 32768.0);
  const double rmsDb = 20 * std::log10(std::sqrt(sum / static_cast<double>(stereo.size())) / 32768.0);
  // A peak of 29,204 is just within this bound. Silence passes it too, at minus infinity, and
  // fails the next one, which needs an RMS of about 1,036.
  EXPECT_LE(peakDb, -1.0) << "RMS " << rmsDb << " dBFS";
  EXPECT_GE(rmsDb, -30.0) << "peak " << peakDb << " dBFS";
}

// Each value is both the middle of a file name, CITY for M-CITY.MID, and the test's suffix, so it
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryScene, MusicLevels,
                         ::testing::Values("CITY", "GUILD", "PUB", "SHOP", "CASTLE", "GOD", "HOTEL", "DUNGEO", "CAMP",
                                           "ENCOUN", "FIGHT", "BOX"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace music
