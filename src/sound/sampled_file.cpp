#include "sound/sampled_file.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace con::detail {

namespace {

int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// Whether a change after a look at the clock, `clock`, shows in the file's
// times, whose last change is `changed`: a change is given the time of the
// clock's last tick, cut to the step of the file system's times, which is
// as fine as the time's nanoseconds show (a time of a whole second may be
// one of FAT's two-second steps). A time within a step of the clock's, or
// past it (another machine's clock), is not yet settled.
bool Settled(const timespec& changed, const timespec& clock) {
  int64_t step = 1;
  if (changed.tv_nsec == 0)
    step = 2'000'000'000;
  else
    while (changed.tv_nsec % (step * 10) == 0) step *= 10;
  return Nanoseconds(changed) + step <= Nanoseconds(clock);
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

SampledFile::SampledFile(int fd) : fd_(fd) {
  timespec clock{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &clock);
  if (::fstat(fd_, &opened_) == 0 && opened_.st_size > 0) size_ = static_cast<uint64_t>(opened_.st_size);
  seen_ = opened_;
  settled_ = Settled(opened_.st_ctim, clock);
  ahead_.bytes.resize(kReadAhead);
  taken_.bytes.resize(kReadAhead);
}

SampledFile::~SampledFile() { ::close(fd_); }

void SampledFile::Hold(const std::string& path, const music::SampledMusic& checked) {
  path_ = path;
  checked_ = checked;
  before_ = checked.dataAt + (checked.kind == music::SampledKind::Mp3 ? 4 : 0);
  samples_.resize(size_ > before_ ? (size_ - before_ + kReadAhead - 1) / kReadAhead : 0);
}

void SampledFile::ReadAnew() {
  ahead_.size = ahead_.to = taken_.size = taken_.to = 0;
  for (Sample& s : samples_) s.taken = 0;
}

void SampledFile::Take(uint64_t at, const void* bytes, uint64_t n) {
  const char* b = static_cast<const char*>(bytes);
  for (uint64_t k = at > before_ ? (at - before_) / kReadAhead : 0; k < samples_.size(); ++k) {
    const uint64_t from = before_ + k * kReadAhead;
    if (from >= at + n) break;
    for (uint64_t p = std::max(from, at); p < std::min(from + kSampleBytes, at + n); ++p) {
      samples_[k].bytes[p - from] = b[p - at];
      samples_[k].taken |= uint64_t{1} << (p - from);
    }
  }
  if (at >= before_) return;
  n = std::min(n, before_ - at);
  for (Span& s : spans_) {
    const uint64_t end = s.at + s.bytes.size();
    if (at < s.at || at > end) continue;
    if (at + n > end) s.bytes.append(b + (end - at), at + n - end);
    return;
  }
  spans_.push_back({at, std::string(b, n)});
}

bool SampledFile::Named() const {
  struct stat named;
  return path_.empty() ||
         (::stat(path_.c_str(), &named) == 0 && named.st_dev == opened_.st_dev && named.st_ino == opened_.st_ino);
}

bool SampledFile::AsOpened() { return !changed_ && Look(ahead_) && !grown_ && seen_.st_size == opened_.st_size; }

int64_t SampledFile::ReadAt(uint64_t at, void* to, uint64_t n) {
  if (at >= size_) return 0;
  n = std::min(n, size_ - at);
  if (at < ahead_.at || at + n > ahead_.at + ahead_.size) {
    std::swap(ahead_, taken_);
    if (n >= kReadAhead) {
      const int64_t got = ReadFile(at, to, n, taken_);
      // The read-ahead serves none of it, but keeps its last bytes, given,
      // for the next look to read again.
      ahead_.at = at + n - kReadAhead;
      ahead_.size = ahead_.from = 0;
      ahead_.to = got > 0 ? kReadAhead : 0;
      if (got <= 0) return got;
      std::memcpy(ahead_.bytes.data(), static_cast<const char*>(to) + n - kReadAhead, kReadAhead);
      Take(at, to, n);
      return got;
    }
    const int64_t got = ReadFile(at, ahead_.bytes.data(), std::min(kReadAhead, size_ - at), taken_);
    ahead_.at = at;
    ahead_.size = got > 0 ? static_cast<uint64_t>(got) : 0;
    ahead_.from = ahead_.size;
    ahead_.to = 0;
    if (got <= 0) return got;
    n = std::min(n, ahead_.size);
  }
  const uint64_t from = at - ahead_.at;
  std::memcpy(to, ahead_.bytes.data() + from, n);
  ahead_.from = std::min(ahead_.from, from);
  ahead_.to = std::max(ahead_.to, from + n);
  Take(at, to, n);
  return static_cast<int64_t>(n);
}

int64_t SampledFile::Read(uint64_t at, void* to, uint64_t n) {
  ssize_t got = 0;
  do {
    got = ::pread(fd_, to, n, static_cast<off_t>(at));
    ++reads_;
  } while (got < 0 && errno == EINTR);
  if (got > 0) bytesRead_ += static_cast<uint64_t>(got);
  return got;
}

int64_t SampledFile::ReadFile(uint64_t at, void* to, uint64_t n, const Block& taken) {
  const int64_t got = Read(at, to, n);
  if (got < 0) return got;
  // What was read may be part of the file as it was and part of what it
  // is now: nothing of it is given.
  if (static_cast<uint64_t>(got) < n || (!path_.empty() && !Look(taken))) {
    changed_ = true;
    return 0;
  }
  return got;
}

bool SampledFile::Look(const Block& taken) {
  // The clock before the file: a change after this look is given its time
  // or a later one.
  timespec clock{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &clock);
  struct stat now;
  if (::fstat(fd_, &now) != 0 || !Named()) return false;
  const bool moved = now.st_size != seen_.st_size || !SameTime(now.st_mtim, seen_.st_mtim) ||
                     !SameTime(now.st_ctim, seen_.st_ctim);
  if (!settled_ || moved) {
    if (!ReadsAsTaken(taken, moved)) return false;
    seen_ = now;
  }
  settled_ = Settled(now.st_ctim, clock);
  return true;
}

bool SampledFile::ReadsAsTaken(const Block& taken, bool moved) {
  // `n` bytes from `at` into again_, or false where the file holds fewer.
  const auto readAgain = [this](uint64_t at, uint64_t n) {
    again_.resize(n);
    return Read(at, again_.data(), n) == static_cast<int64_t>(n);
  };
  const auto readsAs = [&](uint64_t at, const char* bytes, uint64_t n) {
    return readAgain(at, n) && std::memcmp(again_.data(), bytes, n) == 0;
  };
  // Its bytes before its sound may differ in the figures it keeps of
  // itself, each grown, as a recording still going rewrites them: it plays
  // on, and its next pass takes up what it holds.
  const auto spanReadsAs = [&](const Span& s) {
    if (!readAgain(s.at, s.bytes.size())) return false;
    const std::string_view now(again_.data(), again_.size());
    if (now == s.bytes) return true;
    if (!music::OnlyGrew(checked_, s.at, s.bytes, now)) return false;
    grown_ = true;
    return true;
  };
  // A sample is read again up to its last byte taken, and held to those.
  const auto sampleReadsAs = [&](uint64_t at, const Sample& s) {
    const uint64_t n = static_cast<uint64_t>(std::bit_width(s.taken));
    if (!readAgain(at, n)) return false;
    for (uint64_t i = 0; i < n; ++i)
      if ((s.taken >> i & 1) && again_[i] != s.bytes[i]) return false;
    return true;
  };
  // Of the last read, only its sound: its bytes before the sound are the
  // spans'.
  const uint64_t from = std::max(taken.from, before_ > taken.at ? before_ - taken.at : 0);
  if (!std::all_of(spans_.begin(), spans_.end(), spanReadsAs) ||
      (from < taken.to && !readsAs(taken.at + from, taken.bytes.data() + from, taken.to - from)))
    return false;
  if (!moved) return true;
  // The samples of the sound's start, of the last kRecentSamples before the
  // read just made, and of those a power of two before them: what a look
  // reads again stays bounded however far a pass has gone, as a recording
  // grows under it look after look.
  const auto heldAt = [&](uint64_t k) {
    return k >= samples_.size() || samples_[k].taken == 0 || sampleReadsAs(before_ + k * kReadAhead, samples_[k]);
  };
  const uint64_t last = std::min<uint64_t>(taken.at > before_ ? (taken.at - before_) / kReadAhead : 0, samples_.size());
  if (!heldAt(0)) return false;
  for (uint64_t back = 1; back <= last; back = back < kRecentSamples ? back + 1 : 2 * back)
    if (!heldAt(last - back)) return false;
  return true;
}

}  // namespace con::detail
