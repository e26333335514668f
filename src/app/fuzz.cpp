// Damaged music and pictures through the game's own readers and the real
// libraries, as a player's own files would reach them: a fixed stream of
// cases made from the shipped pieces and pictures (and a small WAVE, AIFF
// and MP3 made here), each case read where the window reads it, within a bound that
// only a hang exceeds. A case that hangs or ends its process is a finding:
// it is named with its number and its file is kept for a replay.
//
//   vorlanis-fuzz [--seed S] [--first K] [--cases N] [--jobs J]
//                 [--kinds midi,wave,mp3,bmp] [--game DIR] [--work DIR]
//                 [--bound SECONDS]
//
// Case K of seed S is always the same file, whatever the other arguments:
// `--first K --cases 1` makes and runs it again.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/errors.h"
#include "console/mixer.h"
#include "music/music_files.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;
using Clock = std::chrono::steady_clock;

enum class Kind { Midi, Wave, Mp3, Bmp };
const char* const kKindNames[] = {"midi", "wave", "mp3", "bmp"};
const char* const kExtensions[] = {"MID", "WAV", "MP3", "BMP"};
// Shares of the stream: the pieces and the pictures most, as the game reads
// most of those.
const int kWeights[] = {3, 2, 1, 4};

struct Options {
  uint64_t seed = 1;
  int64_t first = 0;
  int64_t cases = 1000;
  int jobs = 1;
  std::vector<Kind> kinds{Kind::Midi, Kind::Wave, Kind::Mp3, Kind::Bmp};
  fs::path game;
  fs::path work;
  double bound = 30;
};

// ---- The draws of one case ------------------------------------------------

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

uint32_t Interesting32(Draws& d, uint32_t now, uint64_t fileSize) {
  const std::vector<uint32_t> values = {0,          1,          2,          3,          4,          6,
                                        0x7F,       0x80,       0xFF,       0x100,      0x7FFF,     0x8000,
                                        0xFFFF,     0x10000,    0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFC,
                                        0xFFFFFFFE, now - 1,    now + 1,    now * 2,    static_cast<uint32_t>(fileSize),
                                        static_cast<uint32_t>(fileSize + 1)};
  return d.OneIn(8) ? static_cast<uint32_t>(d.Next()) : d.Pick(values);
}

uint16_t Interesting16(Draws& d, uint16_t now) {
  const std::vector<uint16_t> values = {0,      1,      2,      3,      4,      7,      8,      9,
                                        0x7F,   0x80,   0xFF,   0x100,  0x7FFF, 0x8000, 0xFFFF, 0xFFFC,
                                        static_cast<uint16_t>(now - 1), static_cast<uint16_t>(now + 1)};
  return d.OneIn(8) ? static_cast<uint16_t>(d.Next()) : d.Pick(values);
}

uint32_t Le(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | (at + i < b.size() ? static_cast<unsigned char>(b[at + i]) : 0);
  return v;
}
uint32_t Be(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | (at + i < b.size() ? static_cast<unsigned char>(b[at + i]) : 0);
  return v;
}
void PutLe(Bytes& b, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n && at + i < b.size(); ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}
void PutBe(Bytes& b, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n && at + i < b.size(); ++i) b[at + i] = static_cast<char>(v >> (8 * (n - 1 - i)));
}
// Put in at `at`, or at the end where the file is shorter by now.
void Insert(Bytes& b, size_t at, const Bytes& what) { b.insert(std::min(at, b.size()), what); }
Bytes Le32(uint32_t v) {
  Bytes b(4, '\0');
  PutLe(b, 0, v, 4);
  return b;
}
Bytes Be32(uint32_t v) {
  Bytes b(4, '\0');
  PutBe(b, 0, v, 4);
  return b;
}

// Damage that fits any file: bytes changed, cut short, grown.
void AnyDamage(Draws& d, Bytes& b) {
  if (b.empty()) return;
  switch (d.Below(4)) {
    case 0:
      for (uint64_t i = 0, n = 1 + d.Below(8); i < n; ++i) b[d.Below(b.size())] ^= static_cast<char>(1 << d.Below(8));
      break;
    case 1:
      for (uint64_t i = 0, n = 1 + d.Below(4); i < n; ++i) b[d.Below(b.size())] = static_cast<char>(d.Next());
      break;
    case 2: b.resize(d.Below(b.size())); break;
    default: Insert(b, d.Below(b.size() + 1), Bytes(1 + d.Below(64), static_cast<char>(d.Next()))); break;
  }
}

