#pragma once
// The decoders of a player's sampled music, each reading the file's
// descriptor itself on the thread that renders. Internal to sound/.
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/sampled_piece.h"
#include "music/music_files.h"

namespace con::detail {

// A file opened by the one opener, read by position only, as it was at the
// open: its size then is all that is ever read of it. It is judged changed
// by its bytes, never by its times: a touch, a change of owner or rights, a
// new link or the same bytes written again leave it as it was, and so does
// growth past that size (a recording still going, a download), which its
// next pass takes up. A read of the file that comes back short of that size
// (the file cut or emptied), or after which its bytes before its sound no
// longer read as they first did or its name no longer names it (a new music
// set copied over it, another file renamed over it, the file removed) finds
// it changed and gives nothing, so that no decoder takes part of one file
// for part of another. Its reads are served from a read-ahead of its own,
// one read of the file for the many small ones a decoder makes (libsndfile
// reads a block at a time, and an IMA ADPCM block may hold one frame;
// libmpg123 looks for a frame past junk a byte at a time), so that what a
// piece costs is set by its sound, not by how its file is cut, and so is
// the look that follows each read of the file: a read of a few KiB and a
// look at its name, once a read-ahead. Closes its descriptor.
class SampledFile {
 public:
  // The bytes one read of the file takes ahead; a read of as many or more
  // goes straight to the file.
  static constexpr uint64_t kReadAhead = 64 * 1024;
  // The most of its bytes before its sound that each read of the file reads
  // again: a WAVE's header and chunks before its sound, or an MP3's tags,
  // may run to megabytes, and their first bytes name what follows.
  static constexpr uint64_t kMostHeld = 4 * 1024;
  explicit SampledFile(int fd);
  ~SampledFile();
  SampledFile(const SampledFile&) = delete;
  SampledFile& operator=(const SampledFile&) = delete;
  // Up to `n` bytes from `at` (fewer past the size): how many, or -1.
  int64_t ReadAt(uint64_t at, void* to, uint64_t n);
  // The read-ahead dropped: a new pass reads the file anew.
  void ReadAnew() { aheadSize_ = 0; }
  uint64_t Size() const { return size_; }
  // From now on, each read of the file is followed by a look at its first
  // `before` bytes (its bytes before its sound, as the check found them; at
  // most kMostHeld), which must read as they did at its first read, and at
  // `path`, which must name it still. Until then (the check's reads), a read
  // finds it changed only where it comes back short.
  void Hold(const std::string& path, uint64_t before);
  // A read found the file changed since the open.
  bool Changed() const { return changed_; }
  // Its next pass would play what this one did: no read found it changed,
  // its size is still the open's and its name names it still.
  bool AsOpened() const;
  // Bytes read from the file itself since it was opened, and its reads.
  uint64_t BytesRead() const { return bytesRead_; }
  uint64_t Reads() const { return reads_; }

 private:
  // A read of the file itself, counted.
  int64_t Read(uint64_t at, void* to, uint64_t n);
  // One that may serve the decoder: nothing where it finds the file changed.
  int64_t ReadFile(uint64_t at, void* to, uint64_t n);
  // Whether its bytes before its sound read as at first (`first`, where the
  // read just made began with them; else read again) and its name is its own.
  bool Unchanged(const char* first);
  // Whether the path it is held to (if any) names it still.
  bool Named() const;

  int fd_;
  struct stat opened_ {};
  uint64_t size_ = 0;
  bool changed_ = false;
  std::string path_;           // "" until it is held
  std::string first_, again_;  // its first bytes as first read, and as read again
  uint64_t held_ = 0;          // of them, those before its sound
  std::vector<char> ahead_;
  uint64_t aheadAt_ = 0, aheadSize_ = 0;  // where in the file, and the bytes it holds
  uint64_t bytesRead_ = 0, reads_ = 0;
};

// Null with `why` set when the library cannot decode the file, or (while
// decoders are held to the check) when what it reads of the sound is not
// what the game's check found in `checked`: of a WAVE or an AIFF, what
// libsndfile reads of its format, where its samples start and their
// frames; of an MP3, the channels and rate libmpg123 starts at. libsndfile
// is shown the file without the chunks the check hid (`checked.hidden`).
std::unique_ptr<SampledDecoder> OpenSndfileDecoder(std::unique_ptr<SampledFile> file,
                                                   const music::SampledMusic& checked, std::string& why);
std::unique_ptr<SampledDecoder> OpenMpegDecoder(std::unique_ptr<SampledFile> file, const music::SampledMusic& checked,
                                                std::string& why);

}  // namespace con::detail
