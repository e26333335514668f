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
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/document_text.h"
#include "common/hang_watch.h"
#include "common/next_definition.h"
#include "common/test_folder.h"
#include "sound/sampled_decoders.h"
#include "sound/sampled_files.h"
#include "sound/sampled_piece.h"
#include "music/music_files.h"

namespace sampled_piece_test {
namespace {

// Set by a test: the file that grows by `by` just before its next read, as
// a recording still going grows between the open's look at its size and
// its first read.
struct Growing {
  std::mutex m;
  std::string path, by;
};

// Never destroyed: reads go on until the very end of the program.
Growing& Armed() {
  static Growing* growing = new Growing;
  return *growing;
}

// Set by a test: a file whose times the system reports as `date` makes
// them from its own, as another file system would keep them.
struct Dated {
  std::atomic<bool> armed{false};
  std::mutex m;
  dev_t dev = 0;
  ino_t ino = 0;
  std::function<timespec(timespec)> date;
};

Dated& DatedFile() {
  static Dated* dated = new Dated;
  return *dated;
}

// While it lives, the file at `path` is dated by `date`.
class DatedAs {
 public:
  DatedAs(const std::string& path, std::function<timespec(timespec)> date) {
    struct stat s;
    EXPECT_EQ(::stat(path.c_str(), &s), 0);
    std::lock_guard<std::mutex> lock(DatedFile().m);
    DatedFile().dev = s.st_dev;
    DatedFile().ino = s.st_ino;
    DatedFile().date = std::move(date);
    DatedFile().armed = true;
  }
  ~DatedAs() {
    std::lock_guard<std::mutex> lock(DatedFile().m);
    DatedFile().armed = false;
  }
  // From now on, dated by `date`.
  void To(std::function<timespec(timespec)> date) {
    std::lock_guard<std::mutex> lock(DatedFile().m);
    DatedFile().date = std::move(date);
  }
  DatedAs(const DatedAs&) = delete;
  DatedAs& operator=(const DatedAs&) = delete;
};

}  // namespace
}  // namespace sampled_piece_test

// The test program's stand-in for the C library's read at a position, which
// passes the call on, once the file armed to grow has grown if it is the one
// read.
extern "C" ssize_t pread(int fd, void* to, size_t n, off_t at) {
  static const auto real = testing_support::NextDefinition<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  sampled_piece_test::Growing& growing = sampled_piece_test::Armed();
  {
    std::lock_guard<std::mutex> lock(growing.m);
    struct stat read, armed;
    if (!growing.path.empty() && ::fstat(fd, &read) == 0 && ::stat(growing.path.c_str(), &armed) == 0 &&
        read.st_dev == armed.st_dev && read.st_ino == armed.st_ino) {
      std::ofstream(growing.path, std::ios::binary | std::ios::app) << growing.by;
      growing.path.clear();
    }
  }
  return real(fd, to, n, at);
}

// The test program's stand-in for the C library's look at an open file,
// which passes the call on, and reports the file dated by a test as dated.
extern "C" int fstat(int fd, struct stat* st) noexcept {
  static const auto real = testing_support::NextDefinition<int (*)(int, struct stat*)>("fstat");
  const int got = real(fd, st);
  sampled_piece_test::Dated& dated = sampled_piece_test::DatedFile();
  if (got != 0 || !dated.armed) return got;
  std::lock_guard<std::mutex> lock(dated.m);
  if (dated.armed && st->st_dev == dated.dev && st->st_ino == dated.ino) {
    st->st_mtim = dated.date(st->st_mtim);
    st->st_ctim = dated.date(st->st_ctim);
  }
  return got;
}

