// The damage of a player's own sampled music: the WAVE, AIFF and MP3 files
// the tool makes, their headers, the chunks a decoder reads into memory and
// the frames' forms.
#include "app/fuzz_damage.h"

namespace fuzz {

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

namespace {

// What of a chunk may say more or less than it holds: anything (its
// length, its entries' lengths and ends, its count of loops, its body cut
// short); only something inside it, one entry or its count of loops, its
// length true, so that the chunks after it are where they were; or nothing.
enum class Lies { Anything, Inside, Nothing };

// A chunk a decoder reads into memory: a LIST (an INFO list of entries,
// each a head, a length and a text), a smpl chunk (a count of loops and the
// loops), an ID3 tag; or an AIFF's name, author, annotation or copyright.
// An ID3 tag's sizes and a loop's ends are anything, whatever it says.
Bytes MemoryChunk(Draws& d, bool aiff, Lies lies) {
  const bool any = lies == Lies::Anything, inside = lies == Lies::Inside;
  Bytes body, id;
  if (aiff) {
    id = d.Pick(std::vector<Bytes>{"NAME", "AUTH", "ANNO", "(c) "});
    body = Bytes(d.Below(any ? 8 : 24), 'x');
  } else {
    switch (d.Below(3)) {
      case 0: {
        id = "LIST";
        body = any && d.OneIn(4) ? Bytes("INF", d.Below(4)) : Bytes("INFO");
        const uint64_t entries = d.Below(any ? 3 : 5), liar = inside ? d.Below(entries) : entries;
        for (uint64_t i = 0; i < entries; ++i) {
          // The entry that lies inside: without its text's end, or of a length not its text's.
          const uint64_t lie = i == liar ? 1 + d.Below(2) : 0;
          const bool ended = any ? d.OneIn(2) : lie != 1;
          const Bytes text = Bytes(d.Below(6), 'x') + (ended ? Bytes(1, '\0') : Bytes());
          const bool trueLength = any ? d.OneIn(2) : lie != 2;
          const uint32_t length = trueLength ? static_cast<uint32_t>(text.size()) : Interesting32(d, 0, text.size());
          body += d.Pick(std::vector<Bytes>{"INAM", "IART", "IALB", "BCPR", "ICMT"}) + Le32(length) + text +
                  (!any && text.size() % 2 ? Bytes(1, '\0') : Bytes());
        }
        if (any) body.resize(body.size() - std::min<uint64_t>(body.size(), d.Below(3) ? 0 : d.Below(8)));
        break;
      }
      case 1: {
        id = "smpl";
        const uint32_t loops = static_cast<uint32_t>(d.Below(3));
        const bool trueCount = any ? d.OneIn(2) : !inside;
        body = Bytes(28, '\0') + Le32(trueCount ? loops : Interesting32(d, loops, 0)) + Le32(0);
        for (uint32_t i = 0; i < loops; ++i) {
          const uint32_t plays = static_cast<uint32_t>(d.Below(3));
          const uint32_t end = static_cast<uint32_t>(d.Below(3000));
          const uint32_t start = static_cast<uint32_t>(d.Below(3000));
          body += Le32(i) + Le32(0) + Le32(start) + Le32(end) + Le32(0) + Le32(plays);
        }
        if (any) body.resize(body.size() - std::min<uint64_t>(body.size(), d.Below(3) ? 0 : d.Below(40)));
        break;
      }
      default:
        id = d.OneIn(2) ? "ID3 " : "id3 ";
        const uint32_t frameSize = static_cast<uint32_t>(d.Next() & 0x7F7F7F7F);
        const uint32_t tagSize = static_cast<uint32_t>(d.Next() & 0x7F7F7F7F);
        body = Bytes("ID3\x04\x00\x00", 6) + Le32(tagSize) + "TIT2" + Le32(frameSize) + Bytes("\0\0\0x", 4);
        body.resize(d.Below(body.size() + 1));
        break;
    }
  }
  const uint32_t length = any && d.OneIn(3) ? Interesting32(d, static_cast<uint32_t>(body.size()), 0)
                                            : static_cast<uint32_t>(body.size());
  const bool pad = body.size() % 2 && (!any || d.OneIn(2));
  return id + (aiff ? Be32(length) : Le32(length)) + body + (pad ? Bytes(1, '\0') : Bytes());
}

}  // namespace

Bytes CarriedChunk(Draws& d, bool aiff) { return MemoryChunk(d, aiff, d.OneIn(3) ? Lies::Inside : Lies::Nothing); }

void WaveDamage(Draws& d, Bytes& b) {
  // fmt fields at 20 tag, 22 channels, 24 rate, 28 byte rate, 32 align, 34 bits.
  switch (d.Below(10)) {
    case 0: PutLe(b, 22, d.Pick(std::vector<uint16_t>{0, 1, 2, 8, 9, 255, 0xFFFF}), 2); break;
    case 1: {
      const std::vector<uint32_t> rates = {0, 1, 2, 7999, 8000, 192000, 192001, 0x7FFFFFFF, 0xFFFFFFFF};
      const uint32_t rate = d.OneIn(4) ? Interesting32(d, 22050, b.size()) : d.Pick(rates);
      PutLe(b, d.OneIn(2) ? 24 : 28, rate, 4);
      break;
    }
    case 2: PutLe(b, 34, d.Pick(std::vector<uint16_t>{0, 1, 4, 7, 8, 12, 16, 20, 24, 32, 33, 64, 0xFFFF}), 2); break;
    case 3: PutLe(b, 20, d.Pick(std::vector<uint16_t>{0, 1, 2, 3, 6, 7, 0x11, 0x50, 0x55, 0xFFFE, 0xFFFF}), 2); break;
    case 4: PutLe(b, 32, Interesting16(d, 4), 2); break;
    case 5: PutLe(b, 40, Interesting32(d, Le(b, 40, 4), b.size()), 4); break;  // the data's length
    case 6: {
      const uint32_t length = Interesting32(d, Le(b, 16, 4), b.size());
      PutLe(b, d.OneIn(2) ? 16 : 4, length, 4);
      break;
    }
    case 7: {  // a chunk of its own before the data, of any length
      Insert(b, 36, "LIST" + Le32(Interesting32(d, 4, b.size())) + "INFO");
      break;
    }
    case 8: {  // before the format or after the data
      const Bytes chunk = MemoryChunk(d, false, Lies::Anything);
      Insert(b, d.OneIn(2) ? 12 : b.size(), chunk);
      break;
    }
    default: AnyDamage(d, b); break;
  }
}

Bytes BlocksWave(Draws& d) {
  // 0: IMA ADPCM, 1: MS ADPCM, 2: GSM 6.10.
  const uint64_t encoding = d.Below(3);
  const uint32_t channels = encoding == 2 ? 1 : 1 + static_cast<uint32_t>(d.Below(2));
  const uint32_t rate = d.Pick(std::vector<uint32_t>{8000, 22050, 44100, 192000});
  // A block's bytes past each channel's head (IMA ADPCM's 4, MS ADPCM's 7),
  // whose every byte holds two frames of one channel; as few as its
  // encoding allows half the time.
  const bool smallest = d.OneIn(2);
  uint32_t align = 65, frames = 320, tag = 0x31, bits = 0;
  Bytes extra;
  if (encoding == 0) {
    const uint32_t words = smallest ? 0 : d.Pick(std::vector<uint32_t>{1, 2, 63, 255});
    align = 4 * channels * (1 + words);
    frames = 8 * words + 1;
    tag = 0x11;
    bits = 4;
  } else if (encoding == 1) {
    // At least seven frames a channel: a byte past the head of one, six of two.
    const uint32_t bytes = smallest ? (channels == 1 ? 3 : 12) : d.Pick(std::vector<uint32_t>{57, 249, 505});
    align = 7 * channels + bytes;
    frames = 2 + 2 * bytes / channels;
    tag = 2;
    bits = 4;
    // Its seven coefficients, as its writers put them.
    extra = Bytes("\x07\x00", 2);
    for (const uint32_t c : {256u, 0u, 512u, 0xFF00u, 0u, 0u, 192u, 64u, 240u, 0u, 460u, 0xFF30u, 392u, 0xFF18u})
      extra += Bytes{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  }
  // A tenth of a second of it, the bytes drawn.
  const uint32_t blocks = (rate / 10 + frames - 1) / frames;
  Bytes data(static_cast<size_t>(blocks) * align, '\0');
  for (char& c : data) c = static_cast<char>(d.Next());
  const Bytes format = Bytes{static_cast<char>(tag), '\0', static_cast<char>(channels), '\0'} + Le32(rate) +
                       Le32(static_cast<uint32_t>(uint64_t{rate} * align / frames)) +
                       Bytes{static_cast<char>(align & 0xFF), static_cast<char>(align >> 8), static_cast<char>(bits), '\0',
                             static_cast<char>(2 + extra.size()), '\0', static_cast<char>(frames & 0xFF),
                             static_cast<char>(frames >> 8)} +
                       extra;
  return "RIFF" + Le32(static_cast<uint32_t>(4 + 8 + format.size() + 8 + data.size())) + "WAVEfmt " +
         Le32(static_cast<uint32_t>(format.size())) + format + "data" + Le32(static_cast<uint32_t>(data.size())) + data;
}

Bytes TwoWayWave(Draws& d, const Bytes& wave) {
  const uint32_t odd = 1 + 2 * static_cast<uint32_t>(d.Below(8));
  Bytes b = wave.substr(0, 12) + "junk" + Le32(odd) + Bytes(odd, 'x');
  if (d.OneIn(3)) {
    b += wave.substr(12);
    PutLe(b, 4, static_cast<uint32_t>(b.size() - 8), 4);
    return b;
  }
  b += static_cast<char>(d.Below(256));  // the pad byte
  const uint32_t channels = d.Pick(std::vector<uint32_t>{1, 2, 8, 9});
  const uint32_t bits = d.Pick(std::vector<uint32_t>{8, 16});
  const uint32_t rate = d.Pick(std::vector<uint32_t>{8000, 22050, 44100, 192000, 192001, 1'000'000, 11'289'600});
  const uint32_t align = channels * bits / 8;
  b += "fmt " + Le32(16) + Bytes("\x01\x00", 2) + Bytes(2, '\0') + Le32(rate) + Le32(rate * align) + Bytes(4, '\0');
  PutLe(b, b.size() - 14, channels, 2);
  PutLe(b, b.size() - 4, align, 2);
  PutLe(b, b.size() - 2, bits, 2);
  // `wave`'s samples, from after its 44-byte head, and the silence.
  const Bytes samples = wave.substr(44) + Bytes(d.Pick(std::vector<size_t>{0, 40000, 400000}), '\0');
  b += "data" + Le32(static_cast<uint32_t>(samples.size())) + samples + wave.substr(12, 24);
  PutLe(b, 4, static_cast<uint32_t>(b.size() - 8), 4);
  return b;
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
    case 1: {
      const uint32_t value = Interesting32(d, 0, b.size());
      PutBe(b, d.Pick(std::vector<size_t>{28, 30, 34}), value, 2);
      break;
    }
    case 2: PutBe(b, 26, Interesting16(d, 16), 2); break;
    case 3: {
      const uint32_t length = Interesting32(d, Be(b, 42, 4), b.size());
      PutBe(b, d.Pick(std::vector<size_t>{4, 16, 42}), length, 4);
      break;
    }
    case 4: PutBe(b, 46, Interesting32(d, 0, b.size()), 4); break;
    case 5: {  // before the samples or after
      const Bytes chunk = MemoryChunk(d, true, Lies::Anything);
      Insert(b, d.OneIn(2) ? 38 : b.size(), chunk);
      break;
    }
    default: AnyDamage(d, b); break;
  }
}

// ---- MP3 ------------------------------------------------------------------

namespace {

// The forms of silent frame the MP3 files are made of: a frame's head and
// its length (144 times the bit rate over the rate for MPEG-1 layers II and
// III, 72 times for MPEG-2 and 2.5 layer III, 4 times the whole of 12 times
// for layer I).
struct Mp3Form {
  Bytes head;
  size_t length;
};
const std::vector<Mp3Form>& Mp3Forms() {
  static const std::vector<Mp3Form> forms = {
      {Bytes("\xFF\xFB\x90\x64", 4), 417},  // MPEG-1 layer III, 128 kbit/s at 44,100 Hz, joint stereo
      {Bytes("\xFF\xFB\x94\x64", 4), 384},  // at 48,000 Hz
      {Bytes("\xFF\xFB\x98\x64", 4), 576},  // at 32,000 Hz
      {Bytes("\xFF\xFB\x90\xC4", 4), 417},  // one channel
      {Bytes("\xFF\xF3\x80\x64", 4), 208},  // MPEG-2 layer III, 64 kbit/s at 22,050 Hz
      {Bytes("\xFF\xE3\x40\x64", 4), 208},  // MPEG-2.5 layer III, 32 kbit/s at 11,025 Hz
      {Bytes("\xFF\xFD\x80\x64", 4), 417},  // MPEG-1 layer II, 128 kbit/s at 44,100 Hz
      {Bytes("\xFF\xFF\x40\x64", 4), 136},  // MPEG-1 layer I, 128 kbit/s at 44,100 Hz
  };
  return forms;
}

Bytes Mp3Frame(const Mp3Form& form) { return form.head + Bytes(form.length - 4, '\0'); }

}  // namespace

Bytes SmallMp3() {
  Bytes b;
  for (int i = 0; i < 10; ++i) b += Mp3Frame(Mp3Forms()[0]);
  return b;
}

Bytes ChangingMp3(Draws& d) {
  // The first two frames alike, as a decoder looks for them (and the game's
  // check with it), then any form from frame to frame, and now and then
  // bytes that are no frame between two: a few at random, or a frame's head
  // and nothing of its frame.
  const std::vector<Mp3Form>& forms = Mp3Forms();
  const Mp3Form* form = &d.Pick(forms);
  Bytes b = Mp3Frame(*form) + Mp3Frame(*form);
  for (uint64_t i = 0, n = 4 + d.Below(12); i < n; ++i) {
    if (d.OneIn(3)) form = &d.Pick(forms);
    if (d.OneIn(5)) {
      if (d.OneIn(3)) {
        b += d.Pick(forms).head;
      } else {
        for (uint64_t j = 0, junk = 1 + d.Below(64); j < junk; ++j) b += static_cast<char>(d.Next());
      }
    }
    b += Mp3Frame(*form);
  }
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
    case 3: {
      const char last = static_cast<char>(d.Next());
      const char third = static_cast<char>(d.Next());
      Insert(b, frame, Bytes("\xFF\xFB", 2) + third + last);
      break;
    }
    default: AnyDamage(d, b); break;
  }
}

}  // namespace fuzz