// ---- MIDI -----------------------------------------------------------------

struct Chunk {
  size_t at, length;  // of its header
};

std::vector<Chunk> Chunks(const Bytes& b) {
  std::vector<Chunk> chunks;
  for (size_t at = 0; at + 8 <= b.size() && chunks.size() < 64;) {
    const size_t length = Be(b, at + 4, 4);
    chunks.push_back({at, length});
    if (length > b.size()) break;
    at += 8 + length;
  }
  return chunks;
}

void MidiDamage(Draws& d, Bytes& b) {
  const std::vector<Chunk> chunks = Chunks(b);
  const Chunk c = chunks.empty() ? Chunk{0, 0} : d.Pick(chunks);
  const bool track = c.at > 0 && c.at + 8 + c.length <= b.size();
  switch (d.Below(10)) {
    case 0: PutBe(b, c.at + 4, Interesting32(d, static_cast<uint32_t>(c.length), b.size()), 4); break;
    case 1: {
      const std::vector<Bytes> ids = {"MTrk", "MThd", "XXXX", "RIFF", Bytes(4, '\0')};
      b.replace(std::min(c.at, b.size()), std::min<size_t>(4, b.size() - std::min(c.at, b.size())), d.Pick(ids));
      break;
    }
    case 2: {  // the header's format, tracks or division
      const size_t at = 8 + 2 * d.Below(3);
      const std::vector<uint16_t> divisions = {0, 1, 0x7FFF, 0x8000, 0xE728, 0xE250, 0xFF01, 0xFFFF};
      PutBe(b, at, at == 12 && d.OneIn(2) ? d.Pick(divisions) : Interesting16(d, static_cast<uint16_t>(Be(b, at, 2))), 2);
      break;
    }
    case 3: {  // a tempo of nothing, one or the most
      const size_t tempo = b.find(Bytes("\xFF\x51\x03", 3));
      const std::vector<uint32_t> tempos = {0, 1, 2, 0xFFFFFF, 0x800000};
      if (tempo != Bytes::npos) PutBe(b, tempo + 3, d.Pick(tempos), 3);
      else AnyDamage(d, b);
      break;
    }
    case 4:
    case 5: {  // an event put into a track, the track's length kept true
      if (!track) {
        AnyDamage(d, b);
        break;
      }
      Bytes event;
      switch (d.Below(6)) {
        case 0: event = Bytes("\xFF\xFF\xFF\xFF\x7F\x90\x3C\x40", 8); break;        // a delta too long
        case 1: event = Bytes("\x00\xFF\x01\x8F\xFF\xFF\x7F", 7); break;            // text beyond the track
        case 2: event = Bytes("\x00\xF0\x8F\xFF\xFF\x7F\x00", 7); break;            // a system message beyond it
        case 3: event = Bytes("\x00\x3C\x40", 3); break;                            // data with no status
        case 4: event = Bytes("\x00\xFF\x2F\x00", 4); break;                        // the end early
        default: {  // many notes at one instant
          const uint64_t notes = 1 + d.Below(d.OneIn(4) ? 40000 : 2000);
          for (uint64_t i = 0; i < notes; ++i) event += Bytes("\x00\x90", 2) + static_cast<char>(i % 128) + '\x40';
          break;
        }
      }
      const size_t at = c.at + 8 + d.Below(c.length + 1);
      Insert(b, at, event);
      PutBe(b, c.at + 4, static_cast<uint32_t>(c.length + event.size()), 4);
      break;
    }
    case 6: {  // a track again and again
      if (!track) {
        AnyDamage(d, b);
        break;
      }
      const Bytes copy = b.substr(c.at, 8 + c.length);
      // No more than a few megabytes, however the rounds compound.
      const uint64_t times = std::min<uint64_t>(1 + d.Below(d.OneIn(4) ? 2000 : 40), (4u << 20) / (copy.size() + b.size()));
      for (uint64_t i = 0; i < times; ++i) b += copy;
      PutBe(b, 10, static_cast<uint32_t>(Be(b, 10, 2) + times), 2);
      break;
    }
    case 7: b = Bytes("MThd\0\0\0\6\0\0\0\1\0\x60", 14) + d.Pick(std::vector<Bytes>{"XXXX", "MTrk"}) + Be32(0xFFFFFFFC); break;
    case 8: b += Bytes("MTrk", 4) + Be32(Interesting32(d, 0, b.size())) + Bytes(d.Below(16), '\x90'); break;
    default: AnyDamage(d, b); break;
  }
}

