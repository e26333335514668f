// The game's reading of a music file before a library sees it: a MIDI
// piece read whole by the game's reader, and a WAVE, AIFF or MP3 header at
// each of its bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "music/music_files.h"
#include "sound/short_piece.h"

namespace {

std::string Little(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

std::string Big(uint64_t v, int n) {
  std::string s;
  for (int i = n - 1; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

std::string Chunk(const std::string& id, const std::string& body) { return id + Little(body.size(), 4) + body; }

// A list of the texts a WAVE names itself by, as a sound editor writes it.
const std::string kInfo = Chunk("LIST", "INFO" + Chunk("INAM", std::string("A tune\0", 7) + '\0') +
                                            Chunk("ISFT", std::string("editor\0", 7) + '\0'));

// A WAVE file of `frames` frames; `cut` bytes of its data missing; `before`
// the chunks in front of its format.
std::string Wave(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits, uint32_t frames = 4, uint32_t cut = 0,
                 const std::string& before = kInfo) {
  const uint32_t align = channels * (bits / 8), data = frames * align;
  return "RIFF" + Little(36 + data, 4) + "WAVE" + before + "fmt " + Little(16, 4) +
         Little(tag, 2) + Little(channels, 2) + Little(rate, 4) + Little(rate * align, 4) + Little(align, 2) +
         Little(bits, 2) + "data" + Little(data, 4) + std::string(data - cut, '\0');
}

// An AIFF file of four frames, the rate an 80-bit extended number; `between`
// the chunks between its common chunk and its samples, `offset` where in
// its sample chunk the samples start.
std::string Aiff(uint32_t channels, uint32_t rate, uint32_t bits, const std::string& between = "", uint32_t offset = 0) {
  int top = 0;
  while (top < 31 && (rate >> (top + 1)) != 0) ++top;
  const std::string extended = rate == 0 ? std::string(10, '\0') : Big(16383 + top, 2) + Big(uint64_t{rate} << (63 - top), 8);
  const uint32_t data = 4 * channels * (bits / 8);
  return "FORM" + Big(4 + 26 + between.size() + 16 + data, 4) + "AIFF" + "COMM" + Big(18, 4) + Big(channels, 2) +
         Big(4, 4) + Big(bits, 2) + extended + between + "SSND" + Big(8 + data, 4) + Big(offset, 4) + Big(0, 4) +
         std::string(data, '\0');
}

std::string Frame() { return std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0'); }  // 128 kbit/s, 44.1 kHz

// `size`: the size the file is taken to have, when not its bytes' (past
// them it reads as nothing).
music::SampledKind Kind(const std::string& file, uint64_t size = 0) {
  return music::CheckSampledMusic(
             [&file](uint64_t at, size_t n) { return at >= file.size() ? std::string() : file.substr(at, n); },
             size ? size : file.size())
      .kind;
}

// `count` chunks of two bytes that say nothing of the sound.
std::string JunkChunks(int count) {
  std::string chunks;
  for (int i = 0; i < count; ++i) chunks += Chunk("junk", "ab");
  return chunks;
}

TEST(MusicFiles, SampledMusicHeadersAreTakenWithinTheirBoundsAndRefusedPast) {
  using music::SampledKind;
  struct Case {
    const char* what;
    std::string file;
    SampledKind kind;
    uint64_t size = 0;  // as Kind's
  };
  // Each format at its own rates' bounds and one past.
  const auto kWaveSlowest = static_cast<uint32_t>(music::kSlowestWaveRate);
  const auto kWaveFastest = static_cast<uint32_t>(music::kFastestWaveRate);
  const auto kAiffSlowest = static_cast<uint32_t>(music::kSlowestAiffRate);
  const auto kAiffFastest = static_cast<uint32_t>(music::kFastestAiffRate);
  const Case cases[] = {
      {"a WAVE file of CD sound", Wave(1, 2, 44100, 16), SampledKind::Wave},
      {"no channels", Wave(1, 0, 44100, 16), SampledKind::None},
      {"one channel", Wave(1, 1, 44100, 16), SampledKind::Wave},
      {"eight channels", Wave(1, 8, 44100, 16), SampledKind::Wave},
      {"nine channels", Wave(1, 9, 44100, 16), SampledKind::None},
      {"0 Hz", Wave(1, 2, 0, 16), SampledKind::None},
      {"1 Hz", Wave(1, 2, 1, 16), SampledKind::None},
      {"one under the WAVE's slowest rate", Wave(1, 2, kWaveSlowest - 1, 16), SampledKind::None},
      {"the WAVE's slowest rate", Wave(1, 2, kWaveSlowest, 16), SampledKind::Wave},
      {"the WAVE's fastest rate", Wave(1, 2, kWaveFastest, 16), SampledKind::Wave},
      {"one over the WAVE's fastest rate", Wave(1, 2, kWaveFastest + 1, 16), SampledKind::None},
      {"12 bits", Wave(1, 2, 44100, 12), SampledKind::None},
      {"24 bits", Wave(1, 2, 44100, 24), SampledKind::Wave},
      {"floats of 32 bits", Wave(3, 2, 44100, 32), SampledKind::Wave},
      {"floats of 16 bits", Wave(3, 2, 44100, 16), SampledKind::None},
      {"mu-law", Wave(7, 1, 8000, 8), SampledKind::Wave},
      {"an encoding the game does not play (ADPCM)", Wave(2, 2, 44100, 16), SampledKind::None},
      // A recording cut short plays as far as the file holds it.
      {"its data cut a byte short", Wave(1, 2, 44100, 16, 4, 1), SampledKind::Wave},
      {"its data cut to its header", Wave(1, 2, 44100, 16).substr(0, 64), SampledKind::None},
      {"no list of texts", Wave(1, 2, 44100, 16, 4, 0, ""), SampledKind::Wave},
      {"an AIFF file", Aiff(2, 44100, 16), SampledKind::Aiff},
      {"an AIFF file of no channels", Aiff(0, 44100, 16), SampledKind::None},
      {"an AIFF file of one channel", Aiff(1, 44100, 16), SampledKind::Aiff},
      {"an AIFF file of eight channels", Aiff(8, 44100, 16), SampledKind::Aiff},
      {"an AIFF file of nine channels", Aiff(9, 44100, 16), SampledKind::None},
      {"one under the AIFF's slowest rate", Aiff(2, kAiffSlowest - 1, 16), SampledKind::None},
      {"the AIFF's slowest rate", Aiff(2, kAiffSlowest, 16), SampledKind::Aiff},
      {"the AIFF's fastest rate", Aiff(2, kAiffFastest, 16), SampledKind::Aiff},
      {"one over the AIFF's fastest rate", Aiff(2, kAiffFastest + 1, 16), SampledKind::None},
      {"an AIFF file of 1 Hz", Aiff(2, 1, 16), SampledKind::None},
      {"an AIFF file of 0 Hz", Aiff(2, 0, 16), SampledKind::None},
      {"an AIFF file of 5 bits", Aiff(2, 44100, 5), SampledKind::None},
      {"an AIFF common chunk cut short", Aiff(2, 44100, 16).substr(0, 12) + "COMM" + Big(17, 4), SampledKind::None},
      {"an AIFF sample offset within its data", Aiff(2, 44100, 16, "", 16), SampledKind::Aiff},
      {"an AIFF sample offset past its data", Aiff(2, 44100, 16, "", 17), SampledKind::None},
      {"a thousand chunks before its format", Wave(1, 2, 44100, 16, 4, 0, JunkChunks(1000)), SampledKind::None},
      {"256 chunks with its format and data", Wave(1, 2, 44100, 16, 4, 0, JunkChunks(254)), SampledKind::Wave},
      {"257 chunks with its format and data", Wave(1, 2, 44100, 16, 4, 0, JunkChunks(255)), SampledKind::None},
      {"a file of 128 MiB", Wave(1, 2, 44100, 16), SampledKind::Wave, 134'217'728},
      {"a file of 128 MiB and a byte", Wave(1, 2, 44100, 16), SampledKind::None, 134'217'729},
      {"two MP3 frames", Frame() + Frame(), SampledKind::Mp3},
      {"after an ID3v2 tag", "ID3\x04" + std::string(2, '\0') + Big(0x0100, 4) + std::string(128, 'x') + Frame() + Frame(),
       SampledKind::Mp3},
      {"one frame filling the file", Frame(), SampledKind::Mp3},
      // The first frame's header starts within the first 65,536 bytes after
      // any tag: at the last place there, and one past.
      {"a first frame after 65,536 bytes", std::string(65536, '\0') + Frame() + Frame(), SampledKind::Mp3},
      {"a first frame after 65,537 bytes", std::string(65537, '\0') + Frame() + Frame(), SampledKind::None},
      {"one frame and then no other", Frame() + std::string(2000, '\0'), SampledKind::None},
      {"a frame of a reserved rate", std::string("\xFF\xFB\x9C\x00", 4) + std::string(413, '\0'), SampledKind::None},
      {"noise", std::string(20000, '\x5A'), SampledKind::None},
      {"empty", "", SampledKind::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Kind(c.file, c.size), c.kind);
  }
}

// A chunk beside the sound that a decoder would read into memory (a LIST
// of texts, a smpl chunk, an ID3 tag, an AIFF's texts) is looked through
// at each of its bounds and one past: one that does not hold what it says
// is hidden from the decoder, its name's place in the file noted, and the
// sound is kept.
TEST(MusicFiles, AChunkBesideTheSoundThatDoesNotHoldWhatItSaysIsHiddenAndTheSoundKept) {
  using music::SampledKind;
  // A chunk followed by its pad byte where it is of odd length.
  auto padded = [](const std::string& id, const std::string& body) {
    return Chunk(id, body) + (body.size() % 2 ? std::string(1, '\0') : "");
  };
  // Where the chunk in front of a WAVE's format starts; where one after the
  // sound of Wave(1, 2, 44100, 16) starts, and one after Aiff(2, 44100, 16)'s.
  constexpr uint64_t kFront = 12, kWaveEnd = 12 + 24 + 8 + 16, kAiffEnd = 12 + 26 + 16 + 16;
  struct Case {
    const char* what;
    std::string file;
    SampledKind kind;
    std::vector<uint64_t> hidden;
  };
  const Case cases[] = {
      {"a list of the texts a sound editor writes", Wave(1, 2, 44100, 16), SampledKind::Wave, {}},
      {"a text of a name without its end", Wave(1, 2, 44100, 16, 4, 0, padded("LIST", "INFO" + Chunk("INAM", "A tune"))),
       SampledKind::Wave, {kFront}},
      {"a list of other texts", Wave(1, 2, 44100, 16, 4, 0, padded("LIST", "adtl")), SampledKind::Wave, {}},
      {"a list of 1,048,576 bytes", Wave(1, 2, 44100, 16, 4, 0, padded("LIST", "adtl" + std::string(1048572, 'x'))),
       SampledKind::Wave, {}},
      {"a list of 1,048,577 bytes", Wave(1, 2, 44100, 16, 4, 0, padded("LIST", "adtl" + std::string(1048573, 'x'))),
       SampledKind::Wave, {kFront}},
      {"a list of three bytes", Wave(1, 2, 44100, 16, 4, 0, padded("LIST", "INF")), SampledKind::Wave, {kFront}},
      {"a list past the file", Wave(1, 2, 44100, 16, 4, 0, "") + "LIST" + Little(100, 4) + "INFO", SampledKind::Wave,
       {kWaveEnd}},
      {"a list of three bytes after the data", Wave(1, 2, 44100, 16, 4, 0, "") + padded("LIST", "INF"),
       SampledKind::Wave, {kWaveEnd}},
      {"a name's head past its list", Wave(1, 2, 44100, 16, 4, 0, padded("LIST", "INFOINAM" + Little(0, 2))),
       SampledKind::Wave, {kFront}},
      {"a name's length past its list",
       Wave(1, 2, 44100, 16, 4, 0, padded("LIST", "INFO" + std::string("INAM") + Little(8, 4) + std::string("ab\0\0", 4))),
       SampledKind::Wave, {kFront}},
      {"a name's text unended within another text",
       Wave(1, 2, 44100, 16, 4, 0, padded("LIST", "INFO" + Chunk("ICMT", std::string("..IART") + Little(2, 4) + "xy"))),
       SampledKind::Wave, {kFront}},
      {"a name of a length no text has, passed over",
       Wave(1, 2, 44100, 16, 4, 0, padded("LIST", "INFO" + Chunk("ICMT", std::string("IART") + Little(99, 4) + '\0' + '\0'))),
       SampledKind::Wave, {}},
      {"a sampler of one loop", Wave(1, 2, 44100, 16, 4, 0, padded("smpl", std::string(28, '\0') + Little(1, 4) + Little(0, 4) + std::string(24, '\0'))),
       SampledKind::Wave, {}},
      {"a sampler of two loops holding one",
       Wave(1, 2, 44100, 16, 4, 0, padded("smpl", std::string(28, '\0') + Little(2, 4) + Little(0, 4) + std::string(24, '\0'))),
       SampledKind::Wave, {kFront}},
      {"a sampler cut short of its head", Wave(1, 2, 44100, 16, 4, 0, padded("smpl", std::string(34, '\0'))),
       SampledKind::Wave, {kFront}},
      {"a sampler of its 36-byte head and no loop", Wave(1, 2, 44100, 16, 4, 0, padded("smpl", std::string(36, '\0'))),
       SampledKind::Wave, {}},
      {"a sampler of 35 bytes", Wave(1, 2, 44100, 16, 4, 0, padded("smpl", std::string(35, '\0'))), SampledKind::Wave,
       {kFront}},
      {"a sampler of one 24-byte loop a byte short",
       Wave(1, 2, 44100, 16, 4, 0, padded("smpl", std::string(28, '\0') + Little(1, 4) + Little(0, 4) + std::string(23, '\0'))),
       SampledKind::Wave, {kFront}},
      {"a sampler of 2^32 - 1 loops",
       Wave(1, 2, 44100, 16, 4, 0, padded("smpl", std::string(28, '\0') + Little(0xFFFFFFFF, 4) + Little(0, 4))),
       SampledKind::Wave, {kFront}},
      {"an ID3 chunk within the file", Wave(1, 2, 44100, 16, 4, 0, "") + padded("id3 ", "ID3x"), SampledKind::Wave, {}},
      {"an ID3 chunk past the file", Wave(1, 2, 44100, 16, 4, 0, "") + "id3 " + Little(0xFFFFFFFF, 4) + "ID3",
       SampledKind::Wave, {kWaveEnd}},
      {"two damaged lists, before and after the sound",
       Wave(1, 2, 44100, 16, 4, 0, padded("LIST", "INF")) + padded("LIST", "INF"), SampledKind::Wave,
       {kFront, kWaveEnd + 12}},
      {"an AIFF name", Aiff(2, 44100, 16, "NAME" + Big(6, 4) + "A tune"), SampledKind::Aiff, {}},
      {"an AIFF name past the file", Aiff(2, 44100, 16) + "NAME" + Big(0xFFFFFFFF, 4) + "abc", SampledKind::Aiff,
       {kAiffEnd}},
      {"an AIFF copyright past the file", Aiff(2, 44100, 16) + "(c) " + Big(100, 4) + "abc", SampledKind::Aiff,
       {kAiffEnd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const music::SampledMusic checked = music::CheckSampledMusic(
        [&c](uint64_t at, size_t n) { return at >= c.file.size() ? std::string() : c.file.substr(at, n); }, c.file.size());
    EXPECT_EQ(checked.kind, c.kind) << checked.why;
    EXPECT_EQ(checked.hidden, c.hidden);
  }
}

// A WAVE's chunks are walked as RIFF lays them out, and as libsndfile walks
// them: a chunk of odd length is followed by its pad byte, and the next
// chunk starts after it; where the next starts in the pad byte's place,
// neither reader finds it.
TEST(MusicFiles, AWavesChunkOfOddLengthIsFollowedByItsPadByte) {
  const std::string pad(1, '\0');
  // The sound's first byte after a 12-byte head, the chunk in front and a
  // 24-byte format.
  auto soundAt = [](const std::string& front) { return 12 + front.size() + 24 + 8; };
  struct Case {
    const char* what;
    std::string front;  // the chunks in front of the format
    std::string why;    // "" where it plays
  };
  const Case cases[] = {
      {"a chunk of three bytes and its pad byte", Chunk("junk", "abc") + pad, ""},
      {"texts of odd length and their pad byte", Chunk("LIST", "INFO" + Chunk("INAM", std::string("tune\0", 5))) + pad, ""},
      {"two chunks of one byte, each with its pad byte", Chunk("junk", "a") + pad + Chunk("bext", "b") + pad, ""},
      {"a chunk of three bytes without its pad byte", Chunk("junk", "abc"), "a WAVE chunk of odd length without its pad byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = Wave(1, 2, 44100, 16, 4, 0, c.front);
    const music::SampledMusic checked = music::CheckSampledMusic(
        [&file](uint64_t at, size_t n) { return at >= file.size() ? std::string() : file.substr(at, n); }, file.size());
    EXPECT_EQ(checked.why, c.why);
    if (c.why.empty()) {
      EXPECT_EQ(checked.kind, music::SampledKind::Wave);
      EXPECT_EQ(checked.dataAt, soundAt(c.front));
      EXPECT_EQ(checked.frames, 4u);
    }
  }
}

// An MP3's channels and rate are its first frame's, the first of two alike,
// at which its decoder must start: not a lone frame's head before it. Where
// that frame lies is found too: the bytes before it, and its head, say what
// the file is.
TEST(MusicFiles, AnMp3IsCheckedAtItsFirstFramesChannelsAndRate) {
  const std::string mono48k = std::string("\xFF\xFB\x94\xC0", 4) + std::string(380, '\0');
  const std::string joint22k = std::string("\xFF\xF3\x80\x64", 4) + std::string(204, '\0');  // MPEG-2, 64 kbit/s
  const struct {
    const char* what;
    std::string file;
    int channels;
    double rate;
    uint64_t at = 0;  // where the frame lies
  } cases[] = {
      {"stereo at 44,100 Hz", Frame() + Frame(), 2, 44100},
      {"one channel at 48,000 Hz", mono48k + mono48k, 1, 48000},
      {"joint stereo at 22,050 Hz", joint22k + joint22k, 2, 22050},
      {"a lone head of one channel at 48,000 Hz first", mono48k.substr(0, 4) + Frame() + Frame(), 2, 44100, 4},
      {"after an ID3v2 tag", "ID3\x04" + std::string(2, '\0') + Big(0x0100, 4) + std::string(128, 'x') + Frame() + Frame(),
       2, 44100, 10 + 128},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const music::SampledMusic checked = music::CheckSampledMusic(
        [&c](uint64_t at, size_t n) { return at >= c.file.size() ? std::string() : c.file.substr(at, n); },
        c.file.size());
    ASSERT_EQ(checked.kind, music::SampledKind::Mp3);
    EXPECT_EQ(checked.channels, c.channels);
    EXPECT_EQ(checked.rate, c.rate);
    EXPECT_EQ(checked.dataAt, c.at);
  }
}

// A failed check of a sampled piece's kind names the kinds it compared.
TEST(MusicFiles, ASampledKindPrintsAsItsName) {
  using music::SampledKind;
  const std::pair<SampledKind, const char*> names[] = {
      {SampledKind::None, "None"}, {SampledKind::Wave, "Wave"}, {SampledKind::Aiff, "Aiff"}, {SampledKind::Mp3, "Mp3"}};
  for (const auto& [kind, name] : names) EXPECT_EQ(testing::PrintToString(kind), name);
}

// An encoding or sample size the game does not play is named as that, in
// either format.
TEST(MusicFiles, AnEncodingTheGameDoesNotPlayIsToldAsSuch) {
  const struct {
    std::string file, why;
  } cases[] = {
      {Wave(2, 2, 44100, 16), "a WAVE encoding or sample size the game does not play"},
      {Aiff(2, 44100, 5), "an AIFF encoding or sample size the game does not play"},
  };
  for (const auto& c : cases) {
    const music::SampledMusic checked = music::CheckSampledMusic(
        [&c](uint64_t at, size_t n) { return at >= c.file.size() ? std::string() : c.file.substr(at, n); }, c.file.size());
    EXPECT_EQ(checked.kind, music::SampledKind::None);
    EXPECT_EQ(checked.why, c.why);
  }
}

// A piece is played as the game's reader reads it, with the mark that makes
// it play again; a file the reader refuses is named by its reason.
TEST(MusicFiles, AMidiPieceIsReadWholeOrRefusedWithItsReason) {
  const std::string piece = console_test::HalfSecondPiece(true);
  const music::MidiPiece read = music::CheckMidi(piece);
  ASSERT_TRUE(read.song);
  EXPECT_EQ(music::WriteSmf(*read.song), piece);
  EXPECT_TRUE(read.song->playsAgain);
  EXPECT_EQ(read.why, "");
  const music::MidiPiece cut = music::CheckMidi(piece.substr(0, piece.size() - 1));
  EXPECT_FALSE(cut.song);
  EXPECT_EQ(cut.why, "not a MIDI file the game can play (a chunk runs past the end of the file)");
}

}  // namespace
