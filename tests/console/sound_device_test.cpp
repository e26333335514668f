// The mixer against a sound device of the test's making: how it opens the
// device, the beep it hands over, what reaches the library for a player's own
// music, how far the MIDI music has sounded as the audio thread renders it,
// and the shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "common/hang_watch.h"
#include "console/audio_fakes.h"
#include "console/midi_synth.h"
#include "console/mixer.h"
#include "console/short_piece.h"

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
    EXPECT_EQ(device.musicHalts, c.halts);
    EXPECT_EQ(device.channelHalts, c.halts);
    EXPECT_EQ(device.postMixCleared, c.halts);
    EXPECT_EQ(device.closes, c.closes);
    // A refused open has already let go of the library itself.
    EXPECT_EQ(device.quits, c.opens ? c.closes : 1);
  }
}

// A WAVE file's header of one stereo frame at 44,100 Hz and the frame: 48
// bytes. An MP3 file of two silent frames after an empty ID3v2 tag: 844.
const std::string kTuneWave = std::string("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xAC\0\0\x10\xB1\x02\0\x04\0\x10\0data\x04\0\0\0\0\0\0\0", 48);
const std::string kTuneMp3 = std::string("ID3\x04\0\0\0\0\0\0", 10) + std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0') +
                             std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');

// A file that starts "MThd" is MIDI, for the synthesizer; a WAVE or MP3
// file goes to the library as a player's own music, of the kind its name
// says, and sounds again and again until its scene closes it. A file named
// as MIDI that is none goes to neither: the library would take it for MIDI
// whatever it holds and loop its silence for ever.
TEST_F(SoundDevice, AMidiFileGoesToTheSynthesizerAWaveOrMp3ToTheLibraryAndOtherMidiNamesToNeither) {
  Device device;
  UseSoundDevice use(device);
  con::detail::Mixer mixer;
  WriteFile("HEAD.MID", "MThd");
  WriteFile("SHORT.MID", "MTh");
  WriteFile("EMPTY.MID", "");
  WriteFile("TUNE.WAV", kTuneWave);
  WriteFile("TUNE.MP3", kTuneMp3);
  for (const char* name : {"HEAD.MID", "SHORT.MID", "EMPTY.MID", "TUNE.WAV", "TUNE.MP3"})
    mixer.Command(std::string("OPEN ") + name + " ALIAS " + std::string(name).replace(4, 1, "-"));
  EXPECT_EQ(device.musicLoaded,
            (std::vector<sound_fakes::LoadedMusic>{{sound_fakes::kWaveKind, 48}, {sound_fakes::kMp3Kind, 844}}));
  mixer.Command("PLAY TUNE-WAV");
  EXPECT_EQ(device.musicLoops, std::vector<int>{-1});
  mixer.Command("PLAY SHORT-MID");  // never opened
  EXPECT_EQ(device.musicLoops, std::vector<int>{-1});
  mixer.Shutdown();
}

// A piece the library would not take is not handed to it again that run,
// however often its scene comes back: the library would read it anew, and
// say so anew in its own words. A piece it took comes back each time.
TEST_F(SoundDevice, APieceTheLibraryRefusedIsNotHandedToItAgain) {
  Device device;
  UseSoundDevice use(device);
  con::detail::Mixer mixer;
  WriteFile("TUNE.MP3", kTuneMp3);
  WriteFile("TUNE.WAV", kTuneWave);
  for (bool loads : {false, true}) {
    device.loadsMusic = loads;
    for (int visit = 0; visit < 3; ++visit) {
      mixer.Command(std::string("OPEN ") + (loads ? "TUNE.WAV" : "TUNE.MP3") + " ALIAS A");
      mixer.Command("PLAY A");
      mixer.Command("CLOSE A");
    }
  }
  EXPECT_EQ(device.musicLoaded, (std::vector<sound_fakes::LoadedMusic>{{sound_fakes::kMp3Kind, 844},
                                                                       {sound_fakes::kWaveKind, 48},
                                                                       {sound_fakes::kWaveKind, 48},
                                                                       {sound_fakes::kWaveKind, 48}}));
  EXPECT_EQ(device.musicLoops, (std::vector<int>{-1, -1, -1}));
  mixer.Shutdown();
}

// The library reads a player's own piece as it plays, inside the audio
// callback, while the sound device waits on it: it is handed the file's
// bytes as they were at the scene's opening, never the file, so that no read
// of a disk (nor a file changed since) is waited on there. The piece is
// longer than a read's buffer, and changes at its end.
TEST_F(SoundDevice, TheLibraryPlaysAPieceFromItsBytesInMemoryNotFromItsFile) {
  Device device;
  UseSoundDevice use(device);
  con::detail::Mixer mixer;
  const uint32_t samples = 64 * 1024;
  std::string tune = kTuneWave.substr(0, 44) + std::string(samples, '\0');
  for (auto [at, value] : {std::pair<size_t, uint32_t>{4, 36 + samples}, {40, samples}})
    for (int i = 0; i < 4; ++i) tune[at + i] = static_cast<char>(value >> (8 * i));
  WriteFile("TUNE.WAV", tune);
  mixer.Command("OPEN TUNE.WAV ALIAS A");
  {
    std::fstream file("TUNE.WAV", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(tune.size() - 4));
    file.write("\x7F\x7F\x7F\x7F", 4);
  }
  mixer.Command("PLAY A");
  EXPECT_EQ(device.musicPlayed, std::vector<std::string>{tune});
  mixer.Shutdown();
}

// A half-second piece, once or with the mark that plays it again, rendered
// by the synthesizer's thread as the audio callback takes it: whether it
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
      {"stereo, 0.4 s rendered", false, 44100, 2, 0.4, "A"},
      {"stereo, played once: the piece is over", false, 44100, 2, -1, ""},
      {"stereo, 0.6 s rendered of one that plays again", true, 44100, 2, 0.6, "A"},
      {"mono, 0.4 s rendered", false, 44100, 1, 0.4, "A"},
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
      const std::string now = mixer.MidiSounding();
      began = began || now == "A";
      if (c.past >= 0 ? mixer.MidiSoundingSeconds() >= c.past : (c.channels == 0 || (began && now.empty()))) break;
      if (device.postMix) device.postMix(device.postMixArg, reinterpret_cast<uint8_t*>(stream.data()), 1024 * 2 * c.channels);
    }
    EXPECT_EQ(mixer.MidiSounding(), c.sounding);
    mixer.Shutdown();
  }
}

}  // namespace sound_device