// ---- WAVE -----------------------------------------------------------------

// A tenth of a second of a quiet square wave, 16-bit stereo at 22,050 Hz.
Bytes SmallWave() {
  const uint32_t frames = 2205, data = frames * 4;
  Bytes b = "RIFF" + Le32(36 + data) + "WAVEfmt " + Le32(16);
  b += Bytes("\x01\x00\x02\x00", 4) + Le32(22050) + Le32(22050 * 4) + Bytes("\x04\x00\x10\x00", 4);
  b += "data" + Le32(data);
  for (uint32_t i = 0; i < frames; ++i) {
    const Bytes s = (i / 25) % 2 ? Bytes("\x00\x08", 2) : Bytes("\x00\xF8", 2);
    b += s + s;
  }
  return b;
}

// A chunk SDL2_mixer reads into memory, of any length: a LIST (an INFO list
// whose entries' heads, lengths and texts may run past it), a smpl chunk
// whose count of loops may promise more than it holds, an ID3 tag; or an
// AIFF's name, author, annotation or copyright.
Bytes ReadChunk(Draws& d, bool aiff) {
  Bytes body, id;
  if (aiff) {
    id = d.Pick(std::vector<Bytes>{"NAME", "AUTH", "ANNO", "(c) "});
    body = Bytes(d.Below(8), 'x');
  } else {
    switch (d.Below(3)) {
      case 0:
        id = "LIST";
        body = d.OneIn(4) ? Bytes("INF", d.Below(4)) : Bytes("INFO");
        for (uint64_t n = d.Below(3); n--;) {
          const Bytes text = Bytes(d.Below(6), 'x') + (d.OneIn(2) ? Bytes(1, '\0') : Bytes());
          body += d.Pick(std::vector<Bytes>{"INAM", "IART", "IALB", "BCPR", "ICMT"}) +
                  Le32(d.OneIn(2) ? static_cast<uint32_t>(text.size()) : Interesting32(d, 0, text.size())) + text;
        }
        body.resize(body.size() - std::min<uint64_t>(body.size(), d.Below(3) ? 0 : d.Below(8)));
        break;
      case 1: {
        id = "smpl";
        const uint32_t loops = static_cast<uint32_t>(d.Below(3));
        body = Bytes(28, '\0') + Le32(d.OneIn(2) ? loops : Interesting32(d, loops, 0)) + Le32(0);
        for (uint32_t i = 0; i < loops; ++i)
          body += Le32(i) + Le32(0) + Le32(static_cast<uint32_t>(d.Below(3000))) +
                  Le32(static_cast<uint32_t>(d.Below(3000))) + Le32(0) + Le32(static_cast<uint32_t>(d.Below(3)));
        body.resize(body.size() - std::min<uint64_t>(body.size(), d.Below(3) ? 0 : d.Below(40)));
        break;
      }
      default:
        id = d.OneIn(2) ? "ID3 " : "id3 ";
        body = Bytes("ID3\x04\x00\x00", 6) + Le32(static_cast<uint32_t>(d.Next() & 0x7F7F7F7F)) + "TIT2" +
               Le32(static_cast<uint32_t>(d.Next() & 0x7F7F7F7F)) + Bytes("\0\0\0x", 4);
        body.resize(d.Below(body.size() + 1));
        break;
    }
  }
  const uint32_t length = d.OneIn(3) ? Interesting32(d, static_cast<uint32_t>(body.size()), 0) : static_cast<uint32_t>(body.size());
  return id + (aiff ? Be32(length) : Le32(length)) + body + (body.size() % 2 && d.OneIn(2) ? Bytes(1, '\0') : Bytes());
}

