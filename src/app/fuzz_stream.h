#pragma once
// The fuzz tool's stream of cases (app/fuzz.cpp): case K of seed S is one
// file, of one kind, made from S and K alone, whatever else a run is asked.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/fuzz_damage.h"

namespace fuzz {

enum class Kind { Midi, Wave, Mp3, Bmp };
inline constexpr int kKinds = 4;
inline const char* const kKindNames[kKinds] = {"midi", "wave", "mp3", "bmp"};
inline const char* const kExtensions[kKinds] = {"MID", "WAV", "MP3", "BMP"};

// What the cases are made from: the shipped pieces and pictures, and the
// small sampled files the tool makes itself.
struct Seeds {
  std::vector<Bytes> midi, bmp;
  Bytes wave = SmallWave(), aiff = SmallAiff(), mp3 = SmallMp3();
};
Bytes ReadFile(const std::filesystem::path& p);
// The shipped pieces (M-*.MID) and pictures (*.BMP) of the game folder, in
// the order of their names; false when it has none of either.
bool LoadSeeds(const std::filesystem::path& game, Seeds& seeds);

// The kind of case `number` of the seed, drawn before anything else of it.
Kind CaseKind(uint64_t seed, int64_t number);
// Case `number` of the seed: its kind and its bytes.
Bytes MakeCase(const Seeds& seeds, uint64_t seed, int64_t number, Kind& kind);
// The case's file in `dir`: case-K.EXT.
std::filesystem::path CaseFile(const std::filesystem::path& dir, Kind kind, int64_t number);

}  // namespace fuzz
