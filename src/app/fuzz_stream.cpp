#include "app/fuzz_stream.h"

#include <fstream>
#include <sstream>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Shares of the stream: the pieces and the pictures most, as the game reads
// most of those. Every case draws its kind from the whole table, so that a
// run of some kinds only skips the cases of the others.
const std::vector<Kind>& KindTable() {
  static const std::vector<Kind> table = {Kind::Midi, Kind::Midi, Kind::Midi, Kind::Wave, Kind::Wave,
                                          Kind::Mp3,  Kind::Bmp,  Kind::Bmp,  Kind::Bmp,  Kind::Bmp};
  return table;
}

Draws CaseDraws(uint64_t seed, int64_t number) {
  return Draws(seed * 0xD1B54A32D192ED03ull ^ static_cast<uint64_t>(number));
}

}  // namespace

Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool LoadSeeds(const fs::path& game, Seeds& seeds) {
  std::vector<fs::path> midi, bmp;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(game, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("M-", 0) == 0 && e.path().extension() == ".MID") midi.push_back(e.path());
    if (e.path().extension() == ".BMP") bmp.push_back(e.path());
  }
  std::sort(midi.begin(), midi.end());
  std::sort(bmp.begin(), bmp.end());
  for (const auto& p : midi) seeds.midi.push_back(ReadFile(p));
  for (const auto& p : bmp) seeds.bmp.push_back(ReadFile(p));
  return !seeds.midi.empty() && !seeds.bmp.empty();
}

Kind CaseKind(uint64_t seed, int64_t number) {
  Draws d = CaseDraws(seed, number);
  return d.Pick(KindTable());
}

Bytes MakeCase(const Seeds& seeds, uint64_t seed, int64_t number, Kind& kind) {
  Draws d = CaseDraws(seed, number);
  kind = d.Pick(KindTable());
  Bytes b;
  int rounds = 1 + static_cast<int>(d.Below(3));
  switch (kind) {
    case Kind::Midi:
      b = d.Pick(seeds.midi);
      while (rounds--) MidiDamage(d, b);
      break;
    case Kind::Wave: {
      const bool aiff = d.OneIn(3);
      b = aiff ? seeds.aiff : seeds.wave;
      // Some begin with a chunk of odd length, and most of those are read
      // as two sounds, by a reader that takes a file's first format and one
      // that takes its last.
      if (!aiff && d.OneIn(6)) {
        b = TwoWayWave(d, b);
        break;
      }
      // A third of the other WAVE files hold their samples in blocks
      // (ADPCM, GSM 6.10), most of them whole or nearly so.
      if (!aiff && d.OneIn(3)) {
        b = BlocksWave(d);
        rounds = static_cast<int>(d.Below(2));
      }
      // Half of them carry a chunk the decoder reads into memory, whole, so
      // that some reach it past the game's check; the damage may follow.
      if (d.OneIn(2)) {
        const std::vector<size_t> at = aiff ? std::vector<size_t>{12, 38, b.size()} : std::vector<size_t>{12, b.size()};
        const Bytes chunk = CarriedChunk(d, aiff);
        Insert(b, d.Pick(at), chunk);
        if (aiff) PutBe(b, 4, static_cast<uint32_t>(b.size() - 8), 4);
        else PutLe(b, 4, static_cast<uint32_t>(b.size() - 8), 4);
        rounds = static_cast<int>(d.Below(3));
      }
      while (rounds--) aiff ? AiffDamage(d, b) : WaveDamage(d, b);
      break;
    }
    case Kind::Mp3:
      if (d.OneIn(2)) {
        b = seeds.mp3;
      } else {
        b = ChangingMp3(d);
        rounds = static_cast<int>(d.Below(2));
      }
      while (rounds--) Mp3Damage(d, b);
      break;
    case Kind::Bmp:
      b = d.Pick(seeds.bmp);
      switch (d.Below(4)) {
        case 1: b = Indexed(b, false, false); break;
        case 2: b = Indexed(b, false, true); break;
        case 3: b = Indexed(b, true, true); break;
        default: break;
      }
      while (rounds--) BitmapDamage(d, b);
      break;
  }
  return b;
}

fs::path CaseFile(const fs::path& dir, Kind kind, int64_t number) {
  return dir / ("case-" + std::to_string(number) + "." + kExtensions[static_cast<int>(kind)]);
}

}  // namespace fuzz