namespace sampled_piece_test {
namespace {

using con::detail::SampledDecoder;
using con::detail::SampledPiece;
using console_test::BigEndian;
using console_test::LittleEndian;
using console_test::OneFrameImaWave;
using console_test::PcmWave;
using console_test::SilentMp3Frames;
using console_test::TwoWayWave;
using console_test::WaveInBlocks;
using testing_support::ReadWholeFile;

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

// The next `frames` frames of the piece, added to `out`, mixed in calls of
// the render thread's block onto `under` (a constant already in the mix).
void RenderOnto(std::vector<int16_t>& out, SampledPiece& piece, int frames, int channels, int16_t under = 0) {
  const size_t from = out.size();
  out.resize(from + static_cast<size_t>(frames) * channels, under);
  for (int at = 0; at < frames; at += 1024)
    piece.MixInto(out.data() + from + static_cast<size_t>(at) * channels, std::min(1024, frames - at));
}

std::vector<int16_t> Render(SampledPiece& piece, int frames, int channels, int16_t under = 0) {
  std::vector<int16_t> out;
  RenderOnto(out, piece, frames, channels, under);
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
    // The open reads a few of the file's read-aheads, here and there in it.
    EXPECT_LT(piece->BytesRead(), 512u * 1024);
    for (int call = 0; call < 50; ++call) {
      const uint64_t before = piece->BytesRead();
      std::vector<int16_t> block(2048, 0);
      piece->MixInto(block.data(), 1024);
      ASSERT_LT(piece->BytesRead() - before, 256u * 1024) << "call " << call;
    }
    EXPECT_FALSE(piece->Failed()) << piece->Why();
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

// A file libsndfile writes in `format` of `channels` channels at `rate`
// Hz: `shorts`, or where given as many `floats` (full scale at 1).
std::string Written(const std::string& name, int format, const std::vector<int16_t>& shorts,
                    const std::vector<float>& floats = {}, int rate = 44100, int channels = 2) {
  const std::string path = testing_support::OwnFile(name);
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_TRUE(out) << sf_strerror(nullptr);
  if (!out) return path;
  const sf_count_t frames = static_cast<sf_count_t>(shorts.size() / channels);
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

// A tone at half of full scale, 441 Hz at `rate`, a sine in the first of
// `channels` and a cosine in the second.
std::vector<int16_t> Tone(int frames, int rate, int channels) {
  std::vector<int16_t> tone(static_cast<size_t>(frames) * channels);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      tone[static_cast<size_t>(f) * channels + c] =
          static_cast<int16_t>(std::lrint(16384 * std::sin(2 * M_PI * 441 * f / rate + c * M_PI / 2)));
  return tone;
}

// A file's bytes as libsndfile reads them from memory: decoded as from
// the file itself, but without a system call for each of its reads, which
// of a WAVE in blocks of one frame is one a frame.
struct InMemory {
  const std::string& bytes;
  sf_count_t at = 0;
};

SNDFILE* OpenInMemory(InMemory& file, SF_INFO& info) {
  static SF_VIRTUAL_IO io = {
      [](void* f) { return static_cast<sf_count_t>(static_cast<InMemory*>(f)->bytes.size()); },
      [](sf_count_t offset, int whence, void* f) -> sf_count_t {
        InMemory& m = *static_cast<InMemory*>(f);
        const sf_count_t to = offset + (whence == SEEK_CUR   ? m.at
                                        : whence == SEEK_END ? static_cast<sf_count_t>(m.bytes.size())
                                                             : 0);
        if (to < 0) return -1;
        return m.at = to;
      },
      [](void* to, sf_count_t n, void* f) {
        InMemory& m = *static_cast<InMemory*>(f);
        const sf_count_t size = static_cast<sf_count_t>(m.bytes.size());
        const sf_count_t got = std::clamp<sf_count_t>(size - m.at, 0, n);
        if (got > 0) std::memcpy(to, m.bytes.data() + m.at, static_cast<size_t>(got));
        m.at += got;
        return got;
      },
      [](const void*, sf_count_t, void*) { return sf_count_t{0}; },
      [](void* f) { return static_cast<InMemory*>(f)->at; },
  };
  return sf_open_virtual(&io, SFM_READ, &info, &file);
}

// What libsndfile alone reads of the file, as 16-bit samples; nothing
// where it cannot open it.
std::vector<int16_t> LibsndfileAlone(const std::string& path) {
  const std::string bytes = ReadWholeFile(path);
  InMemory file{bytes};
  SF_INFO info{};
  SNDFILE* in = OpenInMemory(file, info);
  if (!in) return {};
  std::vector<int16_t> all(static_cast<size_t>(info.frames) * info.channels);
  all.resize(static_cast<size_t>(sf_readf_short(in, all.data(), info.frames)) * info.channels);
  sf_close(in);
  return all;
}

// A WAVE's chunk `name` of `body`, followed by its pad byte where it is of
// odd length (or not, where `pad` is false).
std::string RiffChunk(const std::string& name, const std::string& body, bool pad = true) {
  return name + LittleEndian(static_cast<uint32_t>(body.size()), 4) + body +
         (pad && body.size() % 2 ? std::string(1, '\0') : "");
}

std::string RiffWave(const std::string& chunks) {
  return "RIFF" + LittleEndian(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// A WAVE is read as RIFF lays it out, by the game's check and libsndfile
// alike: a chunk of odd length before the sound, followed by its pad byte,
// plays sample for sample as libsndfile decodes the file; one without it
// is refused, by its reason, as libsndfile refuses it. The walk ends where
// libsndfile's does, so that it neither misses a chunk libsndfile reads nor
// refuses one libsndfile never reaches.
TEST(SampledPiece, AWaveIsReadAsRiffPadsItByTheCheckAndLibsndfileAlike) {
  const std::string format = RiffChunk("fmt ", LittleEndian(1, 2) + LittleEndian(2, 2) + LittleEndian(44100, 4) +
                                               LittleEndian(44100 * 4, 4) + LittleEndian(4, 2) + LittleEndian(16, 2));
  std::string samples;
  for (int16_t s : Noise(4000, 11)) samples += LittleEndian(static_cast<uint16_t>(s), 2);
  const std::string data = RiffChunk("data", samples);
  const std::string history = "A=PCM,F=44100,W=16,M=stereo\r\n";
  const std::string xml = "<BWFXML><IXML_VERSION>2.10</IXML_VERSION>";
  const std::string texts = RiffChunk("LIST", "INFO" + RiffChunk("INAM", std::string("A tune\0", 7)));
  // ID3v1 tags whose first bytes read as a chunk of four, then as a list
  // that says more than it holds, or as a format of another rate, which the
  // check would take for the sound's were its walk to read on into the tag.
  auto id3v1 = [](const std::string& chunk) {
    std::string t = "TAGx" + LittleEndian(4, 4) + "abcd" + chunk;
    return t + std::string(128 - t.size(), '\0');
  };
  const std::string tag = id3v1("LIST" + LittleEndian(5, 4) + "INFOx");
  const std::string formatTag =
      id3v1(RiffChunk("fmt ", LittleEndian(1, 2) + LittleEndian(2, 2) + LittleEndian(22050, 4) +
                                  LittleEndian(22050 * 4, 4) + LittleEndian(4, 2) + LittleEndian(16, 2)));
  const std::string unpadded = "a WAVE chunk of odd length without its pad byte";
  struct Case {
    const char* what;
    std::string file;
    std::string why;  // "" where it plays
  };
  const Case cases[] = {
      {"a broadcast WAVE's bext, its coding history of odd length",
       RiffWave(RiffChunk("bext", std::string(602, '\0') + history) + format + data), ""},
      {"an iXML chunk of 41 bytes", RiffWave(RiffChunk("iXML", xml) + format + data), ""},
      {"a junk chunk of 3 bytes", RiffWave(RiffChunk("junk", "abc") + format + data), ""},
      {"a junk chunk of 3 bytes without its pad byte", RiffWave(RiffChunk("junk", "abc", false) + format + data), unpadded},
      {"a bext of odd length without its pad byte",
       RiffWave(RiffChunk("bext", std::string(602, '\0') + history, false) + format + data), unpadded},
      {"a junk chunk of 3 bytes between its format and its data without its pad byte",
       RiffWave(format + RiffChunk("junk", "abc", false) + data), unpadded},
      {"a junk chunk of 3 bytes after its data without its pad byte, then texts",
       RiffWave(format + data + RiffChunk("junk", "abc", false) + texts), ""},
      {"an empty chunk before its format", RiffWave(RiffChunk("junk", "") + format + data), ""},
      {"an ID3v1 tag at its end", RiffWave(format + data) + tag, ""},
      {"an ID3v1 tag at its end that reads as a format", RiffWave(format + data) + formatTag, ""},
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
}

// The file plays sample for sample as libsndfile alone decodes it, its
// `frames` frames of `channels` channels at `rate` Hz, each of which
// libsndfile reads.
void PlaysAsLibsndfileReadsIt(const std::string& path, int rate, int channels, size_t frames) {
  const std::vector<int16_t> alone = LibsndfileAlone(path);
  EXPECT_EQ(alone.size(), frames * channels);
  std::unique_ptr<SampledPiece> piece = OpenPiece(path, rate, channels);
  if (!piece) return;
  EXPECT_EQ(Render(*piece, static_cast<int>(frames), channels), alone);
  EXPECT_FALSE(piece->Failed()) << piece->Why();
}

// `bytes` with the little-endian size at `at` set to `size`, where one is
// given, and its first `keep` bytes alone, where that is fewer.
std::string Resized(std::string bytes, size_t at, std::optional<uint32_t> size, size_t keep = SIZE_MAX) {
  if (size) bytes.replace(at, 4, LittleEndian(*size, 4));
  return bytes.substr(0, keep);
}

// The sound a file holds plays, as libsndfile reads it, whatever the sizes
// its writer left: a recording cut short plays to the file's end, and so
// does a WAVE written as a stream (its RIFF and data sizes 0xFFFFFFFF, or
// 0 under a RIFF size of 8), or under a RIFF size that lies.
TEST(SampledPiece, AWavePlaysAsFarAsItsFileHoldsItsSound) {
  struct Case {
    const char* what;
    std::string file;
    int rate, channels;
    size_t frames;  // as libsndfile reads them
  };
  const std::string pcm = ReadWholeFile(Written("pcm.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Noise(2 * 4000, 21)));
  const size_t pcmData = pcm.find("data") + 8;
  auto streamed = [](const std::string& wave) {
    return Resized(Resized(wave, 4, 0xFFFFFFFF), wave.find("data") + 4, 0xFFFFFFFF);
  };
  // 4,001 frames, its data of odd length and its pad byte.
  const std::string bytes8 =
      ReadWholeFile(Written("u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, Noise(4001, 22), {}, 44100, 1));
  // Two blocks of 2,041 frames.
  const std::string ima = ReadWholeFile(Written("ima.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, Tone(4000, 44100, 2)));
  // Two blocks of 2,036 frames, 4,096 bytes.
  const std::string ms = ReadWholeFile(Written("ms.wav", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, Tone(4000, 44100, 2)));
  // 13 blocks of 320 frames, 845 bytes and their pad byte.
  const std::string gsm =
      ReadWholeFile(Written("gsm.wav", SF_FORMAT_WAV | SF_FORMAT_GSM610, Tone(4000, 8000, 1), {}, 8000, 1));
  const std::string aiff = ReadWholeFile(Written("pcm.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, Noise(2 * 4000, 23)));
  const Case cases[] = {
      {"a recording cut short: its data says 4,000 frames, its file holds 2,500", pcm.substr(0, pcmData + 2500 * 4),
       44100, 2, 2500},
      {"a recording cut short inside a frame", pcm.substr(0, pcmData + 2500 * 4 + 3), 44100, 2, 2500},
      {"written as a stream: its RIFF and data sizes 0xFFFFFFFF", streamed(pcm), 44100, 2, 4000},
      {"a stream cut short", streamed(pcm).substr(0, pcmData + 2500 * 4), 44100, 2, 2500},
      {"a RIFF size that says less than the file holds", Resized(pcm, 4, 36), 44100, 2, 4000},
      {"its RIFF size 8 and its data size 0, as a writer that never came back to them left them",
       Resized(Resized(pcm, 4, 8), pcmData - 4, 0), 44100, 2, 4000},
      {"8 bits of one channel written as a stream, its pad byte read as a sample", streamed(bytes8), 44100, 1, 4002},
      {"IMA ADPCM cut short inside its second block", ima.substr(0, ima.find("data") + 8 + 2048 + 100), 44100, 2,
       2 * 2041},
      {"MS ADPCM written as a stream", streamed(ms), 44100, 2, 2 * 2036},
      // The file holds the data's 845 bytes and its pad byte, which begins
      // a 14th block.
      {"GSM 6.10 written as a stream", streamed(gsm), 8000, 1, 14 * 320},
      {"an AIFF cut short", aiff.substr(0, aiff.find("SSND") + 16 + 2500 * 4), 44100, 2, 2500},
  };
  testing_support::Watchdog watchdog("WAVE files of sizes their files do not hold");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaysAsLibsndfileReadsIt(Put("sized", c.file), c.rate, c.channels, c.frames);
  }
}

// A WAVE's frames in blocks are counted as libsndfile counts its blocks:
// a last block the data cuts short counts whole in IMA ADPCM and GSM 6.10
// and not at all in MS ADPCM; the pad byte after data of odd length counts
// among its bytes in MS ADPCM and GSM 6.10; a `fact` chunk's count of frames
// counts for nothing.
TEST(SampledPiece, AWaveInBlocksCountsItsFramesAsLibsndfileCountsItsBlocks) {
  struct Case {
    const char* what;
    std::string file;
    int rate;
    size_t frames;  // as libsndfile reads them
  };
  // Four blocks of 1,017 frames, 2,048 bytes.
  const std::string ima =
      ReadWholeFile(Written("ima.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, Tone(4000, 22050, 1), {}, 22050, 1));
  // Four blocks of 1,012 frames, 2,048 bytes.
  const std::string ms =
      ReadWholeFile(Written("ms.wav", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, Tone(4000, 22050, 1), {}, 22050, 1));
  // 13 blocks of 320 frames, 845 bytes and their pad byte, which counts a
  // 14th block.
  const std::string gsm =
      ReadWholeFile(Written("gsm.wav", SF_FORMAT_WAV | SF_FORMAT_GSM610, Tone(4000, 8000, 1), {}, 8000, 1));
  // The data's size set to `size` and the file ending with it, and with its
  // pad byte where it is odd.
  auto cut = [](const std::string& wave, uint32_t size) {
    const size_t at = wave.find("data") + 4;
    return Resized(wave, at, size, at + 4 + size) + (size % 2 ? std::string(1, '\0') : "");
  };
  auto fact = [](const std::string& wave, uint32_t frames) { return Resized(wave, wave.find("fact") + 8, frames); };
  // IMA ADPCM of one channel in blocks of 513 bytes, 1,019 frames each.
  std::string noise;
  for (int16_t s : Noise(1000, 24)) noise += LittleEndian(static_cast<uint16_t>(s), 2);
  const std::string ima513 = RiffWave(RiffChunk("fmt ", LittleEndian(0x11, 2) + LittleEndian(1, 2) + LittleEndian(22050, 4) +
                                                            LittleEndian(11025, 4) + LittleEndian(513, 2) +
                                                            LittleEndian(4, 2) + LittleEndian(2, 2) + LittleEndian(1019, 2)) +
                                      RiffChunk("data", noise.substr(0, 3 * 513)));
  const Case cases[] = {
      {"IMA ADPCM whose data ends two bytes into its fourth block", cut(ima, 3 * 512 + 2), 22050, 4 * 1017},
      {"IMA ADPCM of three blocks of 513 bytes, an odd size, and its pad byte", ima513, 22050, 3 * 1019},
      {"IMA ADPCM whose fact chunk says one frame", fact(ima, 1), 22050, 4 * 1017},
      {"MS ADPCM whose data ends two bytes into its fourth block", cut(ms, 3 * 512 + 2), 22050, 3 * 1012},
      {"MS ADPCM whose data ends a byte short of its fourth block, and its pad byte", cut(ms, 4 * 512 - 1), 22050,
       4 * 1012},
      {"MS ADPCM whose fact chunk says one frame", fact(ms, 1), 22050, 4 * 1012},
      {"GSM 6.10 whose data ends three bytes into its 13th block", cut(gsm, 12 * 65 + 3), 8000, 13 * 320},
      {"GSM 6.10 of 11 blocks, an odd size, and its pad byte", cut(gsm, 11 * 65), 8000, 12 * 320},
      {"GSM 6.10 whose fact chunk says 100,000 frames", fact(gsm, 100000), 8000, 14 * 320},
  };
  testing_support::Watchdog watchdog("WAVE files in blocks");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaysAsLibsndfileReadsIt(Put("blocks.wav", c.file), c.rate, 1, c.frames);
  }
}

// A WAVE in blocks plays again from its start each time it ends, pass after
// pass without a gap, as libsndfile gives it: GSM 6.10, in which libsndfile
// cannot seek, as the others.
TEST(SampledPiece, AWaveInBlocksPlaysAgainFromItsStartAsLibsndfileGivesIt) {
  struct Case {
    const char* what;
    int format, rate;
    size_t keep = SIZE_MAX;  // bytes of the file kept
  };
  const Case cases[] = {
      {"IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050},
      {"IMA ADPCM cut short inside its last block", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 60 + 2 * 512 + 100},
      {"MS ADPCM", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 22050},
      {"GSM 6.10", SF_FORMAT_WAV | SF_FORMAT_GSM610, 8000},
  };
  testing_support::Watchdog watchdog("WAVE files in blocks played again");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path =
        Put("again.wav",
            ReadWholeFile(Written("again.wav", c.format, Tone(3000, c.rate, 1), {}, c.rate, 1)).substr(0, c.keep));
    const std::vector<int16_t> alone = LibsndfileAlone(path);
    EXPECT_GT(alone.size(), 2000u);
    std::unique_ptr<SampledPiece> piece = OpenPiece(path, c.rate, 1);
    if (!piece || alone.empty()) continue;
    const std::vector<int16_t> out = Render(*piece, static_cast<int>(alone.size() * 5 / 2), 1);
    size_t differs = 0;
    while (differs < out.size() && out[differs] == alone[differs % alone.size()]) ++differs;
    EXPECT_EQ(differs, out.size()) << "the first sample that differs";
    EXPECT_FALSE(piece->Failed()) << piece->Why();
  }
}

// A WAVE format of ADPCM or GSM 6.10 is held to what libsndfile takes of
// it: a block of the samples its size holds, of the channels its encoding
// has, and a format chunk that holds what it says. Each is taken at its
// bound and refused one past it, with its reason, as libsndfile refuses it.
TEST(SampledPiece, AWaveBlockThatDoesNotFitItsSamplesIsRefusedAsLibsndfileRefusesIt) {
  // A format of `tag` after which come `extra` bytes: the samples a block
  // holds and, in MS ADPCM, its coefficients.
  auto format = [](uint32_t tag, uint32_t channels, uint32_t align, uint32_t bits, const std::string& extra) {
    return RiffChunk("fmt ", LittleEndian(tag, 2) + LittleEndian(channels, 2) + LittleEndian(22050, 4) +
                                 LittleEndian(11025, 4) + LittleEndian(align, 2) + LittleEndian(bits, 2) +
                                 LittleEndian(static_cast<uint32_t>(extra.size()), 2) + extra);
  };
  // Four blocks of silence.
  auto wave = [](const std::string& fmt, uint32_t align) {
    return RiffWave(fmt + RiffChunk("data", std::string(4 * align, '\0')));
  };
  auto ima = [&](uint32_t channels, uint32_t align, uint32_t samples, uint32_t bits = 4) {
    return wave(format(0x11, channels, align, bits, LittleEndian(samples, 2)), align);
  };
  // MS ADPCM's seven coefficients, as its writers put them.
  std::string coefficients;
  for (const auto& [a, b] : {std::pair{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}})
    coefficients += LittleEndian(static_cast<uint32_t>(a), 2) + LittleEndian(static_cast<uint32_t>(b), 2);
  auto ms = [&](uint32_t channels, uint32_t align, uint32_t samples, uint32_t count = 7, size_t cut = 0) {
    std::string extra = LittleEndian(samples, 2) + LittleEndian(count, 2) + coefficients.substr(0, 4 * std::min(count, 7u));
    return wave(format(2, channels, align, 4, extra.substr(0, extra.size() - cut)), align);
  };
  auto gsm = [&](uint32_t channels, uint32_t align, uint32_t samples) {
    return wave(format(0x31, channels, align, 0, LittleEndian(samples, 2)), align);
  };
  const std::string block = "a WAVE block size that does not fit its samples";
  struct Case {
    const char* what;
    std::string file;
    std::string why;    // "" where it plays,
    size_t frames = 0;  // its frames of one channel
  };
  const Case cases[] = {
      {"IMA ADPCM of the 1,017 samples a block of 512 bytes holds", ima(1, 512, 1017), "", 4 * 1017},
      {"IMA ADPCM of a sample more", ima(1, 512, 1018), block},
      {"IMA ADPCM of a sample fewer", ima(1, 512, 1016), block},
      {"IMA ADPCM of one sample in a block of 4 bytes", ima(1, 4, 1), "", 4},
      {"IMA ADPCM of three channels", ima(3, 516, 2 * (516 - 12) / 3 + 1), block},
      {"IMA ADPCM of 3 bits", ima(1, 512, 1017, 3), "a WAVE encoding or sample size the game does not play"},
      {"MS ADPCM of the 1,012 samples a block of 512 bytes holds", ms(1, 512, 1012), "", 4 * 1012},
      {"MS ADPCM of a sample more", ms(1, 512, 1013), block},
      {"MS ADPCM of 8 samples, the fewest in one channel's blocks", ms(1, 10, 8), "", 4 * 8},
      {"MS ADPCM of 6 samples, fewer than a block's first 7", ms(1, 9, 6), block},
      {"MS ADPCM's format cut a byte short of its seven coefficients", ms(1, 512, 1012, 7, 1),
       "a WAVE format chunk cut short"},
      {"MS ADPCM of the three coefficients its format holds", ms(1, 512, 1012, 3), "", 4 * 1012},
      {"MS ADPCM's format saying 100 coefficients and holding seven", ms(1, 512, 1012, 100), "", 4 * 1012},
      {"GSM 6.10 of 320 samples in a block of 65 bytes", gsm(1, 65, 320), "", 4 * 320},
      {"GSM 6.10 of two channels", gsm(2, 65, 320), block},
      {"GSM 6.10 in blocks of 64 bytes", gsm(1, 64, 320), block},
      {"GSM 6.10 of 321 samples a block", gsm(1, 65, 321), block},
  };
  testing_support::Watchdog watchdog("WAVE formats of blocks");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Put("blocks.wav", c.file);
    if (c.why.empty()) {
      PlaysAsLibsndfileReadsIt(path, 22050, 1, c.frames);
      continue;
    }
    std::string why;
    EXPECT_FALSE(SampledPiece::Open(path, 22050, 1, why));
    EXPECT_EQ(why, c.why);
    EXPECT_TRUE(LibsndfileAlone(path).empty()) << "libsndfile reads it";
  }
}

// What a piece costs is set by its sound, not by how its file is cut: a
// pass of some 200,000 frames in the smallest blocks each encoding allows
// (IMA ADPCM's of one frame, in one channel or two, MS ADPCM's of eight, GSM
// 6.10's of 320) reads its file a few dozen times, not once a block, and
// plays sample for sample as libsndfile alone decodes it.
TEST(SampledPiece, APassOfTheSmallestBlocksReadsItsFileAFewTimesNotOnceABlock) {
  constexpr uint32_t kFrames = 200000;
  // MS ADPCM's seven coefficients, as its writers put them.
  std::string coefficients;
  for (const auto& [a, b] : {std::pair{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}})
    coefficients += LittleEndian(static_cast<uint32_t>(a), 2) + LittleEndian(static_cast<uint32_t>(b), 2);
  // Blocks of 10 bytes: a coefficient's number, a step and two samples,
  // then three bytes of six more.
  std::string ms;
  const std::vector<int16_t> noise = Noise(kFrames, 33);
  for (uint32_t block = 0; block < kFrames / 8; ++block) {
    auto n = [&](int k) { return static_cast<uint16_t>(noise[8 * block + k]); };
    ms += std::string(1, static_cast<char>(block % 7)) + LittleEndian(16 + n(0) % 1024, 2) + LittleEndian(n(1), 2) +
          LittleEndian(n(2), 2) + LittleEndian(n(3), 3);
  }
  // Any bits are a GSM 6.10 frame: 626 blocks of 65 bytes, an even size.
  std::string gsm;
  for (uint32_t i = 0; i < 626 * 65; ++i) gsm += static_cast<char>(noise[i]);
  struct Case {
    const char* what;
    std::string file;
    int channels;
    uint32_t frames = kFrames;
  };
  const Case cases[] = {
      {"IMA ADPCM in blocks of one frame", OneFrameImaWave(1, 22050, Noise(kFrames, 31)), 1},
      {"IMA ADPCM in blocks of one frame, two channels", OneFrameImaWave(2, 22050, Noise(2 * kFrames, 32)), 2},
      {"MS ADPCM in blocks of eight frames", WaveInBlocks(2, 1, 22050, 10, 8, 4, ms, LittleEndian(7, 2) + coefficients),
       1},
      {"GSM 6.10", WaveInBlocks(0x31, 1, 22050, 65, 320, 0, gsm), 1, 626 * 320},
  };
  testing_support::Watchdog watchdog("the smallest blocks");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Put("small-blocks.wav", c.file);
    const std::vector<int16_t> alone = LibsndfileAlone(path);
    ASSERT_EQ(alone.size(), size_t{c.frames} * c.channels);
    std::unique_ptr<SampledPiece> piece = OpenPiece(path, 22050, c.channels);
    if (!piece) continue;
    const uint64_t opened = piece->Reads();
    EXPECT_EQ(Render(*piece, static_cast<int>(c.frames), c.channels), alone);
    EXPECT_LE(piece->Reads() - opened, 100u);
  }
}

// Texts and other chunks beside the sound that do not hold what they say
// never cost the sound: each of them, before the sound or after it, leaves
// the file playing sample for sample as the same file without it. libsndfile
// is shown the file without them, and so reads the sound even where it
// would stumble over them itself (before the sound, a list whose last name
// is cut short or a sampler's head cut short; an AIFF's text of 4 GiB).
TEST(SampledPiece, DamagedTextsBesideTheSoundLeaveItPlayingAsTheFileWithoutThem) {
  const std::string format = RiffChunk("fmt ", LittleEndian(1, 2) + LittleEndian(2, 2) + LittleEndian(44100, 4) +
                                                    LittleEndian(44100 * 4, 4) + LittleEndian(4, 2) + LittleEndian(16, 2));
  std::string samples;
  for (int16_t s : Noise(4000, 25)) samples += LittleEndian(static_cast<uint16_t>(s), 2);
  const std::string sound = format + RiffChunk("data", samples);
  const std::string clean = Put("clean.wav", RiffWave(sound));
  // One channel of 8 bits, of an odd length, and its pad byte.
  const std::string odd = RiffChunk("fmt ", LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(44100, 4) +
                                                LittleEndian(44100, 4) + LittleEndian(1, 2) + LittleEndian(8, 2)) +
                          RiffChunk("data", samples.substr(0, 3999));
  const std::string cleanOdd = Put("clean-odd.wav", RiffWave(odd));
  const std::string texts = RiffChunk("LIST", "INFO" + RiffChunk("INAM", std::string("A tune\0", 7)));
  auto list = [](const std::string& body) { return RiffChunk("LIST", body); };
  const std::string aiff = ReadWholeFile(Written("clean.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, Noise(2 * 4000, 26)));
  const std::string cleanAiff = Put("clean.aiff", aiff);
  struct Case {
    const char* what;
    std::string file;
    std::string without;  // the same file without the chunk
  };
  const Case cases[] = {
      {"a list of three bytes, before the sound", RiffWave(list("INF") + sound), clean},
      {"a list of three bytes, after the sound", RiffWave(sound + list("INF")), clean},
      {"an entry's head past its list, before the sound", RiffWave(list("INFOINAM" + LittleEndian(0, 2)) + sound), clean},
      {"an entry's length past its list, after the sound",
       RiffWave(sound + list("INFOINAM" + LittleEndian(40, 4) + std::string("ab\0\0", 4))), clean},
      {"an INAM of 5 bytes followed at once by an IART, after the sound",
       RiffWave(sound + list("INFOINAM" + LittleEndian(5, 4) + "abcde" + "IART" + LittleEndian(2, 4) + std::string("x\0", 2))),
       clean},
      {"a text without its end, before the sound", RiffWave(list("INFO" + RiffChunk("INAM", "A tune")) + sound), clean},
      {"a text without its end, after sound of odd length", RiffWave(odd + list("INFO" + RiffChunk("INAM", "A tune"))),
       cleanOdd},
      {"a list larger than any list of texts, before the sound",
       RiffWave(list("INFO" + RiffChunk("ICMT", std::string(1 << 20, 'x'))) + sound), clean},
      {"a list past the file's end, after the sound", RiffWave(sound) + texts.substr(0, texts.size() - 2), clean},
      {"a list past the file's end, after sound of odd length", RiffWave(odd) + texts.substr(0, texts.size() - 2),
       cleanOdd},
      {"a list past the file's end, after an empty chunk",
       RiffWave(sound + RiffChunk("junk", "")) + texts.substr(0, texts.size() - 2), clean},
      {"a sampler of more loops than it holds, before the sound",
       RiffWave(RiffChunk("smpl", std::string(28, '\0') + LittleEndian(1000, 4) + LittleEndian(0, 4)) + sound), clean},
      {"a sampler cut short of its head, before the sound", RiffWave(RiffChunk("smpl", std::string(20, '\0')) + sound),
       clean},
      {"an ID3 chunk past the file's end, after the sound", RiffWave(sound) + "id3 " + LittleEndian(0xFFFFFFFF, 4) + "ID3",
       clean},
      {"an AIFF's name of 4 GiB past the file's end, after the sound", aiff + "NAME" + BigEndian(0xFFFFFFFF, 4) + "abc",
       cleanAiff},
  };
  testing_support::Watchdog watchdog("damaged texts");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int16_t> without = LibsndfileAlone(c.without);
    ASSERT_FALSE(without.empty());
    const int channels = c.without == cleanOdd ? 1 : 2;
    std::unique_ptr<SampledPiece> piece = OpenPiece(Put("texts", c.file), 44100, channels);
    if (!piece) continue;
    EXPECT_EQ(Render(*piece, static_cast<int>(without.size()) / channels, channels), without);
  }
}

// A decoder's first reading is held to the check's value by value: a file
// whose checked view differs from what libsndfile or libmpg123 reads of it
// in one value alone is refused before a sample is decoded.
TEST(SampledPiece, ADecoderReadingOtherwiseThanTheCheckInAnyOneValueIsRefused) {
  using music::SampledMusic;
  const std::string wave = Wave16(1, 22050, Noise(1000, 3)), mp3 = NoiseFrames(4, 3);
  // Its samples in blocks, of which libsndfile's open reads the first.
  const std::string ima =
      ReadWholeFile(Written("ima.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, Tone(4000, 22050, 1), {}, 22050, 1));
  struct Case {
    const char* what;
    bool mp3;
    void (*change)(SampledMusic&);
    bool opens;
    bool blocks = false;  // the WAVE in blocks
  };
  const Case cases[] = {
      {"a WAVE as the check read it", false, [](SampledMusic&) {}, true},
      {"its channels", false, [](SampledMusic& m) { m.channels = 2; }, false},
      {"its rate", false, [](SampledMusic& m) { m.rate = 22051; }, false},
      {"its encoding", false, [](SampledMusic& m) { m.encoding = music::SampleEncoding::Pcm24; }, false},
      {"where its samples start", false, [](SampledMusic& m) { m.dataAt += 2; }, false},
      {"its frames", false, [](SampledMusic& m) { m.frames -= 1; }, false},
      {"an IMA ADPCM WAVE as the check read it", false, [](SampledMusic&) {}, true, true},
      {"its encoding", false, [](SampledMusic& m) { m.encoding = music::SampleEncoding::MsAdpcm; }, false, true},
      {"where its samples start", false, [](SampledMusic& m) { m.dataAt += 1; }, false, true},
      {"its frames, a block fewer", false, [](SampledMusic& m) { m.frames -= 1017; }, false, true},
      {"an MP3 as the check read it", true, [](SampledMusic&) {}, true},
      {"its first frame's channels", true, [](SampledMusic& m) { m.channels = 1; }, false},
      {"its first frame's rate", true, [](SampledMusic& m) { m.rate = 48000; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& file = c.mp3 ? mp3 : c.blocks ? ima : wave;
    SampledMusic checked =
        music::CheckSampledMusic([&file](uint64_t at, size_t n) { return ReadOf(file, at, n); }, file.size());
    ASSERT_EQ(checked.kind, c.mp3 ? music::SampledKind::Mp3 : music::SampledKind::Wave);
    c.change(checked);
    const int fd = ::open(Put("held", file).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    auto opened = std::make_unique<con::detail::SampledFile>(fd);
    std::string why;
    const bool opens = (c.mp3 ? con::detail::OpenMpegDecoder(std::move(opened), checked, why)
                              : con::detail::OpenSndfileDecoder(std::move(opened), checked, why)) != nullptr;
    EXPECT_EQ(opens, c.opens);
    EXPECT_EQ(why, c.opens ? ""
                   : c.mp3 ? "a file whose first frames can be read as two different sounds"
                           : "a file whose chunks can be read as two different sounds");
  }
}

// Each encoding the check takes plays as loud as the 16-bit copy of the
// same piece, a tone at half of full scale: within 0.1 dB, or 0.5 dB for
// the encodings that keep less than the tone (ADPCM, GSM 6.10). A
// floating-point file carries four samples past full scale besides, which
// play at full scale, of their own sign, as in the copy, and one that is no
// number, which plays as silence.
TEST(SampledPiece, EveryEncodingPlaysAtTheLevelOfItsSixteenBitCopy) {
  const int frames = 2000;
  struct Odd {
    size_t at;
    float x;
    int16_t heard;
  };
  const Odd odd[] = {{200, 1.5f, 32767}, {601, -1.5f, -32768}, {1000, 4.0f, 32767}, {1401, -4.0f, -32768},
                     {1800, std::nanf(""), 0}};
  struct Case {
    const char* what;
    int format;
    std::string compression = "";  // written over libsndfile's own in an AIFC file
    int rate = 44100, channels = 2;
    double within = 0.1;  // dB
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
      {"WAVE IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, "", 44100, 2, 0.5},
      {"WAVE IMA ADPCM, one channel at 22,050 Hz", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, "", 22050, 1, 0.5},
      {"WAVE MS ADPCM", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, "", 44100, 2, 0.5},
      {"WAVE MS ADPCM, one channel at 22,050 Hz", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, "", 22050, 1, 0.5},
      {"WAVE GSM 6.10, one channel at 8,000 Hz", SF_FORMAT_WAV | SF_FORMAT_GSM610, "", 8000, 1, 0.5},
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
    const std::vector<int16_t> tone = Tone(frames, c.rate, c.channels);
    std::vector<float> floats;
    std::vector<int16_t> copy = tone;  // the 16-bit copy
    if (floating) {
      for (int16_t s : tone) floats.push_back(s / 32768.0f);
      for (const Odd& o : odd) {
        floats[o.at] = o.x;
        copy[o.at] = o.heard;
      }
    }
    const std::string path = Written("encoded", c.format, copy, floats, c.rate, c.channels);
    if (!c.compression.empty()) {
      std::string bytes = ReadWholeFile(path);
      const size_t at = bytes.find(c.compression == "fl32" ? "FL32" : "FL64");
      ASSERT_NE(at, std::string::npos);
      bytes.replace(at, 4, c.compression);
      Put("encoded", bytes);
    }
    std::unique_ptr<SampledPiece> piece = OpenPiece(path, c.rate, c.channels);
    if (!piece) continue;
    const std::vector<int16_t> out = Render(*piece, frames, c.channels);
    EXPECT_NEAR(Level(out), Level(copy), c.within);
    if (floating) {
      for (const Odd& o : odd) EXPECT_EQ(out[o.at], o.heard) << "sample " << o.at << " of " << o.x;
    }
  }
}

// README.md's music section names the WAVE and AIFF encodings that play in
// one sentence, with the channels of those that take fewer than the rest.
// Every encoding libsndfile writes in a WAVE or an AIFF file, at each of
// one to three channels it writes it in, plays where the sentence names it
// within its channels, and only there: an encoding the game's check or its
// decoder stops taking, or one they begin to take, is a sentence to change.
// (libsndfile writes ADPCM in two channels at most and GSM 6.10 in one.)
TEST(SampledPiece, TheReadmeNamesEachEncodingThatPlays) {
  struct Named {
    const char* name;
    std::vector<int> subtypes;  // libsndfile's
    int mostChannels = 0;       // 0: the most the other encodings take
  };
  const std::vector<Named> wave = {
      {"8-, 16-, 24- and 32-bit PCM", {SF_FORMAT_PCM_U8, SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_PCM_32}},
      {"32- and 64-bit floating point", {SF_FORMAT_FLOAT, SF_FORMAT_DOUBLE}},
      {"A-law", {SF_FORMAT_ALAW}},
      {"µ-law", {SF_FORMAT_ULAW}},
      {"IMA ADPCM", {SF_FORMAT_IMA_ADPCM}, 2},
      {"MS ADPCM", {SF_FORMAT_MS_ADPCM}, 2},
      {"GSM 6.10", {SF_FORMAT_GSM610}, 1},
  };
  const std::vector<Named> aiff = {
      {"PCM", {SF_FORMAT_PCM_S8, SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_PCM_32}},
      {"floating point", {SF_FORMAT_FLOAT, SF_FORMAT_DOUBLE}},
      {"A-law", {SF_FORMAT_ALAW}},
      {"µ-law", {SF_FORMAT_ULAW}},
  };
  // The names as the sentence lists them: "a, b and c".
  const auto listed = [](const std::vector<Named>& named) {
    std::string list;
    for (size_t i = 0; i < named.size(); ++i) {
      list += std::string(i == 0 ? "" : i + 1 == named.size() ? " and " : ", ") + named[i].name;
      if (named[i].mostChannels == 1) list += " of one channel";
      if (named[i].mostChannels == 2) list += " of one or two channels";
    }
    return list;
  };
  const std::string music = testing_support::DocumentSection("README.md", "## Music");
  const std::string opening = "The WAVE encodings that play are ";
  const std::string sentence = opening + listed(wave) + "; the AIFF ones " + listed(aiff) + ".";
  const size_t at = music.find(opening);
  EXPECT_TRUE(music.find(sentence) != std::string::npos)
      << "README.md's music section says\n  "
      << (at == std::string::npos ? "nothing of them" : music.substr(at, music.find(". ", at) + 1 - at))
      << "\nwhere the encodings that play are\n  " << sentence;

  const auto plays = [](const std::string& path) {
    std::string why;
    std::unique_ptr<SampledPiece> piece = SampledPiece::Open(path, 44100, 2, why);
    if (!piece) return false;
    Render(*piece, 4096, 2);
    return !piece->Failed();
  };
  int subtypes = 0;
  sf_command(nullptr, SFC_GET_FORMAT_SUBTYPE_COUNT, &subtypes, sizeof subtypes);
  testing_support::Watchdog watchdog("every encoding libsndfile writes");
  for (const auto& [container, kind, named] : {std::tuple{SF_FORMAT_WAV, "WAVE", &wave}, {SF_FORMAT_AIFF, "AIFF", &aiff}}) {
    std::set<int> written;
    for (int k = 0; k < subtypes; ++k) {
      SF_FORMAT_INFO subtype{};
      subtype.format = k;
      sf_command(nullptr, SFC_GET_FORMAT_SUBTYPE, &subtype, sizeof subtype);
      const auto row = std::find_if(named->begin(), named->end(), [&](const Named& n) {
        return std::count(n.subtypes.begin(), n.subtypes.end(), subtype.format) > 0;
      });
      for (int channels = 1; channels <= 3; ++channels) {
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = channels;
        info.format = container | subtype.format;
        const std::string path = testing_support::OwnFile("encoded");
        SNDFILE* out = sf_format_check(&info) ? sf_open(path.c_str(), SFM_WRITE, &info) : nullptr;
        // One it cannot write here (MP3 without its encoder) is none of its.
        if (!out) continue;
        const std::vector<int16_t> tone = Tone(2205, 22050, channels);
        sf_writef_short(out, tone.data(), 2205);
        sf_close(out);
        written.insert(subtype.format);
        const bool said = row != named->end() && (row->mostChannels == 0 || channels <= row->mostChannels);
        EXPECT_EQ(plays(path), said) << kind << " " << subtype.name << " in " << channels
                                     << (channels == 1 ? " channel " : " channels ")
                                     << (said ? "does not play, though" : "plays, though not") << " named so";
      }
    }
    for (const Named& n : *named)
      for (int format : n.subtypes) EXPECT_TRUE(written.count(format)) << kind << " " << n.name << ": libsndfile wrote none";
  }
}

// What the piece plays of `bytes` as a file, decoded by libsndfile or
// libmpg123 alone (as the game decodes a WAVE or an AIFF, and an MP3), in
// the device's two channels (one channel in both): a floating-point file's
// samples brought to 16 bits as the game brings them, full scale at 1.
// Nothing where neither reads it.
std::vector<int16_t> HeardAlone(const std::string& bytes) {
  std::vector<int16_t> heard;
  if (bytes.empty()) return heard;
  const std::string head = bytes.substr(0, 4);
  if (head != "RIFF" && head != "FORM") return Libmpg123Alone(Put("alone", bytes));
  InMemory file{bytes};
  SF_INFO info{};
  if (SNDFILE* in = OpenInMemory(file, info)) {
    std::vector<int16_t> shorts(static_cast<size_t>(info.frames) * info.channels);
    const int sub = info.format & SF_FORMAT_SUBMASK;
    if (sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE) {
      std::vector<float> floats(shorts.size());
      shorts.resize(static_cast<size_t>(sf_readf_float(in, floats.data(), info.frames)) * info.channels);
      std::transform(floats.begin(), floats.begin() + static_cast<ptrdiff_t>(shorts.size()), shorts.begin(),
                     [](float x) { return static_cast<int16_t>(std::clamp(std::lrint(x * 32768.0f), -32768L, 32767L)); });
    } else {
      shorts.resize(static_cast<size_t>(sf_readf_short(in, shorts.data(), info.frames)) * info.channels);
    }
    sf_close(in);
    heard.resize(shorts.size() / info.channels * 2);
    for (size_t f = 0; f < heard.size() / 2; ++f)
      for (int c = 0; c < 2; ++c) heard[2 * f + c] = shorts[f * info.channels + (info.channels == 1 ? 0 : c)];
  }
  return heard;
}

// How many frames of `sound` (of two channels) `out` plays from its sample
// `at` on, before it plays otherwise or ends.
size_t FramesAlike(const std::vector<int16_t>& out, const std::vector<int16_t>& sound, size_t at = 0) {
  const auto alike = std::mismatch(sound.begin(), sound.end(), out.begin() + static_cast<ptrdiff_t>(at), out.end()).first;
  return static_cast<size_t>(alike - sound.begin()) / 2;
}

// Whether `out` (of two channels) is only what a file held and then what
// it holds now: its sound before the change, `before`, from its start up to
// some frame at or past `from` (where the change came), then its sound
// after it, `after`, from its start, pass after pass; or, `after` being
// empty, silence. "" when it is, else what it is not.
std::string OnlyWhatItHeld(const std::vector<int16_t>& out, const std::vector<int16_t>& before,
                           const std::vector<int16_t>& after, size_t from) {
  const size_t frames = out.size() / 2;
  const size_t held = FramesAlike(out, before);
  if (held < from) return "frame " + std::to_string(held) + " plays otherwise than the file held before its change";
  for (size_t k = from; k <= held; ++k) {
    size_t f = k;
    if (after.empty()) {
      while (f < frames && out[2 * f] == 0 && out[2 * f + 1] == 0) ++f;
    } else {
      for (size_t a = 0; f < frames && out[2 * f] == after[a] && out[2 * f + 1] == after[a + 1]; ++f)
        a = (a + 2) % after.size();
    }
    if (f == frames) return "";
  }
  return "after frame " + std::to_string(held) + ", what plays is neither the file's sound before its change nor " +
         (after.empty() ? "silence" : "its sound after it from its start");
}

// The encodings of a player's set in the tests of a file changed as it
// plays, each as noise of `frames` frames (of an MP3, MPEG frames of 384):
// some 130 KB and more, past the read-ahead, so that the game reads the
// file again after a change.
struct Encoding {
  const char* what;
  int format;  // libsndfile's; 0 for an MP3
  int channels;
  size_t frames;
  uint32_t seed;
  size_t silentFrom = 0, silentTo = 0;  // frames of it silent, a pause in the noise
};
const Encoding kEncodings[] = {
    {"WAVE 16-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 40000, 41},
    {"AIFF 16-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 40000, 42},
    {"WAVE float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 20000, 43},
    {"WAVE mu-law", SF_FORMAT_WAV | SF_FORMAT_ULAW, 2, 80000, 44},
    {"WAVE A-law", SF_FORMAT_WAV | SF_FORMAT_ALAW, 2, 70000, 45},
    {"WAVE IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, 160000, 46},
    {"WAVE MS ADPCM", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 160000, 47},
    {"WAVE GSM 6.10, one channel", SF_FORMAT_WAV | SF_FORMAT_GSM610, 1, 640000, 48},
    {"MP3", 0, 2, 400, 49},
};

// The noise of `frames` frames libsndfile writes in the encoding: 16-bit
// samples, and of a floating-point encoding the same as floats (full scale
// at 1), which it is given instead.
struct Samples {
  std::vector<int16_t> shorts;
  std::vector<float> floats;
};
Samples NoiseSamples(const Encoding& e, size_t frames) {
  Samples n{Noise(frames * e.channels, e.seed), {}};
  std::fill(n.shorts.begin() + static_cast<ptrdiff_t>(std::min(e.silentFrom, frames) * e.channels),
            n.shorts.begin() + static_cast<ptrdiff_t>(std::min(e.silentTo, frames) * e.channels), 0);
  if ((e.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT)
    for (int16_t s : n.shorts) n.floats.push_back(s / 32768.0f);
  return n;
}

// The encoding's file of `frames` frames of noise. Several tests play the
// same files: each is encoded once for the whole program.
std::string NoiseIn(const Encoding& e, size_t frames) {
  static std::map<std::tuple<int, int, size_t, uint32_t, size_t, size_t>, std::string> made;
  const auto [at, added] = made.try_emplace({e.format, e.channels, frames, e.seed, e.silentFrom, e.silentTo});
  if (!added) return at->second;
  if (e.format == 0) return at->second = NoiseFrames(static_cast<int>(frames), e.seed);
  const Samples n = NoiseSamples(e, frames);
  return at->second = ReadWholeFile(Written("encoded", e.format, n.shorts, n.floats, 44100, e.channels));
}

// A music file emptied, removed, cut inside a block, grown, copied over in
// place by another encoding's file (as cp does: truncated, then written),
// replaced by one renamed over its name, or its folder by one that holds
// another encoding's file under its name, while it plays. Where the game
// reads the file after the change, the read finds it changed and ends the
// pass there: it comes back short of the open's size, or the file's bytes
// before its sound read otherwise than at the open, or its name names
// another file or none; growth alone lets the pass play on to its end. At
// the end of a pass, a file whose size or name is another than at the open
// is taken up anew. The piece plays only what the file held, then what it
// holds now from its start, checked afresh and decoded as its new bytes
// need; or, where it now holds nothing to play, silence, the piece ended
// with its reason. Never a block again, nor bytes read as another file's
// format. Each file holds some 130 KB and more of sound, past the
// read-ahead, so that the game reads the file after the change; and again
// its first 48,000 bytes alone (the next encoding's first 40,000), which
// the read-ahead holds whole, so that the change is found at the pass's end.
TEST(SampledPiece, AFileChangedWhileItPlaysPlaysOnlyWhatItHeldThenWhatItHoldsNow) {
  std::vector<std::string> files;
  for (const Encoding& e : kEncodings) files.push_back(NoiseIn(e, e.frames));
  enum Change { Emptied, Removed, Cut, Grown, CopiedOver, RenamedOver, FolderReplaced };
  const char* const kChanges[] = {"emptied", "removed", "cut inside a block", "grown",
                                  "copied over by the next encoding's file",
                                  "replaced by the next encoding's file renamed over it",
                                  "its folder replaced by one of the next encoding's file"};
  const size_t from = 1500;  // frames played before the change
  const std::string folder = testing_support::OwnFile("set"), path = folder + "/changing";
  testing_support::Watchdog watchdog("files changed as they play");
  for (size_t e = 0; e < std::size(kEncodings); ++e) {
    for (const size_t most : {std::string::npos, size_t{48000}}) {
      const std::string whole = files[e].substr(0, most);
      // Of another size, which shows the change (below).
      const std::string next = files[(e + 1) % files.size()].substr(0, most == std::string::npos ? most : most - 8000);
      // Three fifths into the file, an odd byte: inside a block, a frame or
      // a sample of every encoding.
      const std::string cut = whole.substr(0, whole.size() * 3 / 5 | 1), none;
      // What each of them sounds, decoded once.
      std::map<const std::string*, std::vector<int16_t>> heard;
      const auto heardOf = [&heard](const std::string& bytes) -> const std::vector<int16_t>& {
        const auto [at, added] = heard.try_emplace(&bytes);
        if (added) at->second = HeardAlone(bytes);
        return at->second;
      };
      for (const Change change : {Emptied, Removed, Cut, Grown, CopiedOver, RenamedOver, FolderReplaced}) {
        const std::string what = std::string(kEncodings[e].what) + (most == std::string::npos ? "" : ", its first 48,000 bytes") +
                                 ", " + kChanges[change];
        SCOPED_TRACE(what);
        watchdog.Now(what);
        const std::string& was = change == Grown ? cut : whole;
        const std::string& is = change == Emptied || change == Removed ? none
                                : change == Cut                        ? cut
                                : change == Grown                      ? whole
                                                                       : next;
        // Where the read-ahead holds the file whole, the pass's end finds the
        // change by its size.
        ASSERT_NE(was.size(), is.size());
        const std::vector<int16_t>&before = heardOf(was), &after = heardOf(is);
        ASSERT_GT(before.size(), 2 * 2 * from);
        ASSERT_EQ(after.empty(), is.empty());
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(folder + "-old");
        std::filesystem::create_directory(folder);
        std::ofstream(path, std::ios::binary) << was;
        std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
        if (!piece) continue;
        std::vector<int16_t> out = Render(*piece, static_cast<int>(from), 2);
        switch (change) {
          case Emptied: std::filesystem::resize_file(path, 0); break;
          case Removed: std::filesystem::remove(path); break;
          case Cut: std::filesystem::resize_file(path, cut.size()); break;
          case Grown: std::ofstream(path, std::ios::binary | std::ios::app) << whole.substr(cut.size()); break;
          case CopiedOver: std::ofstream(path, std::ios::binary | std::ios::trunc) << next; break;
          case RenamedOver: std::filesystem::rename(Put("next", next), path); break;
          case FolderReplaced:
            std::filesystem::rename(folder, folder + "-old");
            std::filesystem::create_directory(folder);
            std::ofstream(path, std::ios::binary) << next;
            break;
        }
        // The rest of the pass, and a whole pass of what it holds now.
        RenderOnto(out, *piece, static_cast<int>((before.size() + after.size()) / 2 + 2048), 2);
        EXPECT_EQ(OnlyWhatItHeld(out, before, after, from), "");
        // The read after the change ends the pass there, but for growth.
        const bool atOnce = most == std::string::npos && change != Grown;
        EXPECT_EQ(FramesAlike(out, before) < before.size() / 2, atOnce)
            << (atOnce ? "the pass plays on past the read after the change" : "the pass ends before its end");
        EXPECT_EQ(piece->Failed(), is.empty());
        EXPECT_EQ(piece->Why(), change == Removed ? "no such file"
                                : is.empty()        ? "neither a WAVE, an AIFF nor an MP3 file"
                                                    : "");
        // Nothing else is said of it: its end is no junk in its sound.
        EXPECT_EQ(piece->TakeNotice(), "");
      }
    }
  }
}

// A change that leaves a music file's sound as it was, while it plays: its
// times touched, its rights or its owner changed, a new link to it, an
// attribute given it, its own bytes written over it again, or a tag grown
// after its sound. The game reads the file again after the change (each
// lies past the read-ahead) and plays on, sample for sample as the same
// file unchanged, through the rest of its pass and on into the next.
TEST(SampledPiece, AChangeThatLeavesItsSoundAsItWasPlaysOnSampleForSample) {
  enum Change { Touched, RightsChanged, OwnerChanged, Linked, GivenAnAttribute, WrittenAgain, GrownPastItsSound };
  const char* const kChanges[] = {"touched to another time", "its rights changed",
                                  "its owner changed",       "linked under another name",
                                  "given an attribute",      "its own bytes written over it again",
                                  "grown by a tag after its sound"};
  // A tag of a title and nothing else, as players append it.
  const std::string tag = "TAG" + std::string("A tune") + std::string(119, '\0');
  const size_t from = 1500;  // frames played before the change
  const std::string path = testing_support::OwnFile("playing"), link = path + "-linked";
  testing_support::Watchdog watchdog("files changed as they play, their sound as it was");
  for (const Encoding& e : kEncodings) {
    const std::string file = NoiseIn(e, e.frames);
    // Its pass, and on into the next.
    const int frames = static_cast<int>(HeardAlone(file).size() / 2) + 2048;
    std::vector<int16_t> unchanged;
    {
      std::unique_ptr<SampledPiece> piece = OpenPiece(Put("playing", file), 44100, 2);
      if (!piece) continue;
      RenderOnto(unchanged, *piece, static_cast<int>(from), 2);
      RenderOnto(unchanged, *piece, frames - static_cast<int>(from), 2);
    }
    for (const Change change :
         {Touched, RightsChanged, OwnerChanged, Linked, GivenAnAttribute, WrittenAgain, GrownPastItsSound}) {
      const std::string what = std::string(e.what) + ", " + kChanges[change];
      SCOPED_TRACE(what);
      watchdog.Now(what);
      std::filesystem::remove(path);
      std::filesystem::remove(link);
      Put("playing", file);
      std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
      if (!piece) continue;
      std::vector<int16_t> out = Render(*piece, static_cast<int>(from), 2);
      const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
      switch (change) {
        case Touched: ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0); break;
        case RightsChanged: ASSERT_EQ(::chmod(path.c_str(), 0400), 0); break;
        // To another owner where the test may give it one; else to its own,
        // which marks the file changed all the same.
        case OwnerChanged: ASSERT_EQ(::chown(path.c_str(), ::geteuid() == 0 ? 1 : ::geteuid(), -1), 0); break;
        case Linked: ASSERT_EQ(::link(path.c_str(), link.c_str()), 0); break;
        case GivenAnAttribute: ASSERT_EQ(::setxattr(path.c_str(), "user.x", "1", 1, 0), 0) << std::strerror(errno); break;
        case WrittenAgain: std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << file; break;
        case GrownPastItsSound: std::ofstream(path, std::ios::binary | std::ios::app) << tag; break;
      }
      RenderOnto(out, *piece, frames - static_cast<int>(from), 2);
      EXPECT_EQ(FramesAlike(out, unchanged), unchanged.size() / 2) << "it plays otherwise than the file unchanged";
      EXPECT_FALSE(piece->Failed()) << piece->Why();
    }
  }
}

// The first `n` bytes of the file at `path`.
std::string FileHead(const std::string& path, size_t n) {
  std::string head(n, '\0');
  std::ifstream(path, std::ios::binary).read(head.data(), static_cast<std::streamsize>(n));
  return head;
}

// A recording still going while it plays, 10 ms of its sound appended to
// its file for every 10 ms the piece plays, from just past the read-ahead
// on: its header written at its close, the file so far its first bytes, or
// kept whole by its writer, libsndfile, as it grows, the figures it keeps
// of itself rewritten after every write (SFC_SET_UPDATE_HEADER_AUTO), or at
// each sync, every tenth write, the file holding more sound than its header
// says between them. Each pass plays the whole of what the file held as
// the pass began, never cut where the file grew meanwhile, and the next all
// it holds then; three passes, each longer than the last.
TEST(SampledPiece, ARecordingStillGoingPlaysAtEachPassAllItHoldsAsThePassBegins) {
  constexpr int kCall = 441;  // frames: 10 ms
  constexpr size_t kWritesASync = 10;
  enum Header { AtItsClose, AfterEveryWrite, AtEachSync };
  const char* const kHeaders[] = {"its header written at its close", "its header rewritten after every write",
                                  "its header rewritten at each sync"};
  // Each encoding with its header written at its close, and kept whole as
  // it grows where the figures it keeps of itself differ: a WAVE's RIFF and
  // data sizes, an AIFF's FORM and SSND sizes and its frames, a WAVE's fact
  // count beside a floating-point file's peaks, and ahead of its data in
  // blocks.
  const std::set<std::pair<std::string, Header>> keptWhole = {
      {"WAVE 16-bit", AfterEveryWrite}, {"WAVE 16-bit", AtEachSync},  {"AIFF 16-bit", AfterEveryWrite},
      {"AIFF 16-bit", AtEachSync},      {"WAVE float", AfterEveryWrite}, {"WAVE IMA ADPCM", AfterEveryWrite},
  };
  testing_support::Watchdog watchdog("recordings still going as they play");
  for (const Encoding& e : kEncodings) {
    for (const Header header : {AtItsClose, AfterEveryWrite, AtEachSync}) {
      if (header != AtItsClose && !keptWhole.count({e.what, header})) continue;
      const std::string what = std::string(e.what) + ", " + kHeaders[header];
      SCOPED_TRACE(what);
      watchdog.Now(what);
      // Some 320 KB and more: it still grows as the third pass begins, at four
      // times its first size.
      const size_t frames = e.frames * 5 / 2;
      const std::string whole = NoiseIn(e, frames);
      const size_t step = whole.size() * kCall / (frames * (e.format == 0 ? 384 : 1));  // bytes of 10 ms
      // Its bytes before its sound, the header a writer keeps whole.
      const auto readWhole = [&whole](uint64_t at, size_t n) { return ReadOf(whole, at, n); };
      const size_t head = e.format == 0 ? 0 : music::CheckSampledMusic(readWhole, whole.size()).dataAt;
      const Samples noise = NoiseSamples(e, frames);
      const std::string path = testing_support::OwnFile("recording");
      std::filesystem::remove(path);
      std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> writer(nullptr, &sf_close);
      if (header != AtItsClose) {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = e.channels;
        info.format = e.format;
        writer.reset(sf_open(path.c_str(), SFM_WRITE, &info));
        ASSERT_TRUE(writer) << sf_strerror(nullptr);
        if (header == AfterEveryWrite) sf_command(writer.get(), SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
      }
      size_t size = 0, written = 0;  // bytes of the file, frames of the recording
      // The next 10 ms of it.
      const auto record = [&] {
        if (!writer) {
          const size_t grown = std::min(size + step, whole.size());
          std::ofstream(path, std::ios::binary | std::ios::app) << whole.substr(size, grown - size);
          size = grown;
          return;
        }
        const size_t n = std::min<size_t>(kCall, frames - written);
        if (noise.floats.empty()) {
          sf_writef_short(writer.get(), noise.shorts.data() + written * e.channels, static_cast<sf_count_t>(n));
        } else {
          sf_writef_float(writer.get(), noise.floats.data() + written * e.channels, static_cast<sf_count_t>(n));
        }
        written += n;
        if (header == AtEachSync && written / kCall % kWritesASync == 0) {
          sf_command(writer.get(), SFC_UPDATE_HEADER_NOW, nullptr, 0);
          sf_write_sync(writer.get());
        }
        size = std::filesystem::file_size(path);
      };
      // Just past the read-ahead as it opens, its header saying so.
      const size_t first = con::detail::SampledFile::kReadAhead * 17 / 16;
      if (!writer) {
        size = first;
        Put("recording", whole.substr(0, size));
      }
      while (size < first) record();
      if (header == AtEachSync) sf_command(writer.get(), SFC_UPDATE_HEADER_NOW, nullptr, 0);
      std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
      if (!piece) continue;
      // The file during each call of the render thread: its header as its
      // writer last left it, and its size.
      std::vector<std::pair<std::string, size_t>> during;
      const auto now = [&] { during.emplace_back(writer ? FileHead(path, head) : whole.substr(0, head), size); };
      now();
      std::vector<int16_t> out;
      const std::string played = [&]() -> std::string {
        for (size_t pass = 1, at = 0, last = 0; pass <= 3; ++pass) {
          // The pass began in a call of the render thread, with what the file
          // held during that call.
          const auto& [itsHead, itsSize] = during[at / 2 / kCall];
          const std::vector<int16_t> held = HeardAlone(itsHead + whole.substr(head, itsSize - head));
          const std::string named = "pass " + std::to_string(pass) + " ";
          if (held.size() <= last) return named + "is no longer than the last: the recording no longer grows";
          while (out.size() < at + held.size() + 2) {
            RenderOnto(out, *piece, kCall, 2);
            record();
            now();
          }
          if (const size_t alike = FramesAlike(out, held, at); alike < held.size() / 2)
            return named + "plays otherwise than the file held as it began, from its frame " + std::to_string(alike) +
                   " of " + std::to_string(held.size() / 2);
          if (out[at + held.size()] != held[0] || out[at + held.size() + 1] != held[1])
            return named + "is not followed by the sound's start";
          at += held.size();
          last = held.size();
        }
        return "";
      }();
      EXPECT_EQ(played, "");
      EXPECT_FALSE(piece->Failed()) << piece->Why();
    }
  }
}

// `bytes` with the figure of four bytes at `at`, little-endian or `big`,
// moved by `by`.
std::string Moved(std::string bytes, size_t at, bool big, int32_t by) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << 8 * (big ? 3 - i : i);
  v += static_cast<uint32_t>(by);
  bytes.replace(at, 4, big ? BigEndian(v, 4) : LittleEndian(v, 4));
  return bytes;
}

// A WAVE or an AIFF rewritten as it plays, past the read-ahead that holds
// its header: its sound grown and the figures it keeps of itself with it,
// as its writer keeps a recording still going (or those figures alone
// grown to what it held already, as a writer that keeps them at each sync
// leaves them), it plays on to the end of its pass, then all it holds from
// its start. Only one of those figures shrunk, or its sound grown and
// another byte of its header changed beside them, ends the pass at the read
// after the change, and the file plays from its start as it is now.
TEST(SampledPiece, AHeaderWhoseOwnFiguresAloneGrewPlaysOnAndAnyOtherChangeEndsThePass) {
  // Each written by libsndfile: its first 20,000 frames, past the
  // read-ahead, and as it grows on to 30,000.
  const auto written = [](int format, size_t frames) {
    const Encoding e{"", format, 2, frames, 101};
    return NoiseIn(e, frames);
  };
  const std::string wave = written(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 20000),
                    waveGrown = written(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 30000);
  const std::string floats = written(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 20000),
                    floatsGrown = written(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 30000);
  const std::string aiff = written(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 20000),
                    aiffGrown = written(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 30000);
  const auto in = [](const std::string& file, const char* name) { return file.find(name); };
  struct Case {
    const char* what;
    std::string was, is;
    bool playsOn;
  };
  const Case cases[] = {
      {"a WAVE grown, its RIFF and data sizes with it", wave, waveGrown, true},
      {"a WAVE whose sizes said 5,000 frames fewer than it held, grown to all it holds",
       Moved(Moved(wave, 4, false, -20000), in(wave, "data") + 4, false, -20000), wave, true},
      {"a WAVE's RIFF size shrunk", wave, Moved(wave, 4, false, -2), false},
      {"a WAVE's data size shrunk", wave, Moved(wave, in(wave, "data") + 4, false, -4), false},
      {"a WAVE grown, its bytes a second changed beside",
       wave, Moved(waveGrown, in(waveGrown, "fmt ") + 16, false, 4), false},
      {"a floating-point WAVE grown, its fact count, its peaks and their time with it, a second later", floats,
       Moved(floatsGrown, in(floatsGrown, "PEAK") + 12, false, 1), true},
      {"a floating-point WAVE's fact count shrunk", floats, Moved(floats, in(floats, "fact") + 8, false, -1), false},
      {"a floating-point WAVE's first peak lower", floats, Moved(floats, in(floats, "PEAK") + 16, false, -1), false},
      {"an AIFF grown, its FORM and SSND sizes and its frames with it", aiff, aiffGrown, true},
      {"an AIFF's FORM size shrunk", aiff, Moved(aiff, 4, true, -2), false},
      {"an AIFF's frames shrunk", aiff, Moved(aiff, in(aiff, "COMM") + 10, true, -1), false},
      {"an AIFF's SSND size shrunk", aiff, Moved(aiff, in(aiff, "SSND") + 4, true, -4), false},
      {"an AIFF grown, its block size changed beside",
       aiff, Moved(aiffGrown, in(aiffGrown, "SSND") + 12, true, 1), false},
  };
  const size_t from = 1500;  // frames played before the change
  const std::string path = testing_support::OwnFile("playing");
  testing_support::Watchdog watchdog("headers rewritten as they play");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    watchdog.Now(c.what);
    const std::vector<int16_t> before = HeardAlone(c.was), after = HeardAlone(c.is);
    ASSERT_FALSE(after.empty());
    Put("playing", c.was);
    std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
    if (!piece) continue;
    std::vector<int16_t> out = Render(*piece, static_cast<int>(from), 2);
    std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << c.is;
    RenderOnto(out, *piece, static_cast<int>((before.size() + after.size()) / 2 + 2048), 2);
    EXPECT_EQ(OnlyWhatItHeld(out, before, after, c.playsOn ? before.size() / 2 : from), "");
    EXPECT_EQ(FramesAlike(out, before) == before.size() / 2, c.playsOn)
        << (c.playsOn ? "the pass ends before its end" : "the pass plays on past the read after the change");
    EXPECT_FALSE(piece->Failed()) << piece->Why();
  }
}

// A file that grows as it is opened, between the open's look at its size
// and its first read (a recording still going, a download), is opened as
// what it held at that look, not refused: its first pass plays that, and
// the next what it holds then.
TEST(SampledPiece, AFileGrowingAsItIsOpenedPlaysWhatItHeldThenWhatItHolds) {
  testing_support::Watchdog watchdog("files growing as they are opened");
  for (const Encoding& e : kEncodings) {
    SCOPED_TRACE(e.what);
    watchdog.Now(e.what);
    const std::string whole = NoiseIn(e, e.frames), cut = whole.substr(0, whole.size() * 3 / 5 | 1);
    const std::string path = Put("growing", cut);
    {
      std::lock_guard<std::mutex> lock(Armed().m);
      Armed().path = path;
      Armed().by = whole.substr(cut.size());
    }
    std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
    ASSERT_EQ(std::filesystem::file_size(path), whole.size()) << "the open read nothing of it";
    if (!piece) continue;
    const std::vector<int16_t> before = HeardAlone(cut), after = HeardAlone(whole);
    const std::vector<int16_t> out = Render(*piece, static_cast<int>((before.size() + after.size()) / 2 + 2048), 2);
    EXPECT_EQ(OnlyWhatItHeld(out, before, after, before.size() / 2), "");
  }
}

// Times that stay `t`, whatever becomes of the file.
std::function<timespec(timespec)> At(timespec t) {
  return [t](timespec) { return t; };
}

// A file's times as a file system dates them that gives each change a time
// of its own: written long ago, and changed once since.
constexpr timespec kWritten{1'000'000'000, 1}, kChanged{1'000'000'000, 2};

// Another piece of the same form and length written over one that plays,
// of a set copied long ago: copied over it (as cp does it: emptied, then
// written), through its own name or a hard link's other, or its sound
// rewritten in place under the same header (as a normaliser does). Its
// size, its name and its bytes before its sound read as they did; its new
// times have the game read again the bytes the pass took, which do not:
// the read after the change ends the pass there, and so it does where the
// two pieces pause alike over the read-ahead the pass read last, silent
// there, and differ only before it and after it. The piece plays what the
// file held, then the other piece from its start, never the other from
// where the read-ahead stood.
TEST(SampledPiece, AnotherPieceOfItsFormAndLengthWrittenOverItPlaysFromItsStart) {
  const Encoding encodings[] = {
      {"WAVE 16-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 40000, 51},
      {"WAVE 8-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 80000, 52},
      {"WAVE 24-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 30000, 53},
      {"WAVE 32-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 20000, 54},
      {"AIFF 16-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 40000, 55},
      {"WAVE IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, 160000, 56},
      {"WAVE MS ADPCM", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 160000, 57},
      {"MP3 without an ID3v2 tag", 0, 2, 400, 58},
      {"WAVE 16-bit, pausing over the read-ahead read last", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 120000, 59, 40000,
       80000},
      {"AIFF 16-bit, pausing over the read-ahead read last", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 120000, 60, 40000,
       80000},
  };
  enum Change { CopiedOver, CopiedOverItsLink, RewrittenInPlace };
  const char* const kChanges[] = {"another copied over it", "another copied over its hard link's other name",
                                  "its sound rewritten in place"};
  const std::string path = testing_support::OwnFile("playing"), link = path + "-linked";
  testing_support::Watchdog watchdog("another piece of its form written over it");
  for (const Encoding& e : encodings) {
    // Frames played before the change: in the middle of the pause, where
    // the pieces have one.
    const size_t from = e.silentTo > 0 ? (e.silentFrom + e.silentTo) / 2 : 1500;
    Encoding o = e;
    o.seed += 100;
    const std::string file = NoiseIn(e, e.frames), other = NoiseIn(o, o.frames);
    const music::SampledMusic checked =
        music::CheckSampledMusic([&file](uint64_t at, size_t n) { return ReadOf(file, at, n); }, file.size());
    ASSERT_EQ(other.size(), file.size()) << e.what;
    ASSERT_EQ(other.substr(0, checked.dataAt), file.substr(0, checked.dataAt)) << e.what << ": another header";
    const std::vector<int16_t> before = HeardAlone(file), after = HeardAlone(other);
    for (const Change change : {CopiedOver, CopiedOverItsLink, RewrittenInPlace}) {
      const std::string what = std::string(e.what) + ", " + kChanges[change];
      SCOPED_TRACE(what);
      watchdog.Now(what);
      std::filesystem::remove(path);
      std::filesystem::remove(link);
      Put("playing", file);
      ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
      DatedAs dated(path, At(kWritten));
      std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
      if (!piece) continue;
      std::vector<int16_t> out = Render(*piece, static_cast<int>(from), 2);
      switch (change) {
        case CopiedOver: std::ofstream(path, std::ios::binary | std::ios::trunc) << other; break;
        case CopiedOverItsLink: std::ofstream(link, std::ios::binary | std::ios::trunc) << other; break;
        case RewrittenInPlace: std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << other; break;
      }
      dated.To(At(kChanged));
      RenderOnto(out, *piece, static_cast<int>((before.size() + after.size()) / 2 + 2048), 2);
      EXPECT_EQ(OnlyWhatItHeld(out, before, after, from), "");
      EXPECT_FALSE(piece->Failed()) << piece->Why();
    }
  }
}

// A file whose format lies far into it (a WAVE's behind 8 KiB of junk, an
// MP3's first frame behind an ID3v2 tag of 1 MiB), written long ago,
// and another of the same size whose first 8 KiB read the same written
// over it in place: a WAVE of IMA ADPCM over one of 16 bits, one of 16 bits
// over one of GSM 6.10 (which libsndfile opens anew for each pass), the
// same sound under a format of one channel, another piece behind the same
// tag. The change is found where the game next reads the file (past the
// read-ahead that held its header, by its header alone where its sound is
// the same), or, where the read-ahead holds all of it, as its pass ends:
// the file is taken up as it is now, its header read again, and plays from
// its start, never its new bytes read as the old format would have them,
// nor silence.
TEST(SampledPiece, AFileWhoseFormatLiesFarIntoItChangedInPlacePlaysAsItIsNow) {
  const std::string junk = RiffChunk("JUNK", std::string(8192, '\0'));
  // `wave` with the junk before its first chunk.
  const auto behind = [&junk](const std::string& wave) {
    return RiffWave(junk + wave.substr(12));
  };
  // IMA ADPCM in `blocks` blocks of 2,048 bytes, and 16 bits in a file of
  // the same size, each behind the junk.
  const auto ima = [&](size_t blocks) {
    return behind(ReadWholeFile(Written("ima.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, Noise(2 * 2041 * blocks, 61))));
  };
  const auto pcm = [&](const std::string& sameSize) {
    return behind(ReadWholeFile(
        Written("pcm.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Noise((sameSize.size() - 44 - junk.size()) / 2, 62))));
  };
  // Its format, one of one channel.
  const auto mono = [](std::string wave) {
    const size_t at = wave.find("fmt ") + 8;
    wave.replace(at + 2, 2, LittleEndian(1, 2));
    wave.replace(at + 8, 4, LittleEndian(44100 * 2, 4));
    wave.replace(at + 12, 2, LittleEndian(2, 2));
    return wave;
  };
  const uint32_t tag = 1 << 20;
  const std::string id3 =
      "ID3\x04" + std::string(2, '\0') +
      BigEndian((tag >> 21 & 0x7F) << 24 | (tag >> 14 & 0x7F) << 16 | (tag >> 7 & 0x7F) << 8 | (tag & 0x7F), 4) +
      std::string(tag, '\0');
  // Past the read-ahead, and within it.
  const std::string imaLong = ima(80), imaShort = ima(27);
  const std::string pcmLong = pcm(imaLong), pcmShort = pcm(imaShort);
  // GSM 6.10 of one channel in 800 blocks of 65 bytes, and 16 bits of one
  // channel in a file of the same size.
  const std::string gsm = behind(ReadWholeFile(
      Written("gsm.wav", SF_FORMAT_WAV | SF_FORMAT_GSM610, Noise(800 * 320, 63), {}, 44100, 1)));
  const std::string pcmOfGsm = behind(ReadWholeFile(Written(
      "pcm.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Noise((gsm.size() - 44 - junk.size()) / 2, 64), {}, 44100, 1)));
  for (const std::string* within : {&imaShort, &gsm}) ASSERT_LE(within->size(), con::detail::SampledFile::kReadAhead);
  struct Case {
    const char* what;
    std::string was, is;
    size_t from = 1500;  // frames played before the change
  };
  const Case cases[] = {
      {"a WAVE of 16 bits behind 8 KiB of junk, one of IMA ADPCM copied over it", pcmLong, imaLong},
      {"a WAVE of 16 bits behind 8 KiB of junk, one of IMA ADPCM copied over it, the read-ahead holding them whole",
       pcmShort, imaShort},
      {"a WAVE of GSM 6.10 behind 8 KiB of junk, one of 16 bits copied over it, the read-ahead holding them whole", gsm,
       pcmOfGsm},
      {"a WAVE of 16 bits behind 8 KiB of junk, its format rewritten to one channel past its first read-ahead", pcmLong,
       mono(pcmLong), 20000},
      {"a WAVE of 16 bits behind 8 KiB of junk, its format rewritten to one channel, the read-ahead holding it whole",
       pcmShort, mono(pcmShort)},
      {"an MP3 behind an ID3v2 tag of 1 MiB, another behind the same tag copied over it", id3 + NoiseFrames(400, 71),
       id3 + NoiseFrames(400, 72)},
  };
  const std::string path = testing_support::OwnFile("playing");
  testing_support::Watchdog watchdog("files whose format lies far into them, changed in place");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    watchdog.Now(c.what);
    ASSERT_EQ(c.is.size(), c.was.size());
    ASSERT_EQ(c.is.substr(0, 8192), c.was.substr(0, 8192));
    const std::vector<int16_t> before = HeardAlone(c.was), after = HeardAlone(c.is);
    ASSERT_GT(before.size(), 2 * 2 * c.from);
    ASSERT_FALSE(after.empty());
    Put("playing", c.was);
    DatedAs dated(path, At(kWritten));
    std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
    if (!piece) continue;
    std::vector<int16_t> out = Render(*piece, static_cast<int>(c.from), 2);
    std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << c.is;
    dated.To(At(kChanged));
    RenderOnto(out, *piece, static_cast<int>((before.size() + after.size()) / 2 + 2048), 2);
    EXPECT_EQ(OnlyWhatItHeld(out, before, after, c.from), "");
    EXPECT_FALSE(piece->Failed()) << piece->Why();
  }
}

// A file whose times cannot tell a change from the one before it: dated
// ahead of the machine's clock (kept by a machine whose clock runs ahead,
// as a change within the tick of the clock's last look is dated alike), or
// in whole seconds (as FAT and other coarse file systems date it, another
// change within the second, or FAT's two, dated alike). Another piece of
// its form and length written over it, soon after it was written, leaves
// its size and times as they were. Its times not yet settled, the game
// reads again what the pass took at each read of the file, and finds the
// change all the same.
TEST(SampledPiece, AChangeLeavingItsSizeAndTimesAsTheyWereIsFoundWhileTheyAreNotSettled) {
  const Encoding e = {"WAVE 16-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 40000, 81};
  Encoding o = e;
  o.seed += 100;
  const std::string file = NoiseIn(e, e.frames), other = NoiseIn(o, o.frames);
  const std::vector<int16_t> before = HeardAlone(file), after = HeardAlone(other);
  struct Case {
    const char* what;
    std::function<timespec(timespec)> date;
  };
  const Case dates[] = {
      {"dated an hour ahead", At({::time(nullptr) + 3600, 0})},
      {"dated in whole seconds", [](timespec own) { return timespec{own.tv_sec, 0}; }},
  };
  const size_t from = 1500;  // frames played before the change
  const std::string path = testing_support::OwnFile("playing");
  testing_support::Watchdog watchdog("files whose times tell no change");
  for (const Case& c : dates) {
    for (const bool inPlace : {false, true}) {
      const std::string what =
          std::string(c.what) + (inPlace ? ", its sound rewritten in place" : ", another copied over it");
      SCOPED_TRACE(what);
      watchdog.Now(what);
      Put("playing", file);
      DatedAs dated(path, c.date);
      std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
      if (!piece) continue;
      std::vector<int16_t> out = Render(*piece, static_cast<int>(from), 2);
      std::ofstream(path, std::ios::binary | (inPlace ? std::ios::in : std::ios::trunc)) << other;
      RenderOnto(out, *piece, static_cast<int>((before.size() + after.size()) / 2 + 2048), 2);
      EXPECT_EQ(OnlyWhatItHeld(out, before, after, from), "");
    }
  }
}

// A file read by position, its sound rewritten in place under the same
// bytes before its sound, as a pass goes on: whether the decoder's reads
// are served by the read-ahead or, of 64 KiB and more (libsndfile's of
// eight channels of 16 bits, converted to the device's rate), go straight
// to the file, the read after the change gives nothing of the new bytes and
// finds the file changed, in its first pass and in a later one.
TEST(SampledPiece, AFileRewrittenPastItsHeadIsFoundAtTheNextReadOfAnySize) {
  const auto bytes = [](uint32_t seed) {
    const std::vector<int16_t> noise = Noise(1 << 19, seed);
    return std::string(reinterpret_cast<const char*>(noise.data()), noise.size() * 2);
  };
  const uint64_t head = 44;  // before its sound
  const std::string was = bytes(1), is = was.substr(0, head) + bytes(2).substr(head);
  for (const uint64_t n : {uint64_t{4096}, con::detail::SampledFile::kReadAhead}) {
    for (const bool later : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (later ? " bytes a read, a later pass" : " bytes a read, the first pass"));
      const std::string path = Put("held", was);
      DatedAs dated(path, At(kWritten));
      const int fd = ::open(path.c_str(), O_RDONLY);
      ASSERT_GE(fd, 0);
      con::detail::SampledFile file(fd);
      music::SampledMusic checked{music::SampledKind::Wave, ""};
      checked.dataAt = head;
      file.Hold(path, checked);
      std::string got(n, '\0');
      ASSERT_EQ(file.ReadAt(0, got.data(), head), static_cast<int64_t>(head));
      if (later) file.ReadAnew();
      uint64_t at = head;
      for (int read = 0; read < 3; ++read, at += n) ASSERT_EQ(file.ReadAt(at, got.data(), n), static_cast<int64_t>(n));
      std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << is;
      dated.To(At(kChanged));
      for (int64_t read = 1; read > 0 && at < was.size(); at += static_cast<uint64_t>(read)) {
        read = file.ReadAt(at, got.data(), n);
        if (read > 0 && got.compare(0, static_cast<size_t>(read), was, at, static_cast<size_t>(read)) != 0) {
          ADD_FAILURE() << "the new bytes at " << at << " given";
          break;
        }
      }
      EXPECT_TRUE(file.Changed());
    }
  }
}

// Where nothing changes, the look that follows each read of the file asks
// the system alone: each read of a file dated long ago is the read-ahead's,
// a whole 64 KiB, and none reads what the pass took again.
TEST(SampledPiece, WhereNothingChangesEachReadOfTheFileIsAWholeReadAhead) {
  const Encoding encodings[] = {
      {"WAVE 16-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 100000, 91},
      {"MP3", 0, 2, 1000, 92},
  };
  testing_support::Watchdog watchdog("files that do not change");
  for (const Encoding& e : encodings) {
    SCOPED_TRACE(e.what);
    watchdog.Now(e.what);
    const std::string file = NoiseIn(e, e.frames);
    // Of some 400 KB: all of its pass but for its last read-ahead, which
    // the file may cut short.
    const int frames = static_cast<int>(HeardAlone(file).size() / 2 * 7 / 8);
    const std::string path = Put("playing", file);
    DatedAs dated(path, At(kWritten));
    std::unique_ptr<SampledPiece> piece = OpenPiece(path, 44100, 2);
    if (!piece) continue;
    const uint64_t reads = piece->Reads(), bytes = piece->BytesRead();
    Render(*piece, frames, 2);
    EXPECT_GE(piece->Reads() - reads, 4u);
    EXPECT_EQ(piece->BytesRead() - bytes, (piece->Reads() - reads) * con::detail::SampledFile::kReadAhead);
  }
}

}  // namespace
}  // namespace sampled_piece_test