void WaveDamage(Draws& d, Bytes& b) {
  // fmt fields at 20 tag, 22 channels, 24 rate, 28 byte rate, 32 align, 34 bits.
  switch (d.Below(10)) {
    case 0: PutLe(b, 22, d.Pick(std::vector<uint16_t>{0, 1, 2, 8, 9, 255, 0xFFFF}), 2); break;
    case 1: {
      const std::vector<uint32_t> rates = {0, 1, 2, 7999, 8000, 192000, 192001, 0x7FFFFFFF, 0xFFFFFFFF};
      PutLe(b, d.OneIn(2) ? 24 : 28, d.OneIn(4) ? Interesting32(d, 22050, b.size()) : d.Pick(rates), 4);
      break;
    }
    case 2: PutLe(b, 34, d.Pick(std::vector<uint16_t>{0, 1, 4, 7, 8, 12, 16, 20, 24, 32, 33, 64, 0xFFFF}), 2); break;
    case 3: PutLe(b, 20, d.Pick(std::vector<uint16_t>{0, 1, 2, 3, 6, 7, 0x11, 0x50, 0x55, 0xFFFE, 0xFFFF}), 2); break;
    case 4: PutLe(b, 32, Interesting16(d, 4), 2); break;
    case 5: PutLe(b, 40, Interesting32(d, Le(b, 40, 4), b.size()), 4); break;  // the data's length
    case 6: PutLe(b, d.OneIn(2) ? 16 : 4, Interesting32(d, Le(b, 16, 4), b.size()), 4); break;
    case 7: {  // a chunk of its own before the data, of any length
      Insert(b, 36, "LIST" + Le32(Interesting32(d, 4, b.size())) + "INFO");
      break;
    }
    case 8: Insert(b, d.OneIn(2) ? 12 : b.size(), ReadChunk(d, false)); break;  // before the format or after the data
    default: AnyDamage(d, b); break;
  }
}

// ---- AIFF -----------------------------------------------------------------

// The same tenth of a second as an AIFF file, its samples big-endian.
Bytes SmallAiff() {
  const Bytes wave = SmallWave();
  const uint32_t data = static_cast<uint32_t>(wave.size() - 44);
  Bytes b = "FORM" + Be32(4 + 26 + 16 + data) + "AIFFCOMM" + Be32(18) + Bytes("\x00\x02", 2) + Be32(data / 4) +
            Bytes("\x00\x10\x40\x0D\xAC\x44", 6) + Bytes(6, '\0') + "SSND" + Be32(8 + data) + Be32(0) + Be32(0);
  for (size_t i = 44; i + 1 < wave.size(); i += 2) b += Bytes{wave[i + 1], wave[i]};
  return b;
}

void AiffDamage(Draws& d, Bytes& b) {
  // COMM at 12: its length at 16, channels at 20, frames at 22, bits at 26,
  // rate at 28; SSND at 38: its length at 42, offset at 46.
  switch (d.Below(7)) {
    case 0: PutBe(b, 20, d.Pick(std::vector<uint16_t>{0, 1, 2, 8, 9, 0xFFFF}), 2); break;
    case 1: PutBe(b, d.Pick(std::vector<size_t>{28, 30, 34}), Interesting32(d, 0, b.size()), 2); break;
    case 2: PutBe(b, 26, Interesting16(d, 16), 2); break;
    case 3: PutBe(b, d.Pick(std::vector<size_t>{4, 16, 42}), Interesting32(d, Be(b, 42, 4), b.size()), 4); break;
    case 4: PutBe(b, 46, Interesting32(d, 0, b.size()), 4); break;
    case 5: Insert(b, d.OneIn(2) ? 38 : b.size(), ReadChunk(d, true)); break;  // before the samples or after
    default: AnyDamage(d, b); break;
  }
}

// ---- MP3 ------------------------------------------------------------------

// Ten silent frames of MPEG-1 layer III, 128 kbit/s at 44,100 Hz.
Bytes SmallMp3() {
  Bytes b;
  for (int i = 0; i < 10; ++i) b += Bytes("\xFF\xFB\x90\x64", 4) + Bytes(413, '\0');
  return b;
}

void Mp3Damage(Draws& d, Bytes& b) {
  const size_t frame = 417 * d.Below(10);
  switch (d.Below(5)) {
    case 0: PutBe(b, frame + 1, 0xE0 | d.Below(32), 1); break;  // version and layer
    case 1: PutBe(b, frame + 2, static_cast<uint32_t>(d.Next()), 1); break;  // rate, bit rate, padding
    case 2: {  // a tag in front whose length is any
      Bytes tag = Bytes("ID3\x04\x00\x00", 6);
      const uint32_t size = Interesting32(d, 0, b.size()) & 0x0FFFFFFF;
      for (int shift = 21; shift >= 0; shift -= 7) tag += static_cast<char>((size >> shift) & 0x7F);
      Insert(b, 0, tag);
      break;
    }
    case 3: Insert(b, frame, Bytes("\xFF\xFB", 2) + static_cast<char>(d.Next()) + static_cast<char>(d.Next())); break;
    default: AnyDamage(d, b); break;
  }
}

