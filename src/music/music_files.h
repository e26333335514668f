#pragma once
// What a music file must be for the window to hand it to a library: every
// piece is read by the game itself first, as a picture's header is, so that
// no file's bytes can make FluidSynth or SDL2_mixer loop, stall, crash or
// take the machine's memory.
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

// The sampled music SDL2_mixer plays.
enum class SampledKind { None, Wave, Aiff, Mp3 };
struct SampledMusic {
  SampledKind kind = SampledKind::None;  // None: not to be played
  std::string why;                        // why, for None
};
// The largest sampled music file: SDL2_mixer is given it whole, in memory
// (twelve minutes of CD-quality WAVE, hours of MP3).
inline constexpr uint64_t kMostSampledBytes = uint64_t{128} << 20;
// Up to `n` bytes of the file from `at` (fewer past its end).
using ReadFileAt = std::function<std::string(uint64_t at, size_t n)>;
// A WAVE or AIFF file whose header says 1 to 8 channels, 8,000 to 192,000
// frames a second, a sample size its encoding allows and sample data within
// the file, and each of whose chunks SDL2_mixer reads into memory holds what
// it reads there (a LIST and its INFO entries, a smpl chunk's loops, an ID3
// tag, an AIFF's texts, its sample offset); or an MP3 file (after any ID3v2 tag) that begins with two
// consecutive MPEG audio frames, or one that fills the file.
SampledMusic CheckSampledMusic(const ReadFileAt& read, uint64_t size);

}  // namespace music
