#pragma once
// What the window asks of the sound device: its rate and the block its
// callback takes. The music is rendered at that rate wherever it is
// rendered, but not in those blocks: the window's render thread makes it
// 1,024 frames at a time (RenderRing::kRenderFrames), two to each block the
// device takes, and the level check (music_render.cpp) in the device's
// blocks; either way the synthesizer hands FluidSynth at most 1,024 frames
// a call (midi_synth.cpp).

namespace con {

// The rate the window asks of the sound device, in frames a second.
inline constexpr int kMusicRate = 44100;

namespace detail {

// The frames the device asks for at each call of its callback.
inline constexpr int kDeviceBlockFrames = 2048;

}  // namespace detail
}  // namespace con