// ---- Bitmaps --------------------------------------------------------------

// The 24-bit picture again with 8 bits a pixel (or 4), plain or run-length,
// so the forms with a palette and the run-length codes are in the stream.
Bytes Indexed(const Bytes& rgb24, bool fourBits, bool runs) {
  const uint32_t offset = Le(rgb24, 10, 4);
  const int w = static_cast<int32_t>(Le(rgb24, 18, 4)), h = std::abs(static_cast<int32_t>(Le(rgb24, 22, 4)));
  if (Le(rgb24, 14, 4) != 40 || Le(rgb24, 28, 2) != 24 || w <= 0 || w > 1024 || h > 1024) return rgb24;
  const size_t rowIn = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  if (offset + rowIn * h > rgb24.size()) return rgb24;
  const int colours = fourBits ? 16 : 256;
  Bytes palette;
  for (int i = 0; i < colours; ++i) {
    const int r = fourBits ? (i & 1) * 255 : (i >> 5) * 36, g = fourBits ? (i >> 1 & 3) * 85 : (i >> 2 & 7) * 36,
              bl = fourBits ? (i >> 3) * 255 : (i & 3) * 85;
    palette += static_cast<char>(bl), palette += static_cast<char>(g), palette += static_cast<char>(r), palette += '\0';
  }
  auto index = [&](int x, int y) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(rgb24.data()) + offset + rowIn * y + 3 * x;
    return fourBits ? (p[2] >> 7) | (p[1] >> 6) << 1 | (p[0] >> 7) << 3 : (p[2] >> 5) << 5 | (p[1] >> 5) << 2 | p[0] >> 6;
  };
  Bytes pixels;
  for (int y = 0; y < h; ++y) {
    if (!runs) {
      Bytes row;
      for (int x = 0; x < w; x += fourBits ? 2 : 1)
        row += static_cast<char>(fourBits ? index(x, y) << 4 | (x + 1 < w ? index(x + 1, y) : 0) : index(x, y));
      row.resize((row.size() + 3) / 4 * 4, '\0');
      pixels += row;
      continue;
    }
    for (int x = 0; x < w;) {
      int n = 1;
      while (x + n < w && n < 255 && index(x + n, y) == index(x, y)) ++n;
      const int v = index(x, y);
      pixels += static_cast<char>(n);
      pixels += static_cast<char>(fourBits ? v << 4 | v : v);
      x += n;
    }
    pixels += Bytes(y + 1 < h ? "\0\0" : "\0\1", 2);
  }
  const uint32_t pixelsAt = 14 + 40 + static_cast<uint32_t>(palette.size());
  Bytes b = "BM" + Le32(pixelsAt + static_cast<uint32_t>(pixels.size())) + Le32(0) + Le32(pixelsAt) + Le32(40);
  b += Le32(static_cast<uint32_t>(w)) + Le32(static_cast<uint32_t>(h)) + Bytes("\x01\x00", 2);
  b += Bytes(1, static_cast<char>(fourBits ? 4 : 8)) + '\0' + Le32(runs ? (fourBits ? 2 : 1) : 0);
  b += Le32(static_cast<uint32_t>(pixels.size())) + Le32(2835) + Le32(2835) + Le32(colours) + Le32(0);
  return b + palette + pixels;
}

