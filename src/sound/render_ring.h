#pragma once
// The frames the render thread has made, waiting for the audio callback:
// one writer (the render thread) and one reader (the callback), each moving
// its own count, neither waiting. A change of piece marks where the new one
// starts, and the callback passes over what is left of the old at once:
// a scene's music sounds from the device's next block. Internal to
// sound/.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

namespace con::detail {

class RenderRing {
 public:
  // Frames the render thread makes at a time; how far it keeps ahead of
  // the callback, and how low that may fall before it is woken to make
  // more: it renders in runs of a few of the device's blocks, a few times a
  // second, rather than a block at each of the device's calls, which costs
  // more than the music itself. The ring holds what is ahead of the old
  // piece and of the new one at a change.
  static constexpr uint64_t kRenderFrames = 1024;
  static constexpr uint64_t kAheadFrames = 16384;
  static constexpr uint64_t kLowFrames = 8192;
  static constexpr uint64_t kRingFrames = 2 * kAheadFrames;

  explicit RenderRing(int channels) : channels_(channels), frames_(kRingFrames * channels, 0) {}
  int Channels() const { return channels_; }

  // The render thread's side. Whether a block may be written now: it keeps
  // no further ahead of the callback (or of the last change) than it
  // should, and overwrites nothing unread.
  bool Room() const {
    const uint64_t at = written_.load(std::memory_order_relaxed);
    const uint64_t read = read_.load(std::memory_order_acquire);
    const uint64_t from = std::max(read, skipTo_.load(std::memory_order_relaxed));
    return at - from + kRenderFrames <= kAheadFrames && at - read + kRenderFrames <= kRingFrames;
  }
  // What was written before is not to be heard.
  void Cut() { skipTo_.store(written_.load(std::memory_order_relaxed), std::memory_order_release); }
  // Writes kRenderFrames frames (`channels` interleaved) after the last.
  void Write(const int16_t* block) {
    const uint64_t at = written_.load(std::memory_order_relaxed);
    for (uint64_t f = 0; f < kRenderFrames; ++f)
      std::copy_n(block + f * channels_, channels_, frames_.data() + ((at + f) % kRingFrames) * channels_);
    written_.store(at + kRenderFrames, std::memory_order_release);
  }

  // The frames of the piece since the last change the device has taken.
  uint64_t TakenSinceCut() const {
    const uint64_t read = read_.load(std::memory_order_acquire);
    const uint64_t cut = skipTo_.load(std::memory_order_acquire);
    return read > cut ? read - cut : 0;
  }

  // The callback's side: adds what is waiting to `out` (up to `frames`
  // frames), saturating; whether the render thread is to make more: what
  // is ahead has fallen low, and this pass moved on, by frames taken or by
  // frames passed over at a change (which frees the ring's room as much,
  // and may be all a pass does). A pass over an idle ring wakes nobody.
  bool MixInto(int16_t* out, uint64_t frames) {
    const uint64_t was = read_.load(std::memory_order_relaxed);
    const uint64_t from = std::max(was, skipTo_.load(std::memory_order_acquire));
    const uint64_t n = std::min(written_.load(std::memory_order_acquire) - from, frames);
    for (uint64_t f = 0; f < n; ++f) {
      const int16_t* in = frames_.data() + ((from + f) % kRingFrames) * channels_;
      for (int c = 0; c < channels_; ++c, ++out)
        *out = static_cast<int16_t>(std::clamp(*out + in[c], -32768, 32767));
    }
    read_.store(from + n, std::memory_order_release);
    return from + n > was && written_.load(std::memory_order_acquire) - (from + n) <= kLowFrames;
  }

 private:
  const int channels_;
  std::vector<int16_t> frames_;
  std::atomic<uint64_t> written_{0}, read_{0}, skipTo_{0};
};

}  // namespace con::detail
