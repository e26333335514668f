// Renders a MIDI file as the game plays it in the window (the same
// synthesizer, settings, gain and sound font, mixed the same way) into a
// 16-bit stereo WAV file, and prints its peak and RMS level.
//
//   vorlanis-music-render <FILE.MID> <OUT.wav>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "sound/midi_synth.h"
#include "sound/music_render.h"

namespace {

void Put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& stereo) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t data = static_cast<uint32_t>(stereo.size() * 2);
  out.write("RIFF", 4);
  Put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 2, 2);  // stereo
  Put(out, con::kMusicRate, 4);
  Put(out, con::kMusicRate * 4, 4);
  Put(out, 4, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, data, 4);
  for (int16_t s : stereo) Put(out, static_cast<uint16_t>(s), 2);
  return static_cast<bool>(out);
}

double Db(double ratio) { return ratio > 0 ? 20 * std::log10(ratio) : -INFINITY; }

}  // namespace

int main(int argc, char** argv) {
  con::detail::SilenceLibraryLogs();
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <FILE.MID> <OUT.wav>\n", argv[0]);
    return 2;
  }
  std::vector<int16_t> stereo;
  std::string error;
  if (!con::RenderMusic(argv[1], stereo, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!WriteWav(argv[2], stereo)) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  int peak = 0;
  double sum = 0;
  for (int16_t s : stereo) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    sum += static_cast<double>(s) * s;
  }
  const double rms = stereo.empty() ? 0 : std::sqrt(sum / static_cast<double>(stereo.size()));
  std::printf("%s: %.1f s, peak %.2f dBFS, RMS %.2f dBFS\n", argv[1],
              static_cast<double>(stereo.size()) / 2 / con::kMusicRate, Db(peak / 32768.0), Db(rms / 32768.0));
  return 0;
}
