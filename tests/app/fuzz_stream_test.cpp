// The fuzz tool's stream of damaged files (app/fuzz_stream.h): what the
// test command's short run of it reaches past the game's checks.
#include "app/fuzz_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "music/music_files.h"

namespace app_fuzz_stream {

using fuzz::Bytes;

// The chunks of a WAVE or AIFF file a decoder reads into memory, named as
// "LIST INFO" (with an entry), "smpl" (with a loop), "ID3 ", "id3 ",
// "NAME", ...: each whole within the file, found as the game's check walks
// them (each of odd length followed by its pad byte, a WAVE's up to a name
// that is not four printable characters) and not among the chunks it hides
// from the decoder (`hidden`); and "wave read two ways" where a
// WAVE's first format chunk, which libsndfile reads, is not its last, which
// the check reads.
void NoteChunks(const Bytes& b, bool aiff, const std::vector<uint64_t>& hidden, std::set<std::string>& seen) {
  std::vector<Bytes> formats;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    if (!aiff && !std::all_of(id.begin(), id.end(), [](char c) { return c >= ' ' && c <= '~'; })) break;
    const uint64_t length = aiff ? fuzz::Be(b, at + 4, 4) : fuzz::Le(b, at + 4, 4);
    if (at + 8 + length > b.size()) break;
    const Bytes body = b.substr(at + 8, length);
    if (std::find(hidden.begin(), hidden.end(), at) == hidden.end()) {
      if (id == "LIST" && body.size() > 12 && body.compare(0, 4, "INFO") == 0) seen.insert("LIST INFO");
      if (id == "smpl" && body.size() >= 60 && fuzz::Le(body, 28, 4) > 0) seen.insert("smpl");
      if (id == "ID3 " || id == "id3 " || id == "NAME" || id == "AUTH" || id == "ANNO" || id == "(c) ") seen.insert(id);
    }
    if (id == "fmt ") formats.push_back(body);
    at += 8 + length + length % 2;
  }
  if (!aiff && formats.size() > 1 && formats.front() != formats.back()) seen.insert("wave read two ways");
}

// The form (version, layer, rate and channels) and length of the MPEG
// audio frame whose head is at `at`; 0 for none.
size_t FrameAt(const Bytes& b, size_t at, int& form) {
  if (at + 4 > b.size() || static_cast<uint8_t>(b[at]) != 0xFF) return 0;
  const uint8_t h1 = b[at + 1], h2 = b[at + 2], h3 = b[at + 3];
  const int version = h1 >> 3 & 3, layer = h1 >> 1 & 3, bitrate = h2 >> 4, rate = h2 >> 2 & 3;
  if ((h1 & 0xE0) != 0xE0 || version == 1 || layer == 0 || bitrate == 0 || bitrate == 15 || rate == 3) return 0;
  static constexpr int kKbps[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
  };
  const bool one = version == 3;
  const int kbps = kKbps[one ? 3 - layer : layer == 3 ? 3 : 4][bitrate];
  const int hz = (rate == 0 ? 44100 : rate == 1 ? 48000 : 32000) >> (one ? 0 : version == 2 ? 1 : 2);
  const int padding = h2 >> 1 & 1;
  form = version << 6 | layer << 4 | rate << 2 | h3 >> 6;
  if (layer == 3) return static_cast<size_t>((12 * kbps * 1000 / hz + padding) * 4);
  return static_cast<size_t>((layer == 1 && !one ? 72 : 144) * kbps * 1000 / hz + padding);
}

// An MP3 file's frames followed from its first: "mp3 form change" where
// two frames of one form follow two of another, each straight after the one
// before (a change of form, not a frame's head damaged), "mp3 bytes between
// frames" where a frame is followed by bytes that are no frame, and then
// by one.
void NoteFrames(const Bytes& b, std::set<std::string>& seen) {
  std::vector<int> run;  // the forms of the frames that followed each other straight
  for (size_t at = b.find('\xFF'), length; at != Bytes::npos;) {
    int form = 0;
    if ((length = FrameAt(b, at, form)) == 0) break;
    run.push_back(form);
    const size_t n = run.size();
    if (n >= 4 && run[n - 4] == run[n - 3] && run[n - 2] == run[n - 1] && run[n - 3] != run[n - 2])
      seen.insert("mp3 form change");
    size_t next = at + length, again = next;
    while (again < b.size() && FrameAt(b, again, form) == 0) ++again;
    if (again != next && again < b.size()) {
      seen.insert("mp3 bytes between frames");
      run.clear();
    }
    at = again < b.size() ? again : Bytes::npos;
  }
}

std::set<std::string> ReachedPastTheCheck(uint64_t seed, int64_t cases) {
  // Only the MIDI and picture cases draw from the shipped files.
  fuzz::Seeds seeds;
  seeds.midi = {Bytes("MThd")};
  seeds.bmp = {Bytes("BM")};
  std::set<std::string> seen;
  for (int64_t n = 0; n < cases; ++n) {
    const fuzz::Kind drawn = fuzz::CaseKind(seed, n);
    if (drawn != fuzz::Kind::Wave && drawn != fuzz::Kind::Mp3) continue;
    fuzz::Kind kind;
    const Bytes b = fuzz::MakeCase(seeds, seed, n, kind);
    const music::SampledMusic checked = music::CheckSampledMusic(
        [&](uint64_t at, size_t size) { return at < b.size() ? b.substr(static_cast<size_t>(at), size) : Bytes(); },
        b.size());
    switch (checked.kind) {
      case music::SampledKind::Wave:
        NoteChunks(b, false, checked.hidden, seen);
        if (checked.encoding == music::SampleEncoding::ImaAdpcm) seen.insert("IMA ADPCM");
        if (checked.encoding == music::SampleEncoding::MsAdpcm) seen.insert("MS ADPCM");
        if (checked.encoding == music::SampleEncoding::Gsm610) seen.insert("GSM 6.10");
        break;
      case music::SampledKind::Aiff: NoteChunks(b, true, checked.hidden, seen); break;
      case music::SampledKind::Mp3: NoteFrames(b, seen); break;
      case music::SampledKind::None: break;
    }
  }
  return seen;
}

// Each chunk the game's check of a sampled file knows, the MP3 files a
// decoder is to follow from form to form and the WAVE files that read as
// two sounds (a format after the sample data) reach the decoder in the test
// command's run (the ctest entry `fuzz`), past the check: one that no case
// carries whole is never tried by a library at all.
TEST(FuzzStream, TheTestCommandsRunReachesTheDecodersWithEveryChunkTheCheckKnows) {
  const std::set<std::string> seen = ReachedPastTheCheck(VORLANIS_FUZZ_TEST_SEED, VORLANIS_FUZZ_TEST_CASES);
  for (const char* want : {"LIST INFO", "smpl", "ID3 ", "id3 ", "NAME", "AUTH", "ANNO", "(c) ", "mp3 form change",
                           "mp3 bytes between frames", "wave read two ways", "IMA ADPCM", "MS ADPCM", "GSM 6.10"})
    EXPECT_TRUE(seen.count(want)) << want;
}

}  // namespace app_fuzz_stream
