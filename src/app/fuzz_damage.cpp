// The damage of the pieces and the pictures the game ships: a MIDI file's
// chunks, header and events, a bitmap's header and pixels; and the damage
// that fits any file.
#include <cstdlib>

#include "app/fuzz_damage.h"

namespace fuzz {

// The value held wraps modulo 2^32, so a `now` of 0 gives 0xFFFFFFFF for one less, and a file size
// past 32 bits keeps its low half.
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

// An empty file returns before any draw, since each case below needs a byte to change or cut.
// Elsewhere one to eight bits are flipped, one to four bytes overwritten, the tail dropped (at
// least one byte), or a run of 1 to 64 equal bytes put in.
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
    default: {
      const char byte = static_cast<char>(d.Next());
      const Bytes run(1 + d.Below(64), byte);
      Insert(b, d.Below(b.size() + 1), run);
      break;
    }
  }
}

// ---- MIDI -----------------------------------------------------------------

namespace {

struct MidiChunk {
  size_t at, length;  // of its header
};

// Walks from header to header by the lengths they state. A chunk that claims more than the file
// holds is still listed, so callers must check its end before they copy its data. The stop on a
// length above the file's size and the cap of 64 bound the walk.
std::vector<MidiChunk> MidiChunks(const Bytes& b) {
  std::vector<MidiChunk> chunks;
  for (size_t at = 0; at + 8 <= b.size() && chunks.size() < 64;) {
    const size_t length = Be(b, at + 4, 4);
    chunks.push_back({at, length});
    if (length > b.size()) break;
    at += 8 + length;
  }
  return chunks;
}

}  // namespace

void MidiDamage(Draws& d, Bytes& b) {
  const std::vector<MidiChunk> chunks = MidiChunks(b);
  const MidiChunk c = chunks.empty() ? MidiChunk{0, 0} : d.Pick(chunks);
  // True only for a chunk after the first whose data lie wholly in the file: one at 14 with length
  // 20 needs at least 42 bytes. Cases 4 to 6 rely on this for their offsets and copy.
  const bool track = c.at > 0 && c.at + 8 + c.length <= b.size();
  switch (d.Below(10)) {
    case 0: PutBe(b, c.at + 4, Interesting32(d, static_cast<uint32_t>(c.length), b.size()), 4); break;
    case 1: {
      const std::vector<Bytes> ids = {"MTrk", "MThd", "XXXX", "RIFF", Bytes(4, '\0')};
      // The clamps matter where no chunk was found: `c.at` is then 0 and the file may be under
      // four bytes, which the replacement lengthens.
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
      // The length is given because these are raw bytes, not text. The first match anywhere
      // counts, and the three bytes after it are the tempo.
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
        // The length 8F FF FF 7F holds seven bits a byte, which makes 33,554,431 bytes of text.
        case 1: event = Bytes("\x00\xFF\x01\x8F\xFF\xFF\x7F", 7); break;            // text beyond the track
        case 2: event = Bytes("\x00\xF0\x8F\xFF\xFF\x7F\x00", 7); break;            // a system message beyond it
        case 3: event = Bytes("\x00\x3C\x40", 3); break;                            // data with no status
        case 4: event = Bytes("\x00\xFF\x2F\x00", 4); break;                        // the end early
        default: {  // many notes at one instant
          const uint64_t notes = 1 + d.Below(d.OneIn(4) ? 40000 : 2000);
          // Each note takes four bytes, so the most, 40,000, adds 160,000 bytes; the keys cycle
          // through 0 to 127.
          for (uint64_t i = 0; i < notes; ++i) event += Bytes("\x00\x90", 2) + static_cast<char>(i % 128) + '\x40';
          break;
        }
      }
      // Any offset in the track's data will do, its end included, so the event may land inside
      // another and change how the bytes after it read.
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
      // The cap divides 4 MiB by the copy and the file together: 1,000 bytes in a file of 3,000
      // allow 1,048 copies. Once the two exceed 4 MiB it is 0 and nothing is added.
      for (uint64_t i = 0; i < times; ++i) b += copy;
      PutBe(b, 10, static_cast<uint32_t>(Be(b, 10, 2) + times), 2);
      break;
    }
    // The whole file is replaced by a valid header and one chunk whose length, with its 8 header
    // bytes added in 32 bits, wraps round to 4.
    case 7: b = Bytes("MThd\0\0\0\6\0\0\0\1\0\x60", 14) + d.Pick(std::vector<Bytes>{"XXXX", "MTrk"}) + Be32(0xFFFFFFFC); break;
    case 8: {
      // The new track holds 0 to 15 bytes, while its stated length is drawn apart from them and
      // the header's track count stays as it was.
      const Bytes notes(d.Below(16), '\x90');
      b += Bytes("MTrk", 4) + Be32(Interesting32(d, 0, b.size())) + notes;
      break;
    }
    default: AnyDamage(d, b); break;
  }
}

// ---- Bitmaps --------------------------------------------------------------

