#pragma once
// A player's sampled music file as the pass that plays it reads it: by
// position, through a read-ahead, each read followed by a look at whether
// the file changed. Internal to sound/.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "music/music_files.h"

namespace con::detail {

// A file opened by the one opener, read by position only, as it was at the
// open: its size then is all that is ever read of it. A change to it is
// found by what the system says of it and judged by its bytes. Each read of
// the file is followed by one look at its size, its times (of its last
// change and of its last change of status) and the file its name names;
// where none moved since the last look, it plays on without another read.
// Where one moved, what the decoder has taken of it is read again: all its
// bytes before its sound that the decoder took (a WAVE's or an AIFF's
// header and chunks, an MP3's tag head and first frame's head, however far
// into the file), those it took of the read-ahead's last read (of a read
// straight to the file, its last kReadAhead bytes), and, where its size or
// times moved, a sample of what the pass took of its sound before: the
// first kSampleBytes of the sound's first kReadAhead bytes, of each of the
// last kRecentSamples read-aheads and of those a power of two of them
// further back, so that what a look reads stays bounded however long the
// file. The read just made has nothing earlier to be held to, and is given
// only where the file as it is now holds that sample of what the pass has
// taken of it, so that playing on sounds as the file now played from its
// start would: another piece copied over it is found whatever the two hold
// over the read before (a pause alike in both), but for one that holds
// what this one held at every byte sampled. Where they read as
// they did, the change left its sound as it was: a touch, a change of owner
// or rights, a new link, an attribute, the same bytes written again, or
// growth past that size (a recording still going, a download), which its
// next pass takes up; and so did one whose header differs only in the
// figures a WAVE or an AIFF keeps of itself, each grown (a recording whose
// writer keeps its header whole as it grows). A read that comes back short
// of that size (the file cut or emptied), or whose look finds its name
// naming another file or none (another file renamed over it, the file
// removed) or what was taken reading otherwise (a new set copied over it,
// through any of its names, or its sound or its header rewritten in place,
// a figure of itself shrunk among them), finds it changed and gives
// nothing, so that no decoder takes part of one file for part of another.
// Times too close to the clock to tell a later change from the
// last (a change within the clock's tick, a file system of coarse times,
// another machine's clock) are not yet settled, and the look reads again
// all the same. Its reads are served from a read-ahead of its own,
// one read of the file for the many small ones a decoder makes (libsndfile
// reads a block at a time, and an IMA ADPCM block may hold one frame;
// libmpg123 looks for a frame past junk a byte at a time), so that what a
// piece costs is set by its sound, not by how its file is cut, and so is
// the look that follows each read of the file. Closes its descriptor.
class SampledFile {
 public:
  // The bytes one read of the file takes ahead; a read of as many or more
  // goes straight to the file.
  static constexpr uint64_t kReadAhead = 64 * 1024;
  explicit SampledFile(int fd);
  ~SampledFile();
  SampledFile(const SampledFile&) = delete;
  SampledFile& operator=(const SampledFile&) = delete;
  // Up to `n` bytes from `at` (fewer past the size): how many, or -1.
  int64_t ReadAt(uint64_t at, void* to, uint64_t n);
  // The read-ahead and the pass's samples dropped: a new pass reads the
  // file anew.
  void ReadAnew();
  uint64_t Size() const { return size_; }
  // From now on, each read of the file is followed by a look at it, and at
  // `path`, which must name it still; its bytes before its sound are those
  // before the sound the check found, `checked` (of an MP3, its first
  // frame's head too). Until then (the check's reads), a read finds it
  // changed only where it comes back short.
  void Hold(const std::string& path, const music::SampledMusic& checked);
  // A read found the file changed since the open.
  bool Changed() const { return changed_; }
  // Its next pass would play what this one did: no read found it changed,
  // a look finds what the pass took of it as it was, and its size and the
  // figures it keeps of itself are still the open's.
  bool AsOpened();
  // Bytes read from the file itself since it was opened, and its reads.
  uint64_t BytesRead() const { return bytesRead_; }
  uint64_t Reads() const { return reads_; }

 private:
  // Bytes read from the file, where, and of them those given.
  struct Block {
    std::vector<char> bytes;
    uint64_t at = 0, size = 0;
    uint64_t from = 0, to = 0;  // in `bytes`
  };
  // Bytes before its sound the decoder took, and where.
  struct Span {
    uint64_t at;
    std::string bytes;
  };
  // The bytes a sample of its sound holds: a bit of `taken` for each.
  static constexpr uint64_t kSampleBytes = 64;
  // The read-aheads before the read just made whose samples a look that
  // found the file moved reads again each, before it goes back by powers of
  // two.
  static constexpr uint64_t kRecentSamples = 16;
  // Of those bytes of its sound, the ones the pass took.
  struct Sample {
    uint64_t taken = 0;  // a bit a byte, the first the lowest
    char bytes[kSampleBytes];
  };
  // A read of the file itself, counted.
  int64_t Read(uint64_t at, void* to, uint64_t n);
  // One that may serve the decoder, after the read-ahead's last bytes were
  // `taken`: nothing where it finds the file changed.
  int64_t ReadFile(uint64_t at, void* to, uint64_t n, const Block& taken);
  // Of `n` bytes given from `at`, those before its sound, kept with those
  // taken before, and those of its sound a sample holds.
  void Take(uint64_t at, const void* bytes, uint64_t n);
  // Whether the file is as the pass took it, `taken` its last read: what
  // the system says of it, and where that moved, its bytes.
  bool Look(const Block& taken);
  // Whether its bytes before its sound, `taken` and the pass's samples read
  // as they did.
  bool ReadsAsTaken(const Block& taken, bool moved);
  // Whether the path it is held to (if any) names it still.
  bool Named() const;

  int fd_;
  struct stat opened_ {}, seen_ {};  // at the open, and at the last look
  bool settled_ = false;             // a change since the last look shows in its times
  uint64_t size_ = 0;
  bool changed_ = false;
  std::string path_;                 // "" until it is held
  music::SampledMusic checked_;      // what the check found of it, once it is held
  uint64_t before_ = 0;              // where its sound starts, once it is held
  bool grown_ = false;               // a look found the figures it keeps of itself grown
  std::vector<Span> spans_;          // its bytes before its sound the decoder took
  std::vector<Sample> samples_;      // of its sound from before_ on, one each kReadAhead bytes
  Block ahead_, taken_;              // the read-ahead, and its bytes before its last read
  std::vector<char> again_;          // the bytes read again
  uint64_t bytesRead_ = 0, reads_ = 0;
};

}  // namespace con::detail
