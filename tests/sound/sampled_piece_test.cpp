// A player's own WAVE, AIFF and MP3 music as the render thread decodes it,
// through the real libsndfile, libmpg123 and libsamplerate: the file's own
// samples at the device's rate, pass after pass without a gap, nothing
// written to the standard error, and bounded work in each call whatever the
// file holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mpg123.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/hang_watch.h"
#include "common/test_folder.h"
#include "sound/sampled_decoders.h"
#include "sound/sampled_files.h"
#include "sound/sampled_piece.h"
#include "music/music_files.h"

namespace sampled_piece_test {
namespace {

using con::detail::SampledDecoder;
using con::detail::SampledPiece;
using console_test::BigEndian;
using console_test::LittleEndian;
using console_test::PcmWave;
using console_test::SilentMp3Frames;
using console_test::TwoWayWave;

std::string Wave16(int channels, uint32_t rate, const std::vector<int16_t>& samples) {
  std::string data;
  for (int16_t s : samples) data += LittleEndian(static_cast<uint16_t>(s), 2);
  return PcmWave(channels, rate, 16, data);
}

// A 16-bit AIFF file at 44,100 Hz of big-endian `samples`.
std::string Aiff16(int channels, const std::vector<int16_t>& samples) {
  std::string data;
  for (int16_t s : samples) data += BigEndian(static_cast<uint16_t>(s), 2);
  const uint32_t frames = static_cast<uint32_t>(samples.size() / channels);
  // 44,100 as an 80-bit extended number: 2^15 times 1.3458...
  const std::string rate = BigEndian(16383 + 15, 2) + BigEndian(uint64_t{44100} << 48, 8);
  return "FORM" + BigEndian(4 + 26 + 16 + data.size(), 4) + "AIFF" + "COMM" + BigEndian(18, 4) +
         BigEndian(channels, 2) + BigEndian(frames, 4) + BigEndian(16, 2) + rate + "SSND" +
         BigEndian(8 + data.size(), 4) + BigEndian(0, 8) + data;
}

// Samples that differ from each other and from their neighbours, loud.
std::vector<int16_t> Noise(size_t n, uint32_t seed) {
  std::vector<int16_t> v(n);
  for (int16_t& s : v) {
    seed = seed * 1103515245u + 12345u;
    s = static_cast<int16_t>(seed >> 16);
  }
  return v;
}

// MPEG-1 layer I frames of noise at 44.1 kHz in stereo, 384 kbit/s (416
// bytes each, 384 frames of sound): the lowest four sub-bands of each
// channel with a scale factor and samples of four bits drawn from `seed`.
std::string NoiseFrames(int count, uint32_t seed) {
  std::string file;
  for (int f = 0; f < count; ++f) {
    std::vector<bool> bits;
    auto put = [&bits](uint32_t v, int n) {
      for (int i = n - 1; i >= 0; --i) bits.push_back((v >> i) & 1);
    };
    auto draw = [&seed](uint32_t range) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % range;
    };
    for (int sb = 0; sb < 32; ++sb)
      for (int ch = 0; ch < 2; ++ch) put(sb < 4 ? 3 : 0, 4);  // four bits a sample
    for (int sb = 0; sb < 4; ++sb)
      for (int ch = 0; ch < 2; ++ch) put(8 + draw(8), 6);
    for (int s = 0; s < 12; ++s)
      for (int sb = 0; sb < 4; ++sb)
        for (int ch = 0; ch < 2; ++ch) put(draw(15), 4);
    std::string body(412, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
      if (bits[i]) body[i / 8] = static_cast<char>(body[i / 8] | (0x80 >> (i % 8)));
    file += std::string("\xFF\xFF\xC0\x00", 4) + body;
  }
  return file;
}

std::string Put(const std::string& name, const std::string& bytes) {
  const std::string path = testing_support::OwnFile(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// `frames` frames of the piece mixed in calls of the render thread's block
// onto `under` (a constant already in the mix).
std::vector<int16_t> Render(SampledPiece& piece, int frames, int channels, int16_t under = 0) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * channels, under);
  for (int at = 0; at < frames; at += 1024)
    piece.MixInto(out.data() + static_cast<size_t>(at) * channels, std::min(1024, frames - at));
  return out;
}

std::unique_ptr<SampledPiece> OpenPiece(const std::string& path, int rate, int channels) {
  std::string why;
  std::unique_ptr<SampledPiece> piece = SampledPiece::Open(path, rate, channels, why);
  EXPECT_TRUE(piece) << why;
  EXPECT_EQ(why, "");
  return piece;
}

TEST(SampledPiece, A16BitWaveAtTheDeviceRateComesOutSampleForSampleAcrossItsLoopSaturating) {
  struct Case {
    const char* what;
    int fileChannels, channels;
    int16_t under;  // already in the mix
  };
  const Case cases[] = {
      {"stereo", 2, 2, 0},
      {"stereo onto a loud mix", 2, 2, 20000},
      {"mono, in both channels", 1, 2, 0},
      {"stereo to one channel, their mean", 2, 1, 0},
  };
  const int frames = 1000;  // a pass ends inside the render thread's blocks
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int16_t> samples = Noise(static_cast<size_t>(frames) * c.fileChannels, 7);
    std::unique_ptr<SampledPiece> piece =
        OpenPiece(Put("piece.wav", Wave16(c.fileChannels, 44100, samples)), 44100, c.channels);
    ASSERT_TRUE(piece);
    const std::vector<int16_t> out = Render(*piece, 3500, c.channels, c.under);
    for (int f = 0; f < 3500; ++f) {
      const int16_t* in = samples.data() + static_cast<size_t>(f % frames) * c.fileChannels;
      for (int ch = 0; ch < c.channels; ++ch) {
        const int sound = c.fileChannels == c.channels ? in[ch] : c.fileChannels == 1 ? in[0] : (in[0] + in[1]) / 2;
        ASSERT_EQ(out[static_cast<size_t>(f) * c.channels + ch], std::clamp(c.under + sound, -32768, 32767))
            << "frame " << f << ", channel " << ch;
      }
    }
    EXPECT_FALSE(piece->Failed());
    EXPECT_EQ(piece->TakeNotice(), "");
  }
}

TEST(SampledPiece, WavesOfEightAnd24BitsAndAnAiffDecodeToTheirSamples) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<int16_t> expected;  // its first samples
  };
  const Case cases[] = {
      {"8 bits, unsigned", PcmWave(1, 44100, 8, std::string("\x80\xFF\x00\x81", 4)), {0, 0x7F00, -0x8000, 0x100}},
      {"24 bits", PcmWave(1, 44100, 24, LittleEndian(0x123456, 3) + LittleEndian(0xFEDCBA, 3) + LittleEndian(0x7FFFFF, 3)),
       {0x1234, static_cast<int16_t>(0xFEDC), 0x7FFF}},
      {"an AIFF file, big-endian", Aiff16(1, {1000, -1000, 32767, -32768}), {1000, -1000, 32767, -32768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<SampledPiece> piece = OpenPiece(Put("piece", c.file), 44100, 1);
    ASSERT_TRUE(piece);
    const std::vector<int16_t> out = Render(*piece, static_cast<int>(c.expected.size()), 1);
    EXPECT_EQ(out, c.expected);
  }
}

// A block of a tone and then as long a rest: where each tone starts, and
// its level.
TEST(SampledPiece, AWaveAtHalfTheDeviceRateComesOutAtTheDeviceRateAtItsLevel) {
  const int half = 5000;  // frames of the tone, then of the rest, at 22,050 Hz
  std::vector<int16_t> samples(2 * half, 0);
  for (int f = 0; f < half; ++f) samples[f] = static_cast<int16_t>(10000 * std::sin(2 * M_PI * 441 * f / 22050.0));
  std::unique_ptr<SampledPiece> piece = OpenPiece(Put("half.wav", Wave16(1, 22050, samples)), 44100, 2);
  ASSERT_TRUE(piece);
  const std::vector<int16_t> out = Render(*piece, 88200, 2);
  std::vector<int> onsets;
  double sum = 0;
  int loud = 0;
  for (int f = 0, lastLoud = -half; f < 88200; ++f) {
    const int s = out[2 * static_cast<size_t>(f)];
    EXPECT_EQ(s, out[2 * static_cast<size_t>(f) + 1]) << f;
    if (std::abs(s) > 3000) {
      if (f - lastLoud > half) onsets.push_back(f);
      lastLoud = f;
    }
    // The tone's middle, away from the filter's edges.
    const int inPass = f % (4 * half);
    if (onsets.size() > 0 && inPass > 1000 && inPass < 2 * half - 1000) {
      sum += static_cast<double>(s) * s;
      ++loud;
    }
  }
  ASSERT_GE(onsets.size(), 4u);
  for (size_t i = 1; i < onsets.size(); ++i) EXPECT_NEAR(onsets[i] - onsets[i - 1], 4 * half, 2) << i;
  EXPECT_NEAR(std::sqrt(sum / loud), 10000 / std::sqrt(2.0), 10000 / std::sqrt(2.0) * 0.02);
  EXPECT_FALSE(piece->Failed());
}

// What libmpg123 alone gives for the file, as signed 16-bit at its own rate.
std::vector<int16_t> Libmpg123Alone(const std::string& path) {
  int err = 0;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(mh);
  mpg123_format(mh, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
  std::vector<int16_t> all;
  if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
    std::vector<int16_t> block(4096);
    for (;;) {
      size_t done = 0;
      const int r = mpg123_read(mh, block.data(), block.size() * 2, &done);
      all.insert(all.end(), block.begin(), block.begin() + static_cast<ptrdiff_t>(done / 2));
      if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;
    }
  }
  mpg123_delete(mh);
  return all;
}

TEST(SampledPiece, AnMp3ComesOutAsLibmpg123GivesItAcrossItsLoop) {
  const std::string path = Put("noise.mp3", NoiseFrames(10, 3));
  const std::vector<int16_t> alone = Libmpg123Alone(path);
  ASSERT_EQ(alone.size(), 10u * 384 * 2);
  ASSERT_NE(std::count(alone.begin(), alone.end(), 0), static_cast<ptrdiff_t>(alone.size()));
  std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
  ASSERT_TRUE(piece);
  const std::vector<int16_t> out = Render(*piece, 3 * 3840 + 500, 2);
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], alone[i % alone.size()]) << "sample " << i;
  EXPECT_EQ(piece->TakeNotice(), "");
}

