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
// open: its size then is all that is ever read of it, and a read that finds
// it changed since (its size or its times of change another, as when a
// player copies a new music set over it, cuts it or grows it) gives nothing,
// so that no decoder takes part of one file for part of another. Its reads are served from a read-ahead of its own, one read
// of the file for the many small ones a decoder makes (libsndfile reads a
// block at a time, and an IMA ADPCM block may hold one frame; libmpg123
// looks for a frame past junk a byte at a time), so that what a piece costs
// is set by its sound, not by how its file is cut; each read of the file is
// followed by a look at it. Closes its descriptor.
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
  // The read-ahead dropped: a new pass reads the file anew.
  void ReadAnew() { aheadSize_ = 0; }
  uint64_t Size() const { return size_; }
  // A read found the file changed since the open.
  bool Changed() const { return changed_; }
  // `path` names the file still, and neither a read nor a look at it now
  // finds it changed since the open.
  bool StillAt(const std::string& path);
  // Bytes read from the file itself since it was opened, and its reads.
  uint64_t BytesRead() const { return bytesRead_; }
  uint64_t Reads() const { return reads_; }

 private:
  int64_t ReadFile(uint64_t at, void* to, uint64_t n);
  // Whether the file is as it was at the open, by a look at it now.
  bool AsOpened() const;

  int fd_;
  struct stat opened_ {};
  uint64_t size_ = 0;
  bool changed_ = false;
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