void BitmapDamage(Draws& d, Bytes& b) {
  const uint32_t offset = Le(b, 10, 4);
  switch (d.Below(8)) {
    case 0:
    case 1: {  // a side
      const std::vector<uint32_t> sides = {0, 1, 2, 95, 96, 97, 432, 433, 640, 641, 4096, 4097,
                                           0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, static_cast<uint32_t>(-432)};
      PutLe(b, d.OneIn(2) ? 18 : 22, d.Pick(sides), 4);
      break;
    }
    case 2: PutLe(b, 28, d.Pick(std::vector<uint16_t>{0, 1, 2, 4, 8, 15, 16, 24, 32, 48, 64, 0xFFFF}), 2); break;
    case 3: PutLe(b, 30, d.OneIn(4) ? Interesting32(d, 0, b.size()) : static_cast<uint32_t>(d.Below(8)), 4); break;
    case 4: {  // the offset, the header's size, the colours used, the pixels' size
      const size_t at = d.Pick(std::vector<size_t>{10, 14, 46, 34, 2});
      PutLe(b, at, at == 14 ? d.Pick(std::vector<uint32_t>{0, 12, 16, 40, 52, 56, 64, 108, 124, 0xFFFFFFFF})
                            : Interesting32(d, Le(b, at, 4), b.size()), 4);
      break;
    }
    case 5: {  // run-length codes among the pixels
      const std::vector<Bytes> codes = {Bytes("\xFF\x01", 2), Bytes("\x00\x02\xFF\xFF", 4), Bytes("\x00\xFF\x01", 3),
                                        Bytes("\x00\x00", 2), Bytes("\x00\x02\x00\x00", 4), Bytes("\x00\x03\x01", 3)};
      if (offset < b.size()) {
        Bytes code = d.Pick(codes);
        if (d.OneIn(4)) for (int i = 0; i < 10; ++i) code += code;
        Insert(b, offset + d.Below(b.size() - offset + 1), code);
      } else {
        AnyDamage(d, b);
      }
      break;
    }
    case 6:
      if (b.size() >= 2 && b.compare(b.size() - 2, 2, Bytes("\0\1", 2)) == 0) b.resize(b.size() - 2);  // no end
      else AnyDamage(d, b);
      break;
    default: AnyDamage(d, b); break;
  }
}

// ---- The stream -----------------------------------------------------------

struct Seeds {
  std::vector<Bytes> midi, bmp;
  Bytes wave = SmallWave(), aiff = SmallAiff(), mp3 = SmallMp3();
};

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

std::vector<Kind> KindTable(const std::vector<Kind>& kinds) {
  std::vector<Kind> table;
  for (Kind k : kinds)
    for (int i = 0; i < kWeights[static_cast<int>(k)]; ++i) table.push_back(k);
  return table;
}

