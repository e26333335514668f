#pragma once
// What a music file must be for the window to play it: every piece is read
// by the game itself first, as a picture's header is, so that the work of
// each block of sound, the memory and the time a piece takes stay within
// the game's bounds whatever the file's bytes. A MIDI file is read whole by
// the game's own reader, and a library is handed only what the game's
// sequencer sends of it. A WAVE's or an AIFF's header and chunks, or an
// MP3's first frames, are checked first; then the window's decoders hand
// libsndfile or libmpg123 the whole file, read block by block through the
// game's own reader callbacks, and what a decoder then reports of the sound
// must be what the check found (a file that two readers would read two
// ways is not played).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "music/song.h"

namespace music {

// A MIDI piece as the game plays it: read by its own reader (ReadSmf,
// within its bounds); the synthesizer is handed only what the game's
// sequencer sends of it, never a byte of the file.
struct MidiPiece {
  std::shared_ptr<const Song> song;  // null when the file is no piece to play
  std::string why;                   // why it is no piece to play
};
MidiPiece CheckMidi(std::string_view file);

// The sampled music the window decodes: WAVE, AIFF and MP3.
enum class SampledKind { None, Wave, Aiff, Mp3 };
// Tests' seam: the kind by its name where a test's failed check shows it
// (GoogleTest finds a PrintTo beside its type).
inline void PrintTo(SampledKind kind, std::ostream* os) {
  static constexpr const char* kNames[] = {"None", "Wave", "Aiff", "Mp3"};
  *os << kNames[static_cast<int>(kind)];
}
// The channels and rates a sampled piece may have, as its header says them
// and as its decoder reports them (an MP3's at each change of form): the
// render thread's work for a block grows with both. Each format's header is
// held to its own rates, so that one format's bound moves without the other.
inline constexpr int kFewestChannels = 1, kMostChannels = 8;
inline constexpr double kSlowestWaveRate = 8000, kFastestWaveRate = 192000;
inline constexpr double kSlowestAiffRate = 8000, kFastestAiffRate = 192000;
// A decoder reports its rate without its format: it is held to the widest of
// the formats' rates (an MP3's, 8,000 to 48,000, lie within), and besides to
// the rate the check found (a WAVE's or an AIFF's header, an MP3's first
// frame).
inline constexpr double kSlowestRate = std::min(kSlowestWaveRate, kSlowestAiffRate);
inline constexpr double kFastestRate = std::max(kFastestWaveRate, kFastestAiffRate);
bool PlayableSound(int channels, double rate);
// How a WAVE's or an AIFF's samples lie in its sample data: one by one, or
// (a WAVE's ADPCM and GSM 6.10) packed in blocks of a fixed size.
enum class SampleEncoding {
  None, Unsigned8, Signed8, Pcm16, Pcm24, Pcm32, Float32, Float64, ALaw, MuLaw, ImaAdpcm, MsAdpcm, Gsm610
};
struct SampledMusic {
  SampledKind kind = SampledKind::None;  // None: not to be played
  std::string why;                        // why, for None
  // A WAVE's or an AIFF's sound as the check found it, which its decoder
  // must find alike: its format, where its first sample lies in the file
  // and its frames up to the end of its sample data or of the file,
  // whichever comes first. Of an MP3, the channels and rate of the first
  // frame the check found, at which its decoder must start, and where it
  // lies.
  int channels = 0;
  double rate = 0;
  SampleEncoding encoding = SampleEncoding::None;
  uint64_t dataAt = 0, frames = 0;
  // Where in the file the names lie of the chunks its decoder is to be
  // shown as JUNK, which it passes over unread: the texts and other chunks
  // beside the sound that the check found damaged, which a decoder would
  // read into memory and which must not cost the sound.
  std::vector<uint64_t> hidden{};
  // Where the figures lie, in the order they lie in, that a WAVE or an
  // AIFF keeps of itself and that a recording still going rewrites as it
  // grows, each only ever larger: its RIFF or FORM size, its sample data's
  // size, a WAVE's fact count, an AIFF's frames, and in a PEAK chunk the
  // time its peaks were taken, each channel's loudest sample and the frame
  // it lies at; four bytes each, in the format's order.
  std::vector<uint64_t> growing{};
};
// The largest sampled music file (twelve minutes of CD-quality WAVE, hours
// of MP3): one larger is taken for damage, not music. The decoders read it
// in blocks, never whole.
inline constexpr uint64_t kMostSampledBytes = uint64_t{128} << 20;
// Up to `n` bytes of the file from `at` (fewer past its end).
using ReadFileAt = std::function<std::string(uint64_t at, size_t n)>;
// A WAVE or AIFF file whose header says the channels and rate above, an
// encoding and sample size the game plays (and of a WAVE's blocks, the
// block size and samples a block its decoder takes) and sample data that
// starts within the file (it plays as far as the file holds it); each of
// its chunks a reader takes into memory (a LIST and its INFO entries, a smpl
// chunk's loops, an ID3 tag, an AIFF's texts) that does not hold what it
// says is hidden from the decoder. Or an MP3 file (after any ID3v2 tag)
// that begins with two consecutive MPEG audio frames, or one that fills the
// file.
SampledMusic CheckSampledMusic(const ReadFileAt& read, uint64_t size);
// Whether `is`, bytes of a file `checked` read again from `at`, differ from
// `was`, read there before, only in figures that grow, each grown.
bool OnlyGrew(const SampledMusic& checked, uint64_t at, std::string_view was, std::string_view is);

}  // namespace music