// The mix runs on, pass after pass, without a byte to the standard error (a
// terminal paused there would hold the music up) and saying what it found
// once; a piece either plays what it can or is silent with its reason.
TEST(SampledPiece, AnMp3WhoseLaterFramesChangeFormOrHoldJunkWritesNothingAndIsToldOnce) {
  const std::string two = SilentMp3Frames(2, false);
  struct Case {
    const char* what;
    std::string file;
    std::string notice;
  };
  const Case cases[] = {
      {"two frames of 44.1 kHz, then two of 48 kHz", two + SilentMp3Frames(2, true),
       "its later frames change their rate or channels, and only its first part plays"},
      {"700 bytes of junk between its frames", two + std::string(700, '\x11') + two,
       "junk between its frames is passed over"},
      // Fewer than 1,024 bytes of junk are passed over; 1,024 end the pass.
      {"1,023 bytes of junk between its frames", two + std::string(1023, '\x11') + two,
       "junk between its frames is passed over"},
      {"1,024 bytes of junk after its frames", two + std::string(1024, '\x11') + two,
       "its later bytes are no sound that can be decoded, and only its first part plays"},
      {"2,000 bytes of junk after its frames", two + std::string(2000, '\x11') + two,
       "its later bytes are no sound that can be decoded, and only its first part plays"},
      {"its last frame cut short", two + SilentMp3Frames(1, false).substr(0, 200), ""},
  };
  testing_support::Watchdog watchdog("a damaged MP3 file's passes");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    watchdog.Now(c.what);
    ASSERT_EQ(c.what == cases[0].what, c.file.size() == 1602);
    const std::string path = Put("damaged.mp3", c.file);
    std::unique_ptr<SampledPiece> piece;
    int notices = 0;
    std::string notice;
    testing_support::StderrCapture err;
    {
      std::string why;
      piece = SampledPiece::Open(path, 44100, 2, why);
      ASSERT_TRUE(piece) << why;
      // Some twenty passes.
      for (int call = 0; call < 100; ++call) {
        std::vector<int16_t> block(2048, 0);
        piece->MixInto(block.data(), 1024);
        const std::string said = piece->TakeNotice();
        if (said.empty()) continue;
        notice = said;
        ++notices;
      }
    }
    err.Finish();
    EXPECT_EQ(err.Bytes(), 0u) << err.Finish();
    EXPECT_FALSE(piece->Failed()) << piece->Why();
    EXPECT_EQ(notice, c.notice);
    EXPECT_EQ(notices, c.notice.empty() ? 0 : 1);
    // Each pass starts again from the file's beginning, not from where the
    // one before gave up.
    EXPECT_GT(piece->BytesRead(), 15 * 834u);
  }
}

