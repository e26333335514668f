#pragma once
// The decoders of a player's sampled music, each reading the file's
// descriptor itself on the thread that renders. Internal to sound/.
#include <cstdint>
#include <memory>
#include <string>

#include "sound/sampled_piece.h"
#include "music/music_files.h"

namespace con::detail {

// A file opened by the one opener, read by position only; the size seen at
// the open is all that is ever read of it. Closes its descriptor.
class SampledFile {
 public:
  SampledFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  ~SampledFile();
  SampledFile(const SampledFile&) = delete;
  SampledFile& operator=(const SampledFile&) = delete;
  // Up to `n` bytes from `at` (fewer past the size): how many, or -1.
  int64_t ReadAt(uint64_t at, void* to, uint64_t n);
  uint64_t Size() const { return size_; }
  uint64_t BytesRead() const { return bytesRead_; }
  uint64_t Reads() const { return reads_; }

 private:
  int fd_;
  uint64_t size_;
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
