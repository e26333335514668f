#include "music/music_files.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "music/song.h"

namespace music {
namespace {

uint32_t Little(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

uint32_t Big(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

// Chunks looked through for the ones that describe the sound.
constexpr int kMostChunks = 256;

SampledMusic No(std::string why) { return {SampledKind::None, std::move(why)}; }

// The channels and rate said in a header, checked alike for both formats
// against the format's own rates, with what else the check found of the sound.
SampledMusic Fits(SampledMusic found, uint32_t channels, double rate, double slowest, double fastest) {
  if (channels < kFewestChannels || channels > kMostChannels) return No("a header of " + std::to_string(channels) + " channels");
  if (!(rate >= slowest && rate <= fastest)) return No("a header of an unplayable sample rate");
  found.channels = static_cast<int>(channels);
  found.rate = rate;
  return found;
}

// Whether a chunk's name is four printable ASCII characters.
bool NameLike(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// Walks a RIFF or AIFF file's chunks after its 12-byte header, each of odd
// length followed by its pad byte, handing each to `chunk` (its name, where
// its body starts and its length, which it may set to the length a decoder
// takes it for), which answers a refusal or nothing. A WAVE's walk steps as
// libsndfile 1.2.0's does and ends where libsndfile's ends: at an ID3v1 tag
// in the file's last 128 bytes and at a name that is not four printable
// characters (libsndfile looks on from such a name five or six bytes at a
// time, but only past a length under the file's size, whose top byte, below
// a space in any music file, then lies in the next name it reads: it finds
// no chunk again). So the two find the same chunks in the WAVE files a
// player has: a broadcast WAVE's bext, an iXML chunk or texts of odd length
// with their pad bytes, an ID3v1 tag at the end. Where the two still read a
// file as two sounds (a second format chunk, which libsndfile passes over
// and the check takes), what libsndfile reports is held to the check and
// the file refused. `unpadded` is set where a chunk of odd length is
// followed by a WAVE's format or sample data in the place of its pad byte,
// which neither reader then finds.
template <class Chunk>
std::optional<SampledMusic> EachChunk(const ReadFileAt& read, uint64_t size, bool aiff, Chunk chunk,
                                      bool* unpadded = nullptr) {
  uint64_t at = 12;
  bool odd = false;
  for (int i = 0; at + 8 <= size; ++i) {
    if (i == kMostChunks) return No("more chunks than a music file holds");
    const std::string head = read(at, 8);
    if (head.size() < 8) break;
    const std::string_view name = std::string_view(head).substr(0, 4);
    uint64_t length = aiff ? Big(head, 4, 4) : Little(head, 4, 4);
    if (!aiff) {
      if (odd && unpadded) {
        const std::string early = read(at - 1, 4);
        if (early == "fmt " || early == "data") *unpadded = true;
      }
      if (!NameLike(name) || (name.substr(0, 3) == "TAG" && at + 128 == size)) break;
    }
    if (std::optional<SampledMusic> refusal = chunk(name, at + 8, length)) return refusal;
    odd = length & 1;
    at += 8 + length + (length & 1);
  }
  return std::nullopt;
}

// A chunk must end within the file.
bool WithinFile(uint64_t at, uint64_t length, uint64_t size) { return at + length <= size; }

// Whether a WAVE's LIST chunk holds what a decoder may take into memory
// with its texts: its kind in its first four bytes, and in an INFO list the
// names a player's tags are kept under (INAM, IART, IALB, BCPR), looked for
// at every byte, each with a length and a text that must end (a zero)
// within the list.
bool ListFits(std::string_view list) {
  // An empty list holds nothing to read, and libsndfile passes over it.
  if (list.empty()) return true;
  if (list.size() < 4) return false;
  if (list.substr(0, 4) != "INFO") return true;
  const uint64_t end = list.size();
  for (uint64_t p = 4, length = 0; p < end; p += 8 + length + (length & 1)) {
    if (p + 8 > end) return false;
    length = Little(list, p + 4, 4);
    if (p + 8 + length > end) return false;
  }
  for (uint64_t p = 4; p + 4 < end;) {
    const std::string_view name = list.substr(p, 4);
    if (name != "INAM" && name != "IART" && name != "IALB" && name != "BCPR") {
      ++p;
      continue;
    }
    p += 4;
    if (p + 4 > end) return false;
    const uint64_t length = Little(list, p, 4);
    if (length > end) continue;  // a length no text has: the name is passed over
    if (list.find('\0', p + 4) == std::string_view::npos) return false;
    p += 4 + length;
  }
  return true;
}

// A WAVE's smpl chunk: a 36-byte head whose count of loops the chunk holds,
// 24 bytes each.
constexpr uint64_t kSamplerHead = 36, kSamplerLoop = 24;
// A WAVE's LIST chunk is read whole to be looked through: one larger than
// any list of texts would take the memory a piece is never to take.
constexpr uint64_t kMostListBytes = uint64_t{1} << 20;

// The encoding of a WAVE's samples of `bits` bits under its format tag,
// None for one the game does not play.
SampleEncoding WaveEncoding(uint32_t tag, uint32_t bits) {
  switch (tag) {
    case 1:
      return bits == 8 ? SampleEncoding::Unsigned8 : bits == 16 ? SampleEncoding::Pcm16
             : bits == 24 ? SampleEncoding::Pcm24 : bits == 32 ? SampleEncoding::Pcm32 : SampleEncoding::None;
    case 2: return bits == 4 ? SampleEncoding::MsAdpcm : SampleEncoding::None;
    case 3: return bits == 32 ? SampleEncoding::Float32 : bits == 64 ? SampleEncoding::Float64 : SampleEncoding::None;
    case 6: return bits == 8 ? SampleEncoding::ALaw : SampleEncoding::None;
    case 7: return bits == 8 ? SampleEncoding::MuLaw : SampleEncoding::None;
    case 0x11: return bits == 4 ? SampleEncoding::ImaAdpcm : SampleEncoding::None;
    case 0x31: return SampleEncoding::Gsm610;  // its sample size is not read
    default: return SampleEncoding::None;
  }
}

// The bytes of one sample of an AIFF's encoding.
uint64_t SampleBytes(SampleEncoding e) {
  switch (e) {
    case SampleEncoding::Pcm16: return 2;
    case SampleEncoding::Pcm24: return 3;
    case SampleEncoding::Pcm32: case SampleEncoding::Float32: return 4;
    case SampleEncoding::Float64: return 8;
    default: return 1;
  }
}

// Whether a WAVE's samples of `e` are packed in blocks: ADPCM and GSM 6.10.
bool InBlocks(SampleEncoding e) {
  return e == SampleEncoding::ImaAdpcm || e == SampleEncoding::MsAdpcm || e == SampleEncoding::Gsm610;
}

// The blocks a WAVE's sample data is read in, and how libsndfile 1.2.0
// counts its frames by them: a block's bytes and frames (of samples one by
// one, a frame's bytes and one); whether a last block the data cuts short
// counts whole (IMA ADPCM and GSM 6.10) or not at all; whether the pad
// byte after data of odd length counts among its bytes (MS ADPCM and GSM
// 6.10). A `fact` chunk's count of frames is never read: libsndfile counts
// by the blocks alone, whatever it says.
struct Blocks {
  uint64_t bytes = 0, frames = 1;
  bool partialCounts = false, padCounts = false;
};

// The longest part of a format chunk the check reads: MS ADPCM's, with its
// seven coefficients.
constexpr size_t kFormatBytes = 50;

// The blocks of a WAVE format `f` (its first kFormatBytes, as far as its
// chunk of `length` bytes holds them) of channels, block size and bits as
// it says; a refusal where libsndfile 1.2.0 would refuse them, or where a
// block's size and frames would not fit each other. A block thus holds at
// most 65,535 bytes and frames, the header's own fields: a decoder's work
// for one is bounded whatever the file.
std::optional<SampledMusic> ReadBlocks(SampleEncoding encoding, std::string_view f, uint64_t length,
                                       uint32_t channels, uint32_t align, uint32_t bits, Blocks& blocks) {
  using E = SampleEncoding;
  if (!InBlocks(encoding)) {
    if (align != channels * (bits / 8)) return No("a WAVE frame size that does not fit its samples");
    blocks = {align, 1, false, false};
    return std::nullopt;
  }
  // After the 16 bytes every format has, two that say how many follow, then
  // the frames a block holds; in MS ADPCM, a count of coefficients and its
  // seven coefficients (or as many as it says, if fewer).
  const uint64_t held = std::min<uint64_t>(length, f.size());
  const bool ms = encoding == E::MsAdpcm;
  const uint64_t needs = ms ? 22 + 4 * uint64_t{std::min<uint32_t>(held >= 22 ? Little(f, 20, 2) : 0, 7)} : 20;
  if (held < needs) return No("a WAVE format chunk cut short");
  const int64_t ch = channels, size = align, frames = Little(f, 18, 2);
  // A block of IMA ADPCM starts each channel with four bytes that hold its
  // first sample, one of MS ADPCM with seven that hold two; the rest of it
  // holds two samples a byte. GSM 6.10 in a WAVE is one channel in blocks
  // of 65 bytes, 320 frames each.
  const bool fits = encoding == E::Gsm610 ? ch == 1 && size == 65 && frames == 320
                    : (ch == 1 || ch == 2) && (ms ? frames >= 7 * ch && frames == 2 * (size - 6 * ch) / ch
                                                  : frames >= 1 && frames == 2 * (size - 4 * ch) / ch + 1);
  if (!fits) return No("a WAVE block size that does not fit its samples");
  blocks = {align, static_cast<uint64_t>(frames), !ms, encoding != E::ImaAdpcm};
  return std::nullopt;
}

// A PEAK chunk's figures, its body from `at` of `length` bytes: after its
// version, the time they were taken and each channel's loudest sample and
// the frame it lies at, which a writer rewrites as its recording grows.
void Peaks(SampledMusic& found, uint64_t at, uint64_t length) {
  for (uint64_t p = 4; p + 4 <= length && p < 8 + 8 * kMostChannels; p += 4) found.growing.push_back(at + p);
}

// libsndfile takes sample data of no length under a RIFF size of 8, as a
// writer that never came back to its sizes leaves them, for data up to the
// file's end, in a file longer than this.
constexpr uint64_t kLeastUnsizedFile = 44;

SampledMusic CheckWave(const ReadFileAt& read, uint64_t size) {
  bool haveFormat = false, haveData = false;
  uint32_t channels = 0, rate = 0;
  SampledMusic found{SampledKind::Wave, ""};
  Blocks blocks;
  uint64_t dataBytes = 0;
  bool dataOdd = false, unpadded = false;
  const std::string riff = read(4, 4);
  const bool riffUnsized = riff.size() == 4 && Little(riff, 0, 4) == 8;
  found.growing.push_back(4);
  const std::optional<SampledMusic> refusal = EachChunk(
      read, size, false, [&](std::string_view id, uint64_t at, uint64_t& length) -> std::optional<SampledMusic> {
        if (id == "fmt ") {
          const std::string f = read(at, kFormatBytes);
          if (length < 16 || f.size() < 16) return No("a WAVE format chunk cut short");
          if (!WithinFile(at, length, size)) return No("a WAVE format chunk past the end of the file");
          uint32_t tag = Little(f, 0, 2);
          channels = Little(f, 2, 2);
          rate = Little(f, 4, 4);
          const uint32_t align = Little(f, 12, 2);
          const uint32_t bits = Little(f, 14, 2);
          if (tag == 0xFFFE) {
            if (length < 40 || f.size() < 40) return No("a WAVE format chunk cut short");
            tag = Little(f, 24, 2);  // the first two bytes of its sub-format
          }
          found.encoding = WaveEncoding(tag, bits);
          if (found.encoding == SampleEncoding::None) return No("a WAVE encoding or sample size the game does not play");
          if (std::optional<SampledMusic> no = ReadBlocks(found.encoding, f, length, channels, align, bits, blocks))
            return no;
          haveFormat = true;
        } else if (id == "data") {
          if (!haveFormat) return No("WAVE sample data before its format");
          // The sound is what the file holds of it: a recording cut short,
          // or written as a stream (its sizes 0xFFFFFFFF, or 0 under a RIFF
          // size of 8), plays up to the file's end, as libsndfile reads it.
          if (length == 0 && riffUnsized && size > kLeastUnsizedFile) length = size - at;
          // The first sample data is the sound; a decoder reads no other.
          if (!haveData) {
            found.dataAt = at;
            found.growing.push_back(at - 4);
            dataBytes = std::min(length, size - at);
            dataOdd = length & 1;
          }
          haveData = true;
        } else if (id == "fact") {
          if (length >= 4) found.growing.push_back(at);
        } else if (id == "PEAK") {
          Peaks(found, at, length);
        } else if (id == "LIST" || id == "smpl" || id == "ID3 " || id == "id3 ") {
          const bool fits =
              WithinFile(at, length, size) &&
              (id != "LIST" || (length <= kMostListBytes && ListFits(read(at, static_cast<size_t>(length))))) &&
              (id != "smpl" || (length >= kSamplerHead &&
                                length >= kSamplerHead + kSamplerLoop * uint64_t{Little(read(at, kSamplerHead), 28, 4)}));
          if (!fits) found.hidden.push_back(at - 8);
        }
        return std::nullopt;
      },
      &unpadded);
  if (refusal) return *refusal;
  if (!haveData && unpadded) return No("a WAVE chunk of odd length without its pad byte");
  if (!haveData) return No("a WAVE file without its format and sample data");
  const uint64_t bytes = dataBytes + (blocks.padCounts && dataOdd ? 1 : 0);
  if (blocks.bytes > 0)
    found.frames = (bytes / blocks.bytes + (blocks.partialCounts && bytes % blocks.bytes ? 1 : 0)) * blocks.frames;
  return Fits(found, channels, rate, kSlowestWaveRate, kFastestWaveRate);
}

SampledMusic CheckAiff(const ReadFileAt& read, uint64_t size, bool compressed) {
  bool haveCommon = false, haveData = false;
  uint32_t channels = 0;
  double rate = 0;
  SampledMusic found{SampledKind::Aiff, ""};
  found.growing.push_back(4);
  uint64_t dataBytes = 0;
  const std::optional<SampledMusic> refusal = EachChunk(
      read, size, true, [&](std::string_view id, uint64_t at, uint64_t& length) -> std::optional<SampledMusic> {
        if (id == "COMM") {
          const size_t least = compressed ? 22 : 18;
          const std::string c = read(at, 22);
          if (length < least || c.size() < least) return No("an AIFF common chunk cut short");
          channels = Big(c, 0, 2);
          const uint32_t bits = Big(c, 6, 2);
          // The rate as an 80-bit extended number: sign and exponent, then
          // a 64-bit mantissa.
          const uint32_t exponent = Big(c, 8, 2);
          const uint64_t mantissa = uint64_t{Big(c, 10, 4)} << 32 | Big(c, 14, 4);
          rate = exponent & 0x8000 ? -1
                                   : std::ldexp(static_cast<double>(mantissa), static_cast<int>(exponent) - 16383 - 63);
          const std::string kind = compressed ? c.substr(18, 4) : "NONE";
          using E = SampleEncoding;
          found.encoding = kind == "NONE" || kind == "sowt"
                               ? (bits == 8 ? E::Signed8 : bits == 16 ? E::Pcm16 : bits == 24 ? E::Pcm24
                                  : bits == 32 ? E::Pcm32 : E::None)
                           : kind == "fl32" || kind == "FL32" ? (bits == 32 ? E::Float32 : E::None)
                           : kind == "fl64" || kind == "FL64" ? (bits == 64 ? E::Float64 : E::None)
                           : kind == "alaw" || kind == "ALAW" ? (bits == 8 || bits == 16 ? E::ALaw : E::None)
                           : kind == "ulaw" || kind == "ULAW" ? (bits == 8 || bits == 16 ? E::MuLaw : E::None)
                                                              : E::None;
          if (found.encoding == E::None) return No("an AIFF encoding or sample size the game does not play");
          found.growing.push_back(at + 2);
          haveCommon = true;
        } else if (id == "SSND") {
          if (!haveCommon) return No("AIFF sample data before its common chunk");
          // An offset and a block size, then the samples from the offset on,
          // which play as far as the file holds them, as libsndfile reads
          // them.
          const uint64_t offset = length < 8 ? 0 : Big(read(at, 4), 0, 4);
          if (length < 8 || offset > length - 8 || at + 8 + offset > size) return No("an AIFF sample offset past its data");
          // The first sample data is the sound; a decoder reads no other.
          if (!haveData) {
            found.dataAt = at + 8 + offset;
            found.growing.push_back(at - 4);
            dataBytes = std::min(length - 8 - offset, size - found.dataAt);
          }
          haveData = true;
        } else if (id == "PEAK") {
          Peaks(found, at, length);
        } else if (id == "NAME" || id == "AUTH" || id == "ANNO" || id == "(c) ") {
          if (!WithinFile(at, length, size)) found.hidden.push_back(at - 8);
        }
        return std::nullopt;
      });
  if (refusal) return *refusal;
  if (!haveData) return No("an AIFF file without its common chunk and sample data");
  if (channels > 0) found.frames = dataBytes / (channels * SampleBytes(found.encoding));
  return Fits(found, channels, rate, kSlowestAiffRate, kFastestAiffRate);
}

// The form of an MPEG audio frame: its version, layer and rate, which the
// frame after the first must share, and the channels and rate it sounds at.
struct FrameForm {
  uint32_t id = 0;
  int channels = 0;
  uint32_t rate = 0;
};

// The length of the MPEG audio frame whose header is `h`, 0 for no header.
// Its channels (one or two) and rate (8,000 to 48,000) always fit.
uint32_t FrameLength(std::string_view h, FrameForm& form) {
  if (h.size() < 4) return 0;
  const uint8_t b1 = h[1], b2 = h[2], b3 = h[3];
  if (static_cast<uint8_t>(h[0]) != 0xFF || (b1 & 0xE0) != 0xE0) return 0;
  const int version = (b1 >> 3) & 3, layer = (b1 >> 1) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5; 3: layer I
  const int bitrateIndex = b2 >> 4, rateIndex = (b2 >> 2) & 3;
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3 || (b3 & 3) == 2) return 0;
  static constexpr uint16_t kKbps[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2 layer I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // MPEG-2 layers II and III
  };
  static constexpr uint32_t kRates[3] = {44100, 48000, 32000};
  const bool one = version == 3;
  const int table = one ? 3 - layer : layer == 3 ? 3 : 4;
  const uint32_t bitrate = kKbps[table][bitrateIndex] * 1000u;
  const uint32_t rate = kRates[rateIndex] >> (one ? 0 : version == 2 ? 1 : 2);
  const uint32_t padding = (b2 >> 1) & 1;
  form.id = static_cast<uint32_t>(version << 4 | layer << 2 | rateIndex);
  form.channels = b3 >> 6 == 3 ? 1 : 2;  // a single channel, or two (stereo, joint or dual)
  form.rate = rate;
  if (layer == 3) return (12 * bitrate / rate + padding) * 4;
  return (layer == 1 && !one ? 72 : 144) * bitrate / rate + padding;
}

// The first frame is looked for as the decoders look for it: its header
// starting within the first 64 KiB after the tag (so ending within these
// bytes), where a second of the same form follows it.
constexpr size_t kFirstFrameWindow = 65536 + 4;

SampledMusic CheckMp3(const ReadFileAt& read, uint64_t size) {
  uint64_t from = 0;
  const std::string tag = read(0, 10);
  if (tag.size() == 10 && tag.compare(0, 3, "ID3") == 0) {
    uint64_t length = 0;
    for (int i = 6; i < 10; ++i) length = length << 7 | (static_cast<uint8_t>(tag[i]) & 0x7F);
    from = 10 + length + ((static_cast<uint8_t>(tag[5]) & 0x10) ? 10 : 0);
  }
  const std::string head = read(from, kFirstFrameWindow);
  for (size_t p = 0; p + 4 <= head.size(); ++p) {
    FrameForm form, nextForm;
    const uint32_t length = FrameLength(std::string_view(head).substr(p, 4), form);
    if (length < 4) continue;
    const uint64_t next = from + p + length;
    if (next == size || (next + 4 <= size && FrameLength(read(next, 4), nextForm) != 0 && nextForm.id == form.id)) {
      SampledMusic found{SampledKind::Mp3, ""};
      found.channels = form.channels;
      found.rate = form.rate;
      found.dataAt = from + p;
      return found;
    }
  }
  return No("neither a WAVE, an AIFF nor an MP3 file");
}

}  // namespace

MidiPiece CheckMidi(std::string_view file) {
  MidiPiece piece;
  try {
    piece.song = std::make_shared<const Song>(ReadSmf(file));
  } catch (const SmfError& e) {
    piece.why = std::string("not a MIDI file the game can play (") + e.what() + ")";
  } catch (const std::bad_alloc&) {
    piece.why = "more than the memory left can hold";
  }
  return piece;
}

bool PlayableSound(int channels, double rate) {
  return channels >= kFewestChannels && channels <= kMostChannels && rate >= kSlowestRate && rate <= kFastestRate;
}

SampledMusic CheckSampledMusic(const ReadFileAt& read, uint64_t size) {
  try {
    if (size > kMostSampledBytes) return No("larger than any music file");
    const std::string head = read(0, 12);
    if (head.size() == 12 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0) return CheckWave(read, size);
    if (head.size() == 12 && head.compare(0, 4, "FORM") == 0 && (head.compare(8, 4, "AIFF") == 0 || head.compare(8, 4, "AIFC") == 0))
      return CheckAiff(read, size, head.compare(8, 4, "AIFC") == 0);
    return CheckMp3(read, size);
  } catch (const std::bad_alloc&) {
    return No("more than the memory left can hold");
  }
}

bool OnlyGrew(const SampledMusic& checked, uint64_t at, std::string_view was, std::string_view is) {
  if (was.size() != is.size()) return false;
  const auto figure = [&checked](std::string_view b, size_t i) {
    return checked.kind == SampledKind::Aiff ? Big(b, i, 4) : Little(b, i, 4);
  };
  size_t from = 0;
  for (const uint64_t g : checked.growing) {
    if (g < at || g + 4 > at + was.size()) continue;
    const size_t i = static_cast<size_t>(g - at);
    if (was.substr(from, i - from) != is.substr(from, i - from) || figure(is, i) < figure(was, i)) return false;
    from = i + 4;
  }
  return was.substr(from) == is.substr(from);
}

}  // namespace music