// Junk between an MP3's frames, which libmpg123 looks through a byte at a
// time, costs a read of the file a block of it, not a read a byte: a pass
// over 1,000 bytes of junk and four frames reads its 2,668 bytes in a few.
TEST(SampledPiece, AnMp3sJunkIsReadABlockAtATime) {
  testing_support::Watchdog watchdog("junk between an MP3's frames");
  const std::string two = SilentMp3Frames(2, false);
  std::unique_ptr<SampledPiece> piece = OpenPiece(Put("junk.mp3", two + std::string(1000, '\x11') + two), 44100, 2);
  ASSERT_TRUE(piece);
  const uint64_t before = piece->Reads();
  Render(*piece, 4 * 1152, 2);  // one pass
  EXPECT_LE(piece->Reads() - before, 4u);
}

// A decoder of the test's own, for what no file is known to make libmpg123
// or libsndfile do.
class Scripted final : public SampledDecoder {
 public:
  // Each read gives `then` (no frame, or the end); with `frames`, each pass
  // gives that many frames of silence first.
  explicit Scripted(int then, int frames = 0, int rate = 44100, int channels = 2) : then_(then), frames_(frames) {
    rate_ = rate;
    channels_ = channels;
  }
  int Read(int16_t* out, int most) override {
    ++reads;
    if (given_ < frames_) {
      const int n = std::min(most, frames_ - given_);
      std::fill_n(out, channels_ * n, 0);
      given_ += n;
      return n;
    }
    given_ = 0;
    return then_;
  }
  bool Restart() override { return true; }
  int reads = 0;

 private:
  int then_, frames_, given_ = 0;
};

TEST(SampledPiece, APieceThatGivesNoSoundFailsWithItsReasonAndEachCallReturns) {
  struct Case {
    const char* what;
    int then;  // what each read gives
    std::string why;
    int reads;  // before it fails
    int frames = 0;  // of each pass
  };
  const Case cases[] = {
      {"frames that give nothing, for ever", 0, "frames that give no sound", 64},
      {"a pass that ends at once", SampledDecoder::kEnd, "no sound in it", 1},
      // Nine passes of a frame and their ends: the ninth pass is one too many.
      {"passes of a frame each", SampledDecoder::kEnd, "a pass too short to be played again and again", 18, 1},
  };
  testing_support::Watchdog watchdog("a piece that gives no sound");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto decoder = std::make_unique<Scripted>(c.then, c.frames);
    Scripted& script = *decoder;
    std::string why;
    std::unique_ptr<SampledPiece> piece = SampledPiece::Make(std::move(decoder), 44100, 2, why);
    ASSERT_TRUE(piece) << why;
    std::vector<int16_t> block(2048, 5);
    piece->MixInto(block.data(), 1024);
    EXPECT_TRUE(piece->Failed());
    EXPECT_EQ(piece->Why(), c.why);
    EXPECT_EQ(script.reads, c.reads);
    piece->MixInto(block.data(), 1024);
    EXPECT_EQ(script.reads, c.reads);
    if (c.frames == 0) {
      EXPECT_EQ(std::count(block.begin(), block.end(), 5), 2048);
    }
  }
}

