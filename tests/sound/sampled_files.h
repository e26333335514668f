#pragma once
// A player's own sampled music for the sound's tests and the music's
// benchmarks: WAVE files around samples of their making, and MP3 frames of
// silence.
#include <cstdint>
#include <string>
#include <vector>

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

// A WAVE file of samples packed in blocks (IMA ADPCM's format tag 0x11, MS
// ADPCM's 2, GSM 6.10's 0x31): blocks of `align` bytes that hold `frames`
// frames each, of `bits` bits a sample, `extra` after the frames in its
// format (MS ADPCM's coefficients), its sample data `data`, with which the
// file ends.
inline std::string WaveInBlocks(uint32_t tag, int channels, uint32_t rate, uint32_t align, uint32_t frames, int bits,
                                const std::string& data, const std::string& extra = "") {
  const std::string format = LittleEndian(tag, 2) + LittleEndian(channels, 2) + LittleEndian(rate, 4) +
                             LittleEndian(static_cast<uint32_t>(uint64_t{rate} * align / frames), 4) +
                             LittleEndian(align, 2) + LittleEndian(bits, 2) +
                             LittleEndian(static_cast<uint32_t>(2 + extra.size()), 2) + LittleEndian(frames, 2) + extra;
  return "RIFF" + LittleEndian(static_cast<uint32_t>(4 + 8 + format.size() + 8 + data.size()), 4) + "WAVE" + "fmt " +
         LittleEndian(static_cast<uint32_t>(format.size()), 4) + format + "data" +
         LittleEndian(static_cast<uint32_t>(data.size()), 4) + data;
}

// IMA ADPCM in the smallest blocks it allows, of one frame each: a block
// holds, for each channel, its one sample, a step of 0 and a byte of
// nothing. `samples` are interleaved, a frame a block.
inline std::string OneFrameImaWave(int channels, uint32_t rate, const std::vector<int16_t>& samples) {
  std::string data;
  for (int16_t s : samples) data += LittleEndian(static_cast<uint16_t>(s), 2) + std::string(2, '\0');
  return WaveInBlocks(0x11, channels, rate, static_cast<uint32_t>(4 * channels), 1, 4, data);
}

// A WAVE file that two readers read as two sounds: a format of 2 channels at
// `firstRate`, a second of 16-bit silence at 44,100 Hz in stereo, and after
// it a second format, of `lastChannels` channels at 44,100 Hz. libsndfile
// takes the first format and passes over the second; the game's check
// takes the last.
inline std::string TwoWayWave(uint32_t firstRate, int lastChannels) {
  auto format = [](int channels, uint32_t rate) {
    const uint32_t align = static_cast<uint32_t>(channels * 2);
    return "fmt " + LittleEndian(16, 4) + LittleEndian(1, 2) + LittleEndian(channels, 2) + LittleEndian(rate, 4) +
           LittleEndian(rate * align, 4) + LittleEndian(align, 2) + LittleEndian(16, 2);
  };
  const std::string body = "WAVE" + format(2, firstRate) + "data" + LittleEndian(44100 * 4, 4) +
                           std::string(44100 * 4, '\0') + format(lastChannels, 44100);
  return "RIFF" + LittleEndian(static_cast<uint32_t>(body.size()), 4) + body;
}

// Silent MPEG-1 layer III frames of 128 kbit/s, at 44.1 or 48 kHz.
inline std::string SilentMp3Frames(int count, bool at48k) {
  std::string frames;
  for (int i = 0; i < count; ++i)
    frames += std::string(at48k ? "\xFF\xFB\x94\x00" : "\xFF\xFB\x90\x00", 4) + std::string(at48k ? 380 : 413, '\0');
  return frames;
}

}  // namespace console_test
