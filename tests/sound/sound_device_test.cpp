// The mixer against a sound device of the test's making: how it opens the
// device, the beep it hands over, how a player's own music reaches the
// device's callback, how far the MIDI music has sounded as the render thread
// renders it, and the shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "common/hang_watch.h"
#include "sound/audio_fakes.h"
#include "sound/midi_synth.h"
#include "sound/mixer.h"
#include "sound/sound_testing.h"
#include "sound/render_ring.h"
#include "sound/sampled_files.h"
#include "sound/short_piece.h"

namespace sound_device {

using sound_fakes::Device;
using sound_fakes::UseSoundDevice;

void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

class SoundDevice : public ::testing::Test {
 protected:
  // SDL's sound subsystem still starts for real; nothing of it is heard.
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// The runs of equal samples of one channel of the beep, in order.
std::vector<std::pair<int16_t, int>> Runs(const std::vector<int16_t>& samples, int channels) {
  std::vector<std::pair<int16_t, int>> runs;
  for (size_t i = 0; i < samples.size(); i += static_cast<size_t>(channels)) {
    if (runs.empty() || runs.back().first != samples[i]) runs.push_back({samples[i], 0});
    ++runs.back().second;
  }
  return runs;
}

// A tenth of a second of an 880 Hz square wave at 3000 either way, from the
// low half, the same on every channel; devices at rates where a half wave is
// a whole number of frames show each half exactly.
TEST_F(SoundDevice, TheBeepIsATenthOfASecondOfAnEightHundredEightyHertzSquareWave) {
  struct Case {
    int rate, channels;
  };
  for (const Case c : {Case{17600, 1}, Case{35200, 2}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    Device device;
    device.rate = c.rate;
    device.channels = c.channels;
    UseSoundDevice use(device);
    con::detail::Mixer mixer;
    mixer.Beep();
    ASSERT_EQ(device.chunk.size(), static_cast<size_t>(c.rate / 10 * c.channels));
    for (size_t i = 0; i < device.chunk.size(); i += static_cast<size_t>(c.channels))
      for (int ch = 1; ch < c.channels; ++ch) ASSERT_EQ(device.chunk[i + ch], device.chunk[i]) << i;
    const auto runs = Runs(device.chunk, c.channels);
    ASSERT_EQ(runs.size(), 176u);  // 88 waves in a tenth of a second
    for (size_t r = 0; r < runs.size(); ++r) {
      EXPECT_EQ(runs[r].first, r % 2 ? 3000 : -3000) << r;
      EXPECT_EQ(runs[r].second, c.rate / 1760) << r;
    }
    // It plays once on whichever channel is free.
    EXPECT_EQ(device.playedOnChannel, std::vector<int>{-1});
  }
}

TEST_F(SoundDevice, TheDeviceOpensOnceForSixteenBitStereoAtTheMusicsRate) {
  Device device;
  UseSoundDevice use(device);
  con::detail::Mixer mixer;
  mixer.Beep();
  mixer.Beep();
  EXPECT_EQ(device.openCalls, 1);
  EXPECT_EQ(device.openRate, 44100);
  EXPECT_EQ(device.openChannels, 2);
  EXPECT_EQ(device.openChunk, 2048);
  // The open device is used again: both beeps sound, from one chunk.
  EXPECT_EQ(device.playedOnChannel, (std::vector<int>{-1, -1}));
  EXPECT_EQ(device.chunksMade, 1);
}

// A device that answers with a form the beep cannot be written in stays
// silent; one channel is enough.
TEST_F(SoundDevice, TheBeepNeedsSixteenBitSamplesAndAChannel) {
  struct Case {
    int channels;
    uint16_t format;
    bool beeps;
  };
  for (const Case c : {Case{1, sound_fakes::kS16, true}, Case{0, sound_fakes::kS16, false},
                       Case{2, 0x0008 /* unsigned 8 bits */, false}}) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels, format " + std::to_string(c.format));
    Device device;
    device.channels = c.channels;
    device.format = c.format;
    UseSoundDevice use(device);
    con::detail::Mixer mixer;
    mixer.Beep();
    EXPECT_EQ(device.playedOnChannel.size(), c.beeps ? 1u : 0u);
  }
}

TEST_F(SoundDevice, ShutdownStopsAndClosesOnlyADeviceItOpened) {
  struct Case {
    const char* what;
    bool beep, opens;
    int halts, closes;
  };
  const Case cases[] = {
      {"opened", true, true, 1, 1},
      {"never asked for", false, true, 0, 0},
      {"refused", true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Device device;
    device.opens = c.opens;
    UseSoundDevice use(device);
    con::detail::Mixer mixer;
    if (c.beep) mixer.Beep();
    mixer.Shutdown();
    EXPECT_EQ(device.channelHalts, c.halts);
    EXPECT_EQ(device.postMixCleared, c.halts);
    EXPECT_EQ(device.closes, c.closes);
  }
}

// A WAVE file of 16-bit stereo at 44,100 Hz whose samples count up, so
// that where each came from shows.
std::string CountingWave(uint32_t frames) {
  std::string data;
  for (uint32_t i = 0; i < 2 * frames; ++i) {
    const int16_t v = static_cast<int16_t>(i % 20000 - 10000);
    data += static_cast<char>(v & 0xFF);
    data += static_cast<char>((v >> 8) & 0xFF);
  }
  return console_test::PcmWave(2, 44100, 16, data);
}

// The bytes this thread has read from files so far.
uint64_t BytesThisThreadRead() {
  std::ifstream io("/proc/thread-self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// A player's own piece is decoded on the render thread and reaches the
// device through the callback's copy, sample for sample and again from its
// start; the game's thread reads nothing of the file at a change of scene.
TEST_F(SoundDevice, APlayersOwnPieceIsDecodedOffTheCallbackAndTheGamesThreadReadsNoneOfIt) {
  Device device;
  UseSoundDevice use(device);
  const uint32_t frames = 3000;
  const std::string wave = CountingWave(frames);
  WriteFile("TUNE.WAV", wave + std::string(8 << 20, '\0'));  // what follows the data is never read here
  con::detail::Mixer mixer;
  const uint64_t before = BytesThisThreadRead();
  mixer.Command("OPEN TUNE.WAV ALIAS A");
  mixer.Command("PLAY A");
  EXPECT_LT(BytesThisThreadRead() - before, 4096u);
  testing_support::Watchdog watchdog("the render thread decoding a WAVE piece");
  std::vector<int16_t> heard;
  std::vector<int16_t> stream(2 * 1024);
  for (uint64_t taken = 0; heard.size() < 2 * (frames + 1000); taken += 1024) {
    // As the device would, once the thread is ahead of it.
    while (mixer.RenderedFrames() < taken + 1024) std::this_thread::yield();
    std::fill(stream.begin(), stream.end(), 0);
    ASSERT_TRUE(device.postMix);
    device.postMix(device.postMixArg, reinterpret_cast<uint8_t*>(stream.data()), static_cast<int>(stream.size() * 2));
    const auto from = std::find_if(stream.begin(), stream.end(), [&](int16_t v) { return !heard.empty() || v != 0; });
    heard.insert(heard.end(), from, stream.end());
  }
  for (uint32_t i = 0; i < 2 * (frames + 1000); ++i) {
    const int16_t want = static_cast<int16_t>(i % (2 * frames) % 20000 - 10000);
    ASSERT_EQ(heard[i], want) << "sample " << i;
  }
  EXPECT_EQ(con::testing::MixerSounding(mixer), "A");
  mixer.Shutdown();
}

// A scene that the set lacks is silent without the sound device opened for
// it, as when no piece had ever been asked for.
TEST_F(SoundDevice, AScenesMissingPieceOpensNoDevice) {
  Device device;
  UseSoundDevice use(device);
  con::detail::Mixer mixer;
  std::filesystem::remove("NONE.WAV");
  mixer.Command("OPEN NONE.WAV ALIAS A");
  mixer.Command("PLAY A");
  EXPECT_EQ(device.openCalls, 0);
  EXPECT_EQ(con::testing::MixerSounding(mixer), "");
  mixer.Shutdown();
}

// A half-second piece, once or with the mark that plays it again, rendered
// by the render thread as the audio callback takes it: whether it
// still sounds after so much and how long the mixer says it has sounded.
// The device's rate and channels are its own answers.
TEST_F(SoundDevice, TheMidiPieceSoundsForWhatTheSynthesizerHasRendered) {
  if (!std::filesystem::exists(con::detail::SoundFontPath())) GTEST_SKIP() << "no sound font";
  struct Case {
    const char* what;
    bool again;
    int rate, channels;
    double past;           // rendered up to this time of the device's, or until it ends
    const char* sounding;  // then
  };
  const Case cases[] = {
      // Within what the thread renders ahead (0.37 s) before the device
      // takes any.
      {"stereo, 0.3 s rendered", false, 44100, 2, 0.3, "A"},
      {"stereo, played once: the piece is over", false, 44100, 2, -1, ""},
      {"stereo, 0.6 s rendered of one that plays again", true, 44100, 2, 0.6, "A"},
      {"mono, 0.3 s rendered", false, 44100, 1, 0.3, "A"},
      {"no channel: no MIDI music", false, 44100, 0, -1, ""},
  };
  WriteFile("ONCE.MID", console_test::HalfSecondPiece(false));
  WriteFile("AGAIN.MID", console_test::HalfSecondPiece(true));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::Watchdog watchdog(c.what);
    Device device;
    device.rate = c.rate;
    device.channels = c.channels;
    UseSoundDevice use(device);
    con::detail::Mixer mixer;
    mixer.Command(std::string("OPEN ") + (c.again ? "AGAIN" : "ONCE") + ".MID ALIAS A");
    mixer.Command("PLAY A");
    // The callback takes what the thread has rendered, as the device would,
    // until the mixer says the time is past or the piece is over.
    std::vector<int16_t> stream(static_cast<size_t>(1024) * std::max(c.channels, 1));
    bool began = false;
    while (true) {
      const std::string now = con::testing::MixerSounding(mixer);
      began = began || now == "A";
      if (c.past >= 0 ? con::testing::MixerSoundingSeconds(mixer) >= c.past
                      : (c.channels == 0 || (began && now.empty())))
        break;
      // The device takes a block once the thread has made all it keeps
      // ahead, as a device slower than the thread would: what has been
      // rendered is then known when the time is looked at.
      if (mixer.RenderedFrames() < con::detail::RenderRing::kAheadFrames) {
        std::this_thread::yield();
        continue;
      }
      if (device.postMix) device.postMix(device.postMixArg, reinterpret_cast<uint8_t*>(stream.data()), 1024 * 2 * c.channels);
    }
    EXPECT_EQ(con::testing::MixerSounding(mixer), c.sounding);
    mixer.Shutdown();
  }
}

}  // namespace sound_device