// Case `number` of the seed: its kind and its bytes.
Bytes MakeCase(const Seeds& seeds, const std::vector<Kind>& table, uint64_t seed, int64_t number, Kind& kind) {
  kind = table[static_cast<size_t>(number) % table.size()];
  Draws d(seed * 0xD1B54A32D192ED03ull ^ static_cast<uint64_t>(number));
  Bytes b;
  int rounds = 1 + static_cast<int>(d.Below(3));
  switch (kind) {
    case Kind::Midi:
      b = d.Pick(seeds.midi);
      while (rounds--) MidiDamage(d, b);
      break;
    case Kind::Wave:
      if (d.OneIn(3)) {
        b = seeds.aiff;
        while (rounds--) AiffDamage(d, b);
      } else {
        b = seeds.wave;
        while (rounds--) WaveDamage(d, b);
      }
      break;
    case Kind::Mp3:
      b = seeds.mp3;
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

// ---- A worker: its cases one after another --------------------------------

// Each case as the window meets it: a picture loaded and drawn; a piece
// opened, played while the sound device mixes a few passes, a beep, closed.
// A mixer serves many pieces, as in a run, and is shut down now and then.
void RunCase(std::unique_ptr<con::detail::Mixer>& mixer, int& pieces, Kind kind, const fs::path& file) {
  if (kind == Kind::Bmp) {
    try {
      con::LoadPicture(file.string());
      con::DrawPicture(0, 0, 95, 95);
    } catch (const con::RuntimeError&) {
    }
    con::FreePicture();
    return;
  }
  // The game's own checks first, on the bytes alone, then the road itself.
  const Bytes bytes = ReadFile(file);
  if (kind == Kind::Midi) {
    music::CheckMidi(bytes);
  } else {
    music::CheckSampledMusic(
        [&](uint64_t at, size_t n) { return at < bytes.size() ? bytes.substr(static_cast<size_t>(at), n) : Bytes(); },
        bytes.size());
  }
  if (!mixer) mixer = std::make_unique<con::detail::Mixer>();
  mixer->Command("OPEN " + file.string() + " ALIAS a");
  mixer->Command("PLAY a");
  mixer->Beep();
  // Two passes of the device, or a second where the device never opens.
  const int64_t from = mixer->Passes();
  const auto until = Clock::now() + std::chrono::seconds(1);
  while (mixer->Passes() < from + 2 && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  mixer->Command("CLOSE a");
  mixer->SayFindings();
  if (++pieces % 64 == 0) {
    mixer->Shutdown();
    mixer.reset();
  }
}

// Reports "case started" (its number) and "case done" (-1 - its number) on
// `report`; ends with _exit, leaving the libraries' threads as they are.
[[noreturn]] void Worker(const Options& o, const Seeds& seeds, const std::vector<Kind>& table, int64_t from,
                         const fs::path& dir, int report) {
  std::unique_ptr<con::detail::Mixer> mixer;
  int pieces = 0;
  const int64_t end = o.first + o.cases;
  for (int64_t n = from; n < end; n += o.jobs) {
    if (::write(report, &n, sizeof n) != sizeof n) ::_exit(4);
    Kind kind;
    const Bytes bytes = MakeCase(seeds, table, o.seed, n, kind);
    const fs::path file = CaseFile(dir, kind, n);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    RunCase(mixer, pieces, kind, file);
    const int64_t done = -1 - n;
    if (::write(report, &done, sizeof done) != sizeof done) ::_exit(4);
    fs::remove(file);
  }
  if (mixer) mixer->Shutdown();
  ::_exit(0);
}

// ---- The watch over the workers -------------------------------------------

struct Slot {
  pid_t pid = -1;
  int report = -1;
  int64_t next = 0;     // the case it starts with when it starts again
  int64_t current = -1;  // the case under way, -1 between cases
  Clock::time_point since;
  fs::path dir;
  fs::path log;
};

bool Start(Slot& s, const Options& o, const Seeds& seeds, const std::vector<Kind>& table) {
  if (s.next >= o.first + o.cases) return false;
  int fds[2];
  if (::pipe(fds) != 0) return false;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::FILE* log = std::freopen(s.log.c_str(), "w", stderr);
    if (!log) ::_exit(4);
    Worker(o, seeds, table, s.next, s.dir, fds[1]);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return false;
  }
  s.pid = pid;
  s.report = fds[0];
  s.current = -1;
  s.since = Clock::now();
  return true;
}

struct Tally {
  int64_t cases[4] = {};
  std::vector<std::string> findings;
};

void Finding(Slot& s, const Options& o, const Seeds& seeds, const std::vector<Kind>& table, const std::string& what,
             Tally& tally) {
  Kind kind;
  MakeCase(seeds, table, o.seed, s.current, kind);
  const fs::path kept = o.work / "findings" / CaseFile("", kind, s.current).filename();
  std::error_code ec;
  fs::create_directories(kept.parent_path(), ec);
  fs::rename(CaseFile(s.dir, kind, s.current), kept, ec);
  fs::copy_file(s.log, fs::path(kept).replace_extension(".log"), fs::copy_options::overwrite_existing, ec);
  char line[512];
  std::snprintf(line, sizeof line, "%s: case %lld (%s) of seed %llu, kept as %s", what.c_str(),
                static_cast<long long>(s.current), kKindNames[static_cast<int>(kind)],
                static_cast<unsigned long long>(o.seed), kept.c_str());
  std::printf("%s\n", line);
  std::fflush(stdout);
  tally.findings.push_back(line);
}

int Run(const Options& o) {
  Seeds seeds;
  if (!LoadSeeds(o.game, seeds)) {
    std::fprintf(stderr, "no shipped pieces (M-*.MID) or pictures (*.BMP) in %s\n", o.game.c_str());
    return 2;
  }
  const std::vector<Kind> table = KindTable(o.kinds);
  std::error_code ec;
  fs::create_directories(o.work, ec);
  std::vector<Slot> slots(static_cast<size_t>(o.jobs));
  for (int j = 0; j < o.jobs; ++j) {
    Slot& s = slots[j];
    s.next = o.first + j;
    s.dir = o.work / ("worker-" + std::to_string(j));
    s.log = o.work / ("worker-" + std::to_string(j) + ".log");
    fs::create_directories(s.dir, ec);
    Start(s, o, seeds, table);
  }
  Tally tally;
  const auto began = Clock::now();
  const auto bound = std::chrono::duration<double>(o.bound);
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<Slot*> of;
    for (Slot& s : slots)
      if (s.pid > 0) {
        fds.push_back({s.report, POLLIN, 0});
        of.push_back(&s);
      }
    if (fds.empty()) break;
    ::poll(fds.data(), fds.size(), 200);
    for (size_t i = 0; i < fds.size(); ++i) {
      Slot& s = *of[i];
      bool ended = false;
      if (fds[i].revents) {
        int64_t m;
        const ssize_t got = ::read(s.report, &m, sizeof m);
        if (got == sizeof m && m >= 0) {
          s.current = m;
          s.since = Clock::now();
        } else if (got == sizeof m) {
          ++tally.cases[static_cast<int>(table[static_cast<size_t>(-1 - m) % table.size()])];
          s.current = -1;
        } else {
          ended = true;
        }
      }
      if (!ended && s.current >= 0 && Clock::now() - s.since > bound) {
        ::kill(s.pid, SIGKILL);
        ended = true;
      }
      if (!ended) continue;
      int status = 0;
      ::waitpid(s.pid, &status, 0);
      ::close(s.report);
      s.pid = -1;
      if (s.current >= 0) {
        char what[64];
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          std::snprintf(what, sizeof what, "hang (over %g s)", o.bound);
        else if (WIFSIGNALED(status))
          std::snprintf(what, sizeof what, "crash (%s)", strsignal(WTERMSIG(status)));
        else
          std::snprintf(what, sizeof what, "end (exit %d)", WEXITSTATUS(status));
        ++tally.cases[static_cast<int>(table[static_cast<size_t>(s.current) % table.size()])];
        Finding(s, o, seeds, table, what, tally);
        s.next = s.current + o.jobs;
        Start(s, o, seeds, table);
      } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        char line[128];
        std::snprintf(line, sizeof line, "a worker ended between cases (status %d)", status);
        std::printf("%s\n", line);
        tally.findings.push_back(line);
      }
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  int64_t total = 0;
  for (int64_t c : tally.cases) total += c;
  std::printf("%lld cases (midi %lld, wave %lld, mp3 %lld, bmp %lld) of seed %llu from %lld in %.1f s: %zu findings\n",
              static_cast<long long>(total), static_cast<long long>(tally.cases[0]),
              static_cast<long long>(tally.cases[1]), static_cast<long long>(tally.cases[2]),
              static_cast<long long>(tally.cases[3]), static_cast<unsigned long long>(o.seed),
              static_cast<long long>(o.first), seconds, tally.findings.size());
  return tally.findings.empty() && total == o.cases ? 0 : 1;
}

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--seed S] [--first K] [--cases N] [--jobs J] [--kinds midi,wave,mp3,bmp]\n"
               "          [--game DIR] [--work DIR] [--bound SECONDS]\n",
               self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  const fs::path self = fs::read_symlink("/proc/self/exe");
  o.game = self.parent_path() / "game";
  o.work = self.parent_path() / "fuzz";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage(argv[0]);
    const std::string v = argv[++i];
    char* rest = nullptr;
    if (a == "--seed") o.seed = std::strtoull(v.c_str(), &rest, 10);
    else if (a == "--first") o.first = std::strtoll(v.c_str(), &rest, 10);
    else if (a == "--cases") o.cases = std::strtoll(v.c_str(), &rest, 10);
    else if (a == "--jobs") o.jobs = static_cast<int>(std::strtol(v.c_str(), &rest, 10));
    else if (a == "--bound") o.bound = std::strtod(v.c_str(), &rest);
    else if (a == "--game") o.game = v;
    else if (a == "--work") o.work = v;
    else if (a == "--kinds") {
      o.kinds.clear();
      std::stringstream list(v);
      for (std::string k; std::getline(list, k, ',');) {
        const auto at = std::find_if(std::begin(kKindNames), std::end(kKindNames), [&](const char* n) { return k == n; });
        if (at == std::end(kKindNames)) return Usage(argv[0]);
        o.kinds.push_back(static_cast<Kind>(at - std::begin(kKindNames)));
      }
    } else {
      return Usage(argv[0]);
    }
    if (rest && *rest) return Usage(argv[0]);
  }
  if (o.cases < 0 || o.first < 0 || o.jobs < 1 || o.kinds.empty() || !(o.bound > 0)) return Usage(argv[0]);
  // The sound device that mixes without a sound card, as in the tests.
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  return Run(o);
}
