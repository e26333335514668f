#pragma once
// What the window asks of the sound device: its rate and the block its
// callback takes. The music is rendered at that rate, in those blocks,
// wherever it is rendered.

namespace con {

// The rate the window asks of the sound device, in frames a second.
inline constexpr int kMusicRate = 44100;

namespace detail {

// The frames the device asks for at each call of its callback.
inline constexpr int kDeviceBlockFrames = 2048;

}  // namespace detail
}  // namespace con
