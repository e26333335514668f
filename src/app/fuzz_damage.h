#pragma once
// The damage the fuzz tool (app/fuzz.cpp) does to a file of each kind, all
// of it drawn from the case's own stream of numbers, so that a case is the
// same file every time it is made.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::string;

// The draws of one case. Each draw that shares an expression with another
// is taken into a name of its own first: the language leaves the order of a
// call's arguments and of an operator's operands to the compiler, and a
// seed is to make the same cases whatever built the tool.
class Draws {
 public:
  explicit Draws(uint64_t seed) : state_(seed) {}
  uint64_t Next() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t Below(uint64_t n) { return n ? Next() % n : 0; }
  bool OneIn(uint64_t n) { return Below(n) == 0; }
  template <typename T>
  const T& Pick(const std::vector<T>& v) { return v[Below(v.size())]; }

 private:
  uint64_t state_;
};

// Little- and big-endian numbers of `n` bytes at `at`; the bytes past the
// end read as 0, and are not written.
inline uint32_t Le(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | (at + i < b.size() ? static_cast<unsigned char>(b[at + i]) : 0);
  return v;
}
inline uint32_t Be(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | (at + i < b.size() ? static_cast<unsigned char>(b[at + i]) : 0);
  return v;
}
inline void PutLe(Bytes& b, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n && at + i < b.size(); ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}
inline void PutBe(Bytes& b, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n && at + i < b.size(); ++i) b[at + i] = static_cast<char>(v >> (8 * (n - 1 - i)));
}
// Put in at `at`, or at the end where the file is shorter by now.
inline void Insert(Bytes& b, size_t at, const Bytes& what) { b.insert(std::min(at, b.size()), what); }
inline Bytes Le32(uint32_t v) {
  Bytes b(4, '\0');
  PutLe(b, 0, v, 4);
  return b;
}
inline Bytes Be32(uint32_t v) {
  Bytes b(4, '\0');
  PutBe(b, 0, v, 4);
  return b;
}

// A value that readers get wrong: the edges of the field's size, one off
// the value it held (`now`), the file's size.
uint32_t Interesting32(Draws& d, uint32_t now, uint64_t fileSize);
uint16_t Interesting16(Draws& d, uint16_t now);
// Damage that fits any file: bytes changed, cut short, grown.
void AnyDamage(Draws& d, Bytes& b);

// A Standard MIDI File's chunks, header, tempo and events.
void MidiDamage(Draws& d, Bytes& b);

// A tenth of a second of a quiet square wave, 16-bit stereo at 22,050 Hz,
// as a WAVE file and as an AIFF file.
Bytes SmallWave();
Bytes SmallAiff();
// A WAVE file of samples in blocks, as Windows' codecs wrote them: IMA
// ADPCM or MS ADPCM of one channel or two, or GSM 6.10, at 8,000 to
// 192,000 Hz, half of them in the smallest blocks their encoding allows
// (IMA ADPCM's of one frame, MS ADPCM's of eight or fourteen), the others
// in blocks of up to 2,048 bytes; a tenth of a second of drawn bytes, which
// any of the three decodes. A decoding that costs more than its sound, as
// libsndfile's reads of the smallest blocks one by one would, is a finding.
Bytes BlocksWave(Draws& d);
// A chunk a decoder reads into memory, true to its own length, to be put
// among a WAVE's or an AIFF's chunks: most true to all they hold, so that
// the file still passes the game's check and the decoder reads them; a
// third with one thing inside that says more than it holds (a count of
// loops, an INFO entry's length or its text's end), which the check alone
// keeps from the decoder.
Bytes CarriedChunk(Draws& d, bool aiff);
void WaveDamage(Draws& d, Bytes& b);
// A WAVE file made of `wave` that begins with a chunk of odd length: most
// often followed by its pad byte, a format of its own, `wave`'s samples as
// its sample data (now and then with silence after them, so that a pass at
// a rate far above the device's lasts a few of its blocks) and then
// `wave`'s format, which two readers read as two sounds (libsndfile takes
// the first format and passes over the second, the game's check takes the
// last); or without its pad byte and `wave`'s chunks at once, which both
// read a byte late.
Bytes TwoWayWave(Draws& d, const Bytes& wave);
void AiffDamage(Draws& d, Bytes& b);

// Silent MPEG audio frames: ten of MPEG-1 layer III at 44,100 Hz, or (the
// second) frames that change form partway, with bytes between some.
Bytes SmallMp3();
Bytes ChangingMp3(Draws& d);
void Mp3Damage(Draws& d, Bytes& b);

// A 24-bit picture made over into 8 bits a pixel (or 4), plain or
// run-length, so that the forms with a palette and the run-length codes are
// in the stream.
Bytes Indexed(const Bytes& rgb24, bool fourBits, bool runs);
void BitmapDamage(Draws& d, Bytes& b);

}  // namespace fuzz
