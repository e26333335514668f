#pragma once
// A player's own sampled music for the sound's tests: WAVE files around
// samples of the test's making, and MP3 frames of silence.
#include <cstdint>
#include <string>

namespace console_test {

inline std::string LittleEndian(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

inline std::string BigEndian(uint64_t v, int n) {
  std::string s;
  for (int i = n - 1; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// A WAVE file of PCM samples `data` (as they lie in the file), whatever its
// header says of them; `before` the chunks in front of its format.
inline std::string PcmWave(int channels, uint32_t rate, int bits, const std::string& data,
                           const std::string& before = "") {
  const uint32_t align = static_cast<uint32_t>(channels * bits / 8);
  return "RIFF" + LittleEndian(static_cast<uint32_t>(36 + before.size() + data.size()), 4) + "WAVE" + before +
         "fmt " + LittleEndian(16, 4) + LittleEndian(1, 2) + LittleEndian(channels, 2) + LittleEndian(rate, 4) +
         LittleEndian(rate * align, 4) + LittleEndian(align, 2) + LittleEndian(bits, 2) + "data" +
         LittleEndian(static_cast<uint32_t>(data.size()), 4) + data;
}

// A WAVE file of two headers, read one way by a walk of its chunks that
// pads none and another by one that pads a chunk of odd length (as RIFF
// says): a `junk` chunk of one byte and its pad byte, then at byte 22 a
// format of 2 channels at `paddedRate` and sample data to the end of the
// file; unpadded, the chunk at byte 21 is `\0fmt` of 4,128 bytes (the pad
// byte, the padded format's name and length), and after it a format of 2
// channels at 44,100 Hz and a second of 16-bit silence.
inline std::string TwoWayWave(uint32_t paddedRate) {
  const std::string unpadded = "fmt " + LittleEndian(16, 4) + LittleEndian(1, 2) + LittleEndian(2, 2) +
                               LittleEndian(44100, 4) + LittleEndian(44100 * 4, 4) + LittleEndian(4, 2) +
                               LittleEndian(16, 2) + "data" + LittleEndian(44100 * 4, 4) + std::string(44100 * 4, '\0');
  std::string file = "RIFF" + LittleEndian(0, 4) + "WAVE" + "junk" + LittleEndian(1, 4) + "x" + std::string(1, '\0') +
                     "fmt " + LittleEndian(16, 4) + LittleEndian(1, 2) + LittleEndian(2, 2) + LittleEndian(paddedRate, 4) +
                     LittleEndian(paddedRate * 4, 4) + LittleEndian(4, 2) + LittleEndian(16, 2) + "data";
  const size_t dataLength = file.size();
  file += LittleEndian(0, 4);
  file.resize(21 + 8 + 4128, '\0');
  file += unpadded;
  file.replace(dataLength, 4, LittleEndian(static_cast<uint32_t>(file.size() - dataLength - 4), 4));
  file.replace(4, 4, LittleEndian(static_cast<uint32_t>(file.size() - 8), 4));
  return file;
}

// Silent MPEG-1 layer III frames of 128 kbit/s, at 44.1 or 48 kHz.
inline std::string SilentMp3Frames(int count, bool at48k) {
  std::string frames;
  for (int i = 0; i < count; ++i)
    frames += std::string(at48k ? "\xFF\xFB\x94\x00" : "\xFF\xFB\x90\x00", 4) + std::string(at48k ? 380 : 413, '\0');
  return frames;
}

}  // namespace console_test