// A call of the render thread's 1,024 frames starts at most eight passes
// anew: passes of 114 frames fill it with eight, passes of 113 would take a
// ninth.
TEST(SampledPiece, ACallStartsAtMostEightPassesAnew) {
  testing_support::Watchdog watchdog("short passes");
  for (const auto& [frames, fails] : {std::pair{114, false}, std::pair{113, true}}) {
    SCOPED_TRACE(frames);
    std::string why;
    std::unique_ptr<SampledPiece> piece =
        SampledPiece::Make(std::make_unique<Scripted>(SampledDecoder::kEnd, frames), 44100, 2, why);
    ASSERT_TRUE(piece) << why;
    std::vector<int16_t> block(2048, 0);
    piece->MixInto(block.data(), 1024);
    EXPECT_EQ(piece->Failed(), fails) << piece->Why();
  }
}

// The same through libsndfile: a WAVE file of one frame has the decoder
// start anew at every frame of the device, and the call gives it up.
TEST(SampledPiece, AWaveOfOneFrameIsAPassTooShortAndTheCallReturns) {
  testing_support::Watchdog watchdog("a WAVE file of one frame");
  std::unique_ptr<SampledPiece> piece = OpenPiece(Put("one.wav", Wave16(2, 44100, {1000, -1000})), 44100, 2);
  ASSERT_TRUE(piece);
  std::vector<int16_t> block(2048, 0);
  piece->MixInto(block.data(), 1024);
  EXPECT_TRUE(piece->Failed());
  EXPECT_EQ(piece->Why(), "a pass too short to be played again and again");
}

// A file of the largest size the game plays, its sound read as it is
// played: one call of the render thread reads a few blocks of it, never the
// file.
TEST(SampledPiece, EachCallReadsABoundedNumberOfBytesOfA128MiBFile) {
  struct Case {
    const char* what;
    std::string head;  // then zeros up to 128 MiB,
    uint64_t at = 0;   // but for these bytes there
    std::string then = "";
  };
  const uint32_t data = 134'217'728 - 44;
  const uint32_t tag = 100 << 20;
  const Case cases[] = {
      {"a WAVE file of silence",
       "RIFF" + LittleEndian(data + 36, 4) + "WAVE" + "fmt " + LittleEndian(16, 4) + LittleEndian(1, 2) +
           LittleEndian(2, 2) + LittleEndian(44100, 4) + LittleEndian(44100 * 4, 4) + LittleEndian(4, 2) +
           LittleEndian(16, 2) + "data" + LittleEndian(data, 4)},
      {"an MP3 file of two frames and then zeros", SilentMp3Frames(2, false)},
      // An ID3v2 tag is passed over, never read.
      {"an MP3 file after an ID3v2 tag of 100 MiB",
       "ID3\x04" + std::string(2, '\0') + BigEndian((tag >> 21 & 0x7F) << 24 | (tag >> 14 & 0x7F) << 16 | (tag >> 7 & 0x7F) << 8 | (tag & 0x7F), 4),
       10 + tag, SilentMp3Frames(2, false)},
  };
  testing_support::Watchdog watchdog("a 128 MiB music file");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Put("large", c.head);
    std::filesystem::resize_file(path, 134'217'728);
    std::fstream(path, std::ios::binary | std::ios::in | std::ios::out).seekp(static_cast<std::streamoff>(c.at)) << c.then;
    std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
    ASSERT_TRUE(piece);
    EXPECT_LT(piece->BytesRead(), 256u * 1024);
    for (int call = 0; call < 50; ++call) {
      const uint64_t before = piece->BytesRead();
      std::vector<int16_t> block(2048, 0);
      piece->MixInto(block.data(), 1024);
      ASSERT_LT(piece->BytesRead() - before, 256u * 1024) << "call " << call;
    }
    EXPECT_FALSE(piece->Failed()) << piece->Why();
  }
}

// The file is read as it plays: one cut short meanwhile ends its piece,
// which says why, and each call returns.
TEST(SampledPiece, APieceWhoseFileIsCutShortAsItPlaysFailsWithItsReason) {
  struct Case {
    const char* what;
    std::string file;
    std::string why;
  };
  const Case cases[] = {
      {"a WAVE file", Wave16(2, 44100, Noise(2000, 5)), "no sound in it"},
      {"an MP3 file", NoiseFrames(10, 5), "libmpg123 cannot start it again"},
  };
  testing_support::Watchdog watchdog("a file cut short as it plays");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Put("cut", c.file);
    std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
    ASSERT_TRUE(piece);
    Render(*piece, 300, 2);
    EXPECT_FALSE(piece->Failed());
    std::filesystem::resize_file(path, 0);
    Render(*piece, 10000, 2);
    EXPECT_TRUE(piece->Failed());
    EXPECT_EQ(piece->Why(), c.why);
  }
}