Bytes Indexed(const Bytes& rgb24, bool fourBits, bool runs) {
  const uint32_t offset = Le(rgb24, 10, 4);
  const int w = static_cast<int32_t>(Le(rgb24, 18, 4)), h = std::abs(static_cast<int32_t>(Le(rgb24, 22, 4)));
  // Any form but a 40-byte header with 24 bits a pixel and sides up to 1,024 comes back unchanged.
  if (Le(rgb24, 14, 4) != 40 || Le(rgb24, 28, 2) != 24 || w <= 0 || w > 1024 || h > 1024) return rgb24;
  const size_t rowIn = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  // `index` reads through a bare pointer, so this check must come first: it proves that all the
  // rows, each padded to four bytes, are there.
  if (offset + rowIn * h > rgb24.size()) return rgb24;
  const int colours = fourBits ? 16 : 256;
  Bytes palette;
  for (int i = 0; i < colours; ++i) {
    // The index is itself the colour: three bits red, three green and two blue in 8 bits; in 4
    // bits, red in bit 0, green in bits 1 and 2, blue in bit 3. `index` must pack them the same
    // way.
    const int r = fourBits ? (i & 1) * 255 : (i >> 5) * 36, g = fourBits ? (i >> 1 & 3) * 85 : (i >> 2 & 7) * 36,
              bl = fourBits ? (i >> 3) * 255 : (i & 3) * 85;
    palette += static_cast<char>(bl), palette += static_cast<char>(g), palette += static_cast<char>(r), palette += '\0';
  }
  // Pixels are stored blue, green, red. Red 200, green 100, blue 50 gives 6, 3 and 0, so 8-bit
  // index 204, whose palette entry is 216, 108, 0.
  auto index = [&](int x, int y) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(rgb24.data()) + offset + rowIn * y + 3 * x;
    return fourBits ? (p[2] >> 7) | (p[1] >> 6) << 1 | (p[0] >> 7) << 3 : (p[2] >> 5) << 5 | (p[1] >> 5) << 2 | p[0] >> 6;
  };
  Bytes pixels;
  for (int y = 0; y < h; ++y) {
    if (!runs) {
      Bytes row;
      // At 4 bits the left pixel takes the high half of the byte, and an odd width leaves the last
      // low half 0.
      for (int x = 0; x < w; x += fourBits ? 2 : 1)
        row += static_cast<char>(fourBits ? index(x, y) << 4 | (x + 1 < w ? index(x + 1, y) : 0) : index(x, y));
      row.resize((row.size() + 3) / 4 * 4, '\0');
      pixels += row;
      continue;
    }
    // Runs are pairs of count and value. The count stays within 1 to 255: it must fit a byte, and
    // a 0 there would begin an escape code.
    for (int x = 0; x < w;) {
      int n = 1;
      while (x + n < w && n < 255 && index(x + n, y) == index(x, y)) ++n;
      const int v = index(x, y);
      pixels += static_cast<char>(n);
      // A 4-bit run alternates the two halves of its byte, so one colour fills both.
      pixels += static_cast<char>(fourBits ? v << 4 | v : v);
      x += n;
    }
    // 00 00 ends a row and 00 01 the picture; the explicit length keeps the zero bytes.
    pixels += Bytes(y + 1 < h ? "\0\0" : "\0\1", 2);
  }
  // The pixels follow both headers and the palette: at 1,078 for 256 colours, at 118 for 16.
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
      // Drawn into a name before the choice of width (18) or height (22), so that the order of
      // draws is fixed.
      const uint32_t side = d.Pick(sides);
      PutLe(b, d.OneIn(2) ? 18 : 22, side, 4);
      break;
    }
    case 2: PutLe(b, 28, d.Pick(std::vector<uint16_t>{0, 1, 2, 4, 8, 15, 16, 24, 32, 48, 64, 0xFFFF}), 2); break;
    case 3: PutLe(b, 30, d.OneIn(4) ? Interesting32(d, 0, b.size()) : static_cast<uint32_t>(d.Below(8)), 4); break;
    case 4: {  // the offset, the header's size, the colours used, the pixels' size
      const size_t at = d.Pick(std::vector<size_t>{10, 14, 46, 34, 2});
      // The header's size is drawn from a list, the other fields from values around what they hold
      // now.
      PutLe(b, at, at == 14 ? d.Pick(std::vector<uint32_t>{0, 12, 16, 40, 52, 56, 64, 108, 124, 0xFFFFFFFF})
                            : Interesting32(d, Le(b, at, 4), b.size()), 4);
      break;
    }
    case 5: {  // run-length codes among the pixels
      // Among them are a jump of 255 both ways, and literal runs that promise 255 or 3 pixels but
      // bring one byte.
      const std::vector<Bytes> codes = {Bytes("\xFF\x01", 2), Bytes("\x00\x02\xFF\xFF", 4), Bytes("\x00\xFF\x01", 3),
                                        Bytes("\x00\x00", 2), Bytes("\x00\x02\x00\x00", 4), Bytes("\x00\x03\x01", 3)};
      if (offset < b.size()) {
        Bytes code = d.Pick(codes);
        // Ten doublings make 1,024 copies, so a code of four bytes grows to 4,096.
        if (d.OneIn(4)) for (int i = 0; i < 10; ++i) code += code;
        Insert(b, offset + d.Below(b.size() - offset + 1), code);
      } else {
        AnyDamage(d, b);
      }
      break;
    }
    case 6:
      // Only a file that ends in the end-of-picture code loses it; others get general damage, so
      // the case is not wasted.
      if (b.size() >= 2 && b.compare(b.size() - 2, 2, Bytes("\0\1", 2)) == 0) b.resize(b.size() - 2);  // no end
      else AnyDamage(d, b);
      break;
    default: AnyDamage(d, b); break;
  }
}

}  // namespace fuzz
