#pragma once
// What a music file must be for the window to play it: every piece is read
// by the game itself first, as a picture's header is, so that no file's
// bytes can make a library loop, stall, crash or take the machine's memory.
// A MIDI file is read whole by the game's own reader; a WAVE, AIFF or MP3
// file's header and chunks are checked before the window's decoders hand it,
// block by block, to libsndfile or libmpg123.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
struct SampledMusic {
  SampledKind kind = SampledKind::None;  // None: not to be played
  std::string why;                        // why, for None
};
// The largest sampled music file (twelve minutes of CD-quality WAVE, hours
// of MP3): one larger is taken for damage, not music. The decoders read it
// in blocks, never whole.
inline constexpr uint64_t kMostSampledBytes = uint64_t{128} << 20;
// Up to `n` bytes of the file from `at` (fewer past its end).
using ReadFileAt = std::function<std::string(uint64_t at, size_t n)>;
// A WAVE or AIFF file whose header says 1 to 8 channels, 8,000 to 192,000
// frames a second, a sample size its encoding allows and sample data within
// the file, and each of whose chunks a reader takes into memory holds what
// it says it does (a LIST and its INFO entries, a smpl chunk's loops, an ID3
// tag, an AIFF's texts, its sample offset); or an MP3 file (after any ID3v2 tag) that begins with two
// consecutive MPEG audio frames, or one that fills the file.
SampledMusic CheckSampledMusic(const ReadFileAt& read, uint64_t size);

}  // namespace music