TEST(SampledPiece, AFileThatIsNoPieceIsRefusedWithItsReasonAndAMissingOneSilently) {
  testing_support::Watchdog watchdog("opening what is no music file");
  std::filesystem::create_directory(testing_support::OwnFile("folder.wav"));
  ASSERT_EQ(::mkfifo(testing_support::OwnFile("fifo.wav").c_str(), 0600), 0);
  Put("noise.wav", std::string(20000, '\x5A'));
  Put("nine.wav", Wave16(9, 44100, std::vector<int16_t>(9 * 4, 0)));
  // Sound the decoders would play, under the name of another kind.
  Put("mp3.wav", SilentMp3Frames(2, false));
  Put("WAVE.MP3", Wave16(2, 44100, Noise(2000, 5)));
  struct Case {
    const char* name;
    std::string why;
  };
  const Case cases[] = {
      {"missing.wav", ""},
      {"folder.wav", "not a file that can be read"},
      {"fifo.wav", "not a file that can be read"},
      {"noise.wav", "neither a WAVE, an AIFF nor an MP3 file"},
      {"nine.wav", "a header of 9 channels"},
      {"mp3.wav", "not a WAVE or AIFF file"},
      {"WAVE.MP3", "not an MP3 file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why = "not yet";
    EXPECT_FALSE(SampledPiece::Open(testing_support::OwnFile(c.name), 44100, 2, why));
    EXPECT_EQ(why, c.why);
  }
}

// What a decoder reports is held to the same bounds as a file's header:
// 1 to 8 channels, 8,000 to 192,000 frames a second, each at its bound and
// one past.
TEST(SampledPiece, ADecoderReportingChannelsOrARatePastTheGamesBoundsIsRefused) {
  struct Case {
    int rate, channels;
    bool plays;
  };
  const Case cases[] = {
      {8000, 2, true},  {7999, 2, false}, {192000, 2, true}, {192001, 2, false}, {11'289'600, 2, false},
      {44100, 1, true}, {44100, 0, false}, {44100, 8, true},  {44100, 9, false},
  };
  EXPECT_EQ(music::kFewestChannels, 1);
  EXPECT_EQ(music::kMostChannels, 8);
  EXPECT_EQ(music::kSlowestRate, 8000);
  EXPECT_EQ(music::kFastestRate, 192000);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    std::string why;
    const bool made = SampledPiece::Make(std::make_unique<Scripted>(0, 0, c.rate, c.channels), 48000, 2, why) != nullptr;
    EXPECT_EQ(made, c.plays);
    EXPECT_EQ(why, c.plays ? "" : "a rate or channels that cannot be played");
  }
}

std::string ReadOf(const std::string& file, uint64_t at, size_t n) { return at >= file.size() ? "" : file.substr(at, n); }

// One file, two formats: the game's check takes the last, libsndfile the
// first. The file is refused before a sample is decoded, whatever the other
// format says: a rate the render thread would spend a core converting, or
// the same rate in other channels.
TEST(SampledPiece, AWaveThatReadsAsTwoSoundsIsRefusedBeforeLibsndfileDecodesIt) {
  testing_support::Watchdog watchdog("a WAVE file read two ways");
  for (const auto& [firstRate, lastChannels] : {std::pair{11'289'600u, 2}, std::pair{44'100u, 1}}) {
    SCOPED_TRACE(firstRate);
    const std::string file = TwoWayWave(firstRate, lastChannels);
    const music::SampledMusic checked =
        music::CheckSampledMusic([&file](uint64_t at, size_t n) { return ReadOf(file, at, n); }, file.size());
    ASSERT_EQ(checked.kind, music::SampledKind::Wave) << checked.why;
    EXPECT_EQ(checked.rate, 44100);
    EXPECT_EQ(checked.channels, lastChannels);
    std::string why;
    EXPECT_FALSE(SampledPiece::Open(Put("two.wav", file), 48000, 2, why));
    EXPECT_EQ(why, "a file whose chunks can be read as two different sounds");
  }
}

// Each encoding and layout the game's check takes is read by libsndfile as
// the check read it, so that a player's WAVE and AIFF sets play as ever.
TEST(SampledPiece, EveryEncodingTheCheckTakesReadsTheSameThroughLibsndfile) {
  auto wave = [](int tag, int channels, int bits, uint32_t frames, const std::string& before = "",
                 const std::string& after = "") {
    const uint32_t align = static_cast<uint32_t>(channels * bits / 8), data = frames * align;
    return "RIFF" + LittleEndian(36 + before.size() + data + after.size(), 4) + "WAVE" + before + "fmt " +
           LittleEndian(16, 4) + LittleEndian(tag, 2) + LittleEndian(channels, 2) + LittleEndian(22050, 4) +
           LittleEndian(22050 * align, 4) + LittleEndian(align, 2) + LittleEndian(bits, 2) + "data" +
           LittleEndian(data, 4) + std::string(data, '\x11') + after;
  };
  auto aiff = [](const std::string& kind, int bits, uint32_t frames, uint32_t offset = 0, int sampleBytes = 0) {
    const uint32_t bytes = static_cast<uint32_t>(sampleBytes ? sampleBytes : bits / 8), data = frames * 2 * bytes;
    const bool plain = kind.empty();
    const std::string common = BigEndian(2, 2) + BigEndian(frames, 4) + BigEndian(bits, 2) + BigEndian(16383 + 14, 2) +
                               BigEndian(uint64_t{22050} << 49, 8) + (plain ? "" : kind + std::string(2, '\0'));
    const std::string body = (plain ? "AIFF" : "AIFC") + std::string("COMM") + BigEndian(common.size(), 4) + common +
                             "SSND" + BigEndian(8 + offset + data, 4) + BigEndian(offset, 4) + BigEndian(0, 4) +
                             std::string(offset + data, '\x11');
    return "FORM" + BigEndian(body.size(), 4) + body;
  };
  const std::string list = "LIST" + LittleEndian(4, 4) + "INFO";
  // 24-bit stereo in the extensible format, its sub-format PCM's.
  const std::string extensible = [] {
    const std::string format = LittleEndian(0xFFFE, 2) + LittleEndian(2, 2) + LittleEndian(22050, 4) +
                               LittleEndian(22050 * 6, 4) + LittleEndian(6, 2) + LittleEndian(24, 2) +
                               LittleEndian(22, 2) + LittleEndian(24, 2) + LittleEndian(3, 4) + LittleEndian(1, 2) +
                               std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    const std::string data(6000, '\x11');
    return "RIFF" + LittleEndian(4 + 8 + format.size() + 8 + data.size(), 4) + "WAVE" + "fmt " +
           LittleEndian(format.size(), 4) + format + "data" + LittleEndian(data.size(), 4) + data;
  }();
  struct Case {
    const char* what;
    std::string file;
  };
  const Case cases[] = {
      {"WAVE 8-bit", wave(1, 2, 8, 1000)},
      {"WAVE 8-bit mono of an odd length and its pad byte", wave(1, 1, 8, 1001, "", std::string(1, '\0'))},
      {"WAVE 16-bit, texts before and after", wave(1, 2, 16, 1000, list, list)},
      {"WAVE 24-bit", wave(1, 2, 24, 1000)},
      {"WAVE 32-bit", wave(1, 2, 32, 1000)},
      {"WAVE float", wave(3, 2, 32, 1000)},
      {"WAVE 24-bit, extensible", extensible},
      {"WAVE double", wave(3, 2, 64, 1000)},
      {"WAVE A-law", wave(6, 2, 8, 1000)},
      {"WAVE mu-law", wave(7, 2, 8, 1000)},
      {"AIFF 8-bit", aiff("", 8, 1000)},
      {"AIFF 16-bit", aiff("", 16, 1000)},
      {"AIFF 24-bit", aiff("", 24, 1000)},
      {"AIFF 32-bit with a sample offset", aiff("", 32, 1000, 12)},
      {"AIFC little-endian", aiff("sowt", 16, 1000)},
      {"AIFC float", aiff("fl32", 32, 1000)},
      {"AIFC double", aiff("fl64", 64, 1000)},
      {"AIFC A-law", aiff("alaw", 16, 1000, 0, 1)},
      {"AIFC mu-law", aiff("ulaw", 16, 1000, 0, 1)},
  };
  testing_support::Watchdog watchdog("each encoding the check takes");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<SampledPiece> piece = OpenPiece(Put("encoded", c.file), 22050, 2);
    ASSERT_TRUE(piece);
    Render(*piece, 4096, 2);
    EXPECT_FALSE(piece->Failed()) << piece->Why();
  }
}

// What libsndfile alone reads of the file, as 16-bit samples; nothing
// where it cannot open it.
std::vector<int16_t> LibsndfileAlone(const std::string& path) {
  SF_INFO info{};
  SNDFILE* in = sf_open(path.c_str(), SFM_READ, &info);
  if (!in) return {};
  std::vector<int16_t> all(static_cast<size_t>(info.frames) * info.channels);
  all.resize(static_cast<size_t>(sf_readf_short(in, all.data(), info.frames)) * info.channels);
  sf_close(in);
  return all;
}

// A WAVE is read as RIFF lays it out, by the game's check and libsndfile
// alike: a chunk of odd length before the sound, followed by its pad byte,
// plays sample for sample as libsndfile decodes the file; one without it
// is refused, by its reason, as libsndfile refuses it. The walk ends where
// libsndfile's does, so that it neither misses a chunk libsndfile reads nor
// refuses one libsndfile never reaches.
TEST(SampledPiece, AWaveIsReadAsRiffPadsItByTheCheckAndLibsndfileAlike) {
  auto chunk = [](const std::string& name, const std::string& body, bool pad = true) {
    return name + LittleEndian(static_cast<uint32_t>(body.size()), 4) + body +
           (pad && body.size() % 2 ? std::string(1, '\0') : "");
  };
  const std::string format = chunk("fmt ", LittleEndian(1, 2) + LittleEndian(2, 2) + LittleEndian(44100, 4) +
                                               LittleEndian(44100 * 4, 4) + LittleEndian(4, 2) + LittleEndian(16, 2));
  std::string samples;
  for (int16_t s : Noise(4000, 11)) samples += LittleEndian(static_cast<uint16_t>(s), 2);
  const std::string data = chunk("data", samples);
  auto wave = [](const std::string& chunks) {
    return "RIFF" + LittleEndian(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
  };
  const std::string history = "A=PCM,F=44100,W=16,M=stereo\r\n";
  const std::string xml = "<BWFXML><IXML_VERSION>2.10</IXML_VERSION>";
  const std::string texts = chunk("LIST", "INFO" + chunk("INAM", std::string("A tune\0", 7)));
  // An ID3v1 tag whose first bytes read as a chunk of four, then as a list
  // that says more than it holds.
  const std::string tag = [] {
    std::string t = "TAGx" + LittleEndian(4, 4) + "abcd" + "LIST" + LittleEndian(5, 4) + "INFOx";
    return t + std::string(128 - t.size(), '\0');
  }();
  const std::string unpadded = "a WAVE chunk of odd length without its pad byte";
  struct Case {
    const char* what;
    std::string file;
    std::string why;  // "" where it plays
  };
  const Case cases[] = {
      {"a broadcast WAVE's bext, its coding history of odd length",
       wave(chunk("bext", std::string(602, '\0') + history) + format + data), ""},
      {"an iXML chunk of 41 bytes", wave(chunk("iXML", xml) + format + data), ""},
      {"a junk chunk of 3 bytes", wave(chunk("junk", "abc") + format + data), ""},
      {"a junk chunk of 3 bytes without its pad byte", wave(chunk("junk", "abc", false) + format + data), unpadded},
      {"a bext of odd length without its pad byte",
       wave(chunk("bext", std::string(602, '\0') + history, false) + format + data), unpadded},
      {"a junk chunk of 3 bytes between its format and its data without its pad byte",
       wave(format + chunk("junk", "abc", false) + data), unpadded},
      {"a junk chunk of 3 bytes after its data without its pad byte, then texts",
       wave(format + data + chunk("junk", "abc", false) + texts), ""},
      {"an empty chunk before its format", wave(chunk("junk", "") + format + data), ""},
      {"an ID3v1 tag at its end", wave(format + data) + tag, ""},
  };
  testing_support::Watchdog watchdog("WAVE files of odd chunks");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Put("odd.wav", c.file);
    const std::vector<int16_t> alone = LibsndfileAlone(path);
    std::string why;
    std::unique_ptr<SampledPiece> piece = SampledPiece::Open(path, 44100, 2, why);
    EXPECT_EQ(why, c.why);
    if (!c.why.empty()) {
      EXPECT_FALSE(piece);
      EXPECT_TRUE(alone.empty()) << "libsndfile reads " << alone.size() << " samples";
      continue;
    }
    ASSERT_EQ(alone.size(), 4000u);
    if (piece) {
      EXPECT_EQ(Render(*piece, 2000, 2), alone);
    }
  }
  // Damaged texts after the sound are refused wherever the walk finds them:
  // after sound of odd length and its pad byte, or after an empty chunk, as
  // right after sound of even length (libsndfile itself would read past
  // them all).
  const std::string odd = chunk("fmt ", LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(44100, 4) +
                                            LittleEndian(44100, 4) + LittleEndian(1, 2) + LittleEndian(8, 2)) +
                          chunk("data", std::string(3999, '\x80'));
  const std::string cutTexts = "LIST" + LittleEndian(static_cast<uint32_t>(texts.size() + 2), 4) + texts.substr(8);
  const std::string endless = chunk("LIST", "INFO" + chunk("INAM", "A tune"));
  const Case damaged[] = {
      {"texts cut short after sound of even length", wave(format + data + cutTexts),
       "a WAVE LIST chunk past the end of the file"},
      {"texts cut short after sound of odd length", wave(odd + cutTexts), "a WAVE LIST chunk past the end of the file"},
      {"texts cut short after an empty chunk", wave(format + data + chunk("junk", "") + cutTexts),
       "a WAVE LIST chunk past the end of the file"},
      {"a text without its end after sound of odd length", wave(odd + endless), "a WAVE INFO text without its end"},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(SampledPiece::Open(Put("odd.wav", c.file), 44100, 2, why));
    EXPECT_EQ(why, c.why);
  }
}

// A decoder's first reading is held to the check's value by value: a file
// whose checked view differs from what libsndfile or libmpg123 reads of it
// in one value alone is refused before a sample is decoded.
TEST(SampledPiece, ADecoderReadingOtherwiseThanTheCheckInAnyOneValueIsRefused) {
  using music::SampledMusic;
  const std::string wave = Wave16(1, 22050, Noise(1000, 3)), mp3 = NoiseFrames(4, 3);
  struct Case {
    const char* what;
    bool mp3;
    void (*change)(SampledMusic&);
    bool opens;
  };
  const Case cases[] = {
      {"a WAVE as the check read it", false, [](SampledMusic&) {}, true},
      {"its channels", false, [](SampledMusic& m) { m.channels = 2; }, false},
      {"its rate", false, [](SampledMusic& m) { m.rate = 22051; }, false},
      {"its encoding", false, [](SampledMusic& m) { m.encoding = music::SampleEncoding::Pcm24; }, false},
      {"where its samples start", false, [](SampledMusic& m) { m.dataAt += 2; }, false},
      {"its frames", false, [](SampledMusic& m) { m.frames -= 1; }, false},
      {"an MP3 as the check read it", true, [](SampledMusic&) {}, true},
      {"its first frame's channels", true, [](SampledMusic& m) { m.channels = 1; }, false},
      {"its first frame's rate", true, [](SampledMusic& m) { m.rate = 48000; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& file = c.mp3 ? mp3 : wave;
    SampledMusic checked =
        music::CheckSampledMusic([&file](uint64_t at, size_t n) { return ReadOf(file, at, n); }, file.size());
    ASSERT_EQ(checked.kind, c.mp3 ? music::SampledKind::Mp3 : music::SampledKind::Wave);
    c.change(checked);
    const int fd = ::open(Put("held", file).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    auto opened = std::make_unique<con::detail::SampledFile>(fd, file.size());
    std::string why;
    const bool opens = (c.mp3 ? con::detail::OpenMpegDecoder(std::move(opened), checked, why)
                              : con::detail::OpenSndfileDecoder(std::move(opened), checked, why)) != nullptr;
    EXPECT_EQ(opens, c.opens);
    EXPECT_EQ(why, c.opens ? ""
                   : c.mp3 ? "a file whose first frames can be read as two different sounds"
                           : "a file whose chunks can be read as two different sounds");
  }
}

// A file libsndfile writes in `format` of stereo frames at 44,100 Hz:
// `shorts`, or where given as many `floats` (full scale at 1).
std::string Written(const std::string& name, int format, const std::vector<int16_t>& shorts,
                    const std::vector<float>& floats = {}) {
  const std::string path = testing_support::OwnFile(name);
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = format;
  SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_TRUE(out) << sf_strerror(nullptr);
  if (!out) return path;
  const sf_count_t frames = static_cast<sf_count_t>(shorts.size() / 2);
  EXPECT_EQ(floats.empty() ? sf_writef_short(out, shorts.data(), frames) : sf_writef_float(out, floats.data(), frames),
            frames);
  sf_close(out);
  return path;
}

// The square root of the mean square of `samples`, in dB below full scale.
double Level(const std::vector<int16_t>& samples) {
  double sum = 0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return 10 * std::log10(sum / static_cast<double>(samples.size()) / (32768.0 * 32768.0));
}

// Each encoding the check takes plays as loud as the 16-bit copy of the
// same piece, a tone at half of full scale, within 0.1 dB. A floating-point
// file carries four samples past full scale besides, which play at full
// scale, of their own sign, as in the copy.
TEST(SampledPiece, EveryEncodingPlaysAtTheLevelOfItsSixteenBitCopy) {
  const int frames = 2000;
  std::vector<int16_t> tone(2 * frames);
  for (int f = 0; f < frames; ++f) {
    tone[2 * f] = static_cast<int16_t>(std::lrint(16384 * std::sin(2 * M_PI * 441 * f / 44100.0)));
    tone[2 * f + 1] = static_cast<int16_t>(std::lrint(16384 * std::cos(2 * M_PI * 441 * f / 44100.0)));
  }
  const std::pair<size_t, float> past[] = {{200, 1.5f}, {601, -1.5f}, {1000, 4.0f}, {1401, -4.0f}};
  std::vector<float> floats(tone.size());
  for (size_t i = 0; i < tone.size(); ++i) floats[i] = tone[i] / 32768.0f;
  std::vector<int16_t> clipped = tone;
  for (const auto& [at, x] : past) {
    floats[at] = x;
    clipped[at] = x > 0 ? 32767 : -32768;
  }
  struct Case {
    const char* what;
    int format;
    std::string compression = "";  // written over libsndfile's own in an AIFC file
  };
  const Case cases[] = {
      {"WAVE 8-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
      {"WAVE 16-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {"WAVE 24-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_24},
      {"WAVE 32-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_32},
      {"WAVE float", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
      {"WAVE double", SF_FORMAT_WAV | SF_FORMAT_DOUBLE},
      {"WAVE A-law", SF_FORMAT_WAV | SF_FORMAT_ALAW},
      {"WAVE mu-law", SF_FORMAT_WAV | SF_FORMAT_ULAW},
      {"WAVE 24-bit, extensible", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24},
      {"WAVE float, extensible", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT},
      {"WAVE double, extensible", SF_FORMAT_WAVEX | SF_FORMAT_DOUBLE},
      {"AIFF 8-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8},
      {"AIFF 16-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
      {"AIFF 24-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
      {"AIFF 32-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_32},
      {"AIFC little-endian", SF_FORMAT_AIFF | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE},
      {"AIFC FL32", SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
      {"AIFC fl32", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, "fl32"},
      {"AIFC FL64", SF_FORMAT_AIFF | SF_FORMAT_DOUBLE},
      {"AIFC fl64", SF_FORMAT_AIFF | SF_FORMAT_DOUBLE, "fl64"},
      {"AIFC A-law", SF_FORMAT_AIFF | SF_FORMAT_ALAW},
      {"AIFC mu-law", SF_FORMAT_AIFF | SF_FORMAT_ULAW},
  };
  testing_support::Watchdog watchdog("each encoding's level");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int sub = c.format & SF_FORMAT_SUBMASK;
    const bool floating = sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE;
    const std::string path =
        Written("encoded", c.format, floating ? clipped : tone, floating ? floats : std::vector<float>{});
    if (!c.compression.empty()) {
      std::string bytes;
      {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      const size_t at = bytes.find(c.compression == "fl32" ? "FL32" : "FL64");
      ASSERT_NE(at, std::string::npos);
      bytes.replace(at, 4, c.compression);
      Put("encoded", bytes);
    }
    std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
    ASSERT_TRUE(piece);
    const std::vector<int16_t> out = Render(*piece, frames, 2);
    EXPECT_NEAR(Level(out), Level(floating ? clipped : tone), 0.1);
    if (floating) {
      for (const auto& [at, x] : past) EXPECT_EQ(out[at], clipped[at]) << "sample " << at << " of " << x;
    }
  }
}

}  // namespace
}  // namespace sampled_piece_test
